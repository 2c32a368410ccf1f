/*
 * Builds the photo doctoring tool's views from shaded boxes. View 700 holds the tool's pieces one
 * loop each, and views 701 to 703 hold one palette each. Views 704 to 706 are the background, the
 * status bar and the printed photo, and three verdict and help pages follow. The boxes helper
 * makes a loop of titled cels that lighten by a fixed step per cel. addPalette puts a 244 by 260
 * palette picture in loop 0 and the table's object loops after it, so table loop n becomes view
 * loop n + 1.
 */
#include "tools/mkdata/photo_demo.h"

#include <string>
#include <vector>

#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/page_writer.h"
#include "tools/mkdata/tool_views.h"

namespace quorvane::mkdata {

namespace {

constexpr uint16_t kWhite = rgb555(31, 31, 31);

// Cel c's fill is fill + c * rgb555(2, 2, 2), plain integer addition adding 2 to each channel. The
// calls below keep every channel at or below 31; for example, the status view's loop 1 goes blue
// 24, 26, 28, 30.
std::vector<AtsFrame> boxes(int cels, int width, int height, uint16_t fill, const std::string& title = {}) {
    std::vector<AtsFrame> frames;
    for (int c = 0; c < cels; ++c)
        frames.push_back(titledBox(width, height, kWhite, static_cast<uint16_t>(fill + c * rgb555(2, 2, 2)), title));
    return frames;
}

// The objects of a palette, by loop, at the sizes of their slots.
struct ObjectSize {
    int width, height;
};
// Four loops of three objects each; with the picture loop in front, view 701 ends up with five
// loops.
const std::vector<std::vector<ObjectSize>> kPalette1 = {
    {{76, 29}, {66, 41}, {64, 50}}, {{89, 27}, {79, 39}, {77, 55}}, {{81, 26}, {71, 40}, {66, 52}},
    {{87, 30}, {69, 36}, {71, 62}}};
const std::vector<std::vector<ObjectSize>> kPalette2 = {
    {{49, 30}, {48, 37}, {47, 43}}, {{48, 30}, {47, 36}, {48, 45}}, {{43, 28}, {42, 32}, {42, 41}},
    {{43, 28}, {42, 33}, {41, 39}}};
// A single loop of six objects, so view 703 has two loops: the picture and these objects.
const std::vector<std::vector<ObjectSize>> kPalette3 = {{{65, 86}, {61, 92}, {63, 91}, {65, 88}, {61, 86}, {64, 77}}};

void addPalette(DataBuilder& builder, int view, const std::vector<std::vector<ObjectSize>>& loops, uint16_t fill) {
    AtsSpec spec;
    spec.animations.push_back({framedBox(244, 260, kWhite, rgb555(8, 8, 8))});   // the palette picture
    for (const auto& loop : loops) {
        std::vector<AtsFrame> frames;
        int c = 0;
        for (const ObjectSize& size : loop)
            frames.push_back(framedBox(size.width, size.height, kWhite, static_cast<uint16_t>(fill + (c++) * rgb555(3, 0, 0))));
        spec.animations.push_back(frames);
    }
    builder.add(TYPE_VIEW, view, atsBytes(spec));
}

} // namespace

void addPhotoDemo(DataBuilder& builder) {
    AtsSpec tool;
    // The index in each trailing comment is the loop's position, so inserting or removing a loop
    // shifts every later one; loop 4's single box keeps loop 5 at index 5.
    tool.animations = {
        boxes(1, 8, 8, rgb555(31, 31, 0)),      // 0 the resize handle
        boxes(1, 244, 260, rgb555(10, 14, 18)),  // 1 the photo
        boxes(3, 56, 24, rgb555(20, 4, 4), "Delete"),   // 2 delete
        boxes(3, 56, 24, rgb555(4, 4, 20), "Clear"),    // 3 clear
        boxes(1, 8, 8, rgb555(4, 4, 4)),         // 4 (unused)
        boxes(3, 70, 26, rgb555(4, 20, 4), "Print"),    // 5 print
        boxes(1, 234, 28, rgb555(12, 4, 12)),    // 6-8 the tab strips
        boxes(1, 234, 28, rgb555(4, 12, 12)),
        boxes(1, 234, 28, rgb555(12, 12, 4)),
        {framedBox(1, 16, rgb555(31, 31, 0), rgb555(31, 31, 0)), framedBox(16, 1, rgb555(31, 31, 0), rgb555(31, 31, 0))},   // 9 edges
    };
    builder.add(TYPE_VIEW, 700, atsBytes(tool));
    addPalette(builder, 701, kPalette1, rgb555(6, 18, 6));
    addPalette(builder, 702, kPalette2, rgb555(18, 6, 6));
    addPalette(builder, 703, kPalette3, rgb555(6, 6, 18));
    AtsSpec background;
    background.animations = {boxes(1, 512, 464, rgb555(16, 16, 14))};
    builder.add(TYPE_VIEW, 704, atsBytes(background));
    AtsSpec status;
    // Loop 0 is the 212 by 60 status panel; loop 1 has four 168 by 16 cels that lighten one step
    // each.
    status.animations = {boxes(1, 212, 60, rgb555(20, 20, 20)), boxes(4, 168, 16, rgb555(4, 4, 24))};
    builder.add(TYPE_VIEW, 705, atsBytes(status));
    AtsSpec printed;
    printed.animations = {boxes(1, 200, 240, rgb555(24, 22, 18))};
    builder.add(TYPE_VIEW, 706, atsBytes(printed));
    // The verdict pages 98051 and 98052 and the help page 92450 go through addPage, so each
    // carries the spare byte.
    addPage(builder, 98051, "<H2>Good job on the photo</H2>\r\nThe photo will do.\r\n");
    addPage(builder, 98052, "<H2>That photo won't fly</H2>\r\nTry again.\r\n");
    addPage(builder, 92450, "<H2>Photo doctoring help</H2>\r\nDrag objects onto the photo, then print.\r\n");
}

} // namespace quorvane::mkdata
