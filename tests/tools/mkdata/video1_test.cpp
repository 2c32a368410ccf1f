// Video-1 frames written block by block, decoded by FFmpeg's own decoder:
// colours a one-colour block cannot hold (their word would read as a skip)
// and blocks of two colours in every arrangement come back exactly, and an
// inter frame keeps the blocks it skips.
#include <gtest/gtest.h>

#include <random>

#include "tests/tools/mkdata/written_movie.h"
#include "tools/mkdata/video1_writer.h"

namespace {

using quorvane::mkdata::Video1AviWriter;
using quorvane::mkdata::Video1Spec;
using quorvane::mkdata::test::WrittenMovie;

Video1Spec silent(int width, int height) {
    Video1Spec spec;
    spec.width = width;
    spec.height = height;
    return spec;
}

// Solid pictures of each colour, the left half in the colour and the right
// half in the next one, so a colour read as a skip code would also throw the
// blocks after it out of step. Even frames are key frames, odd ones inter
// frames over the frame before.
TEST(Video1, SolidColoursRoundTripIncludingSkipCodeColours) {
    const uint16_t colours[] = {
        0x0000, 0x7FFF, 0x7C00, 0x03E0, 0x001F,
        0x0400,   // red 1: 0x8400 would be a skip code
        0x0421,   // red 1, green 1, blue 1
        0x05EF,   // red 1, high green bits
        0x07FF,   // red 1, the rest full: 0x87FF
        0x0800,   // red 2 is a plain colour
        0x03FF,   // red 0
        0x0401,
    };
    constexpr int w = 16, h = 8;
    const int count = int(std::size(colours));
    Video1AviWriter avi(silent(w, h));
    std::vector<std::vector<uint16_t>> pictures;
    for (int k = 0; k < count; ++k) {
        std::vector<uint16_t> picture(size_t(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                picture[size_t(y) * w + size_t(x)] = colours[(k + (x >= w / 2 ? 1 : 0)) % count];
        const bool key = k % 2 == 0;
        avi.addFrame(key ? quorvane::mkdata::video1KeyFrame(picture.data(), w, h)
                         : quorvane::mkdata::video1InterFrame(pictures.back().data(), picture.data(), w, h),
                     key);
        pictures.push_back(picture);
    }
    WrittenMovie movie(avi.finish(), "colours.avi");
    ASSERT_NE(movie.source(), nullptr) << movie.error();
    EXPECT_EQ(movie.source()->info().frameCount, count);
    for (int k = 0; k < count; ++k) {
        SCOPED_TRACE(testing::Message() << "frame " << k << std::hex << " colour 0x" << colours[size_t(k)]);
        EXPECT_EQ(movie.source()->isKeyFrame(k), k % 2 == 0);
        int frame = -1;
        ASSERT_EQ(movie.source()->read(frame), platform::MovieRead::Ok);
        ASSERT_TRUE(movie.source()->decode());
        EXPECT_EQ(movie.current(), pictures[size_t(k)]);
    }
}

// Seeded pictures whose every block holds two colours in a random pattern
// (the last pixel in either colour, skip-code colours among them); the inter
// frame changes about a third of the blocks and must keep the rest.
TEST(Video1, TwoColourBlocksKeepEveryPixel) {
    constexpr int w = 64, h = 32;
    std::mt19937 random(20261215);
    auto colour = [&random] {
        // One in four a red-1 colour, which only a two-colour block carries.
        const uint16_t c = uint16_t(random() & 0x7FFF);
        return random() % 4 == 0 ? uint16_t((c & 0x03FF) | 0x0400) : c;
    };
    auto paint = [&](std::vector<uint16_t>& picture, bool some) {
        for (int by = 0; by < h / 4; ++by)
            for (int bx = 0; bx < w / 4; ++bx) {
                if (some && random() % 3 != 0) continue;
                const uint16_t a = colour(), b = colour();
                const uint32_t pattern = random();
                for (int i = 0; i < 16; ++i)
                    picture[size_t(by * 4 + i / 4) * w + size_t(bx * 4 + i % 4)] = (pattern >> i) & 1 ? a : b;
            }
    };
    std::vector<uint16_t> first(size_t(w) * h), second;
    paint(first, false);
    second = first;
    paint(second, true);
    Video1AviWriter avi(silent(w, h));
    avi.addFrame(quorvane::mkdata::video1KeyFrame(first.data(), w, h), true);
    avi.addFrame(quorvane::mkdata::video1InterFrame(first.data(), second.data(), w, h), false);
    avi.addFrame(quorvane::mkdata::video1InterFrame(second.data(), second.data(), w, h), false);
    WrittenMovie movie(avi.finish(), "blocks.avi");
    ASSERT_NE(movie.source(), nullptr) << movie.error();
    for (const std::vector<uint16_t>* want : {&first, &second, &second}) {
        int frame = -1;
        ASSERT_EQ(movie.source()->read(frame), platform::MovieRead::Ok);
        ASSERT_TRUE(movie.source()->decode());
        EXPECT_EQ(movie.current(), *want) << "frame " << frame;
    }
}

} // namespace
