#pragma once
// Movies through FFmpeg: the AVI demuxer only, any video codec libavcodec
// decodes (TrueMotion 1 and 2 among them), pictures converted to 555 and
// sound resampled to the mixer's format.
#include <functional>
#include <optional>

#include "platform/movie_source.h"

namespace platform {

class FfmpegMovieSources final : public MovieSources {
public:
    // Turns the path the engine hands over (a game path) into a host path;
    // nothing refuses it. Without one, paths are host paths.
    using PathResolver = std::function<std::optional<std::string>(const std::string&)>;

    explicit FfmpegMovieSources(PathResolver resolve = {});
    std::unique_ptr<MovieSource> open(const std::string& hostPath, const MovieAudioFormat& audioOut,
                                      std::string* error = nullptr) override;

private:
    PathResolver resolve_;
};

class HostFiles;
// Game paths of the files that are there, as `files` maps them: a movie the
// data lacks is refused before FFmpeg is loaded for it.
FfmpegMovieSources::PathResolver existingFiles(HostFiles& files);

} // namespace platform
