// Digital sound on the headless sound card: samples and streams end at known
// virtual times, their callbacks reach the game from the main loop's step.
#include <gtest/gtest.h>

#include "dvelt/res/advres.h"
#include "dvelt/shell/appbox.h"
#include "platform/audio/mixer.h"
#include "tests/dvelt/sound_fixture.h"

// The durations follow from the cases: pitch 64 plays in 100 ms, pitch 0 halves the rate and so
// takes 200 ms, and two loops play the sample three times for 300 ms.
TEST_F(SoundEngineTest, SampleEndsAtItsLengthPitchAndLoops) {
    start(false);
    struct Case {
        int pitch;
        int loops;   // -1: not set
        uint32_t endMs;
    } cases[] = {{64, -1, 100}, {0, -1, 200}, {64, 2, 300}};
    uint32_t t = 0;
    for (const Case& c : cases) {
        calls.clear();
        // Each case starts at its own virtual time t, so the ending time can be checked to the
        // millisecond.
        serviceAt(t);
        int ch = sndPlay(1, 127, c.pitch, 64, record);
        ASSERT_GE(ch, 0);
        if (c.loops >= 0) sndSetLoops(ch, c.loops);
        EXPECT_EQ(sndChannelId(ch), 1);
        EXPECT_EQ(resPurge(1, RES_SOUND), 0) << "locked while it plays";
        // One millisecond before the end, the sample is still playing and no callback has arrived.
        serviceAt(t + c.endMs - 1);
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(sndIsPlaying(ch), 1);
        serviceAt(t + c.endMs);
        EXPECT_EQ(calls, std::vector<int>{ch});
        EXPECT_EQ(sndChannelId(ch), -1);
        EXPECT_EQ(sndIsPlaying(ch), 0);
        // The 10 ms gap keeps each case's start clear of the previous case's end.
        t += c.endMs + 10;
    }
    EXPECT_EQ(resPurge(1, RES_SOUND), 1) << "unlocked once the end was handled";
}

TEST_F(SoundEngineTest, WaveHeadersAreCheckedAgainstTheResource) {
    start(false);
    // Resource 2 has its data tag past the first 100 bytes and is refused. Resource 3 claims more
    // data than it has, so it plays only what is present and ends at 100 ms.
    EXPECT_EQ(sndPlay(2, 127, 64, 64, record), -1) << "data tag beyond the first 100 bytes";
    int ch = sndPlay(3, 127, 64, 64, record);
    ASSERT_GE(ch, 0) << "a length beyond the resource plays what is there";
    serviceAt(100);
    EXPECT_EQ(calls, std::vector<int>{ch});

    uint8_t tiny[20] = {};
    SndWaveInfo info;
    // A 20-byte buffer and a null buffer are both rejected as headers.
    EXPECT_EQ(sndParseWave(tiny, sizeof tiny, &info), 0);
    EXPECT_EQ(sndParseWave(nullptr, 100, &info), 0);
}

TEST_F(SoundEngineTest, PitchRates) {
    // Pitch 64 keeps the rate, 0 halves it and 32 gives about three quarters: 22050 times 0.75 is
    // 16537.5, which becomes 16538.
    EXPECT_EQ(sndPitchRate(22050, 64), 22050);
    EXPECT_EQ(sndPitchRate(22050, 0), 11025);
    EXPECT_EQ(sndPitchRate(22050, 127), 43755);
    EXPECT_EQ(sndPitchRate(22050, 32), 16538);
}

TEST_F(SoundEngineTest, StopIsSilentAndAnUnknownChannelShowsABox) {
    start(false);
    int a = sndPlay(1, 127, 64, 64, record);
    int s = sndStream(10, 127, 64, 64, record);
    ASSERT_GE(a, 0);
    ASSERT_GE(s, 0);
    // Stopping sends no callback, frees the channel and unlocks the resource, so the purge below
    // succeeds.
    sndStop(a);
    sndStop(s);
    EXPECT_EQ(sndChannelId(a), -1);
    EXPECT_EQ(sndChannelId(s), -1);
    serviceAt(20000);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(resPurge(1, RES_SOUND), 1);
    hp_.dialogs().clear();
    // Channel a is no longer in use, so stopping it again raises the error box.
    sndStop(a);
    ASSERT_EQ(hp_.dialogs().boxes().size(), 1u);
    EXPECT_EQ(hp_.dialogs().boxes()[0].text, "failure to stop sound");
}

TEST_F(SoundEngineTest, StreamRefillsAndEndsAtTheDataChunksLength) {
    start(false);
    int ch = sndStream(10, 127, 64, 64, record);
    ASSERT_GE(ch, 0);
    EXPECT_EQ(sndChannelId(ch), 10);
    // 172032 frames at 22050 Hz: 7801.9 ms. The chunk after the data would
    // add almost another second if it were played.
    for (uint32_t ms = 0; ms <= 7801; ms += 50) serviceAt(ms);
    // 7801 ms is still inside the 7801.9 ms of data, so the stream ends only at 7802.
    serviceAt(7801);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(sndIsPlaying(ch), 1);
    serviceAt(7802);
    EXPECT_EQ(calls, std::vector<int>{ch});
    EXPECT_EQ(sndIsPlaying(ch), 0);
}

TEST_F(SoundEngineTest, LoopingStreamRestartsAtTheDataChunk) {
    start(false);
    int ch = sndStream(11, 127, 64, 64, record);
    ASSERT_GE(ch, 0);
    // Three loops mean four plays in all, so the callback comes at 400 ms.
    sndSetLoops(ch, 3);
    // Clears the peak so that only this stream's samples are measured.
    audio().mixer().takePeak();
    for (uint32_t ms = 0; ms < 400; ms += 10) serviceAt(ms);
    EXPECT_TRUE(calls.empty());
    serviceAt(400);
    EXPECT_EQ(calls, std::vector<int>{ch}) << "four plays of 100 ms";
    // The samples are 0x1000; the chunk before the data would be far louder.
    EXPECT_LT(audio().mixer().takePeak(), 0x1100);
}

// The window away from the focus on a card one program holds at a time:
// the game is held as the shell holds it and the devices are lent to the
// other programs. A minute later, back: two samples, a stream and a song go
// on where they were, and nothing was reported finished meanwhile.
TEST_F(SoundEngineTest, LendingTheDevicesKeepsEverySound) {
    start(true);
    int a = sndPlay(1, 127, 64, 64, record);
    int b = sndPlay(1, 127, 64, 64, record);
    int s = sndStream(10, 127, 64, 64, record);
    int song = musPlay(5, 50, 0, 100, 0, -1, [](int) { calls.push_back(1000); });
    ASSERT_GE(song, 0);
    ASSERT_TRUE(audio().sequencer().isPlaying(song));
    // At 22050 Hz, 40 ms is 882 frames. A 100 ms sample has 2205 frames, so 1323 frames (60 ms)
    // remain, and the samples end at 60060.
    serviceAt(40);   // 882 frames played: 1323 of each sample left (60 ms)
    appHoldWhileAway(true);
    EXPECT_EQ(sndLendDriver(), 1);
    EXPECT_EQ(musLendDriver(), 1);
    EXPECT_EQ(sndPlay(1, 127, 64, 64, record), -1) << "the driver is lent";
    // Jumping the clock a minute and pumping while the devices are lent must not advance any
    // sound.
    hp_.clock().set(60000);
    audio().pump();
    EXPECT_EQ(sndTakeBackDriver(), 1);
    EXPECT_EQ(musTakeBackDriver(), 1);
    appHoldWhileAway(false);
    serviceAt(60000);
    EXPECT_TRUE(calls.empty()) << "nothing was reported finished";
    EXPECT_EQ(sndChannelId(a), 1);
    EXPECT_EQ(sndChannelId(b), 1);
    EXPECT_EQ(sndChannelId(s), 10);
    EXPECT_TRUE(audio().sequencer().isPlaying(song));
    EXPECT_EQ(musSongResource(song), 5);
    serviceAt(60059);
    EXPECT_TRUE(calls.empty());
    serviceAt(60060);
    std::vector<int> sorted = calls;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected{a, b};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected) << "the samples' other part";
    // The stream's 172032 frames less the 882 played: 7761.9 ms more.
    for (uint32_t ms = 60100; ms < 67761; ms += 50) serviceAt(ms);
    serviceAt(67761);
    EXPECT_EQ(calls.size(), 2u);
    serviceAt(67762);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls.back(), s);
    EXPECT_EQ(musStop(song), 1);
}

TEST_F(SoundEngineTest, ExtraBuffersFromSkipbufIniOrTheDriversName) {
    struct Case {
        const char* ini;
        const char* driver;
        int extra;
    } cases[] = {
        {"[SkipBuffers]\r\nExtraBuffers=3\r\n", "Headless Mixer", 3},
        {nullptr, "Headless Mixer", 8},
        {nullptr, "SB16 Wave", 0},
        {nullptr, "Sound System Pro", 0},
        {nullptr, "UltraSound Max", 16},
        {"[Other]\nExtraBuffers=3\n", "sb live", 0},
    };
    for (const Case& c : cases) {
        // The ini file is removed first, so a case without one really runs without it.
        std::filesystem::remove(data() / "skipbuf.ini");
        if (c.ini) {
            FILE* f = std::fopen((data() / "skipbuf.ini").c_str(), "wb");
            std::fputs(c.ini, f);
            std::fclose(f);
        }
        audio().script().driver.name = c.driver;
        ASSERT_EQ(sndInit(32, 8, 2, 1), 1);
        // When the ini file has a [SkipBuffers] section, it decides the count. Otherwise the
        // driver's name decides: 8 for "Headless Mixer", 16 for "UltraSound Max" and 0 for the
        // others. An ini file with a different section also gives 0.
        EXPECT_EQ(sndExtraBuffers(), c.extra) << c.driver;
        sndShutdown();
    }
}

TEST_F(SoundEngineTest, DriverRefusalsLeaveSoundOff) {
    // Without a digital device, sound stays off and every play, stream, release and acquire call
    // fails.
    audio().script().digitalPresent = false;
    EXPECT_EQ(sndInit(32, 8, 2, 1), 0);
    EXPECT_EQ(sndPlay(1, 127, 64, 64, record), -1);
    EXPECT_EQ(sndStream(10, 127, 64, 64, record), -1);
    EXPECT_EQ(sndReleaseDriver(), 0);
    EXPECT_EQ(sndAcquireDriver(), 0);
    audio().script().digitalPresent = true;
    audio().script().digitalOpenFails = true;
    EXPECT_EQ(sndInit(32, 8, 2, 1), 0);
    audio().script().digitalOpenFails = false;
    // Without a MIDI device, music stays off and a song cannot start.
    audio().script().midiPresent = false;
    EXPECT_EQ(musInit(), 0);
    EXPECT_EQ(musPlay(5, 50, 0, 100, 0, -1, nullptr), 0);
}

TEST_F(SoundEngineTest, FormatFallsBackOnlyWhenTheOptionsAllow) {
    audio().script().driver.rateBits = platform::AUDIO_RATE_11K;
    audio().script().driver.depthBits = platform::AUDIO_DEPTH_8;
    audio().script().driver.channelBits = platform::AUDIO_MONO;
    // The driver offers only 11 kHz, 8-bit mono. Options 3 and 0 refuse it, and option 1 opens the
    // device in that format.
    EXPECT_EQ(sndInit(32, 8, 2, 3), 0);
    EXPECT_EQ(sndInit(32, 8, 2, 0), 0);
    ASSERT_EQ(sndInit(32, 8, 2, 1), 1);
    EXPECT_EQ(audio().openedRateBits(), uint32_t(platform::AUDIO_RATE_11K));
    EXPECT_EQ(audio().openedDepthBits(), uint32_t(platform::AUDIO_DEPTH_8));
    EXPECT_EQ(audio().openedChannelBits(), uint32_t(platform::AUDIO_MONO));
    sndShutdown();
}

TEST_F(SoundEngineTest, AnotherProgramHoldingTheDeviceShowsStopBoxes) {
    start(false);
    EXPECT_EQ(sndReleaseDriver(), 1);
    // The device is released ten seconds after the request, so boxes appear at 4, 6 and 8 seconds
    // before the acquire succeeds.
    audio().script().digitalBusyUntilMs = 10000;   // released ten seconds after we ask
    hp_.dialogs().clear();
    EXPECT_EQ(sndAcquireDriver(), 1);
    const auto& boxes = hp_.dialogs().boxes();
    ASSERT_EQ(boxes.size(), 3u) << "after 4 s, then every 2 s";
    EXPECT_EQ(boxes[0].caption, "Stop");
    EXPECT_EQ(boxes[0].icon, platform::BoxIcon::Error);
    EXPECT_NE(boxes[0].text.find("another application is playing sound"), std::string::npos);
    EXPECT_GE(hp_.clock().milliseconds(), 10000u);
    EXPECT_GE(sndPlay(1, 127, 64, 64, record), 0) << "held again";
}

TEST_F(SoundEngineTest, RefusingEightBitOnlyCardsEndsTheProgram) {
    echoBoxes();
    audio().script().driver.capabilities = 0;
    // A card with no capability bits makes sndInit end the process with code 1 and the 16-bit
    // message.
    EXPECT_EXIT(sndInit(32, 8, 2, 1), ::testing::ExitedWithCode(1), "requires a 16-bit sound card");
}

TEST_F(SoundEngineTest, DriverThatWillNotLetGoIsFatal) {
    start(false);
    echoBoxes();
    // The driver refuses release so many times that sndReleaseDriver gives up and ends the
    // process.
    audio().script().digitalReleaseRefusals = 100000;
    EXPECT_EXIT(sndReleaseDriver(), ::testing::ExitedWithCode(1), fatalShown(16));
}
