// Sound objects over the engine on the headless sound card: clients are cued
// once, from the main loop's drain, and never after they are gone.
#include <gtest/gtest.h>

#include "dvelt/sound/winsndh.h"
#include "game/framework/game/game.h"
#include "game/framework/input/key_filter.h"
#include "game/framework/sound/sound_objects.h"
#include "tests/dvelt/sound_fixture.h"

namespace {

// Counts how many times it has been cued, so each test can check that a sound cued its client
// exactly once, or not at all.
struct Client : public Object {
    int cues = 0;
    void cue() override { ++cues; }
};

class SoundObjectTest : public SoundEngineTest {
protected:
    void SetUp() override {
        SoundEngineTest::SetUp();
        // A sound list is created only when none exists yet, and ownSounds_ records that, so
        // TearDown deletes only the list this fixture made.
        ownSounds_ = !sounds;
        if (ownSounds_) sounds = new SoundList();
        start(true);
    }
    void TearDown() override {
        if (ownSounds_) {
            sounds->releaseAll();
            delete sounds;
            sounds = nullptr;
        }
        SoundEngineTest::TearDown();
    }
    // Gathers the text of every message box shown so far, so one comparison can check all the
    // errors a test raised.
    std::vector<std::string> boxTexts() {
        std::vector<std::string> t;
        for (const auto& b : hp_.dialogs().boxes()) t.push_back(b.text);
        return t;
    }
    bool ownSounds_ = false;
};

} // namespace

TEST_F(SoundObjectTest, SoundCuesItsClientOnceWhenItEnds) {
    Client client;
    Sound sound;
    // Starting returns 1; a second call while the sound still plays returns 0 and does not restart
    // it.
    ASSERT_EQ(sound.playNumberFor(1, &client), 1);
    EXPECT_EQ(sounds->contains(&sound), 1);
    EXPECT_EQ(sound.playNumberFor(1, &client), 0) << "already playing: not restarted";
    // On the headless card, sound 1 ends at 100 ms, so servicing at 99 must not cue yet.
    serviceAt(99);
    EXPECT_EQ(client.cues, 0);
    serviceAt(100);
    EXPECT_EQ(client.cues, 1);
    EXPECT_EQ(sound.isPlaying(), 0);
    // Ending resets the number to -1 and drops the sound from the list, so servicing again at 1000
    // ms finds nothing to cue.
    EXPECT_EQ(sound.number, -1);
    EXPECT_EQ(sounds->contains(&sound), 0);
    serviceAt(1000);
    EXPECT_EQ(client.cues, 1);
}

TEST_F(SoundObjectTest, ClientDestroyedWhileItsSoundPlaysIsNeverCued) {
    auto* client = new Client();
    Sound sound;
    ASSERT_EQ(sound.playNumberFor(1, client), 1);
    // The client is destroyed before the end notice is drained, and the sound must still end and
    // leave the list.
    objDestroy(client);
    serviceAt(100);
    EXPECT_EQ(sound.isPlaying(), 0);
    EXPECT_EQ(sounds->contains(&sound), 0);
}

TEST_F(SoundObjectTest, StopCuesAtOnceAndTheLateEndNoticeFindsNothing) {
    Client client;
    Sound sound;
    ASSERT_EQ(sound.playNumberFor(1, &client), 1);
    int channel = sound.handle;
    // The sample ends in the engine first, so its end notice is already queued when stop() cues
    // the client; draining that notice at 150 must not cue a second time.
    audio().pumpTo(150);   // the sample has ended; its notice waits in the queue
    sound.stop();
    EXPECT_EQ(client.cues, 1);
    serviceAt(150);
    EXPECT_EQ(client.cues, 1);
    (void)channel;
}

TEST_F(SoundObjectTest, PlayEdgesAndBoxes) {
    Sound silent;
    EXPECT_EQ(silent.play(), 1) << "no number: nothing to play";
    EXPECT_EQ(silent.isPlaying(), 0);
    Sound bad;
    Client client;
    // Sound 2 cannot be found, so it is not started, the number stays -1, and a box is shown.
    EXPECT_EQ(bad.playNumberFor(2, &client), 0);
    EXPECT_EQ(bad.number, -1);
    // Constructing a Music registers it as gameMusic with volume 50; play() with no song returns
    // 0, and musicDone(0) matches no music, which shows the third box.
    Music music;
    EXPECT_EQ(gameMusic, &music);
    EXPECT_EQ(music.volume, 50);
    EXPECT_EQ(music.play(), 0);
    musicDone(0);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Can't find sound 2", "No Sound Number",
                                                   "Music cue for non-existent music"}));
}

TEST_F(SoundObjectTest, LoopingSoundStaysInSoundsUntilTheLastRepetition) {
    Client client;
    Sound sound;
    // With two loops, the sound stays in the list past the first end; the cue comes only at 300
    // ms, with loops counted down to 1.
    sound.loops = 2;
    ASSERT_EQ(sound.playNumberFor(1, &client), 1);
    serviceAt(299);
    EXPECT_EQ(sounds->contains(&sound), 1);
    serviceAt(300);
    EXPECT_EQ(client.cues, 1);
    EXPECT_EQ(sound.loops, 1);
}

TEST_F(SoundObjectTest, MusicPlaysUntilStoppedAndASongEndCuesItsClient) {
    Client client;
    Music music;
    ASSERT_EQ(music.playNumber(5), 1);
    EXPECT_EQ(sounds->contains(&music), 1);
    music.client = &client;
    // Five seconds of servicing leave the song playing, because songs repeat; only musicDone with
    // its handle ends it and cues the client.
    for (uint32_t ms = 0; ms <= 5000; ms += 100) serviceAt(ms);
    EXPECT_EQ(music.isPlaying(), 1) << "songs repeat endlessly";
    musicDone(music.handle);
    EXPECT_EQ(client.cues, 1);
    EXPECT_EQ(sounds->contains(&music), 0);
    ASSERT_EQ(music.playNumber(5), 1);
    music.stop();
    EXPECT_EQ(music.isPlaying(), 0);
    EXPECT_EQ(sounds->contains(&music), 0);
}

TEST_F(SoundObjectTest, DestroyingAPlayingSoundCuesItsClientFirst) {
    Client client;
    auto* sound = new Sound();
    ASSERT_EQ(sound->playNumberFor(1, &client), 1);
    // Destroying a playing sound cues its client at once, so its later end at 200 ms has nothing
    // left to cue.
    objDestroy(sound);
    EXPECT_EQ(client.cues, 1);
    serviceAt(200);
    EXPECT_EQ(client.cues, 1);
    EXPECT_EQ(sounds->count(), 0);
}

// Space with no movie to skip: the skippable sounds stop through the engine
// and their clients are cued; the others play on and end as usual. A client
// whose cue destroys another skippable sound leaves nothing dangling.
TEST_F(SoundObjectTest, SpaceStopsTheSkippableSoundsAndCuesTheirClients) {
    // The cue of this client destroys another skippable sound while the skip is still stopping
    // sounds, which checks that the destroyed sound leaves nothing dangling.
    struct Destroyer : Client {
        Object* victim = nullptr;
        void cue() override {
            Client::cue();
            objDestroy(victim);
        }
    };
    Destroyer sampleClient;
    Client streamClient, keptClient, destroyedClient;
    Sound sample, stream, kept;
    auto* destroyed = new Sound();
    sampleClient.victim = destroyed;
    for (Sound* s : {&sample, &stream, destroyed}) s->skippable = 1;
    ASSERT_EQ(sample.playNumberFor(1, &sampleClient), 1);
    ASSERT_EQ(destroyed->playNumberFor(1, &destroyedClient), 1);
    ASSERT_EQ(stream.playStream(10, &streamClient), 1);
    ASSERT_EQ(kept.playNumberFor(1, &keptClient), 1);
    // The channels are saved before the skip, so sndChannelId can then show that the engine itself
    // stopped them.
    int sampleChannel = sample.handle, streamChannel = stream.handle;

    KeyFilter filter;
    EventRecord space{};
    space.keyCode = KEY_SPACE;
    // The key-down event type is set only around onEvent and then reset, so later servicing does
    // not see a stale space press.
    eventType = EVENT_KEY_DOWN;
    EXPECT_EQ(filter.onEvent(&space), 1);
    eventType = EVENT_NONE;

    EXPECT_EQ(sampleClient.cues, 1);
    EXPECT_EQ(streamClient.cues, 1);
    EXPECT_EQ(destroyedClient.cues, 1);
    EXPECT_EQ(sndChannelId(sampleChannel), -1) << "stopped in the engine, not only forgotten";
    EXPECT_EQ(sndChannelId(streamChannel), -1);
    EXPECT_EQ(sample.isPlaying() + stream.isPlaying(), 0);
    EXPECT_EQ(keptClient.cues, 0);
    EXPECT_EQ(kept.isPlaying(), 1);
    // Only the sound that cannot be skipped is left in the list, and it ends normally at 100 ms.
    EXPECT_EQ(sounds->count(), 1);
    serviceAt(100);
    EXPECT_EQ(keptClient.cues, 1);
    EXPECT_EQ(sampleClient.cues + streamClient.cues + destroyedClient.cues, 3) << "no second cue";
}
