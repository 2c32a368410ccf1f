#include "tools/mkdata/pursuit_demo.h"

#include <string>

#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/midi_writer.h"
#include "tools/mkdata/wav_writer.h"

namespace quorvane::mkdata {

namespace {

// A view of boxes: `cels` per loop (`twoCelLoop` gets two where the others
// have one), each centred on its anchor, shaded by loop and cel.
Bytes boxView(int loops, int cels, int w, int h, bool centred, int twoCelLoop = -1) {
    AtsSpec spec;
    for (int l = 0; l < loops; ++l) {
        const int count = l == twoCelLoop ? 2 : cels;
        std::vector<AtsFrame> frames;
        for (int c = 0; c < count; ++c)
            frames.push_back(framedBox(w, h, rgb555(31, 31, 31), rgb555(6 + 2 * l % 24, 10 + 3 * c % 20, 18),
                                       centred ? w / 2 : 0, centred ? h / 2 : 0));
        spec.animations.push_back(frames);
    }
    return atsBytes(spec);
}

Bytes silentWav(uint32_t frames) {
    WavSpec spec;
    spec.pcm.assign(static_cast<size_t>(frames) * 2, 0);
    return wavBytes(spec);
}

void addView(DataBuilder& builder, int number, const Bytes& bytes) {
    builder.add(TYPE_VIEW, number, bytes, 0, Packing::Zlib);
}

} // namespace

void addPursuitDemo(DataBuilder& builder) {
    TgaSpec host;
    host.pixels = patternPixels(512, 480, 610);
    builder.add(TYPE_PIC, 610, tgaBytes(host), 0, Packing::Zlib);

    addView(builder, 607, boxView(12, 2, 12, 20, true));          // agents: standing, walking across, walking up/down
    for (int map : {608, 609, 610}) addView(builder, map, boxView(1, 1, 460, 300, false));   // floor maps
    addView(builder, 611, boxView(5, 1, 36, 30, false, 3));       // scan, map 0-2 buttons, breach marker
    addView(builder, 612, boxView(13, 2, 30, 16, false));         // status, special buttons, cards, ring
    addView(builder, 613, boxView(1, 26, 60, 14, false));         // monitors: fighting,
    addView(builder, 614, boxView(1, 26, 60, 14, false));         // down,
    addView(builder, 616, boxView(1, 26, 60, 14, false));         // well,
    addView(builder, 617, boxView(1, 26, 60, 14, false));         // weak
    addView(builder, 618, boxView(2, 3, 20, 20, false));          // scan markers

    // Effects from memory, lines streamed: a tenth of a second of silence each.
    for (int effect : {519, 520, 528, 535, 540}) builder.add(TYPE_SOUND, effect, silentWav(2205), 0, Packing::Stored);
    auto line = [&builder](int number) { builder.addStreamed(std::to_string(number) + ".WAV", silentWav(2205)); };
    for (int n = 401; n <= 495; ++n) line(n);
    for (int n : {508, 509, 515, 516, 517, 546, 579}) line(n);
    for (int n = 701; n <= 712; ++n) line(n);

    MidiSpec song;
    song.notes.push_back(MidiNoteSpec{0, 960, 0, 60, 90});
    builder.add(TYPE_MUSIC, 400, midiBytes(song), 0, Packing::Stored);
}

} // namespace quorvane::mkdata
