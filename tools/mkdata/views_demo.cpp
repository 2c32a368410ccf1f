#include "tools/mkdata/views_demo.h"

#include "tools/mkdata/gfx_writers.h"

namespace quorvane::mkdata {

namespace {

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
        {square(32, rgb555(31, 0, 0)), square(32, rgb555(31, 31, 0)), square(32, rgb555(0, 31, 0)), square(32, rgb555(0, 0, 31))},
        {square(24, rgb555(31, 31, 31)), square(24, rgb555(8, 8, 8))},
    };
    builder.add(TYPE_VIEW, DEMO_VIEWS_PROP, atsBytes(prop), 0, Packing::Zlib);
}

} // namespace quorvane::mkdata
