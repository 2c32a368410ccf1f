#pragma once
// Movies through FFmpeg: the AVI demuxer only, any video codec libavcodec
// decodes (TrueMotion 1 and 2 among them), pictures converted to 555 and
// sound resampled to the mixer's format.
#include "platform/movie_source.h"

namespace platform {

class FfmpegMovieSources final : public MovieSources {
public:
    FfmpegMovieSources();
    std::unique_ptr<MovieSource> open(const std::string& hostPath, const PcmFormat& audioOut,
                                      std::string* error = nullptr) override;
};

} // namespace platform
