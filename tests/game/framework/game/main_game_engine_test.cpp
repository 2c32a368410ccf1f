// What the game object holds on the running engine: the pictures it keeps
// from start-up, the sound devices it lends the online browser, and the
// resources it lets go at exit.
#include <gtest/gtest.h>

#include "dvelt/res/advres.h"
#include "game/boot/game_boot.h"
#include "game/framework/sound/ambient.h"
#include "game/framework/game/main_game.h"
#include "game/framework/sound/sound_objects.h"
#include "tests/support/demo_game_test.h"
#include "tools/harness/harness.h"

namespace {

constexpr int kDemoSound = 7201;
constexpr int kDemoSong = 7202;

// Locked: a purge leaves it in the cache (resLock answers 1 only for a cached one).
bool locked(int number, int type) {
    if (resPurge(number, type) != 0 || resLock(number, type) != 1) return false;
    resUnlock(number, type);
    return true;
}

class MainGameEngineTest : public DemoGameTest {
protected:
    void SetUp() override {
        h.settings().set("QUORVANE_ONLINE_HOST", "games.example.org");
        ASSERT_TRUE(bootDemo());
        h.ticks(1);
        ASSERT_NE(mainGame(), nullptr);
    }
};

TEST_F(MainGameEngineTest, StartKeepsThePDAPictures) {
    EXPECT_TRUE(locked(904, RES_VIEW));
    EXPECT_TRUE(locked(909, RES_VIEW));
}

TEST_F(MainGameEngineTest, ExitLetsGoOfWhatTheGameHolds) {
    const int views[] = {960};
    const int soundNumbers[] = {40002, 103, 136};
    for (int view : views) {
        resGet(view, RES_VIEW);
        resLock(view, RES_VIEW);
    }
    for (int sound : soundNumbers) {
        resGet(sound, RES_SOUND);
        resLock(sound, RES_SOUND);
    }
    gameShutdownObjects();   // the game's end, while the engine still runs
    EXPECT_FALSE(locked(904, RES_VIEW));
    for (int view : views) EXPECT_FALSE(locked(view, RES_VIEW)) << view;
    for (int sound : soundNumbers) EXPECT_FALSE(locked(sound, RES_SOUND)) << sound;
}

// The browser gets the sound devices: the ambient track, every sound and the
// music stop and stay stopped; both devices are released and taken back.
TEST_F(MainGameEngineTest, OnlineCallOutLendsTheSoundDevices) {
    ASSERT_NE(ambientSound, nullptr);
    ambientSound->loops = 0;
    ASSERT_EQ(ambientSound->playNumberFor(kDemoSound, nullptr), 1);
    auto* effect = new Sound;
    ASSERT_EQ(effect->playNumberFor(kDemoSound, nullptr), 1);
    ASSERT_EQ(gameMusic->playNumber(kDemoSong), 1);

    platform::HeadlessAudio& audio = h.headless().audio();
    const int released = audio.releaseTries(), acquired = audio.acquireTries();
    const int midiReleased = audio.midiReleaseTries(), midiAcquired = audio.midiAcquireTries();
    EXPECT_EQ(mainGame()->onlineCallOut("games.example.org/forward.cgi?site=x&cd=D:"), 1);

    EXPECT_FALSE(ambientSound->isPlaying());
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_FALSE(gameMusic->isPlaying());
    EXPECT_EQ(audio.releaseTries(), released + 1);
    EXPECT_EQ(audio.acquireTries(), acquired + 1);
    EXPECT_EQ(audio.midiReleaseTries(), midiReleased + 1);
    EXPECT_EQ(audio.midiAcquireTries(), midiAcquired + 1);

    h.ticks(5);   // nothing starts again once the devices are back
    EXPECT_FALSE(ambientSound->isPlaying());
    EXPECT_FALSE(gameMusic->isPlaying());
    objDestroy(effect);
}

} // namespace
