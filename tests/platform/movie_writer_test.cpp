// Movies written through FFmpeg read back through our FFmpeg movie source:
// exact pictures and every frame a key frame for rawvideo, key frames at the
// asked interval for Video-1, the sound's length, and refused specs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/ffmpeg/ffmpeg_movies.h"
#include "platform/movie_writer.h"
#include "tools/mkdata/avi_writer.h"
#include "tools/mkdata/movie_files.h"

namespace {

using platform::MovieCodec;
using platform::MovieRead;

// Builds a path for name inside a folder for this process, under QUORVANE_TEST_OUTPUT when that is
// set and the system temp directory otherwise. The folder is created here, so the writer can open
// the file at once.
std::string outPath(const std::string& name) {
    const char* env = std::getenv("QUORVANE_TEST_OUTPUT");
    std::filesystem::path p = env ? env : std::filesystem::temp_directory_path().string();
    p /= "movie_writer-" + std::to_string(getpid());   // runs side by side never share it
    std::filesystem::create_directories(p);
    return (p / name).string();
}

// The sound format passed to every source opened below.
const platform::MovieAudioFormat kMono{22050, 1};

// Frame k: the top quarter white, the rest aviFrameColour(k).
std::vector<std::vector<uint16_t>> bandedFrames(int w, int h, int count) {
    std::vector<std::vector<uint16_t>> frames;
    for (int k = 0; k < count; ++k) {
        // Every pixel starts as frame k's colour, and the loop below whitens only the first w *
        // (h/4) pixels. For 32x24 that is the first 192 pixels, six rows, so the last pixel keeps
        // the frame's colour.
        std::vector<uint16_t> f(size_t(w) * size_t(h), mkdata::aviFrameColour(k));
        for (size_t i = 0; i < size_t(w) * size_t(h / 4); ++i) f[i] = 0x7FFF;
        frames.push_back(f);
    }
    return frames;
}

// keyInterval is what the spec asks for, and expectedKeyEvery is the spacing seen on reading back.
// Rawvideo makes every frame a key frame whatever it is asked, so its 7 becomes 1.
struct CodecCase {
    MovieCodec codec;
    const char* file;
    int keyInterval;
    int expectedKeyEvery;
};

TEST(MovieWriter, WritesMoviesOurSourceReadsBack) {
    const CodecCase cases[] = {
        {MovieCodec::RawVideo, "raw.avi", 7, 1},
        {MovieCodec::MsVideo1, "msvideo1.avi", 5, 5},
    };
    for (const CodecCase& c : cases) {
        SCOPED_TRACE(c.file);
        platform::MovieWriteSpec spec;
        spec.codec = c.codec;
        spec.width = 32;
        spec.height = 24;
        spec.fps = 15;
        spec.keyInterval = c.keyInterval;
        const int count = 12;
        std::string path = outPath(c.file);
        std::string error;
        // The sound list is empty, which is why the source must report no audio below.
        ASSERT_TRUE(platform::movieWriteAvi(path, spec, bandedFrames(32, 24, count), {}, &error)) << error;

        platform::FfmpegMovieSources sources;
        auto src = sources.open(path, kMono, &error);
        ASSERT_NE(src, nullptr) << error;
        EXPECT_EQ(src->info().width, 32);
        EXPECT_EQ(src->info().height, 24);
        EXPECT_EQ(src->info().frameCount, count);
        EXPECT_EQ(src->info().fps, 15);
        EXPECT_FALSE(src->info().hasAudio);
        for (int k = 0; k < count; ++k) {
            // With expectedKeyEvery 5, only frames 0, 5 and 10 of the twelve are key frames; with
            // 1, all of them are.
            EXPECT_EQ(src->isKeyFrame(k), k % c.expectedKeyEvery == 0) << k;
            int frame = -1;
            ASSERT_EQ(src->read(frame), MovieRead::Ok);
            ASSERT_EQ(frame, k);
            ASSERT_TRUE(src->decode());
            // Pictures come the right way up; rawvideo and every key frame
            // exactly. Video-1 inter frames skip blocks that change only a
            // little, so they may still show a colour of an earlier frame
            // since the key frame. Pictures are plain 555: Video-1's
            // one-colour blocks come without their top bit.
            EXPECT_EQ(src->picture()[0], 0x7FFF) << k;
            // Index 32*24-1 = 767 is the bottom-right pixel, well below the white band.
            uint16_t colour = src->picture()[32 * 24 - 1];
            // key is the last key frame at or before k. For Video-1 at k = 7 it is 7 - 7%5 = 5, so
            // the colours of frames 5 to 7 are accepted.
            int key = k - k % c.expectedKeyEvery;
            bool earlier = false;
            for (int e = key; e <= k; ++e) earlier = earlier || colour == mkdata::aviFrameColour(e);
            if (c.codec == MovieCodec::RawVideo || k == key) EXPECT_EQ(colour, mkdata::aviFrameColour(k)) << k;
            else EXPECT_TRUE(earlier) << k;
        }
        int frame = -1;
        // After the twelfth frame, one more read must report End, not another frame.
        EXPECT_EQ(src->read(frame), MovieRead::End);
    }
}

// The test movie carries sound. Reading every frame while draining audio, then draining what is
// left, must return exactly as many samples as testMovieSound makes for the same movie.
TEST(MovieWriter, SoundIsSpreadOverTheFramesAndKeptWhole) {
    quorvane::mkdata::TestMovie movie;
    movie.codec = MovieCodec::MsVideo1;
    movie.width = 16;
    movie.height = 16;
    movie.frames = 9;
    movie.audioRate = 22050;
    std::string path = outPath("tone.avi");
    quorvane::mkdata::writeTestMovie(path, movie);

    platform::FfmpegMovieSources sources;
    auto src = sources.open(path, kMono);
    ASSERT_NE(src, nullptr);
    EXPECT_TRUE(src->info().hasAudio);
    std::vector<int16_t> buf(4096);
    size_t total = 0;
    int frame;
    // Each frame asks the source to fill and takes what is ready, at most buf.size() samples at a
    // time. The loop after it collects what is still buffered once the frames run out.
    while (src->read(frame) == MovieRead::Ok) {
        src->fill(8192);
        total += src->takeAudio(buf.data(), buf.size());
    }
    while (size_t n = src->takeAudio(buf.data(), buf.size())) total += n;
    EXPECT_EQ(total, quorvane::mkdata::testMovieSound(movie).size());
}

TEST(MovieWriter, RefusesBadSpecsAndLeavesNoFile) {
    struct Bad {
        const char* why;
        MovieCodec codec;
        int w, h, fps, frames;
    } cases[] = {
        {"Video-1 side not a multiple of 4", MovieCodec::MsVideo1, 30, 24, 15, 3},
        {"no frames", MovieCodec::RawVideo, 16, 16, 15, 0},
        {"no frame rate", MovieCodec::RawVideo, 16, 16, 0, 3},
        {"empty picture", MovieCodec::RawVideo, 0, 16, 15, 3},
    };
    for (const Bad& c : cases) {
        platform::MovieWriteSpec spec;
        spec.codec = c.codec;
        spec.width = c.w;
        spec.height = c.h;
        spec.fps = c.fps;
        // Each case gets c.frames all-zero frames of c.w * c.h pixels, so "no frames" passes an
        // empty list.
        std::vector<std::vector<uint16_t>> frames(size_t(c.frames), std::vector<uint16_t>(size_t(c.w * c.h)));
        std::string path = outPath("bad.avi");
        std::error_code ignored;
        // Removing any file left by an earlier case means the exists check below answers for this
        // case alone.
        std::filesystem::remove(path, ignored);
        std::string error;
        EXPECT_FALSE(platform::movieWriteAvi(path, spec, frames, {}, &error)) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
        EXPECT_FALSE(std::filesystem::exists(path)) << c.why;
    }
    // A frame of the wrong size, after the file was created.
    platform::MovieWriteSpec spec;
    std::string path = outPath("short.avi");
    std::vector<std::vector<uint16_t>> frames{std::vector<uint16_t>(10)};
    // The error argument is left out, so the writer must refuse the frame without one.
    EXPECT_FALSE(platform::movieWriteAvi(path, spec, frames, {}));
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Frame by frame: the same file as the whole-movie writer, sound included;
// a movie left unfinished, or refused midway, leaves no file.
TEST(MovieWriter, StreamsTheSameFileFrameByFrame) {
    quorvane::mkdata::TestMovie movie;
    movie.codec = MovieCodec::MsVideo1;
    movie.width = 16;
    movie.height = 16;
    movie.frames = 8;
    movie.audioRate = 22050;   // 1470 samples a frame at 15 fps
    const auto frames = quorvane::mkdata::testMovieFrames(movie);
    const auto sound = quorvane::mkdata::testMovieSound(movie);
    // 8 frames of 1470 samples make 11760 samples, so each streamed frame below takes an exact
    // slice.
    ASSERT_EQ(sound.size(), 8u * 1470u);
    platform::MovieWriteSpec spec;
    spec.codec = movie.codec;
    spec.width = movie.width;
    spec.height = movie.height;
    spec.fps = movie.fps;
    spec.keyInterval = movie.keyInterval;
    spec.audioRate = movie.audioRate;
    // Both files are written from the same spec, frames and sound, so comparing their bytes holds
    // the two writers to one output.
    const std::string whole = outPath("whole.avi"), streamed = outPath("streamed.avi");
    ASSERT_TRUE(platform::movieWriteAvi(whole, spec, frames, sound));
    {
        platform::MovieStreamWriter writer;
        ASSERT_TRUE(writer.open(streamed, spec)) << writer.error();
        for (size_t k = 0; k < frames.size(); ++k)
            ASSERT_TRUE(writer.addFrame(frames[k].data(), sound.data() + k * 1470, 1470)) << writer.error();
        EXPECT_EQ(writer.framesWritten(), 8);
        // finish runs inside the block, before the writer is destroyed, so the file is complete
        // when its bytes are read below.
        ASSERT_TRUE(writer.finish()) << writer.error();
    }
    auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(bytes(streamed), bytes(whole));

    // A writer destroyed without finish must remove its file, even after a frame went in. The
    // exists check inside the block shows the file was there until then.
    const std::string left = outPath("left.avi");
    {
        platform::MovieStreamWriter writer;
        ASSERT_TRUE(writer.open(left, spec));
        ASSERT_TRUE(writer.addFrame(frames[0].data(), sound.data(), 1470));
        EXPECT_TRUE(std::filesystem::exists(left));
    }
    EXPECT_FALSE(std::filesystem::exists(left));
    {
        platform::MovieStreamWriter writer;
        // With audioRate 0 the movie has no sound stream, so the samples are refused. After that
        // refusal, later frames and finish fail too, and the file must be gone.
        spec.audioRate = 0;
        ASSERT_TRUE(writer.open(left, spec));
        EXPECT_FALSE(writer.addFrame(frames[0].data(), sound.data(), 1470));   // sound with no sound stream
        EXPECT_FALSE(writer.error().empty());
        EXPECT_FALSE(writer.addFrame(frames[1].data()));
        EXPECT_FALSE(writer.finish());
    }
    EXPECT_FALSE(std::filesystem::exists(left));
}

// The engine makes up the demo's movies from this file: one line a movie.
TEST(MovieWriter, DemoCatalogueListsEveryLongMovie) {
    // The demo data is written into its own folder, and demo.movies is then read back as one
    // string.
    quorvane::mkdata::DataBuilder builder;
    quorvane::mkdata::addMovieDemo(builder);
    std::string dir = outPath("demo");
    builder.writeInstalled(dir);
    std::ifstream in(dir + "/demo.movies");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Each line holds a file name, its frame count and 15, ended by a newline.
    EXPECT_NE(all.find("1271.avi 222 15\n"), std::string::npos);
    EXPECT_NE(all.find("60010.avi 3953 15\n"), std::string::npos);
    // Asking for "1271.AVI" finds the "1271.avi" entry of 222 frames. A name absent from the
    // catalogue gives UNLISTED_MOVIE_FRAMES.
    EXPECT_EQ(quorvane::mkdata::demoMovieFrames("1271.AVI"), 222);
    EXPECT_EQ(quorvane::mkdata::demoMovieFrames("9999.avi"), quorvane::mkdata::UNLISTED_MOVIE_FRAMES);
}

} // namespace
