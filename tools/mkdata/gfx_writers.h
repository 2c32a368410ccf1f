#pragma once
// Pictures (TGA), animation sets (ATS) and message texts for tests and the
// demo data, including the damaged and unusual forms the readers must cope
// with: other depths and types in a TGA header, an ATS with a palette, 8-bit
// frames, a wrong magic, and any of them cut short.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

struct TgaSpec {
    int width = 512;
    int height = 480;
    int bitsPerPixel = 16;
    int imageType = 2;                // 2 uncompressed true colour
    int idLength = 0;                 // this many id bytes follow the header
    std::vector<uint16_t> pixels;     // top row first, width*height (missing pixels are 0)
};
// The header, then the rows bottom row first as a TGA stores them.
Bytes tgaBytes(const TgaSpec& spec);

struct AtsFrame {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    uint16_t transparent = 0;
    Bytes pixels;                     // rows top first: width bytes (8-bit) or 2*width (16-bit) each
};
AtsFrame atsFrame16(int width, int height, const std::vector<uint16_t>& pixels, uint16_t transparent = 0,
                    int hotX = 0, int hotY = 0);
// A 555 colour from 5-bit channels.
constexpr uint16_t rgb555(int r, int g, int b) {
    return static_cast<uint16_t>((r & 31) << 10 | (g & 31) << 5 | (b & 31));
}
// A framed box on transparent colour 0: a 2-pixel border around a fill, so
// position, size and state show in a screenshot.
AtsFrame framedBox(int width, int height, uint16_t border, uint16_t fill, int hotX = 0, int hotY = 0);
AtsFrame atsFrame8(int width, int height, const std::vector<uint8_t>& pixels, uint16_t transparent = 0,
                   int hotX = 0, int hotY = 0);

struct AtsSpec {
    std::string magic = "ATS ";       // only the first three bytes are checked
    int paletteMode = 1;              // 1 no palette (a word follows), 2 palette
    int depth = 16;                   // 8 or 16 (frames are 8-bit whenever there is a palette)
    std::vector<uint32_t> palette;    // mode 2
    int64_t paletteBytesOverride = -1;  // a palette byte count other than 4 * colours
    std::vector<std::vector<AtsFrame>> animations;
};
Bytes atsBytes(const AtsSpec& spec);
// A view of one white-framed box with this fill: a demo stand-in for a prop.
Bytes framedBoxView(int width, int height, uint16_t fill);

// Lines joined with the ending (the last one too).
Bytes msgBytes(const std::vector<std::string>& lines, const std::string& ending = "\r\n");

// A picture with a recognisable pattern: colour bands that change with the
// seed, so two pictures and their orientation can be told apart.
std::vector<uint16_t> patternPixels(int width, int height, int seed);

// A picture as a rendered room is: smooth light falling across shapes, with
// the grain of the renderer in the lowest bits, so it packs about as well
// as real room pictures do (a pattern of flat bands packs far better).
std::vector<uint16_t> scenePixels(int width, int height, int seed);

// A character as a drawn cel is: a head, a body and legs in shaded colours
// on the key, so most rows are a transparent margin, one or two long opaque
// runs and another margin. No opaque pixel equals the key.
std::vector<uint16_t> figurePixels(int width, int height, uint16_t key);

} // namespace quorvane::mkdata

namespace quorvane::mkdata {
// The graphics part of the demo data: the start menu's room picture (60500),
// an animated view of the same number (three animations of four frames) and
// a short message text (60500).
void addPictureDemo(DataBuilder& builder);
} // namespace quorvane::mkdata
