#include "platform/ffmpeg/avi_rate.h"

#include <fstream>
#include <vector>

namespace platform {

namespace {

uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool tagIs(const uint8_t* p, const char* tag) {
    return p[0] == uint8_t(tag[0]) && p[1] == uint8_t(tag[1]) && p[2] == uint8_t(tag[2]) &&
           p[3] == uint8_t(tag[3]);
}

struct Rates {
    uint32_t microSecPerFrame = 0;
    uint32_t scale = 0, rate = 0;
    bool haveVideo = false;
};

// Walks the chunks of [begin, end), descending into LIST chunks. Depth is
// bounded so a hostile file cannot recurse deeply.
void walk(const uint8_t* begin, const uint8_t* end, Rates& out, int depth) {
    const uint8_t* p = begin;
    while (end - p >= 8 && !out.haveVideo) {
        uint32_t size = le32(p + 4);
        const uint8_t* body = p + 8;
        size_t avail = size_t(end - body);
        size_t len = size < avail ? size : avail;
        if (tagIs(p, "LIST") && len >= 4 && depth < 4) {
            walk(body + 4, body + len, out, depth + 1);
        } else if (tagIs(p, "avih") && len >= 4) {
            out.microSecPerFrame = le32(body);
        } else if (tagIs(p, "strh") && len >= 28 && tagIs(body, "vids")) {
            out.scale = le32(body + 20);
            out.rate = le32(body + 24);
            out.haveVideo = true;
        } else if (tagIs(p, "movi")) {
            return;
        }
        // Chunks are padded to even sizes; a last odd chunk may lack its pad
        // byte, and the walk must not step past the end to find that out.
        const size_t step = len + (len & 1);
        if (size > avail || step > avail) return;
        p = body + step;
    }
}

} // namespace

int aviDeclaredFps(const uint8_t* data, size_t size) {
    if (!data || size < 12 || !tagIs(data, "RIFF") || !tagIs(data + 8, "AVI ")) return 0;
    Rates r;
    walk(data + 12, data + size, r, 0);
    if (r.haveVideo && r.scale != 0 && r.rate != 0) {
        uint64_t fps = (uint64_t(r.rate) + r.scale / 2) / r.scale;
        if (fps < 1) fps = 1;
        return fps > 1000 ? 1000 : int(fps);
    }
    if (r.microSecPerFrame != 0) {
        uint64_t fps = (1000000ull + r.microSecPerFrame / 2) / r.microSecPerFrame;
        if (fps < 1) fps = 1;
        return fps > 1000 ? 1000 : int(fps);
    }
    return 0;
}

int aviDeclaredFpsOfFile(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    if (!in) return 0;
    std::vector<uint8_t> head(64 * 1024);
    in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
    return aviDeclaredFps(head.data(), size_t(in.gcount()));
}

} // namespace platform
