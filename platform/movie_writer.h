#pragma once
// Writing small AVI movies through the platform's codec library, for test
// data and the demo: the test-data builder asks for a movie in one of the
// codecs the library can both write and read back, and gets a file our
// movie sources open like any other. Implemented in platform_ffmpeg.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class MovieCodec : uint8_t {
    RawVideo,   // uncompressed 555, every frame a key frame, exact colours
    MsVideo1,   // Microsoft Video-1: key frames every keyInterval frames, inter frames between
};

struct MovieWriteSpec {
    MovieCodec codec = MovieCodec::RawVideo;
    int width = 64;           // MsVideo1 wants multiples of 4
    int height = 48;
    int fps = 15;
    int keyInterval = 10;     // MsVideo1 only
    int audioRate = 0;        // 0: no sound stream; else 16-bit PCM at this rate
    int audioChannels = 1;
};

// A movie written frame by frame, so a long one never sits in memory whole.
// `open` checks the spec and writes the header; each `addFrame` takes one
// picture (width x height 555 pixels, rows top down) and the sound samples
// that play with it (interleaved; none when the spec has no sound); `finish`
// writes the index. Any failure leaves a one-line reason in error() and
// makes every later call fail; a movie not finished is removed when the
// writer goes, so no half-written file stays behind.
class MovieStreamWriter {
public:
    MovieStreamWriter();
    ~MovieStreamWriter();
    MovieStreamWriter(const MovieStreamWriter&) = delete;
    MovieStreamWriter& operator=(const MovieStreamWriter&) = delete;

    bool open(const std::string& hostPath, const MovieWriteSpec& spec);
    bool addFrame(const uint16_t* pixels, const int16_t* samples = nullptr, size_t sampleFrames = 0);
    bool finish();
    const std::string& error() const;
    int64_t framesWritten() const;

private:
    struct Impl;
    Impl* impl_;
};

// Writes frames (each width x height 555 pixels, rows top down) and, when
// the spec asks for sound, the interleaved samples spread over the frames.
// False with a one-line reason in `error` when the file cannot be written;
// a half-written file is removed.
bool movieWriteAvi(const std::string& hostPath, const MovieWriteSpec& spec,
                   const std::vector<std::vector<uint16_t>>& frames, const std::vector<int16_t>& audio,
                   std::string* error = nullptr);

} // namespace platform
