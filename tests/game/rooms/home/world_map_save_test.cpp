// A saved game of the map, restored in each region code.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/rooms/home/world_map_fixture.h"

namespace {

using WorldMapSaveTest = world_map_test::WorldMapTest;

// A save names the map in any region code: one the map builds restores to
// a map that settles, and any other (which the game never writes) is
// refused as a damaged save with the game left as it was, since the map
// would wait in it for good (black, the wait cursor, no controls).
TEST_F(WorldMapSaveTest, ASaveOfTheMapRestoresOnlyInARegionThatSettles) {
    constexpr int kLimit = 600;
    const std::filesystem::path file = demo().saves() / "map-region.sgm";
    for (int region = 0; region <= 20; ++region) {
        SCOPED_TRACE(region);
        storyFlags->reset();
        enterMap(2);
        settle();
        ASSERT_TRUE(controls());
        h.headless().dialogs().clear();
        quorvane::mkdata::SgmSpec spec = quorvane::mkdata::sgmNewGame();
        spec.room = "Rm1000";
        spec.mapRegion = static_cast<int16_t>(region);
        const quorvane::mkdata::Bytes bytes = quorvane::mkdata::sgmBytes(spec);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (restoreGameFrom(file.string())) {
            run(1);
            settle(kLimit);
            EXPECT_TRUE(controls()) << "restored to a map that never settles";
            EXPECT_EQ(mapBusy, 0);
            EXPECT_EQ(MapRegion, region);
            EXPECT_TRUE(h.boxTexts().empty());
            continue;
        }
        EXPECT_EQ(h.boxTexts(), std::vector<std::string>{"Error: Corrupted save game"});
        EXPECT_EQ(h.roomName(), "Rm1000");
        EXPECT_EQ(MapRegion, 2);
        EXPECT_TRUE(controls());
        // Refused only where the map itself cannot settle.
        enterMap(region);
        settle(kLimit);
        EXPECT_FALSE(controls()) << "the map settles in this region, but its save was refused";
    }
    std::filesystem::remove(file);
}


} // namespace
