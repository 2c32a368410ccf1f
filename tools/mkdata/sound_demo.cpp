/*
 * Adds the sound test room's data under its header's numbers: a 512 by 480 patterned picture
 * packed with zlib, a short ramp sound and a one-note song, both stored unpacked.
 */
#include "tools/mkdata/sound_demo.h"

#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/midi_writer.h"
#include "tools/mkdata/wav_writer.h"

namespace quorvane::mkdata {

void addSoundDemo(DataBuilder& builder) {
    TgaSpec picture;
    picture.pixels = patternPixels(512, 480, 72);
    builder.add(TYPE_PIC, DEMO_SOUND_PICTURE, tgaBytes(picture), 0, Packing::Zlib);

    WavSpec effect;
    // rate / 2 samples make half a second at the spec's own rate.
    effect.pcm = pcmRamp(effect.rate / 2, effect.bits, effect.channels);
    builder.add(TYPE_SOUND, DEMO_SOUND_EFFECT, wavBytes(effect), 0, Packing::Stored);

    // Two quarters at 120 beats a minute: the song ends after one second.
    MidiSpec song;
    song.notes.push_back(MidiNoteSpec{0, 960, 0, 64, 100});
    builder.add(TYPE_MUSIC, DEMO_SOUND_SONG, midiBytes(song), 0, Packing::Stored);
}

} // namespace quorvane::mkdata
