// The world map's film as the data holds it: a headless screenshot of the
// map shows the film file the window would play.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "game/framework/game/game.h"
#include "game/framework/game/services.h"
#include "game/framework/input/user.h"
#include "game/framework/rooms/room_kit.h"
#include "game/rooms/home/home_rooms.h"
#include "game/rooms/home/world_map.h"
#include "platform/movie_writer.h"
#include "tests/support/demo_data.h"
#include "tools/harness/harness.h"
#include "tools/mkdata/data_builder.h"

namespace {
// The map's movie as a file of the data, as the window plays it: 16x12, each
// frame red on its left half and blue on its right.
constexpr uint16_t kFilmLeft = 0x7C00, kFilmRight = 0x001F;

quorvane::mkdata::Bytes halvedMapFilm() {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("quorvane-mapfilm-" + std::to_string(::getpid()) + ".avi");
    platform::MovieWriteSpec spec;
    spec.width = 16;
    spec.height = 12;
    std::vector<uint16_t> picture(16 * 12);
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = i % 16 < 8 ? kFilmLeft : kFilmRight;
    platform::MovieStreamWriter writer;
    bool written = writer.open(file.string(), spec);
    for (int frame = 0; written && frame < 1391; ++frame) written = writer.addFrame(picture.data());
    written = written && writer.finish();
    EXPECT_TRUE(written) << writer.error();
    std::ifstream in(file, std::ios::binary);
    quorvane::mkdata::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    return bytes;
}

class WorldMapFilmTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder() = std::filesystem::temp_directory_path() / ("quorvane-mapfilm-" + std::to_string(::getpid()));
        DemoDataFolder::writeWith(folder(), [](quorvane::mkdata::DataBuilder& builder) {
            builder.addStreamed("1000.AVI", halvedMapFilm());
        });
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(folder()); }
    static std::filesystem::path& folder() {
        static std::filesystem::path path;
        return path;
    }
    quorvane::Harness h;
};

// A headless screenshot of the map shows its film as the window does, from
// the data's file (it showed the engine's stand-in for a film the data
// lacks, a plain colour).
TEST_F(WorldMapFilmTest, AHeadlessScreenshotOfTheMapShowsTheFilmTheDataHolds) {
    h.settings().set("QUORVANE_DATA", folder().string());
    h.settings().set("QUORVANE_SEED", "1");
    ASSERT_EQ(h.boot(), 0);
    homeRoomsBoot();
    MapRegion = 2;
    kitSwitchRoom("Rm1000");
    h.ticks(1);
    ASSERT_EQ(h.roomName(), "Rm1000");
    for (int i = 0; i < 3000 && (mapBusy || !currentUser->controls); ++i) h.ticks(1);
    ASSERT_EQ(mapBusy, 0) << "the map settled";
    const std::vector<uint16_t> shot = h.playArea();
    // The film doubled at (0, 16): 32x24, its even rows drawn.
    for (int y : {16, 30, 38}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(shot[size_t(y) * 512 + 4] & 0x7FFF, kFilmLeft);
        EXPECT_EQ(shot[size_t(y) * 512 + 27] & 0x7FFF, kFilmRight);
    }
}

} // namespace
