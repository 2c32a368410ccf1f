#include "tools/mkdata/ying_demo.h"

#include <span>
#include <string>
#include <vector>

#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/midi_writer.h"
#include "tools/mkdata/wav_writer.h"

namespace quorvane::mkdata {

namespace {

// One loop of the panel's view: cels of one size, anchored at the top left.
struct LoopSize {
    int cels, width, height;
};

// View 300: panel, (unused), heart monitor fast and slow, dial, up and down
// buttons, question button, question frame, (unused), exit button.
constexpr LoopSize kPanelLoops[] = {
    {1, 512, 81}, {4, 100, 60}, {4, 100, 60}, {1, 8, 8},   {18, 28, 24}, {3, 26, 20},
    {3, 26, 20},  {3, 30, 15},  {1, 310, 70}, {1, 8, 8},   {2, 60, 14},
};

Bytes boxes(std::span<const LoopSize> loops) {
    AtsSpec spec;
    int l = 0;
    for (const LoopSize& size : loops) {
        std::vector<AtsFrame> frames;
        for (int c = 0; c < size.cels; ++c)
            frames.push_back(framedBox(size.width, size.height, rgb555(31, 31, 31),
                                       rgb555(4 + 2 * l % 24, 8 + c % 20, 12), 0, 0));
        spec.animations.push_back(frames);
        ++l;
    }
    return atsBytes(spec);
}

std::vector<std::string> lines(int group, int count) {
    std::vector<std::string> out;
    for (int n = 0; n < count; ++n) out.push_back(yingTalkLine(group, n));
    return out;
}

} // namespace

std::string yingTalkLine(int group, int line) { return "Line " + std::to_string(line) + " of " + std::to_string(group); }

void addYingDemo(DataBuilder& builder) {
    builder.add(TYPE_VIEW, 300, boxes(kPanelLoops), 0, Packing::Zlib);
    builder.add(TYPE_TEXT, 25001, msgBytes(lines(25001, 9)));
    builder.add(TYPE_TEXT, 23000, msgBytes(lines(23000, 34)));
    builder.add(TYPE_TEXT, 23002, msgBytes(lines(23002, 3)));
    // The rooms' ambience: a tenth of a second of silence, streamed, and a short song.
    WavSpec silence;
    silence.pcm.assign(2205 * 2, 0);
    for (const char* stream : {"25000.WAV", "23000.WAV"}) builder.addStreamed(stream, wavBytes(silence));
    MidiSpec song;
    song.notes.push_back(MidiNoteSpec{0, 960, 0, 60, 90});
    builder.add(TYPE_MUSIC, 23000, midiBytes(song), 0, Packing::Stored);
}

} // namespace quorvane::mkdata
