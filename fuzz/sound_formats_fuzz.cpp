// The first byte picks the reader; the rest is the file. A song that reads
// is also played for a while, so the sequencer walks whatever it accepted.
#include <cstddef>
#include <cstdint>

#include "dvelt/sound/winsndh.h"
#include "platform/audio/midi_file.h"
#include "platform/audio/mixer.h"
#include "platform/audio/sequencer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t* body = data + 1;
    size_t n = size - 1;
    if (data[0] & 1) {
        SndWaveInfo info;
        if (n <= 0x7FFFFFFF && sndParseWave(body, static_cast<int32_t>(n), &info)) {
            if (info.dataOffset < 0 || info.dataLength < 0 || int64_t(info.dataOffset) + info.dataLength > int64_t(n))
                __builtin_trap();
        }
        return 0;
    }
    platform::MidiSong song;
    if (!platform::midiParse(body, n, song)) return 0;
    platform::Mixer mixer(11025);
    platform::Sequencer sequencer(mixer);
    platform::NullSynth synth;
    sequencer.setSynth(&synth);
    int h = sequencer.initSong(body, n, nullptr, nullptr);
    if (h >= 0) {
        sequencer.setTempo(h, 1000);
        sequencer.startSong(h);
        for (int i = 0; i < 16 && sequencer.isPlaying(h); ++i) mixer.mix(nullptr, 11025);
    }
    return 0;
}
