/*
 * Holds the FluidSynth function table and fills it through loadLibraryOnce, one symbol per entry.
 * The define keeps the header's call-renaming macros out of this file.
 */
#define QUORVANE_FLUID_TABLE_ITSELF
#include "platform/sdl/fluid_api.h"

namespace platform {

FluidFunctions gFluidFunctions;
std::atomic<bool> gFluidLoaded{false};

bool fluidLoad(std::string* error) {
    static const char* const sonames[] = {QUORVANE_FLUIDSYNTH_SONAMES};
    static const LoadedSymbol symbols[] = {
#define QUORVANE_FLUID_SYMBOL(name) {#name, reinterpret_cast<void**>(&gFluidFunctions.name)},
        QUORVANE_FLUID_FUNCTIONS(QUORVANE_FLUID_SYMBOL)
#undef QUORVANE_FLUID_SYMBOL
    };
    return loadLibraryOnce(gFluidLoaded, "FluidSynth, the music synthesiser", sonames, symbols, error);
}

} // namespace platform
