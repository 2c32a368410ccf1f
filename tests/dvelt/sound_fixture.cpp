/*
 * Builds the sound fixture's data folder and drives the engine's sound step under a virtual clock.
 * start writes the sounds, streams and song into the loose folder, calls resInit, then starts
 * sound and, if asked, music. SetUp empties the shared call log, and TearDown calls musShutdown
 * and sndShutdown only once start got through, before the resource fixture's own teardown. record
 * is the callback tests hand to the engine: it logs each channel with the thread that ran it, so
 * tests can check where callbacks arrive.
 */
#include "tests/dvelt/sound_fixture.h"

#include "dvelt/res/advres.h"
#include "tools/mkdata/data_builder.h"
#include "tools/mkdata/midi_writer.h"
#include "tools/mkdata/wav_writer.h"

namespace mk = quorvane::mkdata;

// Static so the static record, passed as a plain callback, can reach them; SetUp clears both for
// every test.
std::vector<int> SoundEngineTest::calls;
std::vector<std::thread::id> SoundEngineTest::threads;

void SoundEngineTest::record(int channel) {
    calls.push_back(channel);
    threads.push_back(std::this_thread::get_id());
}

void SoundEngineTest::SetUp() {
    ResEngineTest::SetUp();
    calls.clear();
    threads.clear();
}

void SoundEngineTest::TearDown() {
    if (started_) {
        musShutdown();
        sndShutdown();
    }
    ResEngineTest::TearDown();
}

void SoundEngineTest::start(bool withMusic) {
    mk::DataBuilder data;
    mk::WavSpec plain;
    plain.pcm = mk::pcmRamp(2205, 16, 1);
    data.add(mk::TYPE_SOUND, 1, mk::wavBytes(plain));
    mk::WavSpec far = plain;
    far.chunkBeforeData = 120;
    data.add(mk::TYPE_SOUND, 2, mk::wavBytes(far));
    mk::Bytes claims = mk::wavBytes(plain);
    claims[40] = 0xFF;   // data length low byte: more than the resource holds
    claims[41] = 0xFF;
    data.add(mk::TYPE_SOUND, 3, claims);
    mk::WavSpec longStream;
    // Ten and a half times 16384 samples, with chunks around the data so the data tag has to be
    // found.
    longStream.pcm = mk::pcmRamp(16384 * 10 + 8192, 16, 1);
    longStream.chunkBeforeData = 30;
    longStream.chunkAfterData = 40000;
    data.addStreamed("10.WAV", mk::wavBytes(longStream));
    mk::WavSpec loopStream;
    loopStream.pcm.clear();
    // 2205 little-endian samples of 0x1000, a steady level lasting 100 ms at 22050 Hz.
    for (int i = 0; i < 2205; ++i) loopStream.pcm.insert(loopStream.pcm.end(), {0x00, 0x10});
    loopStream.chunkBeforeData = 64;   // letters: loud if ever played as samples
    data.addStreamed("11.WAV", mk::wavBytes(loopStream));
    mk::MidiSpec song;
    song.notes = {{0, 480, 0, 60, 100}, {480, 480, 0, 64, 100}};
    data.add(mk::TYPE_MUSIC, 5, mk::midiBytes(song));
    // The folder is written before resInit, the next call.
    data.writeLoose(this->data().string());
    resInit();
    // A failed ASSERT returns from start here, leaving started_ false so TearDown shuts nothing
    // down.
    ASSERT_EQ(sndInit(32, 8, 2, 1), 1);
    if (withMusic) {
        ASSERT_EQ(musInit(), 1);
    }
    started_ = true;
}

void SoundEngineTest::serviceAt(uint32_t ms) {
    // The clock is set first so sndService runs at time ms.
    hp_.clock().set(ms);
    sndService();
}
