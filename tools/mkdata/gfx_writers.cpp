/*
 * Builds the bytes of test and demo assets: TGA pictures, ATS animation sets and message texts,
 * plus made-up pixels to fill them. The pixel makers return 555 colour words, top row first.
 * atsFrame16 and atsFrame8 pack such pixels into frame bytes, atsBytes lays out the set's header,
 * palette, counts and frames, and tgaBytes writes a header and then the rows bottom row first.
 * framedBox and framedBoxView chain these steps for props, and addPictureDemo adds the start
 * menu's picture, view and text to the builder. Pixel vectors that are too short are padded with
 * zeros, not refused.
 */
#include "tools/mkdata/gfx_writers.h"

#include <algorithm>
#include <cmath>

namespace quorvane::mkdata {

// The 18-byte header keeps width and height little-endian at bytes 12 to 15, and every field not
// set stays zero; width 512 gives out[12] = 0x00 and out[13] = 0x02.
Bytes tgaBytes(const TgaSpec& spec) {
    Bytes out(18, 0);
    out[0] = static_cast<uint8_t>(spec.idLength);
    out[2] = static_cast<uint8_t>(spec.imageType);
    out[12] = static_cast<uint8_t>(spec.width & 0xFF);
    out[13] = static_cast<uint8_t>(spec.width >> 8);
    out[14] = static_cast<uint8_t>(spec.height & 0xFF);
    out[15] = static_cast<uint8_t>(spec.height >> 8);
    out[16] = static_cast<uint8_t>(spec.bitsPerPixel);
    out.insert(out.end(), static_cast<size_t>(spec.idLength), uint8_t{'I'});
    // Depths under 8 bits still count as one byte a pixel; at 24 or 32 bits only the low two bytes
    // of each pixel carry data, since the pixels are 16-bit words.
    const int bytesPerPixel = spec.bitsPerPixel / 8 > 0 ? spec.bitsPerPixel / 8 : 1;
    // A size of zero or less gives the header and id bytes with no pixel data.
    if (spec.width <= 0 || spec.height <= 0) return out;
    // Sized once and written in place: the demo's pictures are most of what a
    // test run writes, and byte-by-byte appends cost many times more in
    // sanitizer builds.
    const size_t header = out.size();
    out.resize(header + static_cast<size_t>(spec.width) * spec.height * bytesPerPixel, 0);
    uint8_t* dst = out.data() + header;
    // The loop starts at the last row, so the top-first vector comes out bottom-up; an index past
    // the vector's end writes 0.
    for (int row = spec.height - 1; row >= 0; --row) {
        for (int x = 0; x < spec.width; ++x) {
            const size_t i = static_cast<size_t>(row) * spec.width + x;
            const uint16_t p = i < spec.pixels.size() ? spec.pixels[i] : 0;
            // Low byte first; at 8 bits only the low byte of each word is kept.
            dst[0] = static_cast<uint8_t>(p);
            if (bytesPerPixel > 1) dst[1] = static_cast<uint8_t>(p >> 8);
            dst += bytesPerPixel;
        }
    }
    return out;
}

AtsFrame atsFrame16(int width, int height, const std::vector<uint16_t>& pixels, uint16_t transparent, int hotX,
                    int hotY) {
    AtsFrame frame{width, height, hotX, hotY, transparent, {}};
    const int area = width * height;
    if (area <= 0) return frame;
    // Sized once and written in place, as tgaBytes does.
    const auto count = static_cast<size_t>(area);
    // Two bytes a pixel, low byte first; a short input vector leaves the rest as 0.
    frame.pixels.resize(count * 2);
    uint8_t* dst = frame.pixels.data();
    for (size_t i = 0; i < count; ++i, dst += 2) {
        const uint16_t p = i < pixels.size() ? pixels[i] : 0;
        dst[0] = static_cast<uint8_t>(p);
        dst[1] = static_cast<uint8_t>(p >> 8);
    }
    return frame;
}

AtsFrame atsFrame8(int width, int height, const std::vector<uint8_t>& pixels, uint16_t transparent, int hotX,
                   int hotY) {
    AtsFrame frame{width, height, hotX, hotY, transparent, {}};
    // One byte a pixel, zero-filled and then copied as far as both sizes allow, so input past
    // width*height is dropped.
    frame.pixels.assign(static_cast<size_t>(width) * height, 0);
    for (size_t i = 0; i < frame.pixels.size() && i < pixels.size(); ++i) frame.pixels[i] = pixels[i];
    return frame;
}

// Layout: four magic bytes (padded with spaces or cut to four), the mode byte, the depth byte, the
// palette part, the animation count, each animation's frame count, then each frame's 10-byte
// header and its pixels.
Bytes atsBytes(const AtsSpec& spec) {
    // Sized once: the frames are most of it, and growing the set frame by
    // frame copies it over and over.
    size_t size = 16 + spec.palette.size() * 4 + spec.animations.size() * 2;
    for (const auto& animation : spec.animations)
        for (const AtsFrame& frame : animation) size += 10 + frame.pixels.size();
    Bytes out;
    out.reserve(size);
    for (size_t i = 0; i < 4; ++i) out.push_back(i < spec.magic.size() ? static_cast<uint8_t>(spec.magic[i]) : ' ');
    out.push_back(static_cast<uint8_t>(spec.paletteMode));
    out.push_back(static_cast<uint8_t>(spec.depth));
    // Mode 1 writes a zero word and mode 2 a byte count and the colours; any other mode writes
    // nothing, so the animation count follows the depth byte directly.
    if (spec.paletteMode == 1) {
        putU32(out, 0);
    } else if (spec.paletteMode == 2) {
        // The override lets a test declare a palette length that disagrees with the colours
        // actually written.
        const auto bytes = spec.paletteBytesOverride >= 0 ? static_cast<uint32_t>(spec.paletteBytesOverride)
                                                           : static_cast<uint32_t>(spec.palette.size() * 4);
        putU32(out, bytes);
        for (uint32_t colour : spec.palette) putU32(out, colour);
    }
    // Counts are cut to 16 bits.
    putU16(out, static_cast<uint16_t>(spec.animations.size()));
    for (const auto& animation : spec.animations) putU16(out, static_cast<uint16_t>(animation.size()));
    for (const auto& animation : spec.animations) {
        for (const AtsFrame& frame : animation) {
            putU16(out, static_cast<uint16_t>(frame.width));
            putU16(out, static_cast<uint16_t>(frame.height));
            // The cast through int16_t keeps negative hot spots in two's-complement form.
            putU16(out, static_cast<uint16_t>(static_cast<int16_t>(frame.hotX)));
            putU16(out, static_cast<uint16_t>(static_cast<int16_t>(frame.hotY)));
            putU16(out, frame.transparent);
            out.insert(out.end(), frame.pixels.begin(), frame.pixels.end());
        }
    }
    return out;
}

// Every line, the last one included, gets the ending; an empty list gives no bytes.
Bytes msgBytes(const std::vector<std::string>& lines, const std::string& ending) {
    Bytes out;
    for (const std::string& line : lines) {
        out.insert(out.end(), line.begin(), line.end());
        out.insert(out.end(), ending.begin(), ending.end());
    }
    return out;
}

// Red steps every 16 columns, green every 16 rows and blue along 32-pixel diagonals, each shifted
// by the seed and wrapped to 5 bits; seed 11 at (0,0) gives r 11, g 55&31 = 23, b 77&31 = 13.
std::vector<uint16_t> patternPixels(int width, int height, int seed) {
    std::vector<uint16_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int r = ((x / 16) + seed) & 31;
            const int g = ((y / 16) * 3 + seed * 5) & 31;
            const int b = ((x + y) / 32 + seed * 7) & 31;
            pixels[static_cast<size_t>(y) * width + x] = static_cast<uint16_t>((r << 10) | (g << 5) | b);
        }
    }
    return pixels;
}

std::vector<uint16_t> scenePixels(int width, int height, int seed) {
    std::vector<uint16_t> pixels(static_cast<size_t>(width) * height);
    // The grain is a linear congruential state seeded from the seed and advanced once a pixel, so
    // a given seed always gives the same picture.
    uint32_t grain = 0x9E3779B9u * static_cast<uint32_t>(seed + 1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            grain = grain * 1664525u + 1013904223u;
            // Walls and floor lit from the upper left, a window's patch of light.
            const bool floor = y > height * 3 / 5;
            const bool window = x > width / 5 && x < width * 2 / 5 && y > height / 6 && y < height / 2;
            // Light falls from 31 at the top left by up to 20 towards the bottom right; at 512x480
            // the far corner gets 31 - 990*20/992 = 12.
            int light = 31 - (x + y) * 20 / (width + height);
            if (window) light = 30;
            // The top two bits of the state, less 1, add noise of -1 to 2 to each channel.
            const int grainBits = static_cast<int>(grain >> 30);   // 0..3
            const int r = std::clamp(light - (floor ? 6 : 2) + grainBits - 1, 0, 31);
            const int g = std::clamp(light - (floor ? 10 : 4) + grainBits - 1, 0, 31);
            const int b = std::clamp(light - (floor ? 14 : 8) + (window ? 4 : 0) + grainBits - 1, 0, 31);
            pixels[static_cast<size_t>(y) * width + x] = static_cast<uint16_t>((r << 10) | (g << 5) | b);
        }
    }
    return pixels;
}

// The head is an ellipse in the top 18% of the height, the coat widens from the shoulders to the
// hips with hands beside it down to half height, and below that come two legs 0.14 of the width
// wide, centred at ±0.11.
std::vector<uint16_t> figurePixels(int width, int height, uint16_t key) {
    std::vector<uint16_t> pixels(static_cast<size_t>(width) * height, key);
    const double cx = width / 2.0;
    auto shade = [&](int x, int y, int r, int g, int b) {
        // Darker towards the right edge of the figure, as if lit from the left.
        const int dim = x * 6 / std::max(1, width);
        auto c = [&](int v) { return std::clamp(v - dim + (y * 3 / std::max(1, height)), 1, 31); };
        uint16_t p = static_cast<uint16_t>((c(r) << 10) | (c(g) << 5) | c(b));
        // Channels are clamped to 1..31, and a colour that still equals the key has its lowest bit
        // flipped, so no drawn pixel reads as transparent.
        return p == key ? static_cast<uint16_t>(p ^ 1) : p;
    };
    for (int y = 0; y < height; ++y) {
        const double t = (y + 0.5) / height;   // 0 at the top, 1 at the feet
        for (int x = 0; x < width; ++x) {
            const double u = (x + 0.5 - cx) / width;   // -0.5 .. 0.5
            uint16_t p = key;
            if (t < 0.18) {
                const double dy = (t - 0.09) / 0.09, dx = u / 0.12;
                if (dx * dx + dy * dy <= 1.0) p = shade(x, y, 27, 21, 17);   // head
            } else if (t < 0.6) {
                const double half = 0.2 + 0.1 * (t - 0.18) / 0.42;   // shoulders widen to the hips
                if (std::abs(u) <= half) p = shade(x, y, 8, 10, 20);      // coat
                if (std::abs(u) > half && std::abs(u) <= half + 0.06 && t < 0.5) p = shade(x, y, 25, 20, 16);   // hands
            } else {
                const double leg = std::abs(std::abs(u) - 0.11);
                if (leg <= 0.07) p = shade(x, y, 6, 6, 8);   // two legs
            }
            pixels[static_cast<size_t>(y) * width + x] = p;
        }
    }
    return pixels;
}

} // namespace quorvane::mkdata

namespace quorvane::mkdata {

void addPictureDemo(DataBuilder& builder) {
    constexpr int kStartMenu = 60500;
    TgaSpec room;
    room.pixels = patternPixels(512, 480, 11);
    builder.add(TYPE_PIC, kStartMenu, tgaBytes(room), 0, Packing::Zlib);

    // A spinning marker: each frame a bar at another angle, keyed on 0.
    AtsSpec view;
    // Three animations of sizes 32, 48 and 64; shifting 0x7C00 by 5*a makes them red, green and
    // blue.
    for (int a = 0; a < 3; ++a) {
        std::vector<AtsFrame> frames;
        for (int f = 0; f < 4; ++f) {
            const int size = 32 + 16 * a;
            std::vector<uint16_t> px(static_cast<size_t>(size) * size, 0);
            for (int i = 0; i < size; ++i) {
                // Frame 0 is a horizontal bar, 1 the diagonal from top left, 2 a vertical bar and
                // 3 the other diagonal; the t loop makes each bar 5 pixels thick, clipped to the
                // frame.
                const int x = f % 2 == 0 ? (f == 0 ? i : size / 2) : (f == 1 ? i : size - 1 - i);
                const int y = f == 0 ? size / 2 : i;
                for (int t = -2; t <= 2; ++t) {
                    const int yy = y + (f == 0 ? t : 0), xx = x + (f == 0 ? 0 : t);
                    if (xx >= 0 && xx < size && yy >= 0 && yy < size)
                        px[static_cast<size_t>(yy) * size + xx] = static_cast<uint16_t>(0x7C00 >> (5 * a));
                }
            }
            // Hot spot at the centre; the 0 background is the transparent key.
            frames.push_back(atsFrame16(size, size, px, 0, size / 2, size / 2));
        }
        view.animations.push_back(frames);
    }
    builder.add(TYPE_VIEW, kStartMenu, atsBytes(view), 0, Packing::Zlib);
    builder.add(TYPE_TEXT, kStartMenu, msgBytes({"Start", "Restore", "Quit"}));
}

Bytes framedBoxView(int width, int height, uint16_t fill) {
    AtsSpec view;
    view.animations = {{framedBox(width, height, rgb555(31, 31, 31), fill)}};
    return atsBytes(view);
}

AtsFrame framedBox(int width, int height, uint16_t border, uint16_t fill, int hotX, int hotY) {
    std::vector<uint16_t> px(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The border is two pixels wide, so a box under 4 pixels on a side is all border.
            const bool edge = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
            px[static_cast<size_t>(y) * width + x] = edge ? border : fill;
        }
    // The key is 0, so a border or fill of colour 0 draws as transparent.
    return atsFrame16(width, height, px, 0, hotX, hotY);
}

} // namespace quorvane::mkdata
