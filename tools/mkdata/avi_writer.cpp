/*
 * Builds an uncompressed AVI in memory and can write it to a file. aviLayout derives every size
 * and rate once from the movie. aviBuild then opens the RIFF and hdrl lists and writes the main
 * header, the video stream and, only when there is sound, the audio stream. After that come the
 * movi data and the idx1 index, each chunk closed after its contents. Bytes holds the growing
 * buffer: open reserves a size field and close fills it, so chunks must close innermost first.
 * aviSolidMovie and aviFrameColour make test movies whose frames can be told apart by colour.
 */
#include "tools/mkdata/avi_writer.h"

#include <algorithm>
#include <fstream>

#include "tools/mkdata/le_writer.h"

namespace mkdata {

namespace {

class Bytes {
public:
    void tag(const char* t) { data_.insert(data_.end(), t, t + 4); }
    void u16(uint32_t v) { quorvane::mkdata::putU16(data_, static_cast<uint16_t>(v)); }
    void u32(uint32_t v) { quorvane::mkdata::putU32(data_, v); }
    // Opens a chunk (or a LIST with its type); returns where its size goes.
    size_t open(const char* id, const char* listType = nullptr) {
        tag(id);
        // at is the size field's position, right after the id; a list type written next falls
        // inside the counted size.
        size_t at = data_.size();
        u32(0);
        if (listType) tag(listType);
        return at;
    }
    void close(size_t sizeAt) {
        // The size counts everything after the field, list type included. For example, a chunk
        // opened on an empty buffer has its field at 4, and closing it at buffer size 20 writes
        // 12.
        uint32_t size = uint32_t(data_.size() - sizeAt - 4);
        for (int i = 0; i < 4; ++i) data_[sizeAt + size_t(i)] = uint8_t(size >> (8 * i));
        // An odd size gets one pad byte that the size does not count, so the next chunk starts at
        // an even offset.
        if (size & 1) data_.push_back(0);
    }
    size_t size() const { return data_.size(); }
    std::vector<uint8_t>& data() { return data_; }

private:
    std::vector<uint8_t> data_;
};

struct IndexEntry {
    const char* id;
    uint32_t flags;
    uint32_t offset;
    uint32_t size;
};

// Index flag for a key frame; every sound chunk carries it.
constexpr uint32_t kKeyFrame = 0x10;

} // namespace

uint16_t aviFrameColour(int frame) {
    // The placeholder movies' colours: distinct for the first 16384 frames.
    unsigned k = unsigned(frame) & 16383u;
    // k keeps the low 14 bits of the frame number. Bits 0-4 become red, bits 5-9 green and bits
    // 10-13 the low four bits of blue, with blue's top bit always set. Frame 33 gives red 1, green
    // 1, blue 16, which is 0x0430.
    return uint16_t(((k & 31u) << 10) | (((k >> 5) & 31u) << 5) | 0x10u | ((k >> 10) & 15u));
}

AviMovie aviSolidMovie(int width, int height, int count, int fps) {
    AviMovie m;
    m.width = width;
    m.height = height;
    m.fpsRate = fps;
    for (int k = 0; k < count; ++k)
        m.frames.emplace_back(size_t(width) * size_t(height), aviFrameColour(k));
    return m;
}

namespace {

// The sizes and rates every chunk of one movie is written from.
struct AviLayout {
    uint32_t w, h, rowBytes, frameBytes, frames;
    bool sound;
    uint32_t block, totalSamples, rate, scale, usPerFrame;
};

AviLayout aviLayout(const AviMovie& m) {
    AviLayout l{};
    l.w = uint32_t(m.width);
    l.h = uint32_t(m.height);
    // Rows are padded to a multiple of four bytes: width 33 makes 66 bytes, which round up to 68.
    l.rowBytes = (l.w * 2 + 3) & ~3u;
    l.frameBytes = l.rowBytes * l.h;
    l.frames = uint32_t(m.frames.size());
    l.sound = m.audioRate > 0 && m.audioChannels > 0;
    l.block = uint32_t(m.audioChannels) * 2;
    // This counts sample frames, one sample per channel each; a trailing partial set is dropped by
    // the division.
    l.totalSamples = l.sound ? uint32_t(m.audio.size() / size_t(m.audioChannels)) : 0;
    l.rate = m.declareRate ? uint32_t(m.fpsRate) : 0;
    l.scale = m.declareRate ? uint32_t(m.fpsScale) : 0;
    // Microseconds per frame are scale/rate seconds: 15 fps with scale 1 gives 66666. The value
    // stays 0 when no rate is declared or the rate is 0.
    l.usPerFrame = (m.declareRate && l.rate) ? uint32_t(1000000ull * l.scale / l.rate) : 0;
    return l;
}

// The main header.
void putMainHeader(Bytes& b, const AviLayout& l) {
    const uint32_t w = l.w, h = l.h, frames = l.frames, frameBytes = l.frameBytes, usPerFrame = l.usPerFrame;
    const bool sound = l.sound;
    size_t avih = b.open("avih");
    b.u32(usPerFrame);
    b.u32(0);                     // max bytes per second
    b.u32(0);                     // padding granularity
    b.u32(0x10 | 0x100);          // has index, interleaved
    b.u32(frames);
    b.u32(0);
    // The stream count is 1 for video, plus 1 when there is sound.
    b.u32(sound ? 2 : 1);
    b.u32(frameBytes);
    b.u32(w);
    b.u32(h);
    for (int i = 0; i < 4; ++i) b.u32(0);
    b.close(avih);

}

// The video stream: its header and its bitmap format.
void putVideoStream(Bytes& b, const AviLayout& l) {
    const uint32_t w = l.w, h = l.h, frames = l.frames, frameBytes = l.frameBytes, rate = l.rate, scale = l.scale;
    size_t strl = b.open("LIST", "strl");
    size_t strh = b.open("strh");
    b.tag("vids");
    b.tag("DIB ");
    b.u32(0);                     // flags
    b.u16(0);                     // priority
    b.u16(0);                     // language
    b.u32(0);                     // initial frames
    b.u32(scale);
    b.u32(rate);
    b.u32(0);                     // start
    b.u32(frames);
    b.u32(frameBytes);
    b.u32(0xFFFFFFFF);            // quality
    b.u32(0);                     // sample size
    b.u16(0);
    b.u16(0);
    b.u16(w);
    b.u16(h);
    b.close(strh);
    size_t strf = b.open("strf");
    b.u32(40);
    b.u32(w);
    b.u32(h);                     // positive: rows bottom up
    b.u16(1);
    b.u16(16);
    b.u32(0);                     // BI_RGB
    b.u32(frameBytes);
    for (int i = 0; i < 4; ++i) b.u32(0);
    b.close(strf);
    b.close(strl);

}

// The sound stream: its header and its PCM format.
void putAudioStream(Bytes& b, const AviMovie& m, const AviLayout& l) {
    const uint32_t block = l.block, totalSamples = l.totalSamples;
    size_t astrl = b.open("LIST", "strl");
    size_t ah = b.open("strh");
    b.tag("auds");
    b.u32(0);
    b.u32(0);
    b.u16(0);
    b.u16(0);
    b.u32(0);
    // Scale block and rate audioRate*block make one sample frame the stream's unit, with audioRate
    // of them per second. The length after them counts sample frames, and the suggested buffer
    // holds one second.
    b.u32(block);
    b.u32(uint32_t(m.audioRate) * block);
    b.u32(0);
    b.u32(totalSamples);
    b.u32(uint32_t(m.audioRate) * block);
    b.u32(0xFFFFFFFF);
    b.u32(block);
    for (int i = 0; i < 4; ++i) b.u16(0);
    b.close(ah);
    size_t af = b.open("strf");
    b.u16(1);                 // PCM
    b.u16(uint32_t(m.audioChannels));
    b.u32(uint32_t(m.audioRate));
    b.u32(uint32_t(m.audioRate) * block);
    b.u16(block);
    b.u16(16);
    b.close(af);
    b.close(astrl);
}

// The frames, each preceded by the sound that plays with it; returns the index.
std::vector<IndexEntry> putMovieData(Bytes& b, const AviMovie& m, const AviLayout& l) {
    const uint32_t w = l.w, h = l.h, frames = l.frames, frameBytes = l.frameBytes, rowBytes = l.rowBytes;
    const uint32_t block = l.block, totalSamples = l.totalSamples, rate = l.rate, scale = l.scale;
    const bool sound = l.sound;
    std::vector<IndexEntry> index;
    size_t movi = b.open("LIST", "movi");
    // Index offsets count from the "movi" type tag, four bytes past the size field that movi
    // points at.
    const size_t moviTag = movi + 4;
    uint32_t samplesDone = 0;
    for (uint32_t k = 0; k < frames; ++k) {
        if (sound) {
            // Without a declared rate, the sound is still split as if at 15 frames per second.
            uint64_t fpsNum = m.declareRate && rate ? rate : 15;
            uint64_t fpsDen = m.declareRate && rate ? scale : 1;
            // end is the number of sample frames due by the end of frame k, capped at the total:
            // at 22050 Hz and 15 fps, frame 0 ends at 1470.
            uint32_t end = uint32_t(std::min<uint64_t>(totalSamples, (k + 1ull) * m.audioRate * fpsDen / fpsNum));
            // The last frame takes every remaining sample, so rounding down or a short frame count
            // loses none.
            if (k + 1 == frames) end = totalSamples;
            // When no new samples fall due, no sound chunk is written before that frame.
            if (end > samplesDone) {
                uint32_t offset = uint32_t(b.size() - moviTag);
                size_t c = b.open("01wb");
                for (uint32_t s = samplesDone * uint32_t(m.audioChannels); s < end * uint32_t(m.audioChannels); ++s)
                    b.u16(uint16_t(m.audio[s]));
                b.close(c);
                // The index size is in bytes: sample frames times block.
                index.push_back({"01wb", kKeyFrame, offset, (end - samplesDone) * block});
                samplesDone = end;
            }
        }
        uint32_t offset = uint32_t(b.size() - moviTag);
        size_t c = b.open("00db");
        const std::vector<uint16_t>& pic = m.frames[k];
        for (uint32_t row = 0; row < h; ++row) {
            // Rows go out bottom up, so the file's first row is the picture's last. Pixels past
            // the end of a short picture are written as 0.
            uint32_t src = (h - 1 - row) * w;
            for (uint32_t x = 0; x < w; ++x) b.u16(src + x < pic.size() ? pic[src + x] : 0);
            // Each pixel is two bytes, so a row gains 0 or 2 pad bytes.
            for (uint32_t pad = w * 2; pad < rowBytes; ++pad) b.data().push_back(0);
        }
        b.close(c);
        // An empty keyFrames marks every frame a key; otherwise frames past its end are not keys.
        bool key = m.keyFrames.empty() || (k < m.keyFrames.size() && m.keyFrames[k]);
        index.push_back({"00db", key ? kKeyFrame : 0u, offset, frameBytes});
    }
    b.close(movi);

    return index;
}

void putIndex(Bytes& b, const std::vector<IndexEntry>& index) {
    // Each entry takes 16 bytes: id, flags, offset from the movi tag and data size, with the pad
    // byte left out.
    size_t idx1 = b.open("idx1");
    for (const IndexEntry& e : index) {
        b.tag(e.id);
        b.u32(e.flags);
        b.u32(e.offset);
        b.u32(e.size);
    }
    b.close(idx1);
}

} // namespace

std::vector<uint8_t> aviBuild(const AviMovie& m) {
    const AviLayout l = aviLayout(m);
    Bytes b;
    // Chunks close innermost first: hdrl before movi opens and riff last, so each size covers what
    // it holds.
    size_t riff = b.open("RIFF", "AVI ");
    size_t hdrl = b.open("LIST", "hdrl");
    putMainHeader(b, l);
    putVideoStream(b, l);
    if (l.sound) putAudioStream(b, m, l);
    b.close(hdrl);
    const std::vector<IndexEntry> index = putMovieData(b, m, l);
    putIndex(b, index);
    b.close(riff);
    return std::move(b.data());
}

bool aviWrite(const std::string& path, const AviMovie& movie) {
    std::vector<uint8_t> bytes = aviBuild(movie);
    // The movie is built before the file is opened. A file that cannot be opened or a failed write
    // gives false.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

} // namespace mkdata
