// MIDI music: loops, ends finished on the main thread, silent stops and the
// drivers' hand-over.
#include <gtest/gtest.h>

#include "dvelt/res/advres.h"
#include "platform/audio/sequencer.h"
#include "tests/dvelt/sound_fixture.h"

TEST_F(SoundEngineTest, SongWithTwoLoopsPlaysThreeTimesThenCallsBackOnce) {
    start(true);
    // The sixth argument 2 asks for two repeats: three plays of the one-second song end at 3000
    // ms, with 2 notes × 3 = 6 note-ons.
    int song = musPlay(5, 50, 0, 100, 0, 2, record);
    ASSERT_GE(song, 0);
    EXPECT_EQ(musSongResource(song), 5);
    EXPECT_EQ(resPurge(5, RES_MUSIC), 0) << "locked while it plays";
    for (uint32_t ms = 0; ms < 3000; ms += 100) serviceAt(ms);
    // One millisecond before the third play ends: no callback yet.
    serviceAt(2999);
    EXPECT_TRUE(calls.empty());
    serviceAt(3000);
    EXPECT_EQ(calls, std::vector<int>{song});
    EXPECT_EQ(musSongResource(song), -1);
    EXPECT_FALSE(audio().sequencer().isPlaying(song));
    EXPECT_EQ(audio().synth().noteOns(), 6);
    // A much later step must not deliver the end a second time.
    serviceAt(10000);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(SoundEngineTest, EndlessSongRepeatsUntilStoppedAndStopIsSilent) {
    start(true);
    // -1 repeats without end: ten seconds of plays give 10 × 2 = 20 note-ons and no callback.
    int song = musPlay(5, 50, 0, 100, 0, -1, record);
    for (uint32_t ms = 0; ms <= 10000; ms += 250) serviceAt(ms);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(audio().sequencer().isPlaying(song));
    EXPECT_EQ(audio().synth().noteOns(), 20);
    // A stop reports no end, even after a later step.
    EXPECT_EQ(musStop(song), 1);
    serviceAt(20000);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(musSongResource(song), -1);
}

TEST_F(SoundEngineTest, SongEndThenStopBeforeTheDrainCallsNothing) {
    start(true);
    int song = musPlay(5, 50, 0, 200, 0, 0, record);   // tempo 200: half a second
    audio().pumpTo(600);                              // ended, end posted
    EXPECT_EQ(sndQueuePending(), 1);
    // Stopping and replaying at once hands back the same handle, so the end already queued now
    // names a slot playing a new song.
    musStop(song);
    int again = musPlay(5, 50, 0, 100, 0, -1, record);
    EXPECT_EQ(again, song) << "the handle is reused at once";
    serviceAt(600);
    EXPECT_TRUE(calls.empty()) << "the stale end finds the slot no longer ending";
    EXPECT_TRUE(audio().sequencer().isPlaying(again));
}

TEST_F(SoundEngineTest, MusicDriversHandOver) {
    start(true);
    // One refusal is scripted: the first release fails, the second succeeds.
    audio().script().midiReleaseRefusals = 1;
    EXPECT_EQ(musRelease(), 0) << "refused: still held";
    EXPECT_EQ(musAcquire(), 0) << "held: nothing to take back";
    EXPECT_EQ(musRelease(), 1);
    // While released, music cannot start.
    EXPECT_EQ(musPlay(5, 50, 0, 100, 0, -1, record), -1);
    // The device stays busy until 5000 ms of virtual time, so acquiring keeps waiting and shows
    // boxes meanwhile.
    audio().script().midiBusyUntilMs = 5000;
    // Cleared so only the boxes from this acquire are counted.
    hp_.dialogs().clear();
    EXPECT_EQ(musAcquire(), 1);
    ASSERT_EQ(hp_.dialogs().boxes().size(), 2u) << "after 2 s, then every 2 s";
    EXPECT_EQ(hp_.dialogs().boxes()[0].caption, "Stop");
    EXPECT_NE(hp_.dialogs().boxes()[0].text.find("playing music"), std::string::npos);
    EXPECT_GE(musPlay(5, 50, 0, 100, 0, -1, record), 0);
}
