// The movie layer on real AVI files through FFmpeg, with the headless mixer
// as the sound clock.
#include <filesystem>
#include <unistd.h>

#include "dvelt/movie/movieplay.h"
#include "dvelt/movie/moviesound.h"
#include "dvelt/movie/sfx.h"
#include "platform/audio/mixer.h"
#include "platform/ffmpeg/ffmpeg_movies.h"
#include "tests/dvelt/movie_fixture.h"
#include "tests/support/test_output.h"
#include "tools/mkdata/avi_writer.h"

namespace {

// Writes the movie into this process's own output folder and returns its path. A failed write
// counts as a test failure but the path is still returned, so the open that follows fails on its
// own.
std::string moviePath(const std::string& name, const mkdata::AviMovie& m) {
    // Each case runs in its own process, in parallel, and several write
    // files of the same name: one folder per process.
    std::string path = (testOutputFolder("movie_layer-" + std::to_string(::getpid())) / name).string();
    EXPECT_TRUE(mkdata::aviWrite(path, m));
    return path;
}

// A 64 by 48 solid movie at 15 frames a second with mono 22050 Hz sound of constant value 1000, as
// long as the pictures: 1470 samples a frame, so 45 frames give 66150 samples, three seconds.
mkdata::AviMovie soundMovie(int frames) {
    mkdata::AviMovie m = mkdata::aviSolidMovie(64, 48, frames, 15);
    m.audioRate = 22050;
    m.audioChannels = 1;
    m.audio.assign(size_t(frames) * 22050 / 15, 1000);
    return m;
}

class FfmpegMovieTest : public MovieTest {
protected:
    // After the fixture's setup, the FFmpeg sources replace its in-memory fakes, so every path
    // opened here reads a real file.
    void SetUp() override {
        MovieTest::SetUp();
        hp().setMovieSources(&sources_);
    }
    platform::FfmpegMovieSources sources_;
};

TEST_F(FfmpegMovieTest, PlaysOnTheSoundClockOfTheMixer) {
    // The mixer is opened before the movie, so the open can pick the sound clock, which is checked
    // just below.
    ASSERT_TRUE(hp().audio().openDigital(platform::AUDIO_RATE_22K, platform::AUDIO_DEPTH_16, platform::AUDIO_STEREO));
    std::string path = moviePath("sound.avi", soundMovie(45));
    ASSERT_EQ(sfxOpenMovie(path.c_str(), 0, 16, 0), 1);
    EXPECT_EQ(mliState().clockKind, MCLOCK_SOUND);
    EXPECT_TRUE(msndIsSetUp());
    ASSERT_EQ(sfxPlayMovie(1, 1, onMovie), 1);
    // Just over a second at 15 frames a second: frame 15 is due and the colour of frame 16 is
    // shown at play-area row 16, where the movie was opened.
    for (uint32_t t = 0; t <= 1008; t += 16) runTo(t);
    EXPECT_EQ(mliState().dueFrame, 15);
    EXPECT_EQ(at(0, 16), mkdata::aviFrameColour(16));
    EXPECT_EQ(mliState().skipped, 0);
    // The movie's sound went through the mixer: a second of it has played.
    EXPECT_NEAR(msndPlayedMs(), 1000, 20);
    // Runs to at most 4000 ms, well past the movie's three seconds. With these play arguments the
    // end gives one callback with reason 0 and closes the movie, taking its sound set-up with it.
    for (uint32_t t = 1024; t <= 4000 && sfxIsMoviePlaying(); t += 16) runTo(t);
    EXPECT_EQ(callbacks, std::vector<int>{0});
    EXPECT_FALSE(sfxIsMovieOpen());
    EXPECT_FALSE(msndIsSetUp());
}

// Without a running sound device the movie's clock is carried on by the
// system clock instead of freezing the picture.
TEST_F(FfmpegMovieTest, ASoundClockThatDoesNotMoveDoesNotStopThePicture) {
    // No digital audio is opened here, so no sound device runs behind the movie's sound clock.
    std::string path = moviePath("sound.avi", soundMovie(30));
    ASSERT_EQ(sfxOpenMovie(path.c_str(), 0, 16, 1), 1);
    ASSERT_EQ(sfxPlayMovie(1, 0, onMovie), 1);
    for (uint32_t t = 0; t <= 1000; t += 16) runTo(t);
    EXPECT_GE(mliState().dueFrame, 14);
    for (uint32_t t = 1000; t <= 4000 && sfxIsMoviePlaying(); t += 16) runTo(t);
    EXPECT_EQ(callbacks, std::vector<int>{0});
}

TEST_F(FfmpegMovieTest, RangesAndShownFramesOnARealFile) {
    mkdata::AviMovie m = mkdata::aviSolidMovie(32, 32, 40, 15);
    // Key frames fall on every eighth frame (0, 8, 16, ...), so the shown frame 13 and the range
    // start 10 both lie after a key frame, not on one.
    for (int k = 0; k < 40; ++k) m.keyFrames.push_back(k % 8 == 0);
    std::string path = moviePath("range.avi", m);
    ASSERT_EQ(sfxOpenMovie(path.c_str(), 0, 0, 1), 1);
    EXPECT_EQ(MLI_HasSound(), 0);
    EXPECT_EQ(mliState().clockKind, MCLOCK_SYSTEM);
    ASSERT_EQ(sfxShowMovieFrame(13), 1);
    EXPECT_EQ(at(4, 4), mkdata::aviFrameColour(13));
    // The range is counted from 0 and the layer counts from 1, so play covers file frames 10 to 20
    // and sfxMovieFrame ends at 21.
    sfxSetMovieRange(10, 20);
    ASSERT_EQ(sfxPlayMovie(0, 0, onMovie), 1);
    runTo(0);
    EXPECT_EQ(at(4, 4), mkdata::aviFrameColour(10));   // file frame 11 (counted from 1)
    EXPECT_EQ(mliState().skipped, 0);
    for (uint32_t t = 0; t <= 3000 && sfxIsMoviePlaying(); t += 20) runTo(t);
    EXPECT_EQ(at(4, 4), mkdata::aviFrameColour(20));
    EXPECT_EQ(sfxMovieFrame(), 21);
    EXPECT_EQ(callbacks, std::vector<int>{0});
    EXPECT_EQ(sfxCloseMovie(), 1);
}

TEST_F(FfmpegMovieTest, ABrokenFileGivesTheMessagesAndNoMovie) {
    // A real AVI cut to its first 100 bytes.
    std::vector<uint8_t> bytes = mkdata::aviBuild(mkdata::aviSolidMovie(16, 16, 4, 15));
    bytes.resize(100);
    // moviePath is used here only for the per-process path. It first writes an empty movie, which
    // the raw bytes below then overwrite.
    std::string path = moviePath("broken.avi", mkdata::AviMovie{});
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    // The truncated file is refused with the same log text as a missing file. Playing then fails
    // too, yet still calls back once with reason 0.
    EXPECT_EQ(sfxOpenMovie(path.c_str(), 0, 0, 1), 0);
    EXPECT_TRUE(logged("Is it a Truemotion .avi file?"));
    EXPECT_EQ(sfxPlayMovie(1, 0, onMovie), 0);
    EXPECT_EQ(callbacks, std::vector<int>{0});
}

} // namespace
