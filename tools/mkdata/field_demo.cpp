#include "tools/mkdata/field_demo.h"

#include <iterator>
#include <string>
#include <vector>

#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/page_writer.h"
#include "tools/mkdata/tool_views.h"
#include "tools/mkdata/wav_writer.h"

namespace quorvane::mkdata {

namespace {

// A view of one framed box.
Bytes box(int width, int height) {
    AtsSpec view;
    view.animations.push_back({framedBox(width, height, rgb555(31, 31, 31), rgb555(6, 10, 14))});
    return atsBytes(view);
}

constexpr int kSamples[] = {38000, 56100, 36011, 36021, 56015, 35012, 35121, 36022};
constexpr int kRecordings[] = {38001, 38002, 38004, 38005, 38006, 38007, 57000, 36000};
// The needle pack (the close-ups name themselves, drawn with the rooms).
struct ViewSize {
    int view, width, height;
};
constexpr ViewSize kViews[] = {{38120, 48, 32}};
// The icons of the scenes' picture choices: one loop an icon. Rooms share
// loops, so a shared loop's title says what its picture shows, which reads
// right in every room that shows it, and names no room: 0 the stand-off's
// drop and the dacha's opening icon that goes on to the talk; 1 Lange's
// picture choice, the suite's trigger and the target watch's kill button
// (two cels); 2 the stand-off's pick-up and the dacha's way out of its
// talk; 3 and 4 the dacha's own; 5 and 7 the shots at Blake and at Grendal.
constexpr int kIconView = 911;
constexpr const char* kIconTitles[] = {"Gun down",     "Shoot",       "Gun up",        "Dacha icon 3",
                                       "Dacha icon 4", "Shoot Blake", "Unused icon 6", "Shoot Grendal"};

Bytes icons(int width, int height) {
    AtsSpec view;
    for (int l = 0; l < static_cast<int>(std::size(kIconTitles)); ++l) {
        view.animations.emplace_back();
        for (int c = 0; c < (l == 1 ? 2 : 1); ++c)
            view.animations.back().push_back(
                wrappedBox(width, height, rgb555(31, 31, 31), rgb555(6 + 3 * l, 10 + 8 * c, 14), kIconTitles[l]));
    }
    return atsBytes(view);
}
constexpr int kRockingProp = 36010;     // the embassy entrance's prop: one loop of four cels

Bytes fourCels(int width, int height) {
    AtsSpec view;
    view.animations.emplace_back();
    for (int c = 0; c < 4; ++c)
        view.animations.back().push_back(framedBox(width, height, rgb555(31, 31, 31), rgb555(8, 8 + 5 * c, 20)));
    return atsBytes(view);
}

// The embassy scenes' text choices: numbered lines, as many as each scene reads.
void addEmbassyTexts(DataBuilder& builder) {
    struct Group {
        int number, lines;
    };
    for (Group g : {Group{36400, 9}, Group{36500, 7}, Group{36000, 15}, Group{36700, 4}}) {
        std::vector<std::string> lines;
        for (int i = 0; i < g.lines; ++i) lines.push_back("Scene " + std::to_string(g.number) + " line " + std::to_string(i));
        builder.add(TYPE_TEXT, g.number, msgBytes(lines));
    }
}

} // namespace

std::span<const char* const> sceneIconTitles() { return kIconTitles; }

void addFieldDemo(DataBuilder& builder) {
    for (int number : kSamples) builder.add(TYPE_SOUND, number, oneSecondWav());
    for (int number : kRecordings) builder.addStreamed(std::to_string(number) + ".WAV", oneSecondWav());
    for (const ViewSize& v : kViews) builder.add(TYPE_VIEW, v.view, box(v.width, v.height), 0, Packing::Zlib);
    builder.add(TYPE_VIEW, kIconView, icons(80, 60), 0, Packing::Zlib);
    builder.add(TYPE_VIEW, kRockingProp, fourCels(40, 60), 0, Packing::Zlib);
    addEmbassyTexts(builder);
    addPage(builder, 98090, "<H2>Yuri's number</H2>\r\nHere is the number you asked for.\r\n");
    addPage(builder, 98214, "<H2>Tough call</H2>\r\nLange is dead. Get out of that apartment.\r\n");
}

} // namespace quorvane::mkdata
