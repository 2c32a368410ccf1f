#pragma once
// A plain FFmpeg decode of a movie's video stream, the way `ffmpeg -f null`
// runs through a file: demux, decode every picture, keep none of them. It is
// the baseline the movie player's per-frame cost is measured against, so it
// opens the file as the movie source does (AVI demuxer only, one decoding
// thread) and converts nothing.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// Decodes every video frame of the AVI at hostPath; returns how many came
// out of the decoder, or -1 when the file cannot be opened or decoded.
int64_t ffmpegDecodeAll(const std::string& hostPath);

// Plain FFmpeg frame seeking, the baseline for showing one frame of an open
// movie: the video stream only, `av_seek_frame` back to the key frame at or
// before the frame, then decoding up to it; nothing converted or shown.
class FfmpegFrameSeeker {
public:
    FfmpegFrameSeeker();
    ~FfmpegFrameSeeker();
    FfmpegFrameSeeker(const FfmpegFrameSeeker&) = delete;
    FfmpegFrameSeeker& operator=(const FfmpegFrameSeeker&) = delete;

    bool open(const std::string& hostPath);
    void close();
    // Decodes frame n (counted from 0); false when the movie lacks it.
    bool decodeFrame(int64_t n);
    // The decoded picture as the decoder gave it (Video-1: 555 rows top
    // down); null before a frame was decoded.
    const uint16_t* pixel(int x, int y) const;
    int64_t framesDecoded() const;   // every picture decoded since open

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
