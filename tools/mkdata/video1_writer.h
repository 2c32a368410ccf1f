#pragma once
// Microsoft Video-1 (16-bit, "CRAM") movies written directly, without a codec
// library: FFmpeg reads them, and writing costs next to nothing, so the demo
// data can carry long movies that the builder writes on every test run.
//
// A frame is a list of 4x4 blocks, the bottom block row first, each row left
// to right. A block is a skip (it keeps the previous frame's pixels), one
// colour, or two colours picked per pixel. Key frames code every block; an
// inter frame codes only what changed and skips the rest.
//
// The format's corner: a one-colour block stores its colour with the top bit
// set, and a word whose high byte is 0x84..0x87 means "skip" instead, so a
// colour whose red is 1 cannot be stored as one colour. Such a block goes out
// as a two-colour block with both colours the same.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quorvane::mkdata {

// One frame's chunk, block by block in the format's order.
class Video1Frame {
public:
    // Skips `blocks` blocks (any count; long runs take several codes).
    void skip(int blocks);
    // One block of a single colour (555).
    void solid(uint16_t colour);
    // One block from 16 pixels, rows top down. Two colours or fewer come out
    // exactly; a block of more keeps its first colour and the one farthest
    // from it, every pixel taking the nearer of the two.
    void block(const uint16_t (&pixels)[16]);
    // One block (or several) already coded, as another frame's bytes hold it.
    void coded(std::span<const uint8_t> blocks);
    // Writes the skips still pending; the chunk is complete after this.
    const std::vector<uint8_t>& finish();
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    void flushSkips();
    void twoColours(uint16_t a, uint16_t b, uint16_t pickA);

    std::vector<uint8_t> bytes_;
    int pendingSkips_ = 0;
};

// A key frame: every block of the picture (width x height 555, rows top down).
std::vector<uint8_t> video1KeyFrame(const uint16_t* pixels, int width, int height);
// An inter frame over `previous`: blocks that equal the previous frame's are skipped.
std::vector<uint8_t> video1InterFrame(const uint16_t* previous, const uint16_t* pixels, int width, int height);

struct Video1Spec {
    int width = 64;           // multiples of 4
    int height = 48;
    int fps = 15;
    int audioRate = 0;        // 0: no sound stream; else mono PCM at this rate
    int audioBits = 8;        // 8 (unsigned) or 16 (signed, little-endian)
};

// The AVI around the chunks: headers, the frames each preceded by the sound
// that plays with it, and an index whose key-frame flags the caller gives.
class Video1AviWriter {
public:
    explicit Video1AviWriter(const Video1Spec& spec);
    // One frame's chunk and its sound, raw PCM bytes in the spec's format.
    void addFrame(std::span<const uint8_t> chunk, bool key, std::span<const uint8_t> sound = {});
    // The finished file (the writer is spent afterwards).
    std::vector<uint8_t> finish();

private:
    struct IndexEntry {
        char id[4];
        uint32_t flags, offset, size;
    };
    void chunk(const char* id, std::span<const uint8_t> data, uint32_t flags);
    void patchU32(size_t at, uint32_t value);

    Video1Spec spec_;
    std::vector<uint8_t> out_;
    std::vector<IndexEntry> index_;
    int frames_ = 0;
    uint32_t soundBytes_ = 0;
    uint32_t largestChunk_ = 0;
    size_t riffSize_ = 0, moviSize_ = 0, moviStart_ = 0;
    size_t mainFrames_ = 0, videoLength_ = 0, audioLength_ = 0, suggestedBuffer_ = 0;
};

// Writes bytes to a host file; false when it cannot.
bool video1WriteFile(const std::string& hostPath, std::span<const uint8_t> bytes);

} // namespace quorvane::mkdata
