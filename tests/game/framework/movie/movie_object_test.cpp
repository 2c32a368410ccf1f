// The movie object on the real engine and game (headless, movies made up in
// memory): play and end with the client cued once, stop, the Space key, the
// sound driver handed over once and taken back, the bar and the ambient
// track given back, and clients that die before the end.
#include <gtest/gtest.h>

#include "dvelt/movie/sfx.h"
#include "game/framework/sound/ambient.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/input/key_filter.h"
#include "game/framework/movie/movie.h"
#include "game/framework/sound/sound_objects.h"
#include "tests/game/framework/movie/movie_fixture.h"

namespace {

using platform::fakeMovieColour;

platform::FakeMovieSpec movieOf(int frames) {
    platform::FakeMovieSpec spec;
    spec.width = 64;
    spec.height = 48;
    spec.frameCount = frames;
    spec.fps = 15;
    return spec;
}

class MovieObjectTest : public MovieGameTest {
protected:
    void SetUp() override {
        MovieGameTest::SetUp();
        addMovie(12, movieOf(30));     // 2 seconds
        addMovie(13, movieOf(600));    // 40 seconds
        releasesAtStart_ = h.headless().audio().releaseTries();
        acquiresAtStart_ = h.headless().audio().acquireTries();
    }
    int releases() { return h.headless().audio().releaseTries() - releasesAtStart_; }
    int acquires() { return h.headless().audio().acquireTries() - acquiresAtStart_; }
    int releasesAtStart_ = 0, acquiresAtStart_ = 0;
    // A pixel inside a movie played at (0, 16) at double size.
    uint16_t moviePixel() { return h.pixel(20, 40); }
};

TEST_F(MovieObjectTest, PlaysToItsEndGivesEverythingBackAndCuesItsClientOnce) {
    CueCounter client;
    const uint16_t before = moviePixel();
    ASSERT_EQ(before, kRoomColour);
    ASSERT_EQ(interfaceBar->enabled, 1);
    gameMovie->playFull("12.avi", &client);
    EXPECT_EQ(gameMovie->playing, 1);
    EXPECT_EQ(gameMovie->open, 1);
    EXPECT_EQ(gameMovie->movieName, "12.avi");
    EXPECT_TRUE(gameMovie->skippable());
    EXPECT_EQ(interfaceBar->enabled, 0) << "the bar is disabled while the movie plays";
    EXPECT_EQ(soundDriverReleased, 1);
    EXPECT_EQ(releases(), 1);

    h.ticks(40);
    EXPECT_EQ(client.cues, 0);
    // The player reads one frame ahead of the one on screen.
    const int frame = gameMovie->currentFrame();
    EXPECT_GT(frame, 2);
    EXPECT_EQ(moviePixel(), fakeMovieColour(frame - 2));

    ticksUntilMovieEnds();
    EXPECT_EQ(client.cues, 1);
    EXPECT_EQ(gameMovie->playing, 0);
    EXPECT_EQ(gameMovie->open, 0);
    EXPECT_EQ(sfxIsMovieOpen(), 0);
    EXPECT_EQ(interfaceBar->enabled, 1);
    EXPECT_EQ(soundDriverReleased, 0);
    EXPECT_EQ(releases(), 1) << "released once";
    EXPECT_GE(acquires(), 1) << "and taken back";
    EXPECT_EQ(moviePixel(), before) << "restore 1 repaints the play area at the end";
    h.ticks(60);
    EXPECT_EQ(client.cues, 1);
}

TEST_F(MovieObjectTest, StopEndsAtOnceRepaintsAndCues) {
    CueCounter client;
    const uint16_t before = moviePixel();
    gameMovie->playFull("13.avi", &client);
    h.ticks(30);
    ASSERT_NE(moviePixel(), before);
    EXPECT_EQ(gameMovie->stop(), 1);
    EXPECT_EQ(client.cues, 1);
    EXPECT_EQ(gameMovie->playing, 0);
    EXPECT_EQ(sfxIsMovieOpen(), 0);
    EXPECT_EQ(interfaceBar->enabled, 1);
    EXPECT_EQ(soundDriverReleased, 0);
    EXPECT_EQ(stopRequested, 0);
    EXPECT_EQ(moviePixel(), before);
    EXPECT_EQ(gameMovie->stop(), 0) << "nothing open any more";
    EXPECT_EQ(client.cues, 1);
}

TEST_F(MovieObjectTest, AClientDestroyedBeforeTheEndIsNeverCued) {
    auto* client = new CueCounter;
    gameMovie->playFull("12.avi", client);
    h.ticks(10);
    objDestroy(client);
    EXPECT_EQ(gameMovie->client.get(), nullptr);
    ticksUntilMovieEnds();
    EXPECT_EQ(gameMovie->playing, 0);

    // Also through a stop, and through a client disposed the usual way.
    auto* disposed = new CueCounter;
    gameMovie->playFull("13.avi", disposed);
    h.ticks(5);
    disposed->dispose();
    h.ticks(1);   // deathList runs at the end of the tick
    EXPECT_EQ(gameMovie->stop(), 1);
}

TEST_F(MovieObjectTest, SpaceStopsAMovieAtMostOncePerFiveSeconds) {
    CueCounter client;
    gameMovie->playFull("13.avi", &client);
    h.ticks(10);
    h.key(KEY_SPACE);
    EXPECT_EQ(client.cues, 1);
    EXPECT_EQ(gameMovie->playing, 0);

    gameMovie->playFull("13.avi", &client);
    h.ticks(60);   // about a second later
    h.key(KEY_SPACE);
    EXPECT_EQ(gameMovie->playing, 1) << "a second Space within 5 seconds is taken and does nothing";
    EXPECT_EQ(client.cues, 1);

    h.ticks(5000 / 16);
    h.key(KEY_SPACE);
    EXPECT_EQ(gameMovie->playing, 0);
    EXPECT_EQ(client.cues, 2);

    // A paused movie is not skipped.
    gameMovie->playFull("13.avi", &client);
    h.ticks(5200 / 16);
    gameMovie->pause(0);
    h.key(KEY_SPACE);
    EXPECT_EQ(sfxIsMovieOpen(), 1);
    EXPECT_EQ(client.cues, 2);
    gameMovie->resume();
    EXPECT_EQ(gameMovie->paused, 0);
    EXPECT_EQ(gameMovie->stop(), 1);
    EXPECT_EQ(client.cues, 3);

    // The opening's movie must be watched to the end.
    addMovie(1271, movieOf(300));
    gameMovie->playFull("1271.avi", &client);
    h.ticks(5200 / 16);
    h.key(KEY_SPACE);
    EXPECT_EQ(gameMovie->playing, 1);
    EXPECT_EQ(gameMovie->stop(), 1);
}

// While a tool shows movie frames or the target watch runs, Space is taken
// and the movie plays on.
TEST_F(MovieObjectTest, SpaceLeavesTheMovieToAToolOrTheTargetWatch) {
    for (int flag : {FLAG_VIDEO_TOOL_OPEN, FLAG_TARGET_WATCH_OPEN}) {
        CueCounter client;
        gameMovie->playFull("13.avi", &client);
        h.ticks(5200 / 16);
        flagSet(flag);
        h.key(KEY_SPACE);
        EXPECT_EQ(gameMovie->playing, 1) << flag;
        EXPECT_EQ(client.cues, 0) << flag;
        flagClear(flag);
        EXPECT_EQ(gameMovie->stop(), 1);
    }
}

TEST_F(MovieObjectTest, KeptOpenAfterItsEndUntilAStopGivesEverythingBack) {
    CueCounter client;
    gameMovie->setRange(0, 9);
    gameMovie->play("13.avi", &client, 0, MOVIE_DOUBLE_KEEP_OPEN, 0);
    ticksUntilMovieEnds();
    EXPECT_EQ(client.cues, 1);
    EXPECT_EQ(sfxIsMovieOpen(), 1) << "mode 0 leaves the movie open";
    EXPECT_EQ(gameMovie->currentFrame(), 10) << "frames 0-9 of the file, counted from 1";
    EXPECT_EQ(interfaceBar->enabled, 0);
    EXPECT_EQ(soundDriverReleased, 1);

    // The next segment plays in the open movie without opening it again.
    const int opens = h.headless().movies().opens();
    gameMovie->setRange(20, 24);
    gameMovie->play("13.avi", &client, 0, MOVIE_DOUBLE_KEEP_OPEN, 0);
    ticksUntilMovieEnds();
    EXPECT_EQ(client.cues, 2);
    EXPECT_EQ(h.headless().movies().opens(), opens);
    EXPECT_EQ(releases(), 1);

    EXPECT_EQ(gameMovie->stop(), 1);
    EXPECT_EQ(client.cues, 3) << "the client is kept and cued by the stop";
    EXPECT_EQ(sfxIsMovieOpen(), 0);
    EXPECT_EQ(interfaceBar->enabled, 1);
    EXPECT_EQ(soundDriverReleased, 0);
}

TEST_F(MovieObjectTest, FlagVideoToolOpenKeepsTheDriverWithTheMovie) {
    flagSet(FLAG_VIDEO_TOOL_OPEN);
    gameMovie->playFull("12.avi", nullptr);
    ticksUntilMovieEnds();
    EXPECT_EQ(soundDriverReleased, 1);
    EXPECT_EQ(acquires(), 0);
    flagClear(FLAG_VIDEO_TOOL_OPEN);
    // The next play does not release it twice; its end takes it back.
    gameMovie->playFull("12.avi", nullptr);
    ticksUntilMovieEnds();
    EXPECT_EQ(releases(), 1);
    EXPECT_EQ(soundDriverReleased, 0);
}

TEST_F(MovieObjectTest, AMovieThatCannotOpenStillCuesAndGivesBack) {
    CueCounter client;
    for (int mode : {MOVIE_DOUBLE_CLOSE, MOVIE_DOUBLE_KEEP_OPEN}) {
        gameMovie->play("77.avi", &client, 0, mode, 0);
        EXPECT_EQ(gameMovie->playing, 0) << mode;
        EXPECT_EQ(gameMovie->open, 0) << mode;
        EXPECT_EQ(interfaceBar->enabled, 1) << mode;
        EXPECT_EQ(soundDriverReleased, 0) << mode;
    }
    EXPECT_EQ(client.cues, 2);
}

TEST_F(MovieObjectTest, SoundsStopAtTheStartAndTheAmbientTrackComesBackLooping) {
    CueCounter soundClient;
    auto* effect = new Sound;
    ASSERT_EQ(effect->playNumberFor(kLongSound, &soundClient), 1);
    ASSERT_EQ(ambientSound->playNumberFor(kLongSound, nullptr), 1);

    CueCounter client;
    gameMovie->playFull("12.avi", &client);
    EXPECT_EQ(soundClient.cues, 1) << "other sounds stop and cue their clients";
    EXPECT_EQ(effect->isPlaying(), 0);
    EXPECT_EQ(ambientSound->isPlaying(), 0);
    EXPECT_EQ(gameMovie->ambientNumber, kLongSound);

    ticksUntilMovieEnds();
    EXPECT_EQ(client.cues, 1);
    EXPECT_EQ(ambientSound->isPlaying(), 1);
    EXPECT_EQ(ambientSound->number, kLongSound);
    EXPECT_EQ(ambientSound->loops, -1);
    EXPECT_EQ(gameMovie->ambientNumber, 0);
    EXPECT_EQ(effect->isPlaying(), 0) << "only the ambient track comes back";
    objDestroy(effect);

    // A tool that shows movie frames silences the game itself: nothing is
    // remembered for a restart, and the driver goes once and comes back.
    movieSilenceGameSound();
    movieSilenceGameSound();
    EXPECT_EQ(ambientSound->isPlaying(), 0);
    EXPECT_EQ(gameMovie->ambientNumber, 0);
    EXPECT_EQ(soundDriverReleased, 1);
    EXPECT_EQ(releases(), 2);
    movieTakeBackSoundDriver();
    EXPECT_EQ(soundDriverReleased, 0);
}

TEST_F(MovieObjectTest, InterruptWithFinishEndsNowAndKeepsTheMoviePaused) {
    CueCounter client;
    gameMovie->playFull("13.avi", &client);
    h.ticks(10);
    gameMovie->interrupt(0, 1);
    EXPECT_EQ(client.cues, 1);
    EXPECT_EQ(gameMovie->paused, 1);
    EXPECT_EQ(sfxIsMovieOpen(), 1);
    EXPECT_EQ(interfaceBar->enabled, 0) << "still open: nothing is given back yet";
    EXPECT_EQ(gameMovie->stop(), 1);
    EXPECT_EQ(interfaceBar->enabled, 1);
}

} // namespace
