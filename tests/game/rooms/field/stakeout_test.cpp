// The stake-out site: its tables (names, rectangles, cursors that do not
// play, destinations) and, on the demo data, the first arrival, the chip's
// sound and the reminder rule.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/framework/story/flags.h"
#include "game/framework/interface/invent.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/sound/sound_log.h"
#include "game/framework/input/user.h"
#include "game/rooms/field/stakeout_rooms.h"
#include "tests/support/room_test.h"

namespace {

// Runs on the tables alone, without booting the demo.
TEST(StakeoutTables, NamesRectanglesCursorsAndDestinations) {
    const RowWant kRows[] = {
        {&kRm50300Table, "NorthExit50300", {142, 54, 353, 277}, KitCursor::North, nullptr},   // it only acts
        {&kRm50000Table, "BloodyCamera50000", {199, 276, 144, 89}, KitCursor::North, "Rm50001"},
    };
    expectRows(kRows);
    // All five stake-out tables are walked, so an exit added to any of them must also be marked
    // still.
    for (const RoomTable* t : {&kRm50000Table, &kRm50001Table, &kRm50100Table, &kRm50200Table, &kRm50300Table})
        for (const ExitRow& e : t->exits) EXPECT_TRUE(e.still) << e.name << ": no cursor here plays";
    std::vector<std::string> site, again;
    for (const FeatureRow& f : kRm50000Table.features) site.push_back(f.name);
    // Rm50200 lists the site's features in the same order but without BloodyCamera50000.
    for (const FeatureRow& f : kRm50200Table.features) again.push_back(f.name);
    EXPECT_EQ(site, (std::vector<std::string>{"BloodyCamera50000", "Blanket50000", "Garbage50000", "JunkyWall50000"}));
    EXPECT_EQ(again, (std::vector<std::string>{"Blanket50000", "Garbage50000", "JunkyWall50000"}));
    EXPECT_TRUE(featureNamed(kRm50000Table, "BloodyCamera50000")->still);
    EXPECT_EQ(featureNamed(kRm50000Table, "JunkyWall50000")->rect.x, 427);

    // The camera reminder is given when the argument is false and withheld when it is true.
    EXPECT_TRUE(stakeoutRemindsOfCamera(false));
    EXPECT_FALSE(stakeoutRemindsOfCamera(true));
}

class StakeoutTest : public RoomGameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(bootDemo(true));
        h.ticks(2);
        // Empties the sound log, so soundsStarted reports only the sounds a test itself starts.
        soundsStartedClear();
    }
};

TEST_F(StakeoutTest, EveryRoomIsRegisteredForRestores) {
    for (const char* name : {"Rm50000", "Rm50001", "Rm50100", "Rm50200", "Rm50300"}) {
        EXPECT_TRUE(isRoomRestorable(name)) << name;
        EXPECT_NE(findRoomFactory(name), nullptr) << name;
    }
}

TEST_F(StakeoutTest, TheFirstArrivalTakesNoInputUntilTheBlackScreen) {
    kitSwitchRoom("Rm50000");
    h.ticks(2);
    // While the opening script runs, controls stay 0, so the player's clicks are not taken.
    EXPECT_EQ(currentUser->controls, 0);
    ASSERT_NE(currentRoom->script, nullptr);
    EXPECT_EQ(currentRoom->script->name, "EnterScript50000");
    // Waits up to 4000 ticks for the opening to end in Rm50300, where FLAG_STAKEOUT_OPENING_SEEN
    // is set and controls are back at 1.
    for (int i = 0; i < 4000 && h.roomName() != "Rm50300"; ++i) h.ticks(1);
    EXPECT_EQ(h.roomName(), "Rm50300");
    EXPECT_TRUE(flagTest(FLAG_STAKEOUT_OPENING_SEEN));
    EXPECT_EQ(currentUser->controls, 1);
    // Straight to the site: no opening again.
    clickOn("SouthExit50300");
    h.ticks(20);
    clickOn("SouthExit50300");
    h.ticks(2);
    EXPECT_EQ(h.roomName(), "Rm50000");
    // With the flag now set, the site is entered without EnterScript50000 and input stays on.
    EXPECT_EQ(currentRoom->script, nullptr);
    EXPECT_EQ(currentUser->controls, 1);
}

TEST_F(StakeoutTest, TheChipsSoundIsNotStartedAgainWhileItPlays) {
    // Setting the flag first skips the opening, so Rm50001 can be entered directly.
    flagSet(FLAG_STAKEOUT_OPENING_SEEN);
    enter("Rm50001");
    clickCast("CameraChip50001");   // a view: it takes its clicks from the cast
    h.ticks(2);
    EXPECT_EQ(h.roomName(), "Rm50100");
    EXPECT_TRUE(invent->has(12));
    EXPECT_TRUE(flagTest(FLAG_CAMERA_CHIP_TAKEN));
    enter("Rm50001");             // the chip is there again
    clickCast("CameraChip50001");   // a view: it takes its clicks from the cast
    h.ticks(2);
    // Across both clicks 50011 must have started exactly once: the second click does not start it
    // again.
    EXPECT_EQ(soundsStarted(), std::vector<int>{50011});
}

} // namespace
