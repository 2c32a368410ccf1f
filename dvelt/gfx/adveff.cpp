/*
 * Unpacks 16-bit pixels into three 5-bit channels (red in bits 10..14, green in 5..9, blue in
 * 0..4), does the arithmetic on each channel and packs the result back. effShadePixel works out
 * one destination pixel for a shade mode. effAdjustRow rewrites one bitmap row in place.
 */
#include "dvelt/gfx/adveff.h"

#include "dvelt/res/advres.h"

#include <algorithm>

#include "dvelt/shell/apperror.h"

namespace {

inline int red(uint32_t p) { return (p >> 10) & 31; }
inline int green(uint32_t p) { return (p >> 5) & 31; }
inline int blue(uint32_t p) { return p & 31; }
inline uint16_t pack(int r, int g, int b) { return static_cast<uint16_t>((r << 10) | (g << 5) | b); }

// Scales c by (100 + percent)% with truncation, then clamps: c 20 at +50 gives 30, at +80 gives 36
// and so 31, at -150 gives -10 and so 0.
int adjust(int c, int percent) { return std::clamp(c + c * percent / 100, 0, 31); }

} // namespace

uint16_t effShadePixel(uint16_t destination, uint16_t spritePixel, int mode, uint32_t colour, int strength) {
    const int r = red(destination), g = green(destination), b = blue(destination);
    switch (mode) {
    case 0:
        return pack(std::max(r - strength, 0), std::max(g - strength, 0), std::max(b - strength, 0));
    case 1: {
        // The grey level of the pixel, 0..256, carries the tint colour.
        const int grey = (r + g + b) * 256 / 93;
        // White (31, 31, 31) gives grey 93 * 256 / 93 = 256, so the tint colour comes through
        // whole; black gives 0.
        return pack(red(colour) * grey / 256, green(colour) * grey / 256, blue(colour) * grey / 256);
    }
    case 2:
        return pack((r + red(spritePixel)) / 2, (g + green(spritePixel)) / 2, (b + blue(spritePixel)) / 2);
    default:
        return destination;
    }
}

void effAdjustRow(Bitmap* bitmap, int row, const int32_t* percentages, int n, int channels) {
    if (!bitmap || bitmap->depth != 16) ERR_FATAL(ERR_LOGIC);
    if (row < 0 || row >= bitmap->height || n < 1 || !percentages) return;
    // Called before any pixel is written, so that a span table kept for the unchanged image is
    // dropped.
    resBitmapChanged(bitmap);
    auto* pixels = reinterpret_cast<uint16_t*>(bitmap->pixels + static_cast<size_t>(row) * bitmap->bytesPerRow);
    for (int i = 0; i < bitmap->width; ++i) {
        const uint16_t p = pixels[i];
        // The percentages repeat along the row: with n = 3, pixel 4 takes percentages[1].
        const int percent = percentages[i % n];
        int r = red(p), g = green(p), b = blue(p);
        if (channels & EFF_RED) r = adjust(r, percent);
        if (channels & EFF_GREEN) g = adjust(g, percent);
        if (channels & EFF_BLUE) b = adjust(b, percent);
        // Bit 15 lies outside the three channels and is carried over unchanged.
        pixels[i] = static_cast<uint16_t>((p & 0x8000) | pack(r, g, b));
    }
}
