#include <algorithm>

#include "dvelt/gfx/advback.h"
#include "dvelt/movie/movieplay.h"
#include "dvelt/movie/sfx.h"
#include "dvelt/gfx/winport.h"
#include "tests/dvelt/movie_fixture.h"

namespace {

using platform::fakeMovieColour;

platform::FakeMovieSpec spec(int w, int h, int frames, int fps, int keyEvery = 1) {
    platform::FakeMovieSpec s;
    s.width = w;
    s.height = h;
    s.frameCount = frames;
    s.fps = fps;
    s.keyEvery = keyEvery;
    return s;
}

bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// --- Timing -----------------------------------------------------------------

TEST_F(MovieTest, TheFrameOnScreenFollowsTheClock) {
    addMovie("m.avi", spec(64, 48, 60, 15));
    ASSERT_EQ(sfxOpenMovie("m.avi", 0, 16, 1), 1);
    ASSERT_EQ(sfxPlayMovie(1, 0, onMovie), 1);
    // A frame may be shown up to two frames before it is due.
    struct { uint32_t ms; int frame; } cases[] = {{0, 1}, {70, 2}, {1000, 16}, {2000, 31}, {2010, 31}};
    for (const auto& c : cases) {
        runTo(c.ms);
        EXPECT_EQ(at(10, 20), fakeMovieColour(c.frame)) << c.ms;
    }
    EXPECT_EQ(mliState().skipped, 0);
    EXPECT_EQ(MLI_FrameRate(), 15);
}

TEST_F(MovieTest, AMovieWithoutFrameRatePlaysAtFifteen) {
    addMovie("m.avi", spec(32, 32, 40, 0));
    ASSERT_EQ(sfxOpenMovie("m.avi", 0, 0, 1), 1);
    EXPECT_TRUE(logged("No frame rate specified -- using 15 fps"));
    EXPECT_EQ(MLI_FrameRate(), 15);
    ASSERT_EQ(sfxPlayMovie(1, 0, onMovie), 1);
    runTo(1000);
    EXPECT_EQ(mliState().dueFrame, 15);
    EXPECT_EQ(at(0, 0), fakeMovieColour(16));
}

// Key frames every 5th; the clock is moved by hand so the lag at each key
// frame is known: 2 late gives level 1, then 3 or more late adds 2 at each
// key frame, and with the previous level above 2 only odd frames are shown.
TEST_F(MovieTest, FallingBehindRaisesTheSkipLevelAtKeyFrames) {
    addMovie("m.avi", spec(16, 16, 40, 10, 5));
    ASSERT_EQ(sfxOpenMovie("m.avi", 0, 0, 1), 1);
    ASSERT_EQ(sfxPlayMovie(1, 0, onMovie), 1);
    runTo(0);
    runTo(200);
    EXPECT_EQ(mliState().skipLevel, 0);
    fakes().clearDecoded();

    runTo(700);   // due 7 at key frame 6: two late
    EXPECT_EQ(mliState().skipLevel, 1);
    EXPECT_EQ(fakes().decoded(), (std::vector<int>{4, 5, 6, 7, 8}));

    fakes().clearDecoded();
    runTo(1300);  // due 13 at key frame 11: three late
    EXPECT_EQ(mliState().skipLevel, 3);
    // Frame 10 (the last before the key) and frames 13-15 are skipped.
    EXPECT_EQ(fakes().decoded(), (std::vector<int>{10, 11}));
    EXPECT_EQ(at(0, 0), fakeMovieColour(11));

    fakes().clearDecoded();
    runTo(1900);  // due 19 at key frame 16: four late
    EXPECT_EQ(mliState().previousSkipLevel, 5);   // kept from key frame 16...
    EXPECT_EQ(mliState().skipLevel, 0);            // ...while key frame 21 was on time again
    // 16 is decoded but, being even while far behind, not shown; 17-20 skipped.
    EXPECT_EQ(fakes().decoded(), (std::vector<int>{15, 20}));
    EXPECT_EQ(at(0, 0), fakeMovieColour(20));
    EXPECT_GT(mliState().skipped, 0);
}

TEST_F(MovieTest, FarBehindOnlyOddFramesReachTheScreen) {
    addMovie("m.avi", spec(16, 16, 40, 10, 5));
    ASSERT_EQ(sfxOpenMovie("m.avi", 0, 0, 1), 1);
    ASSERT_EQ(sfxPlayMovie(1, 0, onMovie), 1);
    for (uint32_t t : {0u, 200u, 700u, 1300u, 1900u}) runTo(t);
    // Key frame 21 came on time after level 5: until the next key frame the
    // previous level stays above 2.
    runTo(2000);  // frame 22: decoded, not shown
    EXPECT_EQ(at(0, 0), fakeMovieColour(20));
    runTo(2100);  // frame 23: shown
    EXPECT_EQ(at(0, 0), fakeMovieColour(22));
}

TEST_F(MovieTest, ASlowDecoderSkipsFramesAndStillEnds) {
    platform::FakeMovieSpec s = spec(16, 16, 60, 15, 6);
    s.onDecode = [this](int) { hp().clock().advance(150); };
    addMovie("slow.avi", s);
    ASSERT_EQ(sfxOpenMovie("slow.avi", 0, 0, 1), 1);
    ASSERT_EQ(sfxPlayMovie(1, 1, onMovie), 1);
    for (int i = 0; i < 2000 && sfxIsMoviePlaying(); ++i) service();
    EXPECT_FALSE(sfxIsMoviePlaying());
    EXPECT_EQ(callbacks, std::vector<int>{0});
    EXPECT_GT(mliState().skipped, 0);
    EXPECT_FALSE(sfxIsMovieOpen());
}

// --- Ranges, seeking and the end --------------------------------------------

TEST_F(MovieTest, ARangeShowsFileFramesElevenToTwentyOneAndEnds) {
    addMovie("m.avi", spec(32, 32, 40, 15, 5));
    ASSERT_EQ(sfxOpenMovie("m.avi", 0, 0, 1), 1);
    sfxSetMovieRange(10, 20);
    EXPECT_EQ(sfxState().first, 11);
    EXPECT_EQ(sfxState().last, 21);
    ASSERT_EQ(sfxPlayMovie(1, 1, onMovie), 1);
    // The clock starts at frame 11: nothing is behind, nothing skipped.
    runTo(0);
    EXPECT_EQ(at(5, 5), fakeMovieColour(10));
    for (uint32_t t = 0; t <= 3000 && sfxIsMoviePlaying(); t += 20) runTo(t);
    EXPECT_EQ(callbacks, std::vector<int>{0});
    EXPECT_EQ(mliState().skipped, 0);
    const std::vector<int>& d = fakes().decoded();
    EXPECT_TRUE(contains(d, 20));
    EXPECT_FALSE(contains(d, 21));
    EXPECT_EQ(*std::min_element(d.begin() + 1, d.end()), 10);   // after the first frame read at open
    // Closed at its end with restore: the play area shows the (black) plane.
    EXPECT_FALSE(sfxIsMovieOpen());
    EXPECT_EQ(at(5, 5), 0);
    EXPECT_EQ(sfxState().first, 1);
    EXPECT_EQ(sfxState().last, -1);
}

TEST_F(MovieTest, SeekingToAKeyFrameDecodesNothingBeforeIt) {
    addMovie("m.avi", spec(16, 16, 40, 15, 5));
    ASSERT_EQ(sfxOpenMovie("m.avi", 0, 0, 1), 1);
    fakes().clearDecoded();
    ASSERT_EQ(MLI_Seek(11), 1);          // file frame 10: a key frame
    EXPECT_TRUE(fakes().decoded().empty());
    EXPECT_EQ(mliState().clockOffset, (11 * 1000 - 1000) / 15);
    ASSERT_EQ(MLI_Seek(14), 1);          // from key frame 10 up to 12
    EXPECT_EQ(fakes().decoded(), (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(MLI_CurrentFrame(), 14);
}

TEST_F(MovieTest, AMovieRunToItsEndStaysOpenWithoutClose) {
    addMovie("m.avi", spec(16, 16, 5, 15));
    ASSERT_EQ(sfxOpenMovie("m.avi", 0, 0, 1), 1);
    ASSERT_EQ(sfxPlayMovie(0, 0, onMovie), 1);
    for (uint32_t t = 0; t <= 1000 && sfxIsMoviePlaying(); t += 50) runTo(t);
    EXPECT_TRUE(logged("End of File"));
    EXPECT_EQ(callbacks, std::vector<int>{0});
    EXPECT_TRUE(sfxIsMovieOpen());
    EXPECT_FALSE(sfxIsMoviePlaying());
    // The last frame stays on screen; a grab keeps it in the plane.
    EXPECT_EQ(at(3, 3), fakeMovieColour(4));
    EXPECT_EQ(sfxCloseMovie(), 1);
    EXPECT_EQ(callbacks, (std::vector<int>{0, 1}));
    scrGrabRect(0, 0, 16, 16);
    backShowPlane(0, backCurrentPlane);
    EXPECT_EQ(at(3, 3), fakeMovieColour(4));
    EXPECT_TRUE(logged("Done -- frame rate"));
    // The writer ends each line itself: a line break of the text's own would
    // leave a blank line after it.
    for (const auto& line : hp().log().lines())
        EXPECT_TRUE(line.text.empty() || line.text.back() != '\n') << line.text;
}

// A movie played again and again (the opening's loop) logs the rate of its
// last play, not every frame decoded since it opened over the last play's time.
TEST_F(MovieTest, ALoopedMovieLogsItsRealFrameRate) {
    addMovie("loop.avi", spec(16, 16, 30, 15));
    ASSERT_EQ(sfxOpenMovie("loop.avi", 0, 0, 1), 1);
    uint32_t t = 0;
    for (int play = 0; play < 4; ++play) {
        sfxSetMovieRange(0, 9);
        ASSERT_EQ(sfxPlayMovie(0, 0, onMovie), 1);
        for (int i = 0; i < 100 && sfxIsMoviePlaying(); ++i) runTo(t += 20);
        ASSERT_FALSE(sfxIsMoviePlaying()) << play;
    }
    EXPECT_EQ(sfxCloseMovie(), 1);
    std::string done;
    for (const auto& line : hp().log().lines())
        if (line.text.find("Done -- frame rate") != std::string::npos) done = line.text;
    int rate = 0;
    ASSERT_EQ(std::sscanf(done.c_str(), "Done -- frame rate %d", &rate), 1) << done;
    // Ten frames at 15 per second, timed to the last one shown: a little
    // over 15, nowhere near the 76 of every decoded frame.
    EXPECT_GE(rate, 13) << done;
    EXPECT_LE(rate, 20) << done;
}

// --- Errors -----------------------------------------------------------------

TEST_F(MovieTest, MisuseGivesItsMessagesAndStillCallsBack) {
    EXPECT_EQ(sfxPlayMovie(1, 0, onMovie), 0);
    EXPECT_TRUE(logged("sfxPlayMovie(): no movie is currently open."));
    EXPECT_EQ(callbacks, std::vector<int>{0});
    EXPECT_EQ(sfxCloseMovie(), 0);
    EXPECT_EQ(sfxResumeMovie(), 0);
    EXPECT_EQ(sfxMovieFrame(), 0);
    EXPECT_EQ(sfxShowMovieFrame(0), 0);

    EXPECT_EQ(sfxOpenMovie("missing.avi", 0, 0, 1), 0);
    EXPECT_TRUE(logged("Can't open File: missing.avi.  Is it a Truemotion .avi file?"));
    EXPECT_TRUE(logged("Cannot open missing.avi movie"));

    addMovie("m.avi", spec(16, 16, 30, 15));
    ASSERT_EQ(sfxOpenMovie("m.avi", 0, 0, 1), 1);
    EXPECT_EQ(sfxOpenMovie("m.avi", 0, 0, 1), 0);
    EXPECT_TRUE(logged("Attempt to open a movie while not closing the current movie!!!"));
    ASSERT_EQ(sfxPlayMovie(1, 0, onMovie), 1);
    EXPECT_EQ(sfxOpenMovie("m.avi", 0, 0, 1), 0);
    EXPECT_TRUE(logged("Attempt to open a movie while the current movie is playing!!!"));
    EXPECT_EQ(sfxPlayMovie(1, 0, onMovie), 0);
    EXPECT_TRUE(logged("sfxPlayMovie(): another movie is currently playing. paused=0 playing=1"));
    // No box in normal play: debug texts only go to the log.
    EXPECT_TRUE(hp().dialogs().boxes().empty());
}

TEST_F(MovieTest, ABadReadEndsTheMovie) {
    platform::FakeMovieSpec s = spec(16, 16, 30, 15);
    s.badReadAt = 6;
    addMovie("m.avi", s);
    ASSERT_EQ(sfxOpenMovie("m.avi", 0, 0, 1), 1);
    ASSERT_EQ(sfxPlayMovie(1, 0, onMovie), 1);
    for (uint32_t t = 0; t <= 2000 && sfxIsMoviePlaying(); t += 50) runTo(t);
    EXPECT_EQ(callbacks, std::vector<int>{0});
    EXPECT_EQ(MLI_Seek(10), 0);   // closed
}

// --- Pause, visibility ------------------------------------------------------

TEST_F(MovieTest, PauseWithNotifyKeepsTheMovieAndPlayResumesFromTheRange) {
    addMovie("m.avi", spec(32, 32, 60, 10, 5));
    ASSERT_EQ(sfxOpenMovie("m.avi", 0, 0, 1), 1);
    ASSERT_EQ(sfxPlayMovie(0, 0, onMovie), 1);
    for (uint32_t t = 0; t <= 500; t += 100) runTo(t);
    EXPECT_EQ(at(1, 1), fakeMovieColour(6));
    ASSERT_EQ(sfxPauseMovie(1, 1), 1);
    EXPECT_EQ(callbacks, std::vector<int>{0});
    EXPECT_TRUE(sfxIsMovieOpen());
    EXPECT_TRUE(sfxIsMoviePlaying());
    EXPECT_EQ(at(1, 1), 0);   // repainted from the plane
    runTo(5000);              // nothing moves while paused
    EXPECT_EQ(at(1, 1), 0);

    ASSERT_EQ(sfxResumeMovie(), 1);
    runTo(5100);
    // The clock went on where it stopped: no jump, no skipping.
    EXPECT_EQ(at(1, 1), fakeMovieColour(7));
    EXPECT_EQ(mliState().skipped, 0);

    ASSERT_EQ(sfxPauseMovie(0, 0), 1);
    sfxSetMovieRange(20, 40);
    ASSERT_EQ(sfxPlayMovie(0, 0, onMovie), 1);
    EXPECT_FALSE(sfxState().paused);
    runTo(5100);
    EXPECT_EQ(at(1, 1), fakeMovieColour(21));
    EXPECT_EQ(mliState().skipped, 0);
}

TEST_F(MovieTest, AHiddenPictureLetsThePlaneShowAndComesBack) {
    addMovie("m.avi", spec(32, 32, 60, 10));
    ASSERT_EQ(sfxOpenMovie("m.avi", 0, 0, 1), 1);
    ASSERT_EQ(sfxPlayMovie(1, 0, onMovie), 1);
    runTo(200);
    EXPECT_EQ(at(1, 1), fakeMovieColour(3));
    sfxSetMovieVisible(0);
    EXPECT_EQ(at(1, 1), 0);
    runTo(600);
    EXPECT_EQ(at(1, 1), 0);
    EXPECT_TRUE(sfxIsMoviePlaying());
    sfxSetMovieVisible(1);
    runTo(700);
    EXPECT_EQ(at(1, 1), fakeMovieColour(8));
}

// --- Geometry ---------------------------------------------------------------

// A 256 by 192 movie at double size at (0, 16) covers rows 16-399 and
// columns 0-511: even rows carry the picture, odd rows are blanked.
TEST_F(MovieTest, DoubleSizeCoversTheMovieAreaWithBlankOddRows) {
    addMovie("big.avi", spec(256, 192, 10, 15));
    paint(0x1234);
    ASSERT_EQ(sfxOpenMovie("big.avi", 0, 16, 0), 1);
    EXPECT_EQ(sfxState().width, 512);
    EXPECT_EQ(sfxState().height, 384);
    ASSERT_EQ(sfxPlayMovie(1, 0, onMovie), 1);
    runTo(0);
    const uint16_t c = fakeMovieColour(1);
    struct { int x, y; uint16_t expect; } cases[] = {
        {0, 16, c}, {511, 16, c}, {0, 398, c}, {511, 398, c}, {300, 200, c},
        {0, 17, 0}, {511, 399, 0}, {100, 201, 0},
        {0, 15, 0x1234}, {0, 400, 0x1234}, {-1, 16, 0x1234}, {512, 16, 0x1234},
    };
    for (const auto& k : cases) EXPECT_EQ(at(k.x, k.y), k.expect) << k.x << "," << k.y;
}

TEST_F(MovieTest, OwnSizeDoesNotBlankAndBlankInterlaceClearsOddRows) {
    addMovie("m.avi", spec(20, 10, 10, 15));
    ASSERT_EQ(sfxOpenMovie("m.avi", 50, 60, 1), 1);
    EXPECT_EQ(sfxState().blankOnPlay, 0);
    ASSERT_EQ(sfxPlayMovie(1, 0, onMovie), 1);
    runTo(0);
    const uint16_t c = fakeMovieColour(1);
    EXPECT_EQ(at(50, 60), c);
    EXPECT_EQ(at(69, 61), c);
    EXPECT_EQ(at(69, 69), c);
    EXPECT_EQ(at(70, 60), 0);
    sfxBlankInterlace();
    for (int y = 60; y < 70; ++y) EXPECT_EQ(at(55, y), (y - 60) % 2 ? 0 : c) << y;
    EXPECT_EQ(at(55, 59), 0);
}

TEST_F(MovieTest, ShowFrameDrawsOneFrameAtOnce) {
    addMovie("m.avi", spec(256, 192, 10, 15, 4));
    ASSERT_EQ(sfxOpenMovie("m.avi", 18, 80, 0), 1);
    sfxBlankInterlace();
    fakes().clearDecoded();
    ASSERT_EQ(sfxShowMovieFrame(6), 1);
    EXPECT_EQ(at(18, 80), fakeMovieColour(6));
    EXPECT_EQ(at(18 + 493, 80), fakeMovieColour(6));   // clipped at the play area's... screen edge
    EXPECT_EQ(at(18, 81), 0);
    // From key frame 4 on, then back where playing reads (frame 1).
    EXPECT_EQ(std::vector<int>(fakes().decoded().begin(), fakes().decoded().begin() + 3),
              (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(sfxMovieFrame(), 1);
    EXPECT_EQ(sfxCloseMovie(), 1);
}

// Frames shown while a movie plays leave playing where it was: the next
// frames due come from the chunk it held, with its sound, not from after the
// frames shown.
TEST_F(MovieTest, FramesShownMidPlayLeavePlayingWhereItWas) {
    platform::FakeMovieSpec s = spec(32, 32, 40, 15, 4);
    s.hasAudio = true;
    addMovie("m.avi", s);
    ASSERT_EQ(sfxOpenMovie("m.avi", 0, 0, 1), 1);
    ASSERT_EQ(sfxPlayMovie(1, 0, onMovie), 1);
    runTo(0);
    runTo(200);
    const int heldFrame = sfxMovieFrame();   // 1-based: file frame heldFrame - 1 is read next
    for (int shown : {17, 30, 9}) {
        ASSERT_EQ(sfxShowMovieFrame(shown), 1);
        EXPECT_EQ(at(1, 1), fakeMovieColour(shown));
        EXPECT_EQ(sfxMovieFrame(), heldFrame);
    }
    fakes().clearDecoded();
    runTo(270);
    ASSERT_FALSE(fakes().decoded().empty());
    EXPECT_TRUE(contains(fakes().decoded(), heldFrame - 1));
    EXPECT_LT(*std::max_element(fakes().decoded().begin(), fakes().decoded().end()), 8);
    EXPECT_EQ(at(1, 1), fakeMovieColour(fakes().decoded().back()));
    for (uint32_t t = 270; t <= 4000 && sfxIsMoviePlaying(); t += 20) runTo(t);
    EXPECT_EQ(at(1, 1), fakeMovieColour(39));
    EXPECT_EQ(mliState().skipped, 0);
    EXPECT_EQ(callbacks, std::vector<int>{0});
}

class MovieOn800x600 : public MovieTest {
protected:
    void SetUp() override { start(800, 600); }
};

// The output screen is the display's size: on 800x600 a double-size movie
// reaches screen column 655, past where a 640-wide output would stop.
TEST_F(MovieOn800x600, OutputCoversTheWholeDisplay) {
    addMovie("big.avi", spec(256, 192, 10, 15));
    ASSERT_EQ(sfxOpenMovie("big.avi", 0, 16, 0), 1);
    EXPECT_EQ(mliState().output.width, 800);
    EXPECT_EQ(mliState().output.height, 600);
    ASSERT_EQ(sfxPlayMovie(1, 0, onMovie), 1);
    runTo(0);
    EXPECT_EQ(originX(), 144);
    EXPECT_EQ(hp().display().pixel(144 + 511, 60 + 16 + 382), fakeMovieColour(1));
    EXPECT_EQ(hp().display().pixel(144 + 512, 60 + 16), 0);
}

} // namespace
