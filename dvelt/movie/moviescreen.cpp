#include "dvelt/movie/moviescreen.h"

#include <algorithm>
#include <cstring>

void mscrCreate(MovieScreen* s, uint16_t* pixels, int width, int height, int pitch, int mode) {
    s->pixels = pixels;
    s->width = width;
    s->height = height;
    s->pitch = pitch;
    s->mode = mode;
    rectSet(&s->clip, 0, 0, width - 1, height - 1);
    s->windowX = 0;
    s->windowY = 0;
}

void mscrSetRect(MovieScreen* s, int x, int y, int width, int height) {
    s->windowX = x;
    s->windowY = y;
    int left = std::max(x, 0), top = std::max(y, 0);
    int right = std::min(x + width - 1, s->width - 1), bottom = std::min(y + height - 1, s->height - 1);
    // An empty clip (right < left) draws nothing.
    rectSet(&s->clip, left, top, right, bottom);
}

namespace {

constexpr int kDoubleBlock = 8;

// kDoubleBlock pixels, each twice across: one load and two stores of a
// vector register's width. Spelled as whole-block moves, not pixel by pixel,
// so a checked (sanitizer) build checks three accesses per block instead of
// twenty-four; an optimised build interleaves the same way either way.
using PixelBlock = uint16_t __attribute__((vector_size(kDoubleBlock * sizeof(uint16_t))));

inline void doubleBlock(uint16_t* out, const uint16_t* in) {
    PixelBlock block;
    std::memcpy(&block, in, sizeof block);
    const PixelBlock left = __builtin_shufflevector(block, block, 0, 0, 1, 1, 2, 2, 3, 3);
    const PixelBlock right = __builtin_shufflevector(block, block, 4, 4, 5, 5, 6, 6, 7, 7);
    std::memcpy(out, &left, sizeof left);
    std::memcpy(out + kDoubleBlock, &right, sizeof right);
}

int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

} // namespace

void mscrPresent(const MovieScreen* s, const uint16_t* picture, int width, int height, int pitch) {
    if (!s->pixels || !picture) return;
    const Rect& c = s->clip;
    if (c.right < c.left || c.bottom < c.top) return;
    const bool twice = s->mode == MSCR_DOUBLE_SIZE;
    const int scale = twice ? 2 : 1;
    // Picture columns with at least one output pixel inside the clip.
    int first = std::max(0, floorDiv(c.left - s->windowX, scale));
    int last = std::min(width - 1, floorDiv(c.right - s->windowX, scale));
    if (last < first) return;
    // Doubled, the clip may cut the first and last picture columns in half:
    // those get their one pixel apart, so the loop between them is a plain
    // run of pixel pairs (this is most of a double-size movie's cost).
    const bool leftHalf = twice && s->windowX + 2 * first < c.left;
    const bool rightHalf = twice && s->windowX + 2 * last + 1 > c.right;
    const int pairFirst = first + (leftHalf ? 1 : 0);
    const int pairLast = last - (rightHalf ? 1 : 0);
    for (int r = 0; r < height; ++r) {
        int y = s->windowY + r * scale;
        if (y < c.top) continue;
        if (y > c.bottom) break;
        const uint16_t* src = picture + size_t(r) * size_t(pitch);
        uint16_t* dst = s->pixels + size_t(y) * size_t(s->pitch);
        if (!twice) {
            std::memcpy(dst + s->windowX + first, src + first, size_t(last - first + 1) * 2);
            continue;
        }
        const int x0 = s->windowX;
        if (leftHalf) dst[x0 + 2 * first + 1] = src[first];
        int i = pairFirst;
        // Blocks of a fixed size, which the compiler turns into vector
        // interleaves; the rest pair by pair.
        for (; i + kDoubleBlock - 1 <= pairLast; i += kDoubleBlock) doubleBlock(dst + (x0 + 2 * i), src + i);
        for (; i <= pairLast; ++i) {
            const uint32_t pair = uint32_t(src[i]) * 0x10001u;
            std::memcpy(dst + (x0 + 2 * i), &pair, sizeof pair);
        }
        if (rightHalf) dst[x0 + 2 * last] = src[last];
    }
}

void mscrBlankOddRows(const MovieScreen* s) {
    if (!s->pixels) return;
    const Rect& c = s->clip;
    if (c.right < c.left || c.bottom < c.top) return;
    // Odd rows of the movie rectangle, counted from its top (the window).
    int start = s->windowY + 1;
    while (start < c.top) start += 2;
    for (int y = start; y <= c.bottom; y += 2)
        std::memset(s->pixels + size_t(y) * size_t(s->pitch) + c.left, 0, size_t(c.right - c.left + 1) * 2);
}
