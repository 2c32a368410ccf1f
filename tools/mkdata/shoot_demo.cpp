#include "tools/mkdata/shoot_demo.h"

#include "tools/mkdata/gfx_writers.h"

namespace quorvane::mkdata {

namespace {

AtsFrame box(int w, int h, uint16_t colour, int hotX = 0, int hotY = 0) {
    std::vector<uint16_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h), colour);
    return atsFrame16(w, h, pixels, 0, hotX, hotY);
}

// A view of `loops` loops of `cels` cels, each a small box whose shade tells
// the cel apart.
Bytes plainView(int loops, int cels, int w, int h) {
    AtsSpec spec;
    for (int l = 0; l < loops; ++l) {
        std::vector<AtsFrame> frames;
        for (int c = 0; c < cels; ++c) frames.push_back(box(w, h, rgb555(4 + 2 * l % 28, 8 + c % 24, 20)));
        spec.animations.push_back(frames);
    }
    return atsBytes(spec);
}

Bytes gunman(int loops) {
    AtsSpec spec;
    for (int l = 0; l < loops; ++l) {
        std::vector<AtsFrame> frames;
        for (int c = 0; c < 3; ++c)
            frames.push_back(box(SHOOT_GUNMAN_W, SHOOT_GUNMAN_H, rgb555(31, 8 * l % 32, 4 * c), -SHOOT_GUNMAN_LEFT,
                                 -SHOOT_GUNMAN_TOP));
        spec.animations.push_back(frames);
    }
    return atsBytes(spec);
}

} // namespace

void addShootDemo(DataBuilder& builder) {
    struct Shared { int number, loops, cels, w, h; };
    constexpr Shared shared[] = {
        {902, 7, 2, 48, 60},     // the gun: a loop per barrel direction, cel 1 the flash
        {615, 12, 2, 8, 8},      // arrows (loops 0-5), alert light (7, 8), markers (9-11)
        {619, 3, 4, 40, 20},     // the panel animation
        {621, 1, 3, 24, 24},     // spare magazines 0-2
        {622, 1, 16, 24, 24},    // the clip: a cel per shot
        {623, 2, 6, 40, 60},     // the life gauge, left and right
        {95299, 3, 3, 16, 16},   // the panel switch of each grid family
        {95199, 2, 2, 8, 8},     // goal markers
    };
    for (const Shared& v : shared) builder.add(TYPE_VIEW, v.number, plainView(v.loops, v.cels, v.w, v.h), 0, Packing::Zlib);
    builder.add(TYPE_VIEW, SHOOT_GUNMAN_FOUR_LOOPS, gunman(4), 0, Packing::Zlib);
    builder.add(TYPE_VIEW, SHOOT_GUNMAN_THREE_LOOPS, gunman(3), 0, Packing::Zlib);
    builder.add(TYPE_VIEW, SHOOT_BACKDROP, plainView(1, 1, 512, 400), 0, Packing::Zlib);
}

} // namespace quorvane::mkdata
