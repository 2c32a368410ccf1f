// Outside the house: the Zone's lead-ins and outcomes around the two street
// sequences, and the house with its knock and cut scene, on the demo data.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/action/grid_cell.h"
#include "game/action/shoot_state.h"
#include "game/framework/sound/ambient.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/movie/movie_log.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/saves/save_game.h"
#include "game/framework/game/services.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/story/story_flags.h"
#include "game/framework/input/user.h"
#include "game/rooms/home/home_rooms.h"
#include "tests/support/demo_data.h"
#include "tools/harness/harness.h"
#include "tools/mkdata/sgm_writer.h"

namespace {

// The demo data is written once for the whole suite and removed after it. Each test boots the
// harness on that data with seed 3, registers the home rooms and shooting grids, and clears the
// movie log.
class OutsideTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { data().write("outside"); }
    static void TearDownTestSuite() { data().remove(); }
    static DemoDataFolder& data() {
        // The folder is a function-local static: it is built on the first call and shared by every
        // test.
        static DemoDataFolder folder;
        return folder;
    }

    void SetUp() override {
        // The settings are made before h.boot, which reads them.
        h.settings().set("QUORVANE_DATA", data().path().string());
        h.settings().set("QUORVANE_SAVE_DIR", data().saves().string());
        h.settings().set("QUORVANE_SEED", "3");
        ASSERT_EQ(h.boot(), 0);
        homeRoomsBoot();
        action::registerShootGrids();
        h.ticks(2);
        moviePlaysClear();
    }

    // Runs until the room is another than `from` (or the limit).
    bool leaves(const std::string& from, int limit = 8000) {
        // The room is checked before each tick, so a room already left returns true without
        // ticking; limit counts ticks.
        for (int i = 0; i < limit; ++i) {
            if (h.roomName() != from) return true;
            h.ticks(1);
        }
        return false;
    }
    std::vector<std::string> played() {
        std::vector<std::string> out;
        for (const MoviePlay& p : moviePlays())
            out.push_back(p.first >= 0 ? p.file + ":" + std::to_string(p.first) + "-" + std::to_string(p.last)
                                       : p.file);
        return out;
    }
    bool flag(int f) { return storyFlags->test(f) != 0; }

    quorvane::Harness h;
};

struct ZoneCase {
    const char* name;
    std::vector<int> flagsBefore;
    std::vector<std::string> movies;   // in order
    std::vector<int> setAfter, clearAfter;
    // The room the Zone leads to, compared against roomName.
    const char* next;                  // the room the Zone leads to; nullptr: it stays
};

// For each case, e.g. flags 247, 249 and 413: the Zone plays 52.avi, then frames 60 to 496 of
// 5164.avi, sets 250 and 251, clears 249 and moves to 95118. Cases with no next room play nothing
// for 400 ticks and keep the controls on.
TEST_F(OutsideTest, TheZoneLeadsInAndOutOfTheStreetSequences) {
    const ZoneCase cases[] = {
        {"closed: the still room", {}, {}, {}, {}, nullptr},
        {"both won: the still room", {247, 250, 252}, {}, {}, {}, nullptr},
        {"first visit", {247}, {"50.avi"}, {249}, {250}, "95018"},
        {"first run lost", {247, 249, 412}, {"54.avi"}, {249}, {250}, "95018"},
        {"first run won quickly", {247, 249, 413}, {"52.avi", "5164.avi:60-496"}, {250, 251}, {249}, "95118"},
        {"first run won slowly", {247, 249}, {"5164.avi"}, {250, 251}, {249}, "95118"},
        {"second run lost after the device", {247, 250, 251, 412, 411}, {"66.avi"}, {251}, {252}, "95118"},
        {"second run lost", {247, 250, 251, 412}, {"65.avi"}, {251}, {252}, "95118"},
        {"second run won", {247, 250, 251}, {"67.avi"}, {252}, {251}, "Rm2000"},
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All flags from 0 to 511 are cleared, so each case starts from its own flags only.
        for (int f = 0; f < 512; ++f) storyFlags->clear(f);
        for (int f : c.flagsBefore) storyFlags->set(f);
        // Going through Rm1000 first makes every visit to Rm7000 a new entry, and the log is
        // cleared after it so only the Zone's movies are compared.
        kitSwitchRoom("Rm1000");
        h.ticks(2);
        moviePlaysClear();
        kitSwitchRoom("Rm7000");
        h.ticks(2);
        ASSERT_EQ(h.roomName(), "Rm7000");
        if (!c.next) {
            h.ticks(400);
            EXPECT_EQ(h.roomName(), "Rm7000");
            EXPECT_TRUE(played().empty());
            EXPECT_EQ(currentRoom->script, nullptr);
            EXPECT_EQ(currentUser->controls, 1);
            continue;
        }
        EXPECT_EQ(currentUser->controls, 0) << "the lead-in takes the controls";
        ASSERT_TRUE(leaves("Rm7000"));
        EXPECT_EQ(h.roomName(), c.next);
        EXPECT_EQ(played(), c.movies);
        for (int f : c.setAfter) EXPECT_TRUE(flag(f)) << f;
        for (int f : c.clearAfter) EXPECT_FALSE(flag(f)) << f;
        // A new run started in the grid's first cell (flag 410 seen there).
        if (std::string(c.next) != "Rm2000") {
            // Five lives are expected for every case that leads to a room other than Rm2000.
            EXPECT_EQ(action::shootState->lives, 5);
        }
    }
}

// The first knock counts 1 and turns the controls off, so a second click is not counted. Within
// 600 ticks the cut scene room Rm12000 is up with its flag set, and within 4000 more the game is
// in Rm1000, having played only 12100.avi. Later knocks leave the room and the count at 0.
TEST_F(OutsideTest, TheFirstKnockPlaysTheCutSceneOnceWithTheControlsOff) {
    kitSwitchRoom("Rm10200");
    h.ticks(2);
    ASSERT_EQ(h.roomName(), "Rm10200");
    h.click(160, 120);   // the knocker
    h.ticks(1);
    EXPECT_EQ(houseKnockCount(), 1);
    EXPECT_EQ(currentUser->controls, 0) << "no second knock while the first sounds";
    h.click(160, 120);
    // The count is read right after the click, with no tick between.
    EXPECT_EQ(houseKnockCount(), 1);
    ASSERT_TRUE(leaves("Rm10200", 600));
    EXPECT_EQ(h.roomName(), "Rm12000");
    EXPECT_TRUE(flag(FLAG_HOUSE_SCENE_SEEN));
    ASSERT_TRUE(leaves("Rm12000", 4000));
    EXPECT_EQ(h.roomName(), "Rm1000");
    EXPECT_EQ(played(), std::vector<std::string>{"12100.avi"});

    // Later knocks only knock.
    kitSwitchRoom("Rm10200");
    h.ticks(2);
    h.click(160, 120);
    h.ticks(200);
    EXPECT_EQ(h.roomName(), "Rm10200");
    EXPECT_EQ(houseKnockCount(), 0);
    EXPECT_EQ(currentUser->controls, 1);
}

// A save made from a new game with the room set to Rm10100 is written to disk and restored
// mid-knock. After 200 ticks the game is in Rm10100, the scene flag is unset and the controls are
// on.
TEST_F(OutsideTest, AKnockCutShortByARestoreNeitherCuesNorSwitches) {
    kitSwitchRoom("Rm10200");
    h.ticks(2);
    h.click(160, 120);
    h.ticks(1);
    ASSERT_EQ(houseKnockCount(), 1);
    quorvane::mkdata::SgmSpec spec = quorvane::mkdata::sgmNewGame();
    spec.room = "Rm10100";
    const quorvane::mkdata::Bytes bytes = quorvane::mkdata::sgmBytes(spec);
    const std::string file = (data().saves() / "knock.sgm").string();
    // The file is opened in binary mode, so the bytes are written unchanged.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(restoreGameFrom(file));
    h.ticks(200);
    EXPECT_EQ(h.roomName(), "Rm10100");
    EXPECT_FALSE(flag(FLAG_HOUSE_SCENE_SEEN));
    EXPECT_EQ(currentUser->controls, 1);
}

// The ambient sound is stopped, given a number and a loops value of 1, and then Rm10000 is
// entered. Another number is restarted with loops 0, while the street's own number 10000 is left
// alone, still with loops 1, even though nothing plays.
TEST_F(OutsideTest, TheStreetAmbienceAsksOnlyForItsNumber) {
    struct Case {
        const char* name;
        int ambient;
        bool restarts;
    };
    const Case cases[] = {
        {"another number", 7000, true},
        // The number is there, though nothing plays: it is left alone.
        {"the street's number", 10000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kitSwitchRoom("Rm1000");
        h.ticks(2);
        ambientSound->stop();
        ambientSound->number = c.ambient;
        ambientSound->loops = 1;
        kitSwitchRoom("Rm10000");
        h.ticks(2);
        EXPECT_EQ(ambientSound->loops, c.restarts ? 0 : 1) << "a restart streams it without end";
        if (!c.restarts) {
            EXPECT_EQ(ambientSound->number, 10000);
        }
    }
}

} // namespace
