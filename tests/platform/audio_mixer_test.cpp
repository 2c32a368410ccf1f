// The mixer on the headless sound card: ends, loops, refills and levels at
// exact virtual times.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_parts.h"

using namespace platform;

namespace {

// Drives the mixer on a virtual clock, mostly through HeadlessAudio, and checks the exact
// millisecond at which samples, loops, streams and PCM queues end. It also checks how levels, pan
// and master volumes scale the output, that a hold freezes playback, and that timing copes with a
// wrapping or reset clock. Rig opens 22050 Hz 16-bit stereo output; its to sets the clock and then
// pumps, so the mixer renders every frame up to that time. Each end reaches onDone, which records
// the voice and the clock's time in Ended.
struct Ended {
    std::vector<std::pair<int, uint32_t>> at;   // voice or stream, virtual ms
    HeadlessClock* clock = nullptr;
};

void onDone(int voice, void* ctx) {
    auto* e = static_cast<Ended*>(ctx);
    e->at.push_back({voice, e->clock->milliseconds()});
}

// Little-endian 16-bit mono, low byte first, two bytes per frame; 2205 frames make 100 ms at 22050
// Hz.
std::vector<uint8_t> mono16(uint32_t frames, int16_t value) {
    std::vector<uint8_t> d;
    for (uint32_t i = 0; i < frames; ++i) {
        d.push_back(uint8_t(value & 0xFF));
        d.push_back(uint8_t((uint16_t(value) >> 8) & 0xFF));
    }
    return d;
}

struct Rig {
    HeadlessClock clock;
    // The wait callback advances the virtual clock by the milliseconds asked for, so a wait costs
    // no real time.
    HeadlessAudio audio{clock, [this](uint32_t ms) { clock.advance(ms); }};
    Ended ended;
    Rig() {
        ended.clock = &clock;
        EXPECT_TRUE(audio.openDigital(AUDIO_RATE_22K, AUDIO_DEPTH_16, AUDIO_STEREO));
    }
    void to(uint32_t ms) {
        clock.set(ms);
        audio.pump();
    }
    // Rate 0 plays at the sample's own 22050 Hz; a loop count is set only for a voice that started
    // and only when it is nonzero.
    int play(const std::vector<uint8_t>& pcm, int rate = 0, uint16_t loops = 0) {
        SampleStart s;
        s.data = pcm.data();
        s.bytes = uint32_t(pcm.size());
        s.format = {22050, 16, 1};
        s.rate = rate;
        s.onDone = onDone;
        s.context = &ended;
        int v = audio.mixer().startSample(s);
        if (v >= 0 && loops) audio.mixer().setLoopCount(v, loops);
        return v;
    }
};

} // namespace

TEST(Mixer, SampleEndsAtItsLengthTimesLoopsAndRate) {
    // Ends: 100 ms plain; loop count 2 plays the 100 ms three times, ending at 300; at 11025 the
    // frames take 200 ms; at 44100 they take just past 50 ms, so the end lands at 51.
    struct Case {
        int rate;
        uint16_t loops;
        uint32_t endMs;
    } cases[] = {{0, 0, 100}, {0, 2, 300}, {11025, 0, 200}, {44100, 0, 51}};   // 1102.5 frames: the half frame counts
    for (const Case& c : cases) {
        Rig rig;
        auto pcm = mono16(2205, 1000);   // 100 ms at 22050
        int v = rig.play(pcm, c.rate, c.loops);
        ASSERT_GE(v, 0);
        rig.to(c.endMs - 1);
        EXPECT_TRUE(rig.ended.at.empty()) << c.endMs;
        EXPECT_FALSE(rig.audio.mixer().sampleDone(v));
        rig.to(c.endMs);
        ASSERT_EQ(rig.ended.at.size(), 1u) << c.endMs;
        EXPECT_EQ(rig.ended.at[0].first, v);
        EXPECT_TRUE(rig.audio.mixer().sampleDone(v));
        // A second later there is still one end: a finished voice reports only once.
        rig.to(c.endMs + 1000);
        EXPECT_EQ(rig.ended.at.size(), 1u);
    }
}

TEST(Mixer, EndlessLoopUntilStoppedAndStopIsSilent) {
    Rig rig;
    auto pcm = mono16(2205, 1000);
    // A kLoopForever voice has not ended after ten seconds, and stopping it reports no end either.
    int v = rig.play(pcm, 0, kLoopForever);
    rig.to(10000);
    EXPECT_TRUE(rig.ended.at.empty());
    EXPECT_TRUE(rig.audio.mixer().stopVoice(v));
    rig.to(20000);
    EXPECT_TRUE(rig.ended.at.empty());
    // A second stop returns false because the voice is no longer playing.
    EXPECT_FALSE(rig.audio.mixer().stopVoice(v));
}

namespace {
struct Reuse {
    Mixer* mixer;
    const std::vector<uint8_t>* pcm;
    int voiceDuringCallback = -2;
};
// Starts a new sample from inside the end callback and records the voice number it got.
void startAnother(int, void* ctx) {
    auto* r = static_cast<Reuse*>(ctx);
    SampleStart s;
    s.data = r->pcm->data();
    s.bytes = uint32_t(r->pcm->size());
    s.format = {22050, 16, 1};
    r->voiceDuringCallback = r->mixer->startSample(s);
}
} // namespace

TEST(Mixer, EndingVoiceStaysReservedUntilItsCallbackReturns) {
    Rig rig;
    auto pcm = mono16(100, 1);
    Reuse r{&rig.audio.mixer(), &pcm};
    SampleStart s;
    s.data = pcm.data();
    s.bytes = uint32_t(pcm.size());
    s.format = {22050, 16, 1};
    s.onDone = startAnother;
    s.context = &r;
    int v = rig.audio.mixer().startSample(s);
    ASSERT_EQ(v, 0);
    rig.to(50);
    // Voice 0 is still taken while its callback runs, so the new sample gets voice 1; once the
    // callback returns, voice 0 is free. 100 frames last about 4.5 ms, long before 50.
    EXPECT_EQ(r.voiceDuringCallback, 1);
    EXPECT_EQ(rig.audio.mixer().voiceInfo(0).kind, VoiceKind::Free);
}

TEST(Mixer, RefusesUnusableSamples) {
    Rig rig;
    std::vector<uint8_t> one{1};
    SampleStart s;
    s.data = one.data();
    s.bytes = 1;   // less than one 16-bit frame
    s.format = {22050, 16, 1};
    EXPECT_EQ(rig.audio.mixer().startSample(s), -1);
    // A 12-bit depth is refused, and so is a null data pointer.
    s.format = {22050, 12, 1};
    s.bytes = 1;
    EXPECT_EQ(rig.audio.mixer().startSample(s), -1);
    s.data = nullptr;
    EXPECT_EQ(rig.audio.mixer().startSample(s), -1);
}

// Expected values: 0x4000 little-endian is 16384. 8-bit data is unsigned around 128, so 192 is 64
// above it and scales to 64 * 256 = 16384. The stereo frame's right half, 0xC000, is -16384. A
// third level of 0 sends everything left and 0xFFFF everything right. 0x8000 with the first two at
// 0x3FFF gives 8192 on each side. Empty levels give full and centred.
TEST(Mixer, LevelsPanAndFormats) {
    struct Case {
        int bits, channels;
        std::vector<uint8_t> frame;
        VoiceLevels levels;
        int left, right;
    } cases[] = {
        {16, 1, {0x00, 0x40}, {}, 16384, 16384},
        {8, 1, {192}, {}, 16384, 16384},
        {16, 2, {0x00, 0x40, 0x00, 0xC0}, {}, 16384, -16384},
        {16, 1, {0x00, 0x40}, {0x7FFF, 0x7FFF, 0}, 16384, 0},
        {16, 1, {0x00, 0x40}, {0x7FFF, 0x7FFF, 0xFFFF}, 0, 16384},
        {16, 1, {0x00, 0x40}, {0x3FFF, 0x3FFF, 0x8000}, 8192, 8192},
    };
    for (const Case& c : cases) {
        Mixer m(22050);
        std::vector<uint8_t> pcm;
        // 64 copies of the frame, so the voice outlasts the four frames that are mixed.
        for (int i = 0; i < 64; ++i) pcm.insert(pcm.end(), c.frame.begin(), c.frame.end());
        SampleStart s;
        s.data = pcm.data();
        s.bytes = uint32_t(pcm.size());
        s.format = {22050, c.bits, c.channels};
        s.levels = c.levels;
        ASSERT_GE(m.startSample(s), 0);
        int16_t out[8];
        m.mix(out, 4);
        // out is interleaved stereo, so indices 2 and 3 are the second frame's left and right.
        EXPECT_EQ(out[2], c.left) << c.bits << "/" << c.channels;
        EXPECT_EQ(out[3], c.right) << c.bits << "/" << c.channels;
    }
}

// The player's volume scales digital sound and music apart, from the next
// slice on; out-of-range percentages are clamped.
TEST(Mixer, MasterLevelsScaleSoundAndMusicApart) {
    // Adds 0.25 to each output sample, which comes out at full music volume as 0.25 * 32767 = 8191
    // after truncation.
    struct ConstantMusic : MusicSource {
        void render(float* stereo, int frames, int) override {
            for (int i = 0; i < frames * 2; ++i) stereo[i] += 0.25f;
        }
        void deliver() override {}
    };
    // Sound at 50% gives 8192; music at 40% gives 0.1 * 32767 = 3276; -5 and 250 are clamped to 0
    // and 100.
    struct Case {
        int sound, music;
        int soundOut, musicOut;
    } cases[] = {
        {100, 100, 16384, 8191},
        {50, 100, 8192, 8191},
        {100, 0, 16384, 0},
        {0, 40, 0, 3276},
        {-5, 250, 0, 8191},
    };
    for (const Case& c : cases) {
        Mixer m(22050);
        const std::vector<uint8_t> pcm = mono16(64, 16384);
        SampleStart s;
        s.data = pcm.data();
        s.bytes = uint32_t(pcm.size());
        s.format = {22050, 16, 1};
        ASSERT_GE(m.startSample(s), 0);
        m.setMasterLevels(c.sound, c.music);
        int16_t out[8];
        m.mix(out, 4);
        EXPECT_EQ(out[2], c.soundOut) << c.sound;
        ConstantMusic music;
        // The sample is stopped before the music pass, so out[2] then holds music alone.
        m.stopAll();
        m.setMusicSource(&music);
        m.mix(out, 4);
        m.setMusicSource(nullptr);
        EXPECT_EQ(out[2], c.musicOut) << c.music;
    }
}

namespace {
// Shared by the stream callbacks: the buffer slots, how many refills are still allowed, and the
// tags and end times seen.
struct StreamLog {
    Mixer* mixer;
    HeadlessClock* clock;
    std::vector<uint8_t>* buffers;   // 8 buffers side by side
    uint32_t bufferBytes;
    int refillsLeft;
    std::vector<int> used;
    std::vector<uint32_t> endAt;
};
void onUsed(int stream, int tag, void* ctx) {
    auto* l = static_cast<StreamLog*>(ctx);
    l->used.push_back(tag);
    // Post-decrement compares the old count, so refillsLeft 2 allows exactly two refills, each
    // re-queuing the slot of the tag just played; every later used buffer finishes the stream
    // instead.
    if (l->refillsLeft-- > 0)
        l->mixer->addBuffer(stream, l->buffers->data() + size_t(tag) * l->bufferBytes, l->bufferBytes, tag);
    else
        l->mixer->finishStream(stream);
}
void onEnd(int, void* ctx) {
    auto* l = static_cast<StreamLog*>(ctx);
    l->endAt.push_back(l->clock->milliseconds());
}
} // namespace

// Three 100 ms buffers are queued, and tags 0 and 1 are refilled after they play at 100 and 200
// ms. Five buffers play in all, tags 0, 1, 2, 0, 1, and the end comes at 500 ms.
TEST(Mixer, StreamRefillsAndEndsWhenNothingIsAdded) {
    Rig rig;
    Mixer& m = rig.audio.mixer();
    std::vector<uint8_t> buffers = mono16(2205 * 8, 500);   // 8 buffers of 100 ms
    StreamLog log{&m, &rig.clock, &buffers, 4410, 2, {}, {}};
    StreamSetup setup;
    setup.format = {22050, 16, 1};
    setup.onBufferUsed = onUsed;
    setup.onEnd = onEnd;
    setup.context = &log;
    int s = m.acquireStream(setup);
    ASSERT_EQ(s, 0);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(m.addBuffer(s, buffers.data() + i * 4410, 4410, i));
    int v = m.startStream(s);
    ASSERT_GE(v, 0);
    EXPECT_EQ(m.voiceInfo(v).kind, VoiceKind::Stream);
    EXPECT_EQ(m.voiceInfo(v).stream, s);
    EXPECT_EQ(m.streamVoice(s), v);
    rig.to(499);
    EXPECT_EQ(log.used, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_TRUE(log.endAt.empty());
    rig.to(500);
    EXPECT_EQ(log.used, (std::vector<int>{0, 1, 2, 0, 1}));
    ASSERT_EQ(log.endAt.size(), 1u);
    EXPECT_EQ(log.endAt[0], 500u);
    // After its end the stream has no voice and can be released.
    EXPECT_EQ(m.streamVoice(s), -1);
    EXPECT_TRUE(m.releaseStream(s));
}

// With no onBufferUsed, the one buffer plays out by 100 ms and the stream goes quiet but stays
// open. Data added at 300 and then finished plays 100 ms more and ends at 400.
TEST(Mixer, DryStreamWaitsForLateDataUntilFinished) {
    Rig rig;
    Mixer& m = rig.audio.mixer();
    std::vector<uint8_t> buffers = mono16(2205 * 8, 500);
    StreamLog log{&m, &rig.clock, &buffers, 4410, 0, {}, {}};
    StreamSetup setup;
    setup.format = {22050, 16, 1};
    setup.onEnd = onEnd;
    setup.context = &log;
    int s = m.acquireStream(setup);
    m.addBuffer(s, buffers.data(), 4410, 0);
    m.startStream(s);
    rig.to(300);   // dry since 100 ms: silence, not an end
    EXPECT_TRUE(log.endAt.empty());
    m.addBuffer(s, buffers.data(), 4410, 0);
    m.finishStream(s);
    rig.to(399);
    EXPECT_TRUE(log.endAt.empty());
    rig.to(400);
    EXPECT_EQ(log.endAt, (std::vector<uint32_t>{400}));
}

TEST(Mixer, StoppedStreamReportsNothing) {
    Rig rig;
    Mixer& m = rig.audio.mixer();
    std::vector<uint8_t> buffers = mono16(2205 * 8, 500);
    StreamLog log{&m, &rig.clock, &buffers, 4410, 0, {}, {}};
    StreamSetup setup;
    setup.format = {22050, 16, 1};
    setup.onBufferUsed = onUsed;
    setup.onEnd = onEnd;
    setup.context = &log;
    int s = m.acquireStream(setup);
    m.addBuffer(s, buffers.data(), 4410, 0);
    m.startStream(s);
    rig.to(50);
    // Stopped at 50 ms, half way through its only buffer, the stream reports neither a used buffer
    // nor an end.
    m.stopStream(s);
    rig.to(1000);
    EXPECT_TRUE(log.used.empty());
    EXPECT_TRUE(log.endAt.empty());
}

TEST(Mixer, PcmQueueCountsPlayedFramesAsAClock) {
    Rig rig;
    Mixer& m = rig.audio.mixer();
    // 11025 Hz stereo, so 11025 frames are one second. At 500 ms 5512 frames have played (5512.5
    // truncated); paused from 500 to 700 the count stays; by 2000 every frame has played and the
    // queue is empty.
    int id = m.openPcm(11025, 2);
    ASSERT_GE(id, 0);
    std::vector<int16_t> block(11025 * 2, 100);
    ASSERT_TRUE(m.pushPcm(id, block.data(), 11025));
    rig.to(500);
    EXPECT_EQ(m.pcmPlayedFrames(id), 5512u);
    m.pausePcm(id, true);
    rig.to(700);
    EXPECT_EQ(m.pcmPlayedFrames(id), 5512u);
    m.pausePcm(id, false);
    rig.to(2000);
    EXPECT_EQ(m.pcmPlayedFrames(id), 11025u);   // ran dry: the clock stops
    EXPECT_EQ(m.pcmQueuedFrames(id), 0u);
    m.closePcm(id);
}

// Held (a box is up), the card plays silence and nothing moves on: a
// sample, a PCM queue and the music keep their place and no end is told;
// released, each goes on from there, so a sound ends as much later as the
// hold lasted.
TEST(Mixer, AHoldKeepsEveryVoiceWhereItWas) {
    // Counts rendered frames so the test can show that the hold stops the music too.
    struct CountingMusic : MusicSource {
        uint64_t rendered = 0;
        void render(float* stereo, int frames, int) override {
            rendered += uint64_t(frames);
            for (int i = 0; i < frames * 2; ++i) stereo[i] += 0.25f;
        }
        void deliver() override {}
    } music;
    Rig rig;
    Mixer& m = rig.audio.mixer();
    m.setMusicSource(&music);
    auto pcm = mono16(2205, 1000);   // 100 ms at 22050
    const int v = rig.play(pcm);
    ASSERT_GE(v, 0);
    const int id = m.openPcm(22050, 1);
    ASSERT_GE(id, 0);
    std::vector<int16_t> block(22050, 100);
    ASSERT_TRUE(m.pushPcm(id, block.data(), 22050));
    rig.to(50);
    const uint64_t played = m.pcmPlayedFrames(id), rendered = music.rendered;
    EXPECT_GT(m.takePeak(), 0);

    // Held from 50 to 5050 ms, the sample, the PCM count and the music count must not move.
    m.hold(true);
    rig.to(5050);
    EXPECT_TRUE(rig.ended.at.empty());
    EXPECT_FALSE(m.sampleDone(v));
    EXPECT_EQ(m.pcmPlayedFrames(id), played);
    EXPECT_EQ(music.rendered, rendered);
    EXPECT_EQ(m.takePeak(), 0) << "silence while held";

    // The sample had 50 of its 100 ms left at the hold, so it ends 50 ms after release, at 5100;
    // by then the PCM queue has played 100 ms, 2205 frames.
    m.hold(false);
    rig.to(5099);
    EXPECT_TRUE(rig.ended.at.empty());
    rig.to(5100);
    ASSERT_EQ(rig.ended.at.size(), 1u);
    EXPECT_EQ(rig.ended.at[0].second, 5100u);
    EXPECT_EQ(m.pcmPlayedFrames(id), 2205u);
    EXPECT_GT(music.rendered, rendered);
    m.closePcm(id);
    m.setMusicSource(nullptr);
}

TEST(HeadlessAudio, TimeFollowsTheClockAcrossAWrap) {
    HeadlessClock clock;
    // Starts 256 ms before the 32-bit millisecond count wraps; the 1000 ms step across the wrap
    // mixes exactly 22050 frames.
    clock.set(0xFFFFFF00u);
    HeadlessAudio audio(clock, nullptr);
    ASSERT_TRUE(audio.openDigital(AUDIO_RATE_22K, AUDIO_DEPTH_16, AUDIO_STEREO));
    clock.advance(1000);   // wraps
    audio.pump();
    EXPECT_EQ(audio.mixer().framesMixed(), 22050u);
    clock.set(5);          // set back by a test: no progress, no huge jump
    audio.pump();
    EXPECT_EQ(audio.mixer().framesMixed(), 22050u);
    // The step back made 5 the new starting point, so 105 counts as 100 ms, 2205 frames.
    clock.set(105);
    audio.pump();
    EXPECT_EQ(audio.mixer().framesMixed(), 22050u + 2205u);
}

TEST(HeadlessAudio, ScriptedRefusals) {
    HeadlessClock clock;
    HeadlessAudio audio(clock, [&](uint32_t ms) { clock.advance(ms); });
    AudioDriverInfo info;
    // Script fields make the headless card refuse: no digital device, a rate it lacks, busy until
    // 300 ms, one refused release, and a failing MIDI open.
    audio.script().digitalPresent = false;
    EXPECT_FALSE(audio.detectDigital(info));
    audio.script().digitalPresent = true;
    ASSERT_TRUE(audio.detectDigital(info));
    EXPECT_TRUE(info.capabilities & AUDIO_CAP_16BIT);
    audio.script().driver.rateBits = AUDIO_RATE_11K;
    EXPECT_FALSE(audio.openDigital(AUDIO_RATE_22K, AUDIO_DEPTH_16, AUDIO_STEREO));
    EXPECT_TRUE(audio.openDigital(AUDIO_RATE_11K, AUDIO_DEPTH_16, AUDIO_STEREO));
    audio.script().digitalBusyUntilMs = 300;
    EXPECT_FALSE(audio.acquireDigital());
    // The wait callback advances the clock by 300 to the busy limit, so the next acquire succeeds.
    audio.waitBeforeRetry(300);
    EXPECT_TRUE(audio.acquireDigital());
    audio.script().digitalReleaseRefusals = 1;
    // One refusal is scripted, so the first release fails and the second succeeds.
    EXPECT_FALSE(audio.releaseDigital());
    EXPECT_TRUE(audio.releaseDigital());
    audio.script().midiOpenFails = true;
    EXPECT_FALSE(audio.openMidi());
}

// The SDL backend mixes on its own thread; the mixer's lock must make that
// safe against calls from the main thread.
TEST(Mixer, MixingThreadAndCallerThreadShareTheMixer) {
    HeadlessClock clock;
    HeadlessAudio audio(clock, nullptr);
    ASSERT_TRUE(audio.openDigital(AUDIO_RATE_22K, AUDIO_DEPTH_16, AUDIO_STEREO));
    auto pcm = mono16(220, 1000);
    Ended ended;
    ended.clock = &clock;
    // Pumps to every millisecond up to 2000 on its own thread while the main thread starts samples
    // and stops voices.
    std::thread mixing([&] {
        for (uint32_t ms = 1; ms <= 2000; ++ms) audio.pumpTo(ms);
    });
    int started = 0;
    for (int i = 0; i < 2000; ++i) {
        SampleStart s;
        s.data = pcm.data();
        s.bytes = uint32_t(pcm.size());
        s.format = {22050, 16, 1};
        if (audio.mixer().startSample(s) >= 0) ++started;
        // Every seventh pass stops a voice, with the voice number cycling through all
        // kMixerVoices.
        if (i % 7 == 0) audio.mixer().stopVoice(i % kMixerVoices);
    }
    mixing.join();
    // Beyond this one start, the test asserts nothing about the mixed output.
    EXPECT_GT(started, 0);
}
