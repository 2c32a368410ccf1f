#include "tools/mkdata/toolhost_demo.h"

#include <vector>

#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/wav_writer.h"

namespace quorvane::mkdata {

namespace {

constexpr uint16_t kKey = 0;

uint16_t rgb(int r, int g, int b) { return static_cast<uint16_t>((r & 31) << 10 | (g & 31) << 5 | (b & 31)); }

// A framed box, so position, size and state show in a screenshot.
AtsFrame box(int width, int height, uint16_t border, uint16_t fill) {
    std::vector<uint16_t> px(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool edge = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
            px[static_cast<size_t>(y) * width + x] = edge ? border : fill;
        }
    return atsFrame16(width, height, px, kKey);
}

} // namespace

void addToolHostDemo(DataBuilder& builder) {
    const int bw = DEMO_TOOL_BUTTON_W, bh = DEMO_TOOL_BUTTON_H;
    AtsSpec spec;
    spec.animations = {
        {box(bw, bh, rgb(31, 31, 31), rgb(0, 16, 0)), box(bw, bh, rgb(31, 31, 0), rgb(0, 28, 0)),
         box(bw, bh, rgb(12, 12, 12), rgb(8, 8, 8))},
        {box(8, 16, rgb(31, 31, 31), rgb(31, 0, 0))},
        {box(DEMO_TOOL_PANEL_W, DEMO_TOOL_PANEL_H, rgb(31, 31, 31), rgb(4, 4, 16))},
        {box(20, 20, rgb(31, 0, 0), rgb(8, 0, 0)), box(20, 20, rgb(0, 31, 0), rgb(0, 8, 0)),
         box(20, 20, rgb(0, 0, 31), rgb(0, 0, 8)), box(20, 20, rgb(31, 31, 0), rgb(8, 8, 0))},
    };
    builder.add(TYPE_VIEW, DEMO_TOOL_VIEW, atsBytes(spec));
    TgaSpec picture;
    picture.pixels = patternPixels(512, 480, 950);
    builder.add(TYPE_PIC, DEMO_TOOL_PICTURE, tgaBytes(picture), 0, Packing::Zlib);
    WavSpec stream;
    stream.pcm = pcmRamp(22050, 16, 1);
    builder.addStreamed(std::to_string(DEMO_TOOL_STREAM) + ".WAV", wavBytes(stream));
}

} // namespace quorvane::mkdata
