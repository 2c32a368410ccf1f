#include "tools/mkdata/heli_demo.h"

#include <algorithm>
#include <string_view>

#include "game/framework/rooms/room_kit.h"
#include "game/rooms/field/heli_rooms.h"
#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/page_writer.h"
#include "tools/mkdata/tool_views.h"
#include "tools/mkdata/wav_writer.h"

namespace quorvane::mkdata {

namespace {

Bytes rampWav(int milliseconds) {
    WavSpec wav;
    wav.pcm = pcmRamp(static_cast<uint32_t>(wav.rate * milliseconds / 1000), wav.bits, wav.channels);
    return wavBytes(wav);
}

} // namespace

namespace {

constexpr int kRate = 11025;

// Quiet and small: 8-bit mono at 11025 Hz, `frames` samples long.
Bytes quiet(uint32_t frames) {
    WavSpec wav;
    wav.rate = kRate;
    wav.bits = 8;
    wav.pcm = pcmRamp(frames, wav.bits, wav.channels, 2000);
    return wavBytes(wav);
}

Bytes seconds(int count) { return quiet(static_cast<uint32_t>(kRate * count)); }

// A tenth of a second: the sounds the scripts wait on, as short as a missing
// sound's stand-in so the scenes keep their pace.
Bytes tenth() { return quiet(kRate / 10); }

Bytes box(int width, int height, int shade, int cels, const char* title) {
    AtsSpec view;
    view.animations.emplace_back();
    for (int c = 0; c < cels; ++c) {
        const uint16_t fill = rgb555((shade + 5 * c) % 31, 12, 20);
        view.animations.back().push_back(title ? wrappedBox(width, height, rgb555(31, 31, 31), fill, title)
                                               : framedBox(width, height, rgb555(31, 31, 31), fill));
    }
    return atsBytes(view);
}

// Each view titled with what it is, so a person tells the PowerBook from the
// backpack and finds Ok, Cancel and Stop; the turning globe and the PDA
// cursor stay plain.
struct ViewSize {
    int view, width, height, cels = 1;
    const char* title = nullptr;
};
constexpr ViewSize kViews[] = {
    {604, 40, 40, 8},                                           // the turning globe
    {90001, 110, 60, 1, "PowerBook (shut)"}, {90003, 110, 90, 1, "PowerBook (open)"},
    {90012, 60, 40, 1, "Start screen"},
    {90002, 60, 36, 1, "PowerBook"}, {90004, 60, 50, 1, "Backpack (empty)"}, {90015, 24, 24},   // in hand, the PDA cursor
    {90006, 58, 40, 1, "Ok"}, {90007, 112, 40, 1, "Cancel"},       // pressed
    {90009, 300, 30, 1, "Download"}, {90010, 56, 156, 1, "Stop"},   // the percent bar, Stop pressed
};
constexpr int kMenuView = 90008;
constexpr KitRect kMenu{10, 160, 490, 60};   // where the download screen draws its menu

// The download menu: its Ok and Cancel titled where their features take the
// click, for the menu covers the screen's outlines of them.
Bytes downloadMenu(int shade) {
    AtsFrame menu = wrappedBox(kMenu.w, kMenu.h, rgb555(31, 31, 31), rgb555(shade, 12, 20), "Download menu", true);
    for (const FeatureRow& row : heliFeatureRows()) {
        if (std::string_view(row.name) != "OkFeature" && std::string_view(row.name) != "CancelFeature") continue;
        const AtsFrame button = titledBox(row.rect.w, row.rect.h, rgb555(31, 31, 31), rgb555(4, 16, 8),
                                          std::string_view(row.name) == "OkFeature" ? "Ok" : "Cancel");
        const int left = row.rect.x - kMenu.x, top = row.rect.y - kMenu.y;
        for (int y = 0; y < button.height; ++y)
            std::copy_n(button.pixels.begin() + 2 * y * button.width, 2 * button.width,
                        menu.pixels.begin() + 2 * ((top + y) * menu.width + left));
    }
    AtsSpec view;
    view.animations.push_back({menu});
    return atsBytes(view);
}

} // namespace

void addHeliDemo(DataBuilder& builder) {
    builder.add(TYPE_SOUND, 90020, rampWav(100));   // the status bar's own sound
    int shade = 2;
    for (const ViewSize& v : kViews)
        builder.add(TYPE_VIEW, v.view, box(v.width, v.height, shade += 3, v.cels, v.title), 0, Packing::Zlib);
    builder.add(TYPE_VIEW, kMenuView, downloadMenu(shade += 3), 0, Packing::Zlib);
    // The status bar, emptier to fuller.
    for (int stage = 0; stage <= 8; ++stage)
        builder.add(TYPE_VIEW, 90020 + stage, box(200, 16, 4 + 3 * stage, 1, nullptr), 0, Packing::Zlib);
    builder.add(TYPE_SOUND, 90100, seconds(1));
    builder.add(TYPE_SOUND, 90025, seconds(1));   // the engine starting holds the front exit
    builder.add(TYPE_SOUND, 90028, seconds(HELI_COUNTDOWN_MUSIC_SECONDS));
    builder.add(TYPE_SOUND, 45058, seconds(HELI_COUNTDOWN_DIGITAL_SECONDS));
    // The backpack and PowerBook, the download's start and stop, the blast,
    // the transfer.
    for (int number : {90010, 90009, 90011, 90033, 90015, 45059, 45060, 90019, 90026})
        builder.add(TYPE_SOUND, number, tenth());
    addPage(builder, 98320, "<H2>INTELINK ERROR</H2>\r\nData Exception: the whole download came through.\r\n");
    addPage(builder, 98321, "<H2>INTELINK ERROR</H2>\r\nData Exception: the first part came through.\r\n");
    addPage(builder, 98322, "<H2>INTELINK ERROR</H2>\r\nData Exception: half the download came through.\r\n");
    addPage(builder, 98323, "<H2>INTELINK ERROR</H2>\r\nData Exception: most of the download came through.\r\n");
}

} // namespace quorvane::mkdata
