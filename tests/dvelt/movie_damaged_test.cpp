// Damaged and hostile AVI files through the movie layer and the FFmpeg
// source: each case is one the movie fuzzer found. The movie either opens
// and plays in bounded time or is refused with its message.
#include <filesystem>

#include "dvelt/movie/movieplay.h"
#include "dvelt/movie/sfx.h"
#include "platform/ffmpeg/ffmpeg_movies.h"
#include "tests/dvelt/movie_fixture.h"
#include "tests/support/test_output.h"
#include "tools/mkdata/avi_writer.h"

namespace {

class DamagedMovieTest : public MovieTest {
protected:
    void SetUp() override {
        MovieTest::SetUp();
        hp().setMovieSources(&sources_);
    }
    std::string write(const std::string& name, const mkdata::AviMovie& m) {
        std::string path = (testOutputFolder("movie_damaged") / name).string();
        EXPECT_TRUE(mkdata::aviWrite(path, m));
        return path;
    }
    void playToTheEnd() {
        for (uint32_t t = 0; t <= 5000 && sfxIsMoviePlaying(); t += 20) runTo(t);
    }
    platform::FfmpegMovieSources sources_;
};

// A sound stream claiming a rate of 150 million had the resampler build its
// filter for seconds (then give up for want of memory); sound beyond any
// real rate is left out and the picture plays alone. (1 MHz shows the rule
// without the wait.)
TEST_F(DamagedMovieTest, SoundAtAnImpossibleRateIsLeftOut) {
    mkdata::AviMovie m = mkdata::aviSolidMovie(8, 8, 4, 15);
    m.audioRate = 1000000;
    m.audio.assign(400, 100);
    std::string path = write("rate.avi", m);
    ASSERT_EQ(sfxOpenMovie(path.c_str(), 0, 0, 1), 1);
    EXPECT_EQ(MLI_HasSound(), 0);
    EXPECT_EQ(mliState().clockKind, MCLOCK_SYSTEM);
    ASSERT_EQ(sfxPlayMovie(1, 0, onMovie), 1);
    playToTheEnd();
    EXPECT_EQ(callbacks, std::vector<int>{0});
    EXPECT_EQ(at(1, 1), mkdata::aviFrameColour(3));
}

} // namespace
