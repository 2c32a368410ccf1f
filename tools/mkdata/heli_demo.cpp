#include "tools/mkdata/heli_demo.h"

#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/page_writer.h"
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

Bytes box(int width, int height, int shade, int cels) {
    AtsSpec view;
    view.animations.emplace_back();
    for (int c = 0; c < cels; ++c)
        view.animations.back().push_back(
            framedBox(width, height, rgb555(31, 31, 31), rgb555((shade + 5 * c) % 31, 12, 20)));
    return atsBytes(view);
}

struct ViewSize {
    int view, width, height, cels = 1;
};
constexpr ViewSize kViews[] = {
    {604, 40, 40, 8},                                       // the turning globe
    {90001, 110, 60}, {90003, 110, 90}, {90012, 60, 40},    // the PowerBook shut, open, its start screen
    {90002, 60, 36}, {90004, 60, 50}, {90015, 24, 24},      // in hand (and its cursor), the backpack, the PDA cursor
    {90008, 490, 60}, {90006, 58, 40}, {90007, 112, 40},    // the download menu, Ok and Cancel pressed
    {90009, 300, 30}, {90010, 56, 156},                     // the percent bar, Stop pressed
};

} // namespace

void addHeliDemo(DataBuilder& builder) {
    builder.add(TYPE_SOUND, 90020, rampWav(100));   // the status bar's own sound
    int shade = 2;
    for (const ViewSize& v : kViews) builder.add(TYPE_VIEW, v.view, box(v.width, v.height, shade += 3, v.cels), 0, Packing::Zlib);
    // The status bar, emptier to fuller.
    for (int stage = 0; stage <= 8; ++stage)
        builder.add(TYPE_VIEW, 90020 + stage, box(200, 16, 4 + 3 * stage, 1), 0, Packing::Zlib);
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
