// A saved game restored in each region code, naming the map or another room.

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/rooms/home/world_map_fixture.h"

namespace {

using WorldMapSaveTest = world_map_test::WorldMapTest;

// A save names a room in any region code: one the map builds restores,
// and any other (which the game never writes: no save is possible before
// the opening puts the map in the home region) is refused as a damaged save
// with the game left as it was, whatever room it names. The map would wait
// in such a region for good (black, the wait cursor, no controls): at once
// for a save of the map, and once the player walked to it from any other
// room (the bullpen's way out, the developer menu's "World Map").
TEST_F(WorldMapSaveTest, ASaveRestoresOnlyInARegionWhereTheMapSettles) {
    constexpr int kLimit = 600;
    // The codes the map settles in, found by entering it in each.
    const std::vector<int> kCodes = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11,
                                     12, 13, 14, 15, 16, 17, 18, 19, 20, 32767};
    std::set<int> settles;
    for (int region : kCodes) {
        storyFlags->reset();
        enterMap(region);
        settle(kLimit);
        if (controls()) settles.insert(region);
    }
    ASSERT_FALSE(settles.empty());
    struct Case {
        const char* room;
        const char* shown;   // the room's own name once built
    };
    const Case kRooms[] = {
        {"Rm1000", "Rm1000"},    // the map itself
        {"Rm25000", "Rm25000"},  // the bullpen, whose way out is the map
        {"Rm1", "Room1"},        // the developer travel menu
        {"Rm1270", "Rm1270"},    // the opening, which sets the home region itself
    };
    const std::filesystem::path file = demo().saves() / "region.sgm";
    for (const Case& c : kRooms) {
        for (int region : kCodes) {
            SCOPED_TRACE(std::string(c.room) + " in region " + std::to_string(region));
            storyFlags->reset();
            enterMap(2);
            settle();
            ASSERT_TRUE(controls());
            h.headless().dialogs().clear();
            quorvane::mkdata::SgmSpec spec = quorvane::mkdata::sgmNewGame();
            spec.room = c.room;
            spec.mapRegion = static_cast<int16_t>(region);
            const quorvane::mkdata::Bytes bytes = quorvane::mkdata::sgmBytes(spec);
            std::ofstream(file, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            const bool taken = restoreGameFrom(file.string());
            EXPECT_EQ(taken, settles.count(region) == 1) << "restored in a region where the map never settles";
            if (taken) {
                run(1);
                EXPECT_EQ(h.roomName(), c.shown);
                EXPECT_TRUE(h.boxTexts().empty());
                if (std::string(c.room) == "Rm1000") {
                    settle(kLimit);
                    EXPECT_TRUE(controls());
                    EXPECT_EQ(mapBusy, 0);
                    EXPECT_EQ(MapRegion, region);
                }
                continue;
            }
            EXPECT_EQ(h.boxTexts(), std::vector<std::string>{"Error: Corrupted save game"});
            EXPECT_EQ(h.roomName(), "Rm1000");
            EXPECT_EQ(MapRegion, 2);
            EXPECT_TRUE(controls());
        }
    }
    std::filesystem::remove(file);
}

} // namespace
