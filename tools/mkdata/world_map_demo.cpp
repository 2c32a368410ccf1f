#include "tools/mkdata/world_map_demo.h"

#include <vector>

#include "tools/mkdata/gfx_writers.h"

namespace quorvane::mkdata {

namespace {


// `loops` loops of `cels` boxes, each cel a shade lighter.
std::vector<std::vector<AtsFrame>> boxes(int loops, int cels, int width, int height) {
    std::vector<std::vector<AtsFrame>> result;
    for (int l = 0; l < loops; ++l) {
        std::vector<AtsFrame> loop;
        for (int c = 0; c < cels; ++c) loop.push_back(framedBox(width, height, rgb555(31, 31, 31), rgb555(4 * l, 8 + 3 * c, 12)));
        result.push_back(loop);
    }
    return result;
}

Bytes view(std::vector<std::vector<AtsFrame>> loops) {
    AtsSpec spec;
    spec.animations = std::move(loops);
    return atsBytes(spec);
}

} // namespace

void addWorldMapDemo(DataBuilder& builder) {
    builder.add(TYPE_VIEW, 1005, view(boxes(7, 7, 150, 24)));   // titles: loops 0-6, cels 0-6
    auto panel = boxes(1, 1, 140, 24);                           // 1006: the panel's title
    panel.push_back(boxes(1, 6, 100, 24)[0]);                    //       and the city names
    builder.add(TYPE_VIEW, 1006, view(panel));
    auto wing = boxes(1, 1, 356, 70);                            // 1007: the wing
    wing.push_back(boxes(1, 1, 30, 60)[0]);                      //       and the back button
    builder.add(TYPE_VIEW, 1007, view(wing));
    builder.add(TYPE_VIEW, 1008, view(boxes(7, 1, 90, 60)));     // city buttons by loop
}

} // namespace quorvane::mkdata
