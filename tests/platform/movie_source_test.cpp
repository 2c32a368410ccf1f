/*
 * Checks the FFmpeg movie source on AVI files written by the mkdata writer: the reported size,
 * frame count, rate and key frame index, reading and decoding in order, seeking, sound resampled
 * to a requested format, and refusal of broken or cut files. The AVI rate reader and the fake
 * movie source are checked in the same way. Each file is written into a folder for this process
 * and opened through FfmpegMovieSources. read gives the next frame number, decode fills picture,
 * and fill and takeAudio move the sound out.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <fstream>

#include "platform/fake_movies.h"
#include "platform/ffmpeg/avi_rate.h"
#include "platform/ffmpeg/ffmpeg_movies.h"
#include "tools/mkdata/avi_writer.h"

namespace {

using platform::MovieRead;

std::string outDir() {
    const char* env = std::getenv("QUORVANE_TEST_OUTPUT");
    std::filesystem::path p = env ? env : std::filesystem::temp_directory_path().string();
    // Each case runs in its own process, in parallel, and several write
    // files of the same name: one folder per process.
    p /= "movie_source-" + std::to_string(::getpid());
    std::filesystem::create_directories(p);
    return p.string();
}

// 20 frames of 32x24 at 15 fps, key frames every 5th by the index, and a
// mono sound ramp: sample s has the value s.
mkdata::AviMovie rampMovie() {
    mkdata::AviMovie m = mkdata::aviSolidMovie(32, 24, 20, 15);
    // With k % 5, the key frames are 0, 5, 10 and 15.
    for (int k = 0; k < 20; ++k) m.keyFrames.push_back(k % 5 == 0);
    m.audioRate = 22050;
    m.audioChannels = 1;
    // 20 * 22050 / 15 is 29400 samples, exactly 1470 for each of the 20 frames; the mask keeps
    // every value inside int16's positive range.
    for (int s = 0; s < 20 * 22050 / 15; ++s) m.audio.push_back(int16_t(s & 0x7FFF));
    return m;
}

std::string writeMovie(const std::string& name, const mkdata::AviMovie& m) {
    std::string path = outDir() + "/" + name;
    // The file is still returned after a failed write, so the open that follows reports the
    // problem.
    EXPECT_TRUE(mkdata::aviWrite(path, m));
    return path;
}

// The mixer format used by most cases: 22050 Hz, two channels.
const platform::MovieAudioFormat kStereo{22050, 2};

TEST(FfmpegMovie, OpensAndReportsTheIndex) {
    platform::FfmpegMovieSources sources;
    std::string error;
    auto src = sources.open(writeMovie("ramp.avi", rampMovie()), kStereo, &error);
    ASSERT_NE(src, nullptr) << error;
    const platform::MovieInfo& info = src->info();
    EXPECT_EQ(info.width, 32);
    EXPECT_EQ(info.height, 24);
    EXPECT_EQ(info.frameCount, 20);
    EXPECT_EQ(info.fps, 15);
    EXPECT_TRUE(info.hasAudio);

    // framesToNextKeyFrame counts the frames after n before the next key frame or the end. For
    // example, 7 gives 2 (frames 8 and 9), 17 gives 2 (18 and 19, with no later key frame), and 0
    // gives 4. Frames outside 0..19 are never key frames and have no key frame at or before them
    // (-1).
    struct { int n; bool key; int atOrBefore; int toNext; } cases[] = {
        {0, true, 0, 4}, {3, false, 0, 1}, {5, true, 5, 4}, {7, false, 5, 2},
        {17, false, 15, 2}, {19, false, 15, 0}, {20, false, -1, 0}, {-1, false, -1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(src->isKeyFrame(c.n), c.key) << c.n;
        EXPECT_EQ(src->keyFrameAtOrBefore(c.n), c.atOrBefore) << c.n;
        // framesToNextKeyFrame is only checked for frames that are not negative.
        if (c.n >= 0) {
            EXPECT_EQ(src->framesToNextKeyFrame(c.n), c.toNext) << c.n;
        }
    }
}

TEST(FfmpegMovie, ReadsAndDecodesEveryFrameInOrderThenEnds) {
    platform::FfmpegMovieSources sources;
    auto src = sources.open(writeMovie("ramp.avi", rampMovie()), kStereo);
    ASSERT_NE(src, nullptr);
    for (int k = 0; k < 20; ++k) {
        int frame = -1;
        ASSERT_EQ(src->read(frame), MovieRead::Ok) << k;
        EXPECT_EQ(frame, k);
        ASSERT_TRUE(src->decode());
        // Every frame is one solid colour, so the first and last pixels both carry
        // aviFrameColour(k).
        EXPECT_EQ(src->picture()[0], mkdata::aviFrameColour(k));
        EXPECT_EQ(src->picture()[32 * 24 - 1], mkdata::aviFrameColour(k));
    }
    int frame = -1;
    EXPECT_EQ(src->read(frame), MovieRead::End);
    EXPECT_EQ(src->counters().chunksRead, 20);
    EXPECT_EQ(src->counters().chunksDecoded, 20);
}

TEST(FfmpegMovie, SkippedChunksAreNotDecoded) {
    platform::FfmpegMovieSources sources;
    auto src = sources.open(writeMovie("ramp.avi", rampMovie()), kStereo);
    ASSERT_NE(src, nullptr);
    int frame = -1;
    for (int k = 0; k < 4; ++k) ASSERT_EQ(src->read(frame), MovieRead::Ok);
    ASSERT_TRUE(src->decode());
    EXPECT_EQ(frame, 3);
    EXPECT_EQ(src->picture()[0], mkdata::aviFrameColour(3));
    // Four chunks were read but only the last was decoded, and the counter shows exactly that one
    // decode.
    EXPECT_EQ(src->counters().chunksDecoded, 1);
}

TEST(FfmpegMovie, SeekLandsOnTheFrameAndItsSound) {
    platform::FfmpegMovieSources sources;
    // Mono at the file's own rate, so each sample taken equals its index in the ramp.
    auto src = sources.open(writeMovie("ramp.avi", rampMovie()), platform::MovieAudioFormat{22050, 1});
    ASSERT_NE(src, nullptr);
    // The targets jump backwards, forwards and to both ends of the movie.
    for (int target : {12, 3, 0, 19}) {
        ASSERT_TRUE(src->seek(target)) << target;
        int frame = -1;
        ASSERT_EQ(src->read(frame), MovieRead::Ok);
        EXPECT_EQ(frame, target);
        ASSERT_TRUE(src->decode());
        EXPECT_EQ(src->picture()[0], mkdata::aviFrameColour(target));
        src->fill(0x20000);
        int16_t first = -1;
        ASSERT_EQ(src->takeAudio(&first, 1), 1u) << target;
        // The ramp's value is its sample number: sound resumes at the frame's time.
        EXPECT_NEAR(first, target * 22050 / 15, 2) << target;
    }
    // Frame 20 lies past the last frame, and negative frames are refused.
    EXPECT_FALSE(src->seek(20));
    EXPECT_FALSE(src->seek(-1));
}

TEST(FfmpegMovie, DeliversAllTheSoundResampledToTheMixerFormat) {
    platform::FfmpegMovieSources sources;
    auto src = sources.open(writeMovie("ramp.avi", rampMovie()), kStereo);
    ASSERT_NE(src, nullptr);
    // The buffer holds 4096 stereo sample frames, which is 8192 int16 values.
    std::vector<int16_t> buf(4096 * 2);
    size_t total = 0;
    int frame;
    while (src->read(frame) == MovieRead::Ok) {
        EXPECT_GE(src->fill(8192), 0);
        total += src->takeAudio(buf.data(), 4096);
    }
    while (size_t n = src->takeAudio(buf.data(), 4096)) total += n;
    // Stereo at the same rate keeps the count at 29400, the length of the mono ramp.
    EXPECT_EQ(total, size_t(20 * 22050 / 15));
    EXPECT_TRUE(src->audioFinished());
}

TEST(FfmpegMovie, RowsComeOutTopDown) {
    mkdata::AviMovie m = mkdata::aviSolidMovie(16, 8, 1, 15);
    // frames[0] is stored row by row, so its first 16 entries are the top row.
    for (int x = 0; x < 16; ++x) m.frames[0][size_t(x)] = 0x7C00;   // top row red
    platform::FfmpegMovieSources sources;
    auto src = sources.open(writeMovie("rows.avi", m), kStereo);
    ASSERT_NE(src, nullptr);
    // No sound was added to this movie, so none is reported.
    EXPECT_FALSE(src->info().hasAudio);
    int frame;
    ASSERT_EQ(src->read(frame), MovieRead::Ok);
    ASSERT_TRUE(src->decode());
    EXPECT_EQ(src->picture()[0], 0x7C00);
    // 16 * 7 is the first pixel of row 7, the bottom row of 8, which keeps the solid colour.
    EXPECT_EQ(src->picture()[16 * 7], mkdata::aviFrameColour(0));
}

TEST(FfmpegMovie, AFileWithoutFrameRateReportsNone) {
    mkdata::AviMovie m = mkdata::aviSolidMovie(16, 8, 3, 15);
    m.declareRate = false;
    platform::FfmpegMovieSources sources;
    auto src = sources.open(writeMovie("norate.avi", m), kStereo);
    ASSERT_NE(src, nullptr);
    // With no declared rate, the source reports 0 instead of a guess.
    EXPECT_EQ(src->info().fps, 0);
}

TEST(FfmpegMovie, BadFilesAreRefusedWithAReason) {
    std::string dir = outDir();
    std::vector<uint8_t> good = mkdata::aviBuild(rampMovie());
    struct { const char* name; std::vector<uint8_t> bytes; } files[] = {
        {"empty.avi", {}},
        {"text.avi", {'h', 'e', 'l', 'l', 'o'}},
        {"header-only.avi", std::vector<uint8_t>(good.begin(), good.begin() + 64)},
    };
    platform::FfmpegMovieSources sources;
    for (const auto& f : files) {
        std::string path = dir + "/" + f.name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(f.bytes.data()), std::streamsize(f.bytes.size()));
        std::string error;
        EXPECT_EQ(sources.open(path, kStereo, &error), nullptr) << f.name;
        // Each refused file must come with a reason.
        EXPECT_FALSE(error.empty()) << f.name;
    }
    std::string error;
    EXPECT_EQ(sources.open(dir + "/missing.avi", kStereo, &error), nullptr);
    EXPECT_EQ(sources.open("http://example.invalid/x.avi", kStereo, &error), nullptr);
}

TEST(FfmpegMovie, ATruncatedFileEndsEarlyWithoutHarm) {
    std::vector<uint8_t> good = mkdata::aviBuild(rampMovie());
    std::string path = outDir() + "/truncated.avi";
    // Only the first half of the bytes is written.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()), std::streamsize(good.size() / 2));
    platform::FfmpegMovieSources sources;
    auto src = sources.open(path, kStereo);
    if (!src) return;   // refusing it is as good
    int frame, frames = 0;
    MovieRead r;
    // The cap of 100 ends the loop even if reads never stop.
    while ((r = src->read(frame)) == MovieRead::Ok && frames < 100) {
        src->decode();
        ++frames;
    }
    EXPECT_LT(frames, 20);
    // Seeking into the missing part must not crash; its result is not checked.
    src->seek(19);
}

TEST(AviRate, ReadsTheDeclaredRateOrNone) {
    mkdata::AviMovie m = mkdata::aviSolidMovie(8, 8, 1, 15);
    std::vector<uint8_t> b = mkdata::aviBuild(m);
    EXPECT_EQ(platform::aviDeclaredFps(b.data(), b.size()), 15);
    // 2997 / 100 is 29.97 frames per second, which is reported as 30.
    m.fpsRate = 2997;
    m.fpsScale = 100;
    b = mkdata::aviBuild(m);
    EXPECT_EQ(platform::aviDeclaredFps(b.data(), b.size()), 30);
    m.declareRate = false;
    b = mkdata::aviBuild(m);
    EXPECT_EQ(platform::aviDeclaredFps(b.data(), b.size()), 0);
    // Every prefix cut in steps of 7, up to 196 bytes, must give a rate no higher than 1000.
    for (size_t cut = 0; cut < 200; cut += 7) EXPECT_LE(platform::aviDeclaredFps(b.data(), cut), 1000);
    const uint8_t junk[] = "RIFF\xff\xff\xff\xff" "AVI LIST\xff\xff\xff\x7f";
    // A malformed header yields 0.
    EXPECT_EQ(platform::aviDeclaredFps(junk, sizeof junk), 0);
}

TEST(FakeMovie, GivesSolidFramesKeyFramesAndSound) {
    platform::FakeMovieSources sources;
    platform::FakeMovieSpec spec;
    spec.width = 4;
    spec.height = 2;
    spec.frameCount = 10;
    spec.fps = 10;
    // With keyEvery 4, the key frames are 0, 4 and 8.
    spec.keyEvery = 4;
    spec.hasAudio = true;
    sources.add("a.avi", spec);
    auto src = sources.open("a.avi", platform::MovieAudioFormat{1000, 1});
    ASSERT_NE(src, nullptr);
    EXPECT_EQ(sources.open("b.avi", platform::MovieAudioFormat{}), nullptr);
    EXPECT_EQ(src->keyFrameAtOrBefore(7), 4);
    // Frame 4 has 3 frames (5, 6, 7) before key frame 8; frame 8 has only frame 9 before the end.
    EXPECT_EQ(src->framesToNextKeyFrame(4), 3);
    EXPECT_EQ(src->framesToNextKeyFrame(8), 1);
    ASSERT_TRUE(src->seek(6));
    int frame;
    ASSERT_EQ(src->read(frame), MovieRead::Ok);
    ASSERT_TRUE(src->decode());
    EXPECT_EQ(frame, 6);
    EXPECT_EQ(src->picture()[7], platform::fakeMovieColour(6));
    // Seeking to 6 decodes from key frame 4 onwards: 4, 5, 6.
    EXPECT_EQ(sources.decoded(), (std::vector<int>{4, 5, 6}));   // from the key frame on
    std::vector<int16_t> pcm(2000);
    // 10 frames at 10 fps last 1 s, which is 1000 samples at 1000 Hz; from 0.6 s, 400 remain.
    EXPECT_EQ(src->takeAudio(pcm.data(), 2000), 400u);   // from frame 6's time (0.6 s) to the end
    EXPECT_TRUE(src->audioFinished());
}

} // namespace
