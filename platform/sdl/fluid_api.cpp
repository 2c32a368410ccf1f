#define QUORVANE_FLUID_TABLE_ITSELF
#include "platform/sdl/fluid_api.h"

#include <mutex>

namespace platform {

FluidFunctions gFluidFunctions;
std::atomic<bool> gFluidLoaded{false};

bool fluidLoad(std::string* error) {
    static std::mutex loading;
    std::lock_guard<std::mutex> hold(loading);
    if (gFluidLoaded.load(std::memory_order_acquire)) return true;
    static const char* const sonames[] = {QUORVANE_FLUIDSYNTH_SONAMES};
    static const LoadedSymbol symbols[] = {
#define QUORVANE_FLUID_SYMBOL(name) {#name, reinterpret_cast<void**>(&gFluidFunctions.name)},
        QUORVANE_FLUID_FUNCTIONS(QUORVANE_FLUID_SYMBOL)
#undef QUORVANE_FLUID_SYMBOL
    };
    if (!loadLibrarySymbols("FluidSynth, the music synthesiser", sonames, std::size(sonames), symbols,
                            std::size(symbols), error))
        return false;
    gFluidLoaded.store(true, std::memory_order_release);
    return true;
}

} // namespace platform
