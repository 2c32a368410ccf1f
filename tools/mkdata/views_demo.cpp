#include "tools/mkdata/views_demo.h"

#include "tools/mkdata/gfx_writers.h"

namespace quorvane::mkdata {

namespace {

constexpr uint16_t rgb(int r, int g, int b) { return static_cast<uint16_t>((r << 10) | (g << 5) | b); }

// A square of one colour with a keyed corner, hot spot at its bottom middle.
AtsFrame square(int size, uint16_t colour) {
    std::vector<uint16_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size), colour);
    pixels[0] = 0;
    return atsFrame16(size, size, pixels, 0, size / 2, size - 1);
}

} // namespace

void addViewsDemo(DataBuilder& builder) {
    TgaSpec picture;
    picture.pixels = patternPixels(512, 480, 7);
    builder.add(TYPE_PIC, DEMO_VIEWS_PICTURE, tgaBytes(picture), 0, Packing::Zlib);
    AtsSpec prop;
    prop.animations = {
        {square(32, rgb(31, 0, 0)), square(32, rgb(31, 31, 0)), square(32, rgb(0, 31, 0)), square(32, rgb(0, 0, 31))},
        {square(24, rgb(31, 31, 31)), square(24, rgb(8, 8, 8))},
    };
    builder.add(TYPE_VIEW, DEMO_VIEWS_PROP, atsBytes(prop), 0, Packing::Zlib);
}

} // namespace quorvane::mkdata
