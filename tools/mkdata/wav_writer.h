#pragma once
// WAV files for tests: PCM 8/16-bit, mono or stereo, with the chunk layouts
// real files have (extra chunks before and after the data, a longer fmt
// chunk), so the readers are tried on more than the 44-byte textbook header.
#include <cstdint>
#include <string>
#include <vector>

namespace quorvane::mkdata {

struct WavSpec {
    int rate = 22050;
    int bits = 16;                 // 8 (unsigned) or 16 (signed)
    int channels = 1;
    std::vector<uint8_t> pcm;      // the data chunk's bytes as they are
    uint32_t chunkBeforeData = 0;  // size of a "LIST" chunk between fmt and data (0 = none)
    uint32_t chunkAfterData = 0;   // size of a trailing chunk after the data (0 = none)
    uint16_t fmtExtra = 0;         // extra bytes in the fmt chunk (18-byte fmt: 2)
};

// A sawtooth of `frames` frames; each frame's value is distinct enough for a
// test to tell where playback is.
std::vector<uint8_t> pcmRamp(uint32_t frames, int bits, int channels, int amplitude = 12000);
std::vector<uint8_t> wavBytes(const WavSpec& spec);
// A second of the ramp in the default format: long enough for a scenario to
// see a demo sound playing.
std::vector<uint8_t> oneSecondWav();
bool writeWav(const std::string& path, const WavSpec& spec);
// Offset of the data chunk's first sample in wavBytes(spec).
uint32_t wavDataOffset(const WavSpec& spec);

} // namespace quorvane::mkdata
