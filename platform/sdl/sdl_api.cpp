/*
 * Defining this before the include keeps SDL's names their own here, so the table can take their
 * addresses; sdlLoad builds its symbol list from the same function list.
 */
#define QUORVANE_SDL_TABLE_ITSELF
#include "platform/sdl/sdl_api.h"

namespace platform {

SdlFunctions gSdlFunctions;
std::atomic<bool> gSdlLoaded{false};

bool sdlLoad(std::string* error) {
    static const char* const sonames[] = {QUORVANE_SDL2_SONAMES};
    static const LoadedSymbol symbols[] = {
#define QUORVANE_SDL_SYMBOL(name) {#name, reinterpret_cast<void**>(&gSdlFunctions.name)},
        QUORVANE_SDL_FUNCTIONS(QUORVANE_SDL_SYMBOL)
#undef QUORVANE_SDL_SYMBOL
    };
    return loadLibraryOnce(gSdlLoaded, "SDL2, the window's library", sonames, symbols, error);
}

const SdlFunctions& sdlFunctionsLoading() {
    std::string why;
    if (!sdlLoad(&why)) loadedLibraryUnavailable(why);
    return gSdlFunctions;
}

} // namespace platform
