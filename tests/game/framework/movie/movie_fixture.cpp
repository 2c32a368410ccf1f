/*
 * Builds the game for the movie tests. SetUp writes a fresh data folder for each test: two sounds,
 * a solid room picture, a two-cel view, choice texts and placeholder views and sounds for the
 * interface. It then boots the harness on that folder and switches to MovieRoom, which draws
 * kRoomPicture. addMovie and ticksUntilMovieEnds both work on the booted harness, so they rely on
 * SetUp having run first.
 */
#include "tests/game/framework/movie/movie_fixture.h"

#include <filesystem>

#include "dvelt/res/advres.h"
#include "game/framework/movie/movie.h"
#include "game/framework/game/game.h"
#include "game/framework/rooms/room_registry.h"
#include "tests/support/test_output.h"
#include "tools/mkdata/data_builder.h"
#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/wav_writer.h"

namespace mk = quorvane::mkdata;

namespace {

class MovieRoom : public Room {
public:
    MovieRoom() { name = kMovieRoom; }
    void init() override {
        Room::init();
        drawPic(kRoomPicture);
        gameObject->unblockInput();
    }
};

} // namespace

void MovieGameTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path dir =
        testOutputFolder("movie_game") / (std::string(info->test_suite_name()) + "." + info->name());
    // The folder is named suite.test and wiped before use, so files left by an earlier run never
    // mix into this test's data.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    dataFolder = dir.string();

    mk::DataBuilder data;
    mk::WavSpec shortSound;
    // At the 22050 samples a second the lengths imply, 2205 samples give the 0.1 s short sound and
    // 22050 * 20 the 20 s long one.
    shortSound.pcm = mk::pcmRamp(2205, 16, 1);
    data.add(mk::TYPE_SOUND, kShortSound, mk::wavBytes(shortSound));
    mk::WavSpec longSound;
    longSound.pcm = mk::pcmRamp(22050 * 20, 16, 1);
    data.add(mk::TYPE_SOUND, kLongSound, mk::wavBytes(longSound));
    mk::TgaSpec picture;
    picture.pixels.assign(512 * 480, kRoomColour);
    data.add(mk::TYPE_PIC, kRoomPicture, mk::tgaBytes(picture));
    mk::AtsSpec view;
    view.animations = {{mk::atsFrame16(40, 30, std::vector<uint16_t>(40 * 30, 0x7C00)),
                        mk::atsFrame16(40, 30, std::vector<uint16_t>(40 * 30, 0x03E0))}};
    data.add(mk::TYPE_VIEW, kChoiceView, mk::atsBytes(view));
    data.add(mk::TYPE_TEXT, kChoiceTexts,
             mk::msgBytes({"Ask about the embassy", "Ask about the courier", "Say goodbye", "Threaten him",
                           "Offer money"}));
    // The interface's pictures and sounds the game loads at start (cursors,
    // the bar), as plain placeholders.
    mk::AtsSpec plain;
    // Six loops of ten 8x8 white cels each, shared by every placeholder view below.
    for (int loop = 0; loop < 6; ++loop) {
        plain.animations.emplace_back();
        for (int cel = 0; cel < 10; ++cel)
            plain.animations.back().push_back(mk::atsFrame16(8, 8, std::vector<uint16_t>(64, 0x7FFF)));
    }
    for (int number : {15, 900, 903, 904, 906, 909, 943, 960, 963, 970, 989})
        data.add(mk::TYPE_VIEW, number, mk::atsBytes(plain));
    for (int number : {103, 136, 40002}) data.add(mk::TYPE_SOUND, number, mk::wavBytes(shortSound));
    data.writeLoose(dataFolder);

    h.settings().set("QUORVANE_DATA", dataFolder);
    // Boot must succeed, and two ticks later the game must have made its movie object, or the
    // tests have nothing to drive.
    ASSERT_EQ(h.boot(), 0);
    h.ticks(2);
    ASSERT_NE(gameMovie, nullptr);
    // The room is registered only after boot, then switched to; the name check confirms the switch
    // took effect.
    registerRoom(kMovieRoom, []() -> Room* { return new MovieRoom; }, false);
    gameObject->switchRoom(buildRoomNamed(kMovieRoom));
    h.ticks(2);
    ASSERT_EQ(h.roomName(), kMovieRoom);
}

void MovieGameTest::TearDown() { h.quit(); }

void MovieGameTest::addMovie(int number, const platform::FakeMovieSpec& spec) {
    h.headless().movies().add(resStreamPath(number, RES_AVI), spec);
}

int MovieGameTest::ticksUntilMovieEnds(int limit) {
    int run = 0;
    while (run < limit && gameMovie && gameMovie->playing) run += h.ticks(1);
    return run;
}
