/*
 * Adds the alley demo's resources to the builder: three text resources of talk lines, a streamed
 * wave file and a one-note song. The song is stored unpacked under 32000, the number that the
 * stream's file name and one text resource also use.
 */
#include "tools/mkdata/alley_demo.h"

#include <string>

#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/midi_writer.h"
#include "tools/mkdata/wav_writer.h"

namespace quorvane::mkdata {

void addAlleyDemo(DataBuilder& builder) {
    builder.add(TYPE_TEXT, 35200,
                msgBytes({"We'll make it worth your while", "Talk or you'll regret it", "Just tell me what you know",
                          "I don't have all day", "Maybe we can help each other"}));
    builder.add(TYPE_TEXT, 33000, msgBytes({"Set a trap for them", "I'll meet Harmonica"}));
    // The entry at index 4 is filler text that keeps every later line at its index.
    builder.add(TYPE_TEXT, 32000,
                msgBytes({"Who sent you?", "What do you want?", "I'm listening", "Go on",
                          "(line 4: no Dialog offers it)", "Why should I trust you?", "What's the deal?",
                          "Tell me about Procat", "What happens to me?", "I'll turn Procat in",
                          "No deal: Max set you up", "And then?", "All right, I'll do it",
                          "Max will save you", "No deal"}));

    // The alley's ambience: two seconds of stream, one second of song.
    WavSpec wav;
    // The sample count is the rate times two per channel, which gives two seconds at whatever rate
    // WavSpec carries.
    wav.pcm = pcmRamp(static_cast<uint32_t>(wav.rate * 2), wav.bits, wav.channels);
    builder.addStreamed("32000.WAV", wavBytes(wav));
    MidiSpec song;
    song.notes.push_back(MidiNoteSpec{0, 960, 0, 60, 90});
    builder.add(TYPE_MUSIC, 32000, midiBytes(song), 0, Packing::Stored);
}

} // namespace quorvane::mkdata
