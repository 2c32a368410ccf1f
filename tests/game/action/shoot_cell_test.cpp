// The shooting engine in headless cells of a small test grid: the start of a
// run, the clock, the fight and its gunmen, the gun, the exits and the ends.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "game/action/grid_cell.h"
#include "game/action/gun.h"
#include "game/action/shoot_engine.h"
#include "game/action/shoot_logic.h"
#include "game/action/shoot_panel.h"
#include "game/framework/services.h"
#include "game/framework/cursor.h"
#include "game/framework/flags.h"
#include "game/framework/game.h"
#include "game/framework/list.h"
#include "game/framework/main_game.h"
#include "game/framework/room_kit.h"
#include "game/framework/room_registry.h"
#include "game/framework/script.h"
#include "game/framework/user.h"
#include "tools/harness/harness.h"
#include "tools/mkdata/demo.h"
#include "tools/mkdata/shoot_demo.h"

namespace action {
namespace {

using quorvane::mkdata::SHOOT_BACKDROP;
using quorvane::mkdata::SHOOT_GUNMAN_FOUR_LOOPS;
using quorvane::mkdata::SHOOT_GUNMAN_THREE_LOOPS;

// A small grid: the first cell 95018 leads north to 95014, which has two
// gunman views and leads north out of the grid; 95014's north-west is 95010,
// a cell with one gunman view (the second 0), whose south-east leads back.
constexpr CellExit kExits18[] = {{Dir::North, 95014}};
constexpr CellExit kExits14[] = {{Dir::North, EXIT_END}, {Dir::NorthWest, 95010}};
constexpr CellExit kExits10[] = {{Dir::SouthEast, 95014}};
constexpr CellRow kCells[] = {
    {.cell = 95018, .backdrop = SHOOT_BACKDROP, .exits = kExits18},
    {.cell = 95014, .backdrop = SHOOT_BACKDROP, .gunmanViews = {SHOOT_GUNMAN_FOUR_LOOPS, SHOOT_GUNMAN_THREE_LOOPS},
     .deathSounds = {95070, 95071}, .fallSounds = {95072, 0}, .exits = kExits14},
    {.cell = 95010, .backdrop = SHOOT_BACKDROP, .gunmanViews = {0, SHOOT_GUNMAN_THREE_LOOPS},
     .deathSounds = {95070, 0}, .fallSounds = {95072, 0}, .exits = kExits10},
};
constexpr GridTable kGrid{.base = GRID_95000, .firstCell = 95018, .cells = kCells, .makeIntro = makeWpScript};

// The same cells as the first half of a 95200 run.
constexpr CellRow kCells200[] = {
    {.cell = 95218, .backdrop = SHOOT_BACKDROP, .exits = {}},
};
constexpr GridTable kGrid200{.base = GRID_95200, .firstCell = 95218, .cells = kCells200, .makeIntro = makeRefScript};

std::string tempFolder() {
    return (std::filesystem::temp_directory_path() / ("quorvane-shoot-" + std::to_string(::getpid()))).string();
}

class ShootCell : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::filesystem::remove_all(tempFolder());
        quorvane::mkdata::DataBuilder builder;
        builder.setDrive(".");
        for (auto part : quorvane::mkdata::demoParts()) part(builder);
        builder.writeInstalled(tempFolder());
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(tempFolder()); }

    void SetUp() override {
        h.settings().set("QUORVANE_DATA", tempFolder());
        h.settings().set("QUORVANE_SEED", "7");
        ASSERT_EQ(h.boot(), 0);
        registerGrid(kGrid);
        registerGrid(kGrid200);
        h.ticks(2);
    }

    // Enters the grid as the outside room does and lets the intro pass.
    void startRun(const char* first = "95018") {
        storyFlags->set(FLAG_SEQ_STARTING);
        kitSwitchRoom(first);
        h.ticks(1);
        tickUntil([] { return !storyFlags->test(FLAG_SEQ_STARTING); }, 600);
        h.ticks(1);
        h.clearBoxes();
    }
    std::string roomScript() {
        return currentRoom && currentRoom->script ? currentRoom->script->name : std::string();
    }
    int clockValue() {
        const ShootState& s = *shootState;
        return s.clockMinutes * 100 + s.clockTens * 10 + s.clockUnits;
    }
    Gunman* gunmanOnScreen() {
        for (Node* n = cast->firstNode(); n; n = n->next)
            if (auto* g = dynamic_cast<Gunman*>(n->element())) return g;
        return nullptr;
    }
    View* castNamed(const std::string& wanted) {
        for (Node* n = cast->firstNode(); n; n = n->next)
            if (n->element() && n->element()->name == wanted) return static_cast<View*>(n->element());
        return nullptr;
    }
    // Runs ticks until the predicate holds; false after `limit` ticks.
    template <class P>
    bool tickUntil(P p, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (p()) return true;
            h.ticks(1);
        }
        return p();
    }

    quorvane::Harness h;
};

TEST_F(ShootCell, RunStartsInTheFirstCellAndAMissingIntroSoundPassesOn) {
    startRun();
    EXPECT_EQ(h.roomName(), "95018");
    EXPECT_FALSE(storyFlags->test(FLAG_SEQ_STARTING));
    EXPECT_EQ(roomScript(), "waitingscript");
    EXPECT_EQ(shootState->lives, 5);
    EXPECT_EQ(shootState->gridBase, GRID_95000);
    EXPECT_NE(currentShootGun(), nullptr);
    EXPECT_NE(sequenceTimer(), nullptr);
    EXPECT_EQ(clockValue(), 500);
    EXPECT_EQ(normalCursor, gunCursor);
    EXPECT_EQ(currentUser->controls, 1);
}

TEST_F(ShootCell, ClockCountsOnlyInsideCells) {
    startRun();
    EXPECT_TRUE(tickUntil([&] { return clockValue() == 459; }, 2 * 60 + 5));
    leaveShootCell();
    h.ticks(200);
    EXPECT_EQ(clockValue(), 459) << "the clock stands still between cells";
}

TEST_F(ShootCell, ClockRunOutFailsTheRun) {
    startRun();
    shootState->clockMinutes = 0;
    shootState->clockTens = 0;
    shootState->clockUnits = 2;
    EXPECT_TRUE(tickUntil([&] { return storyFlags->test(FLAG_SEQ_FAILED) != 0; }, 200));
    EXPECT_EQ(roomScript(), "endshooterscript");
    h.ticks(3);
    EXPECT_EQ(h.roomName(), "Rm7000");
    EXPECT_TRUE(storyFlags->test(FLAG_SEQ_LATE));
    EXPECT_EQ(sequenceTimer(), nullptr);
}

TEST_F(ShootCell, FightHidesTheArrowsRefusesTheExitsAndEndsWhenTheGunmenFall) {
    startRun();
    shootState->countAt(6, 2) = 1;   // cell 14
    shootState->moveCounter = 0;     // no enemy move on the way in
    h.click(250, 60);                // north
    h.ticks(2);
    ASSERT_EQ(h.roomName(), "95014");
    EXPECT_EQ(shootState->fightActive, 1);
    EXPECT_EQ(roomScript(), "managerscript");
    View* arrow = castNamed("ShootArrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->flags & 1u);
    h.click(250, 60);
    h.ticks(1);
    EXPECT_EQ(h.roomName(), "95014") << "the exit refuses during a fight";

    // The gunman shows after 1, 4 or 5 seconds and is shot.
    ASSERT_TRUE(tickUntil([&] { Gunman* g = gunmanOnScreen(); return g && !(g->flags & 1u); }, 6 * 60));
    Gun* gun = currentShootGun();
    ASSERT_NE(gun, nullptr);
    const int shots = gun->shots;
    h.click(quorvane::mkdata::SHOOT_GUNMAN_LEFT + 10, quorvane::mkdata::SHOOT_GUNMAN_TOP + 10);
    EXPECT_EQ(gun->shots, shots - 1);
    ASSERT_TRUE(tickUntil([&] { return shootState->fightActive == 0; }, 600));
    EXPECT_EQ(shootState->countAt(6, 2), 0);
    EXPECT_EQ(roomScript(), "waitingscript");
    h.ticks(2);
    EXPECT_FALSE(arrow->flags & 1u);
    h.click(250, 60);   // north: out of the grid
    h.ticks(2);
    EXPECT_EQ(h.roomName(), "Rm7000");
    EXPECT_EQ(currentGun, nullptr);
}

TEST_F(ShootCell, CellWithOnlyTheSecondGunmanViewStillGetsItsGunman) {
    startRun();
    shootState->countAt(4, 4) = 1;   // cell 10
    shootState->countAt(6, 2) = 0;
    shootState->moveCounter = 0;
    shootState->gunmanTurn = 0;     // even: the empty first slot is tried first
    h.click(250, 60);
    h.ticks(2);
    ASSERT_EQ(h.roomName(), "95014");
    shootState->moveCounter = 0;
    h.click(30, 60);   // north-west to 95010
    h.ticks(2);
    ASSERT_EQ(h.roomName(), "95010");
    EXPECT_EQ(shootState->fightActive, 1);
    EXPECT_TRUE(tickUntil([&] { return gunmanOnScreen() != nullptr; }, 10));
}

TEST_F(ShootCell, SpottedPlayerStandingStillDiesAndTheRunEnds) {
    startRun();
    shootState->lives = 0;
    shootState->spotted = 1;
    ASSERT_TRUE(tickUntil([&] { return storyFlags->test(FLAG_SEQ_FAILED) != 0; }, 4 * 60));
    EXPECT_EQ(h.roomName(), "95018") << "the run ends after a 2-second wait";
    ASSERT_TRUE(tickUntil([&] { return h.roomName() == "Rm7000"; }, 3 * 60));
}

TEST_F(ShootCell, DeathIn95200EndsInTheGameOverWithReasonThree) {
    startRun("95218");
    ASSERT_EQ(h.roomName(), "95218");
    EXPECT_EQ(shootState->lives, 2);
    // The intro's two missing sounds pass on and hand over to the watch.
    ASSERT_FALSE(storyFlags->test(FLAG_SEQ_STARTING));
    EXPECT_EQ(roomScript(), "waitingscript");
    shootState->lives = -1;
    kitSwitchRoom("95218");   // the next cell finds the player dead
    h.ticks(3);
    EXPECT_EQ(h.roomName(), "Rm60000");
    EXPECT_EQ(gameOverStandInReason(currentRoom), 3);
    EXPECT_TRUE(storyFlags->test(FLAG_SEQ_STARTING));
}

}  // namespace
}  // namespace action
