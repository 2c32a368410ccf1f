#include "tools/mkdata/finale_demo.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "game/framework/rooms/room_kit.h"
#include "game/rooms/field/confrontation_rooms.h"
#include "game/rooms/field/suite_rooms.h"
#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/rooms_demo.h"
#include "tools/mkdata/wav_writer.h"

namespace quorvane::mkdata {

namespace {

Bytes box(int width, int height, int shade) { return framedBoxView(width, height, rgb555(shade, 12, 8)); }

// Pictures the rooms choose by their state: the picture, the title it shows,
// the table whose rows it outlines, and, where the state picks one of its
// features, the one the room adds with that picture.
struct StatePicture {
    int number;
    const char* title;
    const RoomTable& table;
    const char* onlyFeature = nullptr;
};

Bytes statePicture(const StatePicture& p) {
    if (!p.onlyFeature) return roomPlaceholderPicture(p.title, &p.table);
    RoomTable table = p.table;
    const auto row = std::find_if(p.table.features.begin(), p.table.features.end(),
                                  [&](const FeatureRow& f) { return std::string_view(f.name) == p.onlyFeature; });
    table.features = row == p.table.features.end() ? std::span<const FeatureRow>{} : std::span<const FeatureRow>{&*row, 1};
    return roomPlaceholderPicture(p.title, &table);
}

} // namespace

void addFinaleDemo(DataBuilder& builder) {
    const StatePicture pictures[] = {
        {96300, "Rm96300 (covered)", kRm96300Table}, {96400, "Rm96300 (case)", kRm96300Table},
        {96500, "Rm96300 (case open)", kRm96300Table}, {96600, "Rm96300 (PEG)", kRm96300Table},
        {93001, "Rm93010", kRm93010Table, "Backpack"},
        {93002, "Rm93010 (Blake shot)", kRm93010Table, "BackpackOff"},
        {93004, "Rm93020", kRm93020Table},           {93005, "Rm93020 (Blake shot)", kRm93020Table},
    };
    for (const StatePicture& p : pictures)
        builder.add(TYPE_PIC, p.number, statePicture(p), 0, Packing::Zlib);
    builder.add(TYPE_VIEW, 96120, box(64, 48, 10), 0, Packing::Zlib);    // the stairs' view
    builder.add(TYPE_VIEW, 96301, box(150, 150, 16), 0, Packing::Zlib);  // the covered floor
    for (int number : {96110, 96111, 96113}) builder.add(TYPE_SOUND, number, oneSecondWav());
    builder.addStreamed("96100.WAV", oneSecondWav());
    // The dacha's answers: lines 0, 1, 2, 4 and 5 are spoken, 11 is the
    // hidden choices' line; the rest keep the numbering.
    std::vector<std::string> lines;
    for (int i = 0; i < 12; ++i) lines.push_back("Dacha answer " + std::to_string(i));
    builder.add(TYPE_TEXT, 79000, msgBytes(lines));
}

} // namespace quorvane::mkdata
