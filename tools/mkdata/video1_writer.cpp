/*
 * Encodes 16-bit 555 pictures as Video-1 frames and wraps them in an AVI. Video1Frame appends
 * block codes to a byte buffer and holds runs of skips back until a coded block or finish writes
 * them. video1InterFrame walks the picture's blocks bottom row first and skips those equal to the
 * previous picture. Video1AviWriter writes every header in its constructor, leaving zero
 * placeholders at remembered offsets. addFrame appends sound and frame chunks, each with an index
 * entry, and finish appends the index and patches the sizes and counts, moving the buffer out, so
 * frames go in only before finish.
 */
#include "tools/mkdata/video1_writer.h"

#include <algorithm>
#include <fstream>

#include "tools/mkdata/le_writer.h"

namespace quorvane::mkdata {

namespace {

constexpr int kMaxSkip = 1023;            // a skip code holds 10 bits
constexpr uint16_t kSkipCode = 0x8400;    // 0x84..0x87 in the high byte
// Index flag marking a key frame; sound chunks carry it too.
constexpr uint32_t kIndexKeyFrame = 0x10;

// Squared distance over the three 5-bit channels, 0 to 2883; e.g. pure red against black gives 31
// * 31 = 961.
int distance(uint16_t a, uint16_t b) {
    const int dr = int((a >> 10) & 31) - int((b >> 10) & 31);
    const int dg = int((a >> 5) & 31) - int((b >> 5) & 31);
    const int db = int(a & 31) - int(b & 31);
    return dr * dr + dg * dg + db * db;
}

// The block at block column bx, block row by (from the top) of a picture.
void gather(const uint16_t* pixels, int width, int bx, int by, uint16_t (&out)[16]) {
    for (int row = 0; row < 4; ++row) {
        // Source rows run top down; no bounds are checked, so the block must lie inside the
        // picture.
        const uint16_t* from = pixels + size_t(by * 4 + row) * size_t(width) + size_t(bx * 4);
        std::copy_n(from, 4, out + row * 4);
    }
}

} // namespace

// Emits pending skips in codes of at most 1023 blocks; e.g. 2500 pending become 1023, 1023 and
// 454. Every coded write calls this first, so skips stay in block order.
void Video1Frame::flushSkips() {
    while (pendingSkips_ > 0) {
        const int run = std::min(pendingSkips_, kMaxSkip);
        putU16(bytes_, uint16_t(kSkipCode + run));
        pendingSkips_ -= run;
    }
}

void Video1Frame::skip(int blocks) {
    // Only counts here, so adjacent skips merge into one run; zero or negative counts are ignored.
    if (blocks > 0) pendingSkips_ += blocks;
}

void Video1Frame::twoColours(uint16_t a, uint16_t b, uint16_t pickA) {
    // Flag bit i set: pixel i takes the first colour. The last pixel's bit is
    // the word's top bit, which must stay clear (a set top bit would read as
    // a one-colour block), so the pair is swapped when the last pixel is a.
    if (pickA & 0x8000) {
        // Swapping the colours and inverting every flag describes the same pixels with the top
        // flag clear.
        std::swap(a, b);
        pickA = uint16_t(~pickA);
    }
    if (pickA == 0) pickA = 1;   // both colours alike: any clear-topped flags do
    // Pending skips must precede this block in the stream.
    flushSkips();
    putU16(bytes_, pickA);
    putU16(bytes_, a);           // top bit clear: two colours, not eight
    putU16(bytes_, b);
}

void Video1Frame::solid(uint16_t colour) {
    // Clears any top bit so the one-colour marker below is the only one set.
    colour &= 0x7FFF;
    const uint16_t word = colour | 0x8000;
    // With red 1, the word's high byte falls in 0x84..0x87 (e.g. 0x0400 | 0x8000 = 0x8400) and
    // would read as a skip.
    if ((word & 0xFC00) == kSkipCode) {
        twoColours(colour, colour, 1);
        return;
    }
    flushSkips();
    putU16(bytes_, word);
}

void Video1Frame::block(const uint16_t (&pixels)[16]) {
    // Colour a is the first pixel; b is the pixel farthest from it, the first found on ties, and
    // stays a when every pixel equals a.
    const uint16_t a = pixels[0] & 0x7FFF;
    uint16_t b = a;
    int farthest = 0;
    for (uint16_t p : pixels) {
        const int d = distance(a, p & 0x7FFF);
        if (d > farthest) {
            farthest = d;
            b = p & 0x7FFF;
        }
    }
    if (b == a) {
        solid(a);
        return;
    }
    // Bit i is pixel i of the format's order: rows bottom up, left to right.
    uint16_t pickA = 0;
    for (int i = 0; i < 16; ++i) {
        // i / 4 counts rows from the bottom, so i = 0 reads row 3, column 0 of the top-down array;
        // ties between a and b go to a.
        const uint16_t p = pixels[(3 - i / 4) * 4 + i % 4] & 0x7FFF;
        if (distance(p, a) <= distance(p, b)) pickA = uint16_t(pickA | (1u << i));
    }
    twoColours(a, b, pickA);
}

void Video1Frame::coded(std::span<const uint8_t> blocks) {
    // Pending skips go out first so the copied bytes land after them; the bytes are appended as
    // given.
    flushSkips();
    bytes_.insert(bytes_.end(), blocks.begin(), blocks.end());
}

const std::vector<uint8_t>& Video1Frame::finish() {
    flushSkips();
    return bytes_;
}

std::vector<uint8_t> video1KeyFrame(const uint16_t* pixels, int width, int height) {
    // A null previous frame makes every block coded.
    return video1InterFrame(nullptr, pixels, width, height);
}

std::vector<uint8_t> video1InterFrame(const uint16_t* previous, const uint16_t* pixels, int width, int height) {
    Video1Frame frame;
    uint16_t now[16], before[16];
    // Block rows run bottom up as the format orders them; pixels past a multiple of 4 in width or
    // height are left out.
    for (int by = height / 4 - 1; by >= 0; --by) {
        for (int bx = 0; bx < width / 4; ++bx) {
            gather(pixels, width, bx, by, now);
            if (previous) {
                gather(previous, width, bx, by, before);
                if (std::equal(std::begin(now), std::end(now), std::begin(before))) {
                    frame.skip(1);
                    continue;
                }
            }
            frame.block(now);
        }
    }
    return frame.finish();
}

// ---------------------------------------------------------------- the AVI

Video1AviWriter::Video1AviWriter(const Video1Spec& spec) : spec_(spec) {
    // Any positive audioRate adds a sound stream; audioBits of 16 means 2 bytes per sample, any
    // other value 1.
    const bool sound = spec.audioRate > 0;
    const uint32_t w = uint32_t(spec.width), h = uint32_t(spec.height);
    const uint32_t block = spec.audioBits == 16 ? 2 : 1;
    auto tag = [this](const char* t) { out_.insert(out_.end(), t, t + 4); };
    auto u16 = [this](uint32_t v) { putU16(out_, uint16_t(v)); };
    auto u32 = [this](uint32_t v) { putU32(out_, v); };
    // Each list size counts its 4-byte type plus every subchunk's 8-byte header and body: strh 56,
    // strf 40 for the bitmap header or 16 for the wave format, and 8 more for each nested LIST
    // header.
    const uint32_t strlSize = 4 + 8 + 56 + 8 + 40;
    const uint32_t audioStrlSize = 4 + 8 + 56 + 8 + 16;
    const uint32_t hdrlSize = 4 + 8 + 56 + 8 + strlSize + (sound ? 8 + audioStrlSize : 0);
    out_.reserve(hdrlSize + 64);

    tag("RIFF");
    // Offsets like this one are remembered so finish can patch values known only once every frame
    // is in.
    riffSize_ = out_.size();
    u32(0);
    tag("AVI ");
    tag("LIST");
    u32(hdrlSize);
    tag("hdrl");

    tag("avih");
    u32(56);
    // Microseconds per frame, e.g. 15 fps gives 66666; an fps of 0 writes 0 instead of dividing by
    // zero.
    u32(spec.fps > 0 ? uint32_t(1000000 / spec.fps) : 0);
    u32(0);                       // max bytes per second
    u32(0);                       // padding granularity
    u32(0x10 | 0x100);            // has index, interleaved
    mainFrames_ = out_.size();
    u32(0);
    u32(0);                       // initial frames
    // Stream count: video, plus sound when present.
    u32(sound ? 2 : 1);
    suggestedBuffer_ = out_.size();
    u32(0);
    u32(w);
    u32(h);
    for (int i = 0; i < 4; ++i) u32(0);

    tag("LIST");
    u32(strlSize);
    tag("strl");
    tag("strh");
    u32(56);
    tag("vids");
    tag("CRAM");
    u32(0);                       // flags
    u16(0);                       // priority
    u16(0);                       // language
    u32(0);                       // initial frames
    u32(1);                       // scale
    // With scale 1 the rate is frames per second.
    u32(uint32_t(spec.fps));      // rate
    u32(0);                       // start
    videoLength_ = out_.size();
    u32(0);
    u32(0);                       // suggested buffer
    u32(0xFFFFFFFF);              // quality
    u32(0);                       // sample size
    u16(0);
    u16(0);
    u16(w);
    u16(h);
    tag("strf");
    u32(40);
    u32(40);
    u32(w);
    u32(h);
    u16(1);                       // planes
    u16(16);                      // bits: the 16-bit flavour of Video-1
    tag("CRAM");
    // Bytes of one uncompressed 16-bit frame, e.g. 64 x 48 gives 6144.
    u32(w * h * 2);
    for (int i = 0; i < 4; ++i) u32(0);

    if (sound) {
        tag("LIST");
        u32(audioStrlSize);
        tag("strl");
        tag("strh");
        u32(56);
        tag("auds");
        u32(0);                   // handler
        u32(0);
        u16(0);
        u16(0);
        u32(0);
        u32(block);               // scale: one sample
        // Rate divided by scale gives audioRate samples per second.
        u32(uint32_t(spec.audioRate) * block);
        u32(0);
        audioLength_ = out_.size();
        u32(0);
        u32(0);
        u32(0xFFFFFFFF);
        u32(block);               // sample size
        for (int i = 0; i < 4; ++i) u16(0);
        tag("strf");
        u32(16);
        u16(1);                   // PCM
        u16(1);                   // mono
        u32(uint32_t(spec.audioRate));
        u32(uint32_t(spec.audioRate) * block);
        u16(block);
        u16(block * 8);
    }

    tag("LIST");
    moviSize_ = out_.size();
    u32(0);
    // Index offsets count from the 'movi' tag written here.
    moviStart_ = out_.size();
    tag("movi");
}

void Video1AviWriter::patchU32(size_t at, uint32_t value) {
    // Little-endian, over bytes already in the buffer.
    for (int i = 0; i < 4; ++i) out_[at + size_t(i)] = uint8_t(value >> (8 * i));
}

void Video1AviWriter::chunk(const char* id, std::span<const uint8_t> data, uint32_t flags) {
    IndexEntry e{};
    std::copy_n(id, 4, e.id);
    e.flags = flags;
    e.offset = uint32_t(out_.size() - moviStart_);
    e.size = uint32_t(data.size());
    index_.push_back(e);
    out_.insert(out_.end(), id, id + 4);
    putU32(out_, e.size);
    out_.insert(out_.end(), data.begin(), data.end());
    // Odd data gets a pad byte so the next chunk starts at an even offset; the header's size stays
    // the unpadded length.
    if (data.size() & 1) out_.push_back(0);
    // The largest data size; finish adds the 8-byte chunk header to it for the suggested buffer.
    largestChunk_ = std::max(largestChunk_, e.size);
}

void Video1AviWriter::addFrame(std::span<const uint8_t> frameChunk, bool key, std::span<const uint8_t> sound) {
    // A frame's sound is written before it, and only when the spec has sound.
    if (!sound.empty() && spec_.audioRate > 0) {
        chunk("01wb", sound, kIndexKeyFrame);
        soundBytes_ += uint32_t(sound.size());
    }
    chunk("00dc", frameChunk, key ? kIndexKeyFrame : 0);
    ++frames_;
}

std::vector<uint8_t> Video1AviWriter::finish() {
    // The movi list runs from its tag to the end of the last chunk; the index that follows is not
    // part of it.
    patchU32(moviSize_, uint32_t(out_.size() - moviStart_));
    out_.insert(out_.end(), {'i', 'd', 'x', '1'});
    // Each index entry is 16 bytes: id, flags, offset and size.
    putU32(out_, uint32_t(index_.size() * 16));
    for (const IndexEntry& e : index_) {
        out_.insert(out_.end(), e.id, e.id + 4);
        putU32(out_, e.flags);
        putU32(out_, e.offset);
        putU32(out_, e.size);
    }
    // The RIFF size counts everything after its own size field.
    patchU32(riffSize_, uint32_t(out_.size() - riffSize_ - 4));
    patchU32(mainFrames_, uint32_t(frames_));
    patchU32(suggestedBuffer_, largestChunk_ + 8);
    patchU32(videoLength_, uint32_t(frames_));
    // Sound length in samples, i.e. bytes over bytes per sample; audioLength_ stays 0 when there
    // is no sound stream.
    if (audioLength_) patchU32(audioLength_, soundBytes_ / (spec_.audioBits == 16 ? 2u : 1u));
    return std::move(out_);
}

bool video1WriteFile(const std::string& hostPath, std::span<const uint8_t> bytes) {
    // Truncates any existing file; a failed write shows up in the flush's result.
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out.flush());
}

} // namespace quorvane::mkdata
