#include "tools/mkdata/interface_demo.h"

#include <map>
#include <string>
#include <vector>

#include "game/framework/interface/invent.h"
#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/tool_views.h"
#include "tools/mkdata/wav_writer.h"

namespace quorvane::mkdata {

namespace {

constexpr uint16_t kKey = 0;   // transparent colour of every frame

// A small arrow-like triangle pointing up-left; the hot spot is its tip.
AtsFrame arrow(int size, uint16_t colour) {
    std::vector<uint16_t> px(static_cast<size_t>(size) * size, kKey);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x <= y && x < size; ++x) px[static_cast<size_t>(y) * size + x] = colour;
    return atsFrame16(size, size, px, kKey, 0, 0);
}

Bytes view(const std::vector<std::vector<AtsFrame>>& loops) {
    AtsSpec spec;
    spec.animations = loops;
    return atsBytes(spec);
}

// What a person calls each story item, in the inventory's order.
constexpr const char* kItemNames[MAX_INVENTORY] = {
    "Lint",           "Yuri's dossier",   "Procat file",     "Needle pack",      "PEG",
    "Lock pick",      "Citation folder",  "Payments folder", "Zhironev dossier", "Shustak dossier",
    "Orders folder",  "Othello picture",  "Video camera",    "Security diagrams", "Rifle",
    "Goggles",        "Laser tag gun",    "Handcuffs",       "Orange swan",      "Music swan",
    "Ying's photo",   "Internet guide",   "EBM catalogue",   "Beale post-it",    "Beowulf",
    "Marivell disk",  "Number to Yuri",   "Number to Blake", "Hacker's disk",    "Photo print",
    "Onyx dossier",   "Pembry photo",
};

Bytes shortSound(int frames) {
    WavSpec spec;
    spec.pcm = pcmRamp(static_cast<uint32_t>(frames), 16, 1);
    return wavBytes(spec);
}

} // namespace

std::string demoItemName(int item) { return item >= 0 && item < MAX_INVENTORY ? kItemNames[item] : std::string(); }

void addInterfaceDemo(DataBuilder& builder) {
    // 904: loop 0 the closed briefcase, loop 1 the open one, loop 2 the PDA
    // button, whose cels are also the blinking alert; each names itself. The
    // open one names itself along its top: the current item is drawn on it
    // below.
    const uint16_t leather = rgb555(31, 26, 16);
    builder.add(TYPE_VIEW, 904,
                view({{titledBox(100, 78, leather, rgb555(14, 8, 2), "Briefcase")},
                      {wrappedBox(100, 78, leather, rgb555(22, 14, 6), "Briefcase", true)},
                      {titledBox(64, 70, rgb555(24, 28, 31), rgb555(4, 8, 24), "PDA"),
                       titledBox(64, 70, rgb555(31, 31, 0), rgb555(16, 8, 0), "PDA"),
                       titledBox(64, 70, rgb555(31, 0, 0), rgb555(31, 24, 0), "PDA"),
                       titledBox(64, 70, rgb555(31, 31, 31), rgb555(31, 8, 8), "PDA")}}));
    // 960: one picture per item loop (0-28), named as its item; 903: the
    // plain picture several items share.
    std::map<int, std::string> itemOfLoop;
    for (int item = 0; item < MAX_INVENTORY; ++item)
        if (inventoryItemInfo(item).view == VIEW_INVENTORY_ITEMS) itemOfLoop[inventoryItemInfo(item).loop] = kItemNames[item];
    std::vector<std::vector<AtsFrame>> items;
    for (int loop = 0; loop <= 28; ++loop)
        items.push_back({wrappedBox(DEMO_ITEM_W, DEMO_ITEM_H, rgb555(31, 31, 31),
                                    rgb555(loop / 3, (31 - loop) / 3, (loop * 7) % 32 / 3), itemOfLoop[loop])});
    builder.add(TYPE_VIEW, VIEW_INVENTORY_ITEMS, view(items));
    builder.add(TYPE_VIEW, VIEW_PLAIN_ITEM,
                view({{wrappedBox(DEMO_ITEM_W, DEMO_ITEM_H, rgb555(31, 31, 31), rgb555(6, 6, 6), "Item")}}));
    // 909: kept loaded with 904 from start-up on.
    builder.add(TYPE_VIEW, 909, view({{framedBox(40, 30, rgb555(31, 31, 31), rgb555(12, 12, 20))}}));
    // 970: loop 0 the arrow (cel 1 lit), loops 1-4 the exit arrows (cels 0-9).
    std::vector<std::vector<AtsFrame>> arrows{{arrow(16, rgb555(31, 31, 31)), arrow(16, rgb555(31, 31, 0))}};
    for (int loop = 1; loop <= 4; ++loop) {
        std::vector<AtsFrame> cels;
        for (int cel = 0; cel <= 9; ++cel) cels.push_back(arrow(16, rgb555(cel * 3, loop * 6, 31 - cel * 3)));
        arrows.push_back(cels);
    }
    builder.add(TYPE_VIEW, 970, view(arrows));
    builder.add(TYPE_VIEW, 906, view({{framedBox(16, 16, rgb555(31, 0, 0), kKey, 8, 8)}}));
    // 900: the diagonal exit cursors are loops 6-9.
    std::vector<std::vector<AtsFrame>> diagonals;
    for (int loop = 0; loop <= 9; ++loop) diagonals.push_back({arrow(16, rgb555(loop * 3, 31, loop * 3))});
    builder.add(TYPE_VIEW, 900, view(diagonals));

    // 90901: the scenario room's inset (the items' close-ups are drawn with
    // the rooms').
    builder.add(TYPE_VIEW, DEMO_INTERFACE_INSET_VIEW,
                view({{atsFrame16(512, 384, patternPixels(512, 384, 901))}}), 0, Packing::Zlib);
    TgaSpec room;
    room.pixels = patternPixels(512, 480, 900);
    builder.add(TYPE_PIC, DEMO_INTERFACE_ROOM_PICTURE, tgaBytes(room), 0, Packing::Zlib);

    // The inventory step and the briefcase; the new-mail sound.
    builder.add(TYPE_SOUND, 103, shortSound(2205));
    builder.add(TYPE_SOUND, 136, shortSound(4410));
    builder.add(TYPE_SOUND, 40002, shortSound(2205));
}

} // namespace quorvane::mkdata
