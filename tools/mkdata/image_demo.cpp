#include "tools/mkdata/image_demo.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/tools/image_puzzles.h"
#include "platform/fonts.h"
#include "tools/mkdata/demo_fonts.h"
#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/page_writer.h"
#include "tools/mkdata/report_demo.h"
#include "tools/mkdata/tool_views.h"
#include "tools/mkdata/wav_writer.h"

namespace quorvane::mkdata {

// Clue 0 is wide enough to reach into a window left of it and clue 2 tall
// enough to reach into one below it: the scan's two-detail and top-clipped
// windows need both.
const ImageClueArt kImageClueArt[8] = {{120, 40}, {40, 40}, {40, 40}, {60, 60},
                                       {40, 40},  {40, 40}, {40, 40}, {40, 40}};

uint16_t imagePhotoPixel(int picture, int x, int y) {
    return rgb555(x / IMAGE_PHOTO_CELL, y / IMAGE_PHOTO_CELL, picture);
}

namespace {

// What the tank photographs show laid over each other, written on the
// overview of the combined picture (the second lesson's answer), in the
// marks' colour on a dark plate.
void writeTankFinding(std::vector<uint16_t>& pixels, int width, int height) {
    static std::unique_ptr<platform::Fonts> fonts = demoFonts();
    static std::unique_ptr<platform::Font> font = fonts ? fonts->open(2, 24, platform::FONT_BOLD) : nullptr;
    if (!font) return;
    const std::string text = "Tank finding " + std::to_string(TANK_FINDING);
    const int w = font->width(text) + 8, h = font->metrics().cellHeight + 4;
    const int x = (width - w) / 2, y = (height - h) / 2;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) pixels[static_cast<size_t>(j) * width + i] = rgb555(2, 2, 4);
    font->draw(text, pixels.data(), width, width, height, x + 4, y + 2, IMAGE_CLUE_MARK);
}

struct Mark {
    int x, y, w, h;
};

// Where tool 31's details lie on a part of its photograph: a frame about the
// size the scan reveals there (at least 8 by 8), so a person zooms to them by
// sight. The scan places a detail's art by a window whose halvings round
// down, up to a pixel and a quarter of the part right of and below where
// the photograph shows the detail, and the half-size step shows the part in
// pairs of pixels: the frame keeps 3 pixels in from the detail's left and
// top and one from its right and bottom, where the art covers it whichever
// way the zoom went.
std::vector<Mark> plateMarks(int quadrant) {
    constexpr int kLeadIn = 3, kTrail = 1;
    std::vector<Mark> marks;
    for (const int* clue : plateClues())
        if (clue[0] == quadrant) {
            const ImageClueArt& art = kImageClueArt[clue[4]];
            const int w = std::max(8, art.width / 4), h = std::max(8, art.height / 4);
            marks.push_back({clue[1] + kLeadIn, clue[2] + kLeadIn, w - kLeadIn - kTrail, h - kLeadIn - kTrail});
        }
    return marks;
}

void addPhoto(DataBuilder& builder, int number, int width, int height, const std::vector<Mark>& marks = {},
              bool tankFinding = false) {
    std::vector<uint16_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = imagePhotoPixel(number, x, y);
    for (const Mark& m : marks)
        for (int y = m.y; y < m.y + m.h && y < height; ++y)
            for (int x = m.x; x < m.x + m.w && x < width; ++x)
                if (y < m.y + 2 || y >= m.y + m.h - 2 || x < m.x + 2 || x >= m.x + m.w - 2)
                    pixels[static_cast<size_t>(y) * width + x] = IMAGE_CLUE_MARK;
    if (tankFinding) writeTankFinding(pixels, width, height);
    AtsSpec spec;
    // Colour 0 never occurs but in cell (0,0) of picture 0 (none): nothing is keyed out.
    // Moved in, not copied from a braced list: the demo holds seventy of these.
    spec.animations.emplace_back();
    spec.animations.back().push_back(atsFrame16(width, height, pixels, 0x7FFF));
    builder.add(TYPE_VIEW, number, atsBytes(spec), 0, Packing::Zlib);
}

// Overview and five parts; tool 31's parts with its details marked.
void addPhotoSet(DataBuilder& builder, const std::vector<int>& numbers, bool plate = false) {
    addPhoto(builder, numbers[0], 400, 280);
    for (size_t i = 1; i < numbers.size(); ++i)
        addPhoto(builder, numbers[i], 800, 564, plate ? plateMarks(static_cast<int>(i)) : std::vector<Mark>{});
}

std::vector<int> run(int first) { return {first, first + 1, first + 2, first + 3, first + 4, first + 5}; }

void addButtonView(DataBuilder& builder, int number, int loops, uint16_t fill, const char* const* titles = nullptr) {
    std::vector<LoopSize> sizes;
    for (int l = 0; l < loops; ++l)   // up, pressed, disabled
        sizes.push_back({3, 30, 40, rgb555(31, 31, 31), fill, titles ? titles[l] : nullptr});
    addSizedView(builder, number, sizes);
}

// The combine panel's check box: cel 0 empty, cel 1 ticked, a green tick on
// the dark box, so a person sees which photographs are ticked.
std::vector<AtsFrame> tickLoop(int size) {
    std::vector<AtsFrame> cels;
    for (int ticked = 0; ticked < 2; ++ticked) {
        std::vector<uint16_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size), rgb555(2, 2, 6));
        auto put = [&](int x, int y, uint16_t colour) {
            if (x >= 0 && y >= 0 && x < size && y < size) pixels[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] = colour;
        };
        for (int i = 0; i < size; ++i) {
            put(i, 0, rgb555(31, 31, 31));
            put(i, size - 1, rgb555(31, 31, 31));
            put(0, i, rgb555(31, 31, 31));
            put(size - 1, i, rgb555(31, 31, 31));
        }
        if (ticked)   // down from the left a third of the way, then up to the right
            for (int x = 3; x < size - 3; ++x) {
                const int y = x < size / 2 - 1 ? size / 2 + (x - 3) : size / 2 + (size / 2 - 4) - (x - (size / 2 - 1)) * 3 / 2;
                for (int t = 0; t < 3; ++t) put(x, y + t - 1, rgb555(8, 31, 8));
            }
        cels.push_back(atsFrame16(size, size, pixels, 0));
    }
    return cels;
}

void addToolViews(DataBuilder& builder) {
    const uint16_t white = rgb555(31, 31, 31);
    addSizedView(builder, 149, {{1, 512, 448, white, rgb555(8, 8, 10)}});
    const std::vector<LoopSize> sizes = {
                                   {2, 398, 3, rgb555(0, 31, 0), rgb555(0, 31, 0)},   // 0 scan bar
                                   {1, 10, 10, white, white},                         // 1 -
                                   {1, 10, 10, white, white},                         // 2 -
                                   {3, 40, 40, white, rgb555(4, 12, 20), "Out"},      // 3 zoom out
                                   {3, 40, 30, white, rgb555(4, 20, 12), "Over"},     // 4 overlay
                                   {3, 79, 30, white, rgb555(20, 12, 4), "Match"},    // 5 match, wider than
                                                                                      //   the overlay button over it
                                   {3, 40, 40, white, rgb555(20, 4, 12), "Scan"},     // 6 scan
                                   {1, 200, 220, white, rgb555(6, 6, 14)},            // 7 panel
                                   {2, 70, 24, white, rgb555(4, 20, 4), "Combine"},   // 8 combine
                                   {2, 70, 24, white, rgb555(20, 4, 4), "Close"},     // 9 close
                                   {2, 16, 16, white, rgb555(20, 20, 20)},            // 10 check box (drawn below)
                                   {1, 16, 16, white, rgb555(31, 31, 0)},             // 11 cursor
                               };
    AtsSpec tool;
    for (const LoopSize& size : sizes) tool.animations.push_back(sizedLoop(size));
    tool.animations[10] = tickLoop(16);
    builder.add(TYPE_VIEW, 150, atsBytes(tool));
    std::vector<LoopSize> clues;
    for (const ImageClueArt& art : kImageClueArt) clues.push_back({1, art.width, art.height, white, rgb555(31, 0, 31)});
    addSizedView(builder, 157, clues);
    // Buttons; 178, 185 and 199 are also the overviews of tool 35's
    // photographs, 179 and 180 two of its parts.
    // Each names the photograph it loads by its place in its tool's column.
    constexpr const char* kPhotoTitles[] = {"P1", "P2"};
    addButtonView(builder, 177, 2, rgb555(10, 10, 24), kPhotoTitles);
    struct PhotoButton {
        int number;
        const char* title;
    };
    for (const PhotoButton& b : {PhotoButton{178, "P1"}, PhotoButton{185, "P2"}, PhotoButton{199, "P3"},
                                 PhotoButton{179, "P1"}, PhotoButton{180, "P1"}})
        addButtonView(builder, b.number, 1, rgb555(10, 24, 10), &b.title);
    // The footage viewer and the records search.
    addSizedView(builder, 675, {{1, 512, 448, white, rgb555(6, 10, 6)}});
    addSizedView(builder, 676, {{3, 80, 40, white, rgb555(4, 4, 20), "Hand over"},
                                {3, 40, 40, white, rgb555(4, 20, 4), "Play"},
                                {3, 40, 40, white, rgb555(20, 4, 4), "Stop"}});
    addSizedView(builder, 280, {{1, 512, 448, white, rgb555(12, 8, 6)}});
    addSizedView(builder, 290, {{1, 512, 448, white, rgb555(6, 8, 12)}});
}

void addPhotographs(DataBuilder& builder) {
    for (int first : {151, 351}) addPhotoSet(builder, run(first), true);
    for (int first : {158, 164, 101, 127}) addPhotoSet(builder, run(first));
    for (int first : {358, 364, 301, 327}) addPhotoSet(builder, run(first));
    // The tank photographs combined: their overview says what they show.
    for (int first : {171, 371}) {
        addPhoto(builder, first, 400, 280, {}, true);
        for (int part = first + 1; part <= first + 5; ++part) addPhoto(builder, part, 800, 564);
    }
    // Tool 35: its overviews and parts 1 and 2 of the first are button views.
    for (int part : {181, 182, 183}) addPhoto(builder, part, 800, 564);
    for (int part : {186, 187, 188, 189, 190}) addPhoto(builder, part, 800, 564);
    for (int part : {110, 111, 112, 113, 114}) addPhoto(builder, part, 800, 564);
    for (int first : {192, 121, 115}) addPhotoSet(builder, run(first));
}

std::string entries(const char* prefix, int count) {
    std::string text;
    for (int e = 0; e < count; ++e) text += std::string(prefix) + " " + std::to_string(e) + "*";
    return text;
}

std::string form(const std::string& title, const std::string& body) {
    return "<H2>" + title + "</H2>\r\n" + body + "<BR>\r\nEnd of report.\r\n";
}

void addForms(DataBuilder& builder) {
    const auto tag = [](const char* kind, const char* prefix, int count) {
        return std::string("<") + kind + "=\"" + entries(prefix, count) + "\">";
    };
    addPage(builder, 200, form("The plate", "Finding: " + tag("IFCHOICES", "Plate finding", 5)));
    addPage(builder, 201, form("The tank", "Finding: " + tag("CHOICES", "Tank finding", 6)));
    addPage(builder, 204, form("The projectile", "Projectile: " + tag("IFCHOICES", "Projectile", 7) +
                                                     "<BR>\r\nSource: " + tag("IFCHOICES", "Source", 7)));
    addPage(builder, 212, form("Onyx", "Onyx is traced."));
    addPage(builder, 213, form("Onyx's destination", "Person: " + tag("CHOICES", "Person", 12) +
                                                         "<BR>\r\nDestination: " + tag("CHOICES", "Place", 11)));
    addPage(builder, 214, form("The caps", "Who: " + tag("IFCHOICES", "Who", 4) + "<BR>\r\nWhat: " +
                                               tag("IFCHOICES", "What", 4)));
    for (int page = 99320; page <= 99367; ++page)
        addPage(builder, page, "<H2>Records " + std::to_string(page) + "</H2>\r\nRecords search result.\r\n");
}

} // namespace

void addImageDemo(DataBuilder& builder) {
    addToolViews(builder);
    addPhotographs(builder);
    for (int sound : {112, 113, 129, 40032, 40033, 40034, 40035, 40036, 40136})
        builder.add(TYPE_SOUND, sound, silentWav(100));
    for (int stream : {40020, 40133, 40135}) builder.addStreamed(std::to_string(stream) + ".WAV", silentWav(200));
    addForms(builder);
}

} // namespace quorvane::mkdata
