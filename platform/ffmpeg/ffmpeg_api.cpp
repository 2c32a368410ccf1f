/*
 * Holds the one table of FFmpeg entry points and fills it from the shared libraries; the define
 * before the include stops the header from turning the table's field names below into calls
 * through ffmpegFunctions().
 */
#define QUORVANE_FFMPEG_TABLE_ITSELF
#include "platform/ffmpeg/ffmpeg_api.h"

namespace platform {

FfmpegFunctions gFfmpegFunctions;
std::atomic<bool> gFfmpegLoaded{false};

bool ffmpegLoad(std::string* error) {
    static const char* const sonames[] = {QUORVANE_FFMPEG_SONAMES};
    // Each entry pairs a function's name with its slot in the table, built from the same list as
    // the table's fields.
    static const LoadedSymbol symbols[] = {
#define QUORVANE_FFMPEG_SYMBOL(name) {#name, reinterpret_cast<void**>(&gFfmpegFunctions.name)},
        QUORVANE_FFMPEG_FUNCTIONS(QUORVANE_FFMPEG_SYMBOL)
#undef QUORVANE_FFMPEG_SYMBOL
    };
    return loadLibraryOnce(gFfmpegLoaded, "FFmpeg, the movie libraries", sonames, symbols, error);
}

const FfmpegFunctions& ffmpegFunctionsLoading() {
    std::string why;
    if (!ffmpegLoad(&why)) loadedLibraryUnavailable(why);
    return gFfmpegFunctions;
}

} // namespace platform
