#pragma once
// A plain FFmpeg decode of a movie's video stream, the way `ffmpeg -f null`
// runs through a file: demux, decode every picture, keep none of them. It is
// the baseline the movie player's per-frame cost is measured against, so it
// opens the file as the movie source does (AVI demuxer only, one decoding
// thread) and converts nothing.
#include <cstdint>
#include <string>

namespace platform {

// Decodes every video frame of the AVI at hostPath; returns how many came
// out of the decoder, or -1 when the file cannot be opened or decoded.
int64_t ffmpegDecodeAll(const std::string& hostPath);

} // namespace platform
