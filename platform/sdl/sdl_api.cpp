#define QUORVANE_SDL_TABLE_ITSELF
#include "platform/sdl/sdl_api.h"

#include <cstdio>
#include <mutex>

#include "platform/exit.h"

namespace platform {

SdlFunctions gSdlFunctions;
std::atomic<bool> gSdlLoaded{false};

bool sdlLoad(std::string* error) {
    static std::mutex loading;
    std::lock_guard<std::mutex> hold(loading);
    if (gSdlLoaded.load(std::memory_order_acquire)) return true;
    static const char* const sonames[] = {QUORVANE_SDL2_SONAMES};
    static const LoadedSymbol symbols[] = {
#define QUORVANE_SDL_SYMBOL(name) {#name, reinterpret_cast<void**>(&gSdlFunctions.name)},
        QUORVANE_SDL_FUNCTIONS(QUORVANE_SDL_SYMBOL)
#undef QUORVANE_SDL_SYMBOL
    };
    if (!loadLibrarySymbols("SDL2, the window's library", sonames, std::size(sonames), symbols, std::size(symbols),
                            error))
        return false;
    gSdlLoaded.store(true, std::memory_order_release);
    return true;
}

const SdlFunctions& sdlFunctionsLoading() {
    std::string why;
    if (!sdlLoad(&why)) {
        std::fprintf(stderr, "quorvane: %s\n", why.c_str());
        exitProcess(1);
    }
    return gSdlFunctions;
}

} // namespace platform
