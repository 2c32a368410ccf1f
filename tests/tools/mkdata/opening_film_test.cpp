// The opening's film as the builder writes it, played through the platform's
// FFmpeg movie source as the game plays it: every frame decodes to the picture
// built for it, its centre tells the frame, its top plate names the room and
// the frame, and only the frames of the room's loop say what the opening
// waits for.
#include <gtest/gtest.h>

#include <set>

#include "game/framework/rooms/room_kit.h"
#include "game/rooms/home/home_rooms.h"
#include "tests/tools/mkdata/written_movie.h"
#include "tools/mkdata/avi_writer.h"
#include "tools/mkdata/movie_files.h"
#include "tools/mkdata/opening_film.h"

namespace {

using namespace quorvane::mkdata;
using quorvane::mkdata::test::WrittenMovie;

size_t colourCount(const std::vector<uint16_t>& picture, const platform::ScreenRect& p) {
    std::set<uint16_t> colours;
    for (int y = p.y; y < p.y + p.h; ++y)
        for (int x = p.x; x < p.x + p.w; ++x) colours.insert(picture[size_t(y) * OPENING_FILM_WIDTH + size_t(x)]);
    return colours.size();
}

bool sameInside(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, const platform::ScreenRect& p) {
    for (int y = p.y; y < p.y + p.h; ++y)
        for (int x = p.x; x < p.x + p.w; ++x)
            if (a[size_t(y) * OPENING_FILM_WIDTH + size_t(x)] != b[size_t(y) * OPENING_FILM_WIDTH + size_t(x)])
                return false;
    return true;
}

TEST(OpeningFilm, EveryFrameDecodesAsBuiltWithItsColourAtTheCentre) {
    const int frames = demoMovieFrames(OPENING_FILM);
    WrittenMovie movie(openingFilmBytes(), OPENING_FILM);
    platform::MovieSource* source = movie.source();
    ASSERT_NE(source, nullptr) << movie.error();
    EXPECT_EQ(source->info().width, OPENING_FILM_WIDTH);
    EXPECT_EQ(source->info().height, OPENING_FILM_HEIGHT);
    EXPECT_EQ(source->info().frameCount, frames);
    EXPECT_EQ(source->info().fps, OPENING_FILM_FPS);
    EXPECT_FALSE(source->info().hasAudio);
    for (int k = 0; k < frames; ++k) ASSERT_EQ(source->isKeyFrame(k), k % OPENING_FILM_KEY_INTERVAL == 0) << k;

    ASSERT_TRUE(source->seek(0));
    int frame = -1;
    for (int k = 0; k < frames; ++k) {
        ASSERT_EQ(source->read(frame), platform::MovieRead::Ok) << k;
        ASSERT_TRUE(source->decode()) << k;
        const std::vector<uint16_t> picture = movie.current();
        // The game's harness reads the frame at the window's centre.
        ASSERT_EQ(picture[OPENING_FILM_HEIGHT / 2 * OPENING_FILM_WIDTH + OPENING_FILM_WIDTH / 2],
                  ::mkdata::aviFrameColour(k)) << k;
        ASSERT_TRUE(picture == openingFilmPicture(k)) << "frame " << k;
    }
    EXPECT_EQ(source->read(frame), platform::MovieRead::End);

    // Where the opening's segments start and end, found by a seek.
    const MovieLoop& loop = kRm1270Table.loop;
    for (int n : {loop.first, loop.last, 195, frames - 1})
        EXPECT_TRUE(movie.pictureAt(n) == openingFilmPicture(n)) << "seek to " << n;
}

TEST(OpeningFilm, NamesTheFrameAndOnlyTheLoopSaysWhatTheOpeningWaitsFor) {
    const MovieLoop& loop = kRm1270Table.loop;
    ASSERT_STREQ(loop.file, OPENING_FILM);
    const struct {
        int frame;
        bool hint;
    } cases[] = {{0, false}, {56, false}, {loop.first - 1, false}, {loop.first, true}, {loop.last, true},
                 {loop.last + 1, false}, {221, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        const std::vector<uint16_t> picture = openingFilmPicture(c.frame);
        EXPECT_GE(colourCount(picture, OPENING_NAME_PLATE), 2u) << "no text on the name plate";
        if (c.hint) {
            EXPECT_GE(colourCount(picture, OPENING_HINT_PLATE), 2u) << "no text on the hint plate";
        } else {
            const std::vector<uint16_t> plain(picture.size(), ::mkdata::aviFrameColour(c.frame));
            EXPECT_TRUE(sameInside(picture, plain, OPENING_HINT_PLATE)) << "a hint outside the loop";
        }
        // The frame's number is written: the next frame's plate differs.
        EXPECT_FALSE(sameInside(picture, openingFilmPicture(c.frame + 1), OPENING_NAME_PLATE));
    }
}

} // namespace
