#pragma once
// Writes small uncompressed AVI movies for tests and demo data: RIFF AVI with
// one video stream of 16-bit 555 pictures ('DIB ', BI_RGB, rows bottom up as
// the format wants), optional 16-bit PCM sound interleaved one chunk per
// frame, and an idx1 index whose key-frame flags the caller chooses.
#include <cstdint>
#include <string>
#include <vector>

namespace mkdata {

struct AviMovie {
    int width = 64;
    int height = 48;
    int fpsRate = 15;            // frames per second = fpsRate / fpsScale
    int fpsScale = 1;
    bool declareRate = true;     // false: the headers give no frame rate at all
    // Pictures top down, width x height 555 pixels each.
    std::vector<std::vector<uint16_t>> frames;
    // Key-frame flags per frame for the index; empty means every frame.
    std::vector<bool> keyFrames;
    int audioRate = 0;           // 0: no sound stream
    int audioChannels = 1;
    std::vector<int16_t> audio;  // interleaved samples
};

// A colour per frame number, distinct for the first 16384 frames (the same
// formula as the in-memory fake movies, so a screen tells the frame).
uint16_t aviFrameColour(int frame);

// A movie of `count` solid frames in aviFrameColour(k).
AviMovie aviSolidMovie(int width, int height, int count, int fps);

std::vector<uint8_t> aviBuild(const AviMovie& movie);
bool aviWrite(const std::string& path, const AviMovie& movie);

} // namespace mkdata
