#define QUORVANE_FFMPEG_TABLE_ITSELF
#include "platform/ffmpeg/ffmpeg_api.h"

#include <cstdio>
#include <mutex>

#include "platform/exit.h"

namespace platform {

FfmpegFunctions gFfmpegFunctions;
std::atomic<bool> gFfmpegLoaded{false};

bool ffmpegLoad(std::string* error) {
    static std::mutex loading;
    std::lock_guard<std::mutex> hold(loading);
    if (gFfmpegLoaded.load(std::memory_order_acquire)) return true;
    static const char* const sonames[] = {QUORVANE_FFMPEG_SONAMES};
    static const LoadedSymbol symbols[] = {
#define QUORVANE_FFMPEG_SYMBOL(name) {#name, reinterpret_cast<void**>(&gFfmpegFunctions.name)},
        QUORVANE_FFMPEG_FUNCTIONS(QUORVANE_FFMPEG_SYMBOL)
#undef QUORVANE_FFMPEG_SYMBOL
    };
    if (!loadLibrarySymbols("FFmpeg, the movie libraries", sonames, std::size(sonames), symbols,
                            std::size(symbols), error))
        return false;
    gFfmpegLoaded.store(true, std::memory_order_release);
    return true;
}

const FfmpegFunctions& ffmpegFunctionsLoading() {
    std::string why;
    if (!ffmpegLoad(&why)) {
        std::fprintf(stderr, "quorvane: %s\n", why.c_str());
        exitProcess(1);
    }
    return gFfmpegFunctions;
}

} // namespace platform
