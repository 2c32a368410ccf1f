// The shooting engine in headless cells of a small test grid: the start of a
// run, the clock, the fight and its gunmen, the gun, the exits and the ends.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/action/grid_cell.h"
#include "game/action/gun.h"
#include "game/action/shoot_engine.h"
#include "game/action/shoot_logic.h"
#include "game/action/shoot_panel.h"
#include "game/framework/game/services.h"
#include "game/framework/input/cursor.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/objects/list.h"
#include "game/framework/game/main_game.h"
#include "game/framework/views/print.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/saves/save_game.h"
#include "game/framework/objects/script.h"
#include "dvelt/res/advres.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/input/user.h"
#include "tools/harness/harness.h"
#include "tests/support/demo_data.h"
#include "tools/mkdata/sgm_writer.h"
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

class ShootCell : public ::testing::Test {
protected:
    static void SetUpTestSuite() { demo().write("shoot"); }
    static void TearDownTestSuite() { demo().remove(); }
    static DemoDataFolder& demo() {
        static DemoDataFolder folder;
        return folder;
    }

    void SetUp() override {
        h.settings().set("QUORVANE_DATA", demo().path().string());
        h.settings().set("QUORVANE_SAVE_DIR", demo().saves().string());
        h.settings().set("QUORVANE_SEED", "7");
        ASSERT_EQ(h.boot(), 0);
        registerGrid(kGrid);
        registerGrid(kGrid200);
        h.ticks(2);
    }

    // Enters the grid as the outside room does and lets the intro pass.
    void startRun(const char* first = "95018") {
        storyFlags->set(FLAG_SEQUENCE_STARTING);
        kitSwitchRoom(first);
        h.ticks(1);
        tickUntil([] { return !storyFlags->test(FLAG_SEQUENCE_STARTING); }, 600);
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

    // Restores a save that names `room`, as the system dialog does.
    void restoreInto(const char* room) {
        quorvane::mkdata::SgmSpec spec = quorvane::mkdata::sgmNewGame();
        spec.room = room;
        const quorvane::mkdata::Bytes bytes = quorvane::mkdata::sgmBytes(spec);
        const std::string file = (demo().saves() / "run.sgm").string();
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(restoreGameFrom(file));
        h.ticks(2);
    }
    int timersInPermanentList() {
        int n = 0;
        for (Node* node = permanentList->firstNode(); node; node = node->next)
            if (node->element() && node->element()->name == "SequenceTimer") ++n;
        return n;
    }
    // Whether the run's resources are free again (an unlocked cached
    // resource can be purged; a locked one cannot).
    bool runLocksReleased() { return resPurge(623, 0) && resPurge(902, 0) && resPurge(906, 0); }

    quorvane::Harness h;
};

TEST_F(ShootCell, RunStartsInTheFirstCellAndAMissingIntroSoundPassesOn) {
    startRun();
    EXPECT_EQ(h.roomName(), "95018");
    EXPECT_FALSE(storyFlags->test(FLAG_SEQUENCE_STARTING));
    EXPECT_EQ(roomScript(), "waitingscript");
    EXPECT_EQ(shootState->lives, 5);
    EXPECT_EQ(shootState->gridBase, GRID_95000);
    EXPECT_NE(currentShootGun(), nullptr);
    EXPECT_NE(sequenceTimer(), nullptr);
    EXPECT_EQ(clockValue(), 500);
    EXPECT_EQ(normalCursor, gunCursor);
    EXPECT_EQ(currentUser->controls, 1);
}

// The panel's switch answers as every feature does: any button's release,
// whatever the verb (the gun's here), steps it 0, 1, 2, 0.
TEST_F(ShootCell, ThePanelSwitchStepsOnAnyButtonRelease) {
    startRun();
    auto* panelSwitch = dynamic_cast<Feature*>(castNamed("PanelSwitch"));
    ASSERT_NE(panelSwitch, nullptr);
    const int x = (panelSwitch->left + panelSwitch->right) / 2, y = (panelSwitch->top + panelSwitch->bottom) / 2;
    EXPECT_EQ(shootState->panelSwitch, 0);
    h.click(x, y);
    h.ticks(1);
    EXPECT_EQ(shootState->panelSwitch, 1);
    h.middleClick(x, y);
    h.ticks(1);
    EXPECT_EQ(shootState->panelSwitch, 2);
    EXPECT_EQ(static_cast<View*>(castNamed("PanelSwitch"))->cel, 2);
    h.click(x, y);
    h.ticks(1);
    EXPECT_EQ(shootState->panelSwitch, 0);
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
    EXPECT_TRUE(tickUntil([&] { return storyFlags->test(FLAG_SEQUENCE_LOST) != 0; }, 200));
    EXPECT_EQ(roomScript(), "endshooterscript");
    h.ticks(3);
    EXPECT_EQ(h.roomName(), "Rm7000");
    EXPECT_TRUE(storyFlags->test(FLAG_SEQUENCE_LATE));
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

// The demo's gunmen of both kinds (slot 0 of cell 14 has four loops, slot 1
// three), each alone in cell 14 after the walk north.
struct GunmanKind {
    const char* name;
    int turn;
};
constexpr GunmanKind kGunmanKinds[] = {{"four loops", 0}, {"three loops", 1}};

class ShootDemoGunman : public ShootCell {
protected:
    Gunman* walkIntoOneGunman(const GunmanKind& kind) {
        startRun();
        shootState->countAt(6, 2) = 1;
        shootState->moveCounter = 0;
        shootState->gunmanTurn = kind.turn;
        h.click(250, 60);
        h.ticks(2);
        EXPECT_EQ(h.roomName(), "95014");
        tickUntil([&] { Gunman* g = gunmanOnScreen(); return g && !(g->flags & 1u); }, 6 * 60);
        return gunmanOnScreen();
    }
};

TEST_F(ShootDemoGunman, OneShotASecondAfterHeShowsFallsBeforeAnyShotOfHisLands) {
    for (const GunmanKind& kind : kGunmanKinds) {
        SCOPED_TRACE(kind.name);
        Gunman* g = walkIntoOneGunman(kind);
        ASSERT_NE(g, nullptr);
        h.ticks(60);   // a person's second to see him and aim
        h.click(quorvane::mkdata::SHOOT_GUNMAN_LEFT + 10, quorvane::mkdata::SHOOT_GUNMAN_TOP + 10);
        ASSERT_TRUE(tickUntil([&] { return shootState->fightActive == 0; }, 600));
        EXPECT_EQ(shootState->lives, 5);
        EXPECT_EQ(shootState->countAt(6, 2), 0) << "he fell";
    }
}

// Where no life gauge is drawn (the final shoot-out, Tunisia) his flash is
// all that shows a life going: it stands at least half a second (32 ticks
// of 16 ms) around each, before or after. It stood 16 ticks.
TEST_F(ShootDemoGunman, EveryShotThatCostsALifeShowsOnHimAsItGoesOff) {
    constexpr int kHalfSecond = 32;
    for (const GunmanKind& kind : kGunmanKinds) {
        SCOPED_TRACE(kind.name);
        ASSERT_NE(walkIntoOneGunman(kind), nullptr);
        std::vector<bool> flash;       // per tick: his flash shows
        std::vector<size_t> losses;    // the ticks a life went at the end of
        for (int i = 0; i < 5 * 60 && shootState->lives >= 0; ++i) {
            const int lives = shootState->lives;
            flash.push_back(h.pixel(quorvane::mkdata::SHOOT_GUNMAN_LEFT + 2, quorvane::mkdata::SHOOT_GUNMAN_TOP + 2) ==
                            quorvane::mkdata::SHOOT_GUNMAN_SHOT_COLOUR);
            h.ticks(1);
            if (shootState->lives != lives) losses.push_back(flash.size() - 1);
        }
        for (int i = 0; i < 60; ++i) {   // his way out after the last
            flash.push_back(h.pixel(quorvane::mkdata::SHOOT_GUNMAN_LEFT + 2, quorvane::mkdata::SHOOT_GUNMAN_TOP + 2) ==
                            quorvane::mkdata::SHOOT_GUNMAN_SHOT_COLOUR);
            h.ticks(1);
        }
        ASSERT_FALSE(losses.empty());
        for (size_t n = 0; n < losses.size(); ++n) {
            const size_t at = losses[n];
            EXPECT_TRUE(flash[at]) << "life " << n + 1 << " went unseen";
            size_t first = at, last = at;
            while (first > 0 && flash[first - 1]) --first;
            while (last + 1 < flash.size() && flash[last + 1]) ++last;
            EXPECT_GE(last - first + 1, static_cast<size_t>(kHalfSecond)) << "life " << n + 1 << " showed so long only";
        }
    }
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
    ASSERT_TRUE(tickUntil([&] { return storyFlags->test(FLAG_SEQUENCE_LOST) != 0; }, 4 * 60));
    EXPECT_EQ(h.roomName(), "95018") << "the run ends after a 2-second wait";
    ASSERT_TRUE(tickUntil([&] { return h.roomName() == "Rm7000"; }, 3 * 60));
}

// Spotted with no life left, the watch's turn finds the player dead and the
// run ends two seconds later. A walk north clicked a tick before or at the
// tick of that turn reaches the next cell first; clicked a tick after it,
// the death has begun: the walk is refused, the controls stay off and the
// run ends from this cell.
TEST_F(ShootCell, AWalkRacesTheSpottedPlayersDeathTurn) {
    const auto lost = [] { return storyFlags->test(FLAG_SEQUENCE_LOST) != 0; };
    constexpr int turn = 20;   // the tick the watch's turn comes in
    const auto spottedAndSpent = [&] {
        storyFlags->clear(FLAG_SEQUENCE_LOST);
        startRun();
        ASSERT_EQ(h.roomName(), "95018");
        ASSERT_EQ(roomScript(), "waitingscript");
        ASSERT_FALSE(lost());
        shootState->lives = 0;
        shootState->spotted = 1;
        Script* watch = currentRoom->script;
        watch->seconds = 0;
        watch->ticks = turn;
        watch->tickStamp = gameClock;
    };
    spottedAndSpent();
    h.ticks(turn - 1);
    ASSERT_FALSE(lost());
    h.ticks(1);
    ASSERT_TRUE(lost()) << "the turn came in its tick";
    ASSERT_TRUE(tickUntil([&] { return h.roomName() == "Rm7000"; }, 3 * 60));

    for (int offset : {-1, 0, 1}) {
        SCOPED_TRACE(offset < 0 ? "a tick before" : offset > 0 ? "a tick after" : "at the tick");
        spottedAndSpent();
        h.ticks(turn + offset - 1);
        h.click(250, 60);   // north
        if (offset <= 0) {
            EXPECT_EQ(h.roomName(), "95014") << "the walk came first";
            EXPECT_FALSE(lost());
            continue;
        }
        std::vector<std::string> rooms{h.roomName()};
        bool controlsBack = false;
        for (int tick = 0; tick < 20 * 60 && h.roomName() != "Rm7000"; ++tick) {
            h.ticks(1);
            if (h.roomName() != rooms.back()) rooms.push_back(h.roomName());
            if (lost() && rooms.back() != "Rm7000" && currentUser->controls) controlsBack = true;
        }
        EXPECT_EQ(rooms, (std::vector<std::string>{"95018", "Rm7000"}));
        EXPECT_FALSE(controlsBack) << "the controls came back once the player was dead";
        EXPECT_TRUE(lost());
    }
}

TEST_F(ShootCell, DeathIn95200EndsInTheGameOverWithReasonThree) {
    startRun("95218");
    ASSERT_EQ(h.roomName(), "95218");
    EXPECT_EQ(shootState->lives, 2);
    // The intro's two missing sounds pass on and hand over to the watch.
    ASSERT_FALSE(storyFlags->test(FLAG_SEQUENCE_STARTING));
    EXPECT_EQ(roomScript(), "waitingscript");
    shootState->lives = -1;
    kitSwitchRoom("95218");   // the next cell finds the player dead
    h.ticks(3);
    EXPECT_EQ(h.roomName(), "Rm60000");
    EXPECT_EQ(gameOverStandInReason(currentRoom), 3);
    EXPECT_TRUE(storyFlags->test(FLAG_SEQUENCE_STARTING));
}

TEST_F(ShootCell, TheSecondGridHasOneClockCarrierThatItsIntroStarts) {
    registerGrid(grid95100);
    startRun("95118");
    ASSERT_EQ(h.roomName(), "95118");
    EXPECT_EQ(timersInPermanentList(), 1);
    const int before = clockValue();
    h.ticks(2 * 60 + 5);
    EXPECT_LT(clockValue(), before) << "the intro started the clock on the first carrier";
}

// What the panel's clock shows, read from the screen: each second's digits
// replace the last ones, and before its first second the clock shows what
// the grid's start gives it (nothing in the first grid, the carrier's
// zeros in the second).
class ShootClock : public ShootCell {
protected:
    static constexpr int kLeft = 136, kTop = 444, kWidth = 56, kHeight = 28;
    // The expected text is drawn this far up, on the cell's backdrop.
    static constexpr int kSampleShift = -240;

    std::vector<uint16_t> box(int top) {
        const std::vector<uint16_t> all = h.playArea();
        std::vector<uint16_t> part;
        for (int y = top; y < top + kHeight; ++y)
            for (int x = kLeft; x < kLeft + kWidth; ++x) part.push_back(all[static_cast<size_t>(y) * 512 + x]);
        return part;
    }
    // The pixels a fresh drawing of `text` ("04:59") sets, in the clock's
    // font and columns; also learns the clock's ink colour.
    std::vector<bool> drawnAfresh(const std::string& text) {
        static constexpr int kColumns[] = {140, 148, 156, 159, 167};
        const std::vector<uint16_t> before = box(kTop + kSampleShift);
        std::vector<Print*> prints;
        for (size_t i = 0; i < text.size() && i < 5; ++i) {
            auto* p = new Print;
            p->x = kColumns[i];
            p->y = 448 + kSampleShift;
            p->face = 2;
            p->height = 16;
            p->style = 2;
            p->colour = 0x00FFFF;
            p->draw(text.substr(i, 1).c_str());
            prints.push_back(p);
        }
        h.pass();
        const std::vector<uint16_t> after = box(kTop + kSampleShift);
        for (Print* p : prints) p->dispose();
        h.pass();
        std::vector<bool> set(after.size());
        for (size_t i = 0; i < after.size(); ++i)
            if (after[i] != before[i]) {
                set[i] = true;
                ink = after[i];
            }
        return set;
    }
    std::vector<bool> clockShown() {
        const std::vector<uint16_t> now = box(kTop);
        std::vector<bool> set(now.size());
        for (size_t i = 0; i < now.size(); ++i) set[i] = now[i] == ink;
        return set;
    }
    // The clock shows exactly `text` ("" for nothing).
    void expectClock(const std::string& text) {
        SCOPED_TRACE("the clock should show '" + text + "'");
        h.move(300, 200);   // the pointer out of both boxes
        h.ticks(1);
        drawnAfresh("0");   // the ink colour, whatever is expected
        const std::vector<bool> wanted = text.empty() ? std::vector<bool>(kWidth * kHeight) : drawnAfresh(text);
        const std::vector<bool> shown = clockShown();
        int differ = 0;
        for (size_t i = 0; i < shown.size(); ++i) differ += shown[i] != wanted[i];
        EXPECT_EQ(differ, 0) << "pixels of the clock's box that differ from a fresh '" << text << "'";
    }

    uint16_t ink = 0;
};

struct ClockCase {
    const char* firstCell;
    const char* beforeFirstSecond;
};
class ShootClockTest : public ShootClock, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ShootClockTest, EachSecondReplacesTheLastAndOneClockIsDrawn) {
    const ClockCase c = GetParam();
    if (std::string(c.firstCell) == "95118") registerGrid(grid95100);
    storyFlags->set(FLAG_SEQUENCE_STARTING);
    kitSwitchRoom(c.firstCell);
    h.ticks(1);
    ASSERT_TRUE(storyFlags->test(FLAG_SEQUENCE_STARTING)) << "still in the intro";
    expectClock(c.beforeFirstSecond);
    ASSERT_TRUE(tickUntil([] { return !storyFlags->test(FLAG_SEQUENCE_STARTING); }, 600));
    expectClock(c.beforeFirstSecond);

    ASSERT_TRUE(tickUntil([&] { return clockValue() == 459; }, 2 * 60));
    expectClock("04:59");
    ASSERT_TRUE(tickUntil([&] { return clockValue() == 458; }, 2 * 60));
    expectClock("04:58");

    // The next cell draws the clock once more, where the last one was.
    shootState->countAt(6, 2) = 0;   // cell 14: a quiet cell
    shootState->moveCounter = 0;
    h.click(250, 60);   // north
    h.ticks(2);
    ASSERT_EQ(h.roomName(), std::string(c.firstCell).substr(0, 3) + "14");
    expectClock("04:58");
    ASSERT_TRUE(tickUntil([&] { return clockValue() == 457; }, 2 * 60));
    expectClock("04:57");
}

INSTANTIATE_TEST_SUITE_P(Grids, ShootClockTest,
                         ::testing::Values(ClockCase{"95018", ""}, ClockCase{"95118", "00:00"}),
                         [](const ::testing::TestParamInfo<ClockCase>& param) {
                             return std::string("From") + param.param.firstCell;
                         });

TEST_F(ShootCell, ARestoreInsideARunGivesBackWhatTheRunTook) {
    registerGrid(grid95100);
    startRun("95118");
    ASSERT_NE(sequenceTimer(), nullptr);
    EXPECT_FALSE(runLocksReleased());
    restoreInto("Rm60500");
    EXPECT_EQ(h.roomName(), "Rm60500");
    EXPECT_EQ(sequenceTimer(), nullptr);
    EXPECT_TRUE(runLocksReleased());
    EXPECT_EQ(interfaceBar->enabled, 1);
    EXPECT_EQ(normalCursor, arrowCursor);
    EXPECT_FALSE(shootState->runLive);

    // A new run starts clean: one clock carrier, and its end frees it all.
    startRun("95118");
    EXPECT_EQ(timersInPermanentList(), 1);
    leaveShootCell();
    endShootout();
    h.ticks(2);
    EXPECT_EQ(timersInPermanentList(), 0);
    EXPECT_TRUE(runLocksReleased());
}

TEST_F(ShootCell, TheDeviceClickedInAFightEndsTheRunInTheNextCell) {
    registerGrid(grid95100);
    startRun("95118");
    storyFlags->clear(FLAG_SEQUENCE_GOAL);
    kitSwitchRoom("95104");
    h.ticks(2);
    ASSERT_EQ(h.roomName(), "95104");
    auto* cell = dynamic_cast<GridCell*>(currentRoom);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->owned.get(), nullptr);
    shootState->fightActive = 1;   // the click does not look at the fight
    View* device = castNamed("BleepDevice");
    ASSERT_NE(device, nullptr);
    h.click((device->left + device->right) / 2, (device->top + device->bottom) / 2);
    h.ticks(2);
    EXPECT_TRUE(storyFlags->test(FLAG_SEQUENCE_GOAL));
    EXPECT_EQ(castNamed("BleepDevice"), nullptr);
    EXPECT_EQ(cell->owned.get(), nullptr);
    shootState->fightActive = 0;
    kitSwitchRoom("95109");
    h.ticks(2);
    EXPECT_EQ(h.roomName(), "Rm7000") << "the cell's start ends the run at once";
    EXPECT_TRUE(runLocksReleased());
}

TEST_F(ShootCell, TheCellsAroundTheDeviceBeepUntilItIsFound) {
    registerGrid(grid95100);
    startRun("95118");
    struct Case {
        const char* cell;
        const char* owned;   // what the cell owns, or nullptr
    };
    const Case cases[] = {
        {"95101", "Sound"}, {"95104", "BleepDevice"}, {"95105", nullptr}, {"95109", "Sound"}, {"95114", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        shootState->fightActive = 0;
        kitSwitchRoom(c.cell);
        h.ticks(2);
        ASSERT_EQ(h.roomName(), c.cell);
        Object* owned = static_cast<GridCell*>(currentRoom)->owned.get();
        if (c.owned)
            EXPECT_TRUE(owned && (owned->name == c.owned || dynamic_cast<Sound*>(owned))) << c.owned;
        else
            EXPECT_EQ(owned, nullptr);
    }
}

TEST_F(ShootCell, TheFirstCellAfterTheGoalHandsOverToTheCrisisScript) {
    registerGrid(grid95100);
    startRun("95118");
    storyFlags->set(FLAG_SEQUENCE_GOAL);
    kitSwitchRoom("95118");
    ASSERT_EQ(h.roomName(), "95118");
    EXPECT_EQ(roomScript(), "crisisscript");
    EXPECT_NE(castNamed("ShootArrow"), nullptr) << "the backdrop and exits are built";
    EXPECT_EQ(currentShootGun(), nullptr) << "no engine start";
    h.ticks(3);
    EXPECT_EQ(h.roomName(), "Rm7000");
    EXPECT_TRUE(runLocksReleased());
}

TEST_F(ShootCell, TheRefinerysSecondHalfPicksUpInTheTargetsCell) {
    registerGrid(grid95200);
    startRun("95218");
    storyFlags->set(FLAG_SEQUENCE_GOAL);
    storyFlags->set(FLAG_SEQUENCE_FIGHT_BEGUN);
    kitSwitchRoom("Rm7000");   // the confrontation, standing in
    h.ticks(2);
    storyFlags->set(FLAG_SEQUENCE_STARTING);
    kitSwitchRoom("95209");
    h.ticks(2);
    ASSERT_EQ(h.roomName(), "95209");
    EXPECT_FALSE(storyFlags->test(FLAG_SEQUENCE_STARTING)) << "cleared at the very end of the cell's start";
    EXPECT_TRUE(storyFlags->test(FLAG_SEQUENCE_GOAL)) << "the first half's flags stay";
    EXPECT_TRUE(storyFlags->test(FLAG_SEQUENCE_FIGHT_BEGUN));
    EXPECT_EQ(shootState->targetCell, 0);
    EXPECT_EQ(shootState->gridBase, GRID_95200);
    EXPECT_EQ(normalCursor, gunCursor);
    EXPECT_EQ(shootState->countAt(cellPos[4].row, cellPos[4].col), CLOSED);
    EXPECT_EQ(roomScript(), "waitingscript") << "no intro: the watch starts at once";
}

// A cell with a fight going on and a gunman in sight, for the gun's rules.
class ShootGun : public ShootCell {
protected:
    void SetUp() override {
        ShootCell::SetUp();
        startRun();
        shootState->countAt(6, 2) = 1;   // cell 14
        shootState->moveCounter = 0;
        h.click(250, 60);
        h.ticks(2);
        ASSERT_EQ(h.roomName(), "95014");
        ASSERT_EQ(shootState->fightActive, 1);
        gun = currentShootGun();
        ASSERT_NE(gun, nullptr);
        // The pointer rests where the shots go, so the barrel's loop is set.
        h.move(30, 200);
        h.ticks(1);
    }
    Gunman* gunmanInSight() {
        tickUntil([&] { Gunman* g = gunmanOnScreen(); return g && !(g->flags & 1u); }, 6 * 60);
        return gunmanOnScreen();
    }
    int clipCel() { return gun->clip && !(gun->clip->flags & 1u) ? gun->clip->cel : -1; }   // -1: hidden

    static constexpr int kInsideX = quorvane::mkdata::SHOOT_GUNMAN_LEFT + 10;
    static constexpr int kInsideY = quorvane::mkdata::SHOOT_GUNMAN_TOP + 10;
    Gun* gun = nullptr;
};

TEST_F(ShootGun, FiresOnlyWithTheControlsOnInAFightAboveThePanel) {
    struct Case {
        const char* name;
        int fight, controls, y;
        bool fires;
    };
    const Case cases[] = {
        {"a fight, above the panel", 1, 1, 399, true},
        {"on the panel", 1, 1, 400, false},
        {"a quiet cell", 0, 1, 200, false},
        {"controls off", 1, 0, 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.ticks(12);   // no fire script left from the last row
        gun->attachScript(nullptr);
        h.move(30, c.y);
        h.ticks(1);
        const int shots = gun->shots;
        shootState->fightActive = static_cast<int16_t>(c.fight);
        currentUser->setControls(c.controls);
        h.mouse(platform::MsgKind::LButtonDown, 30, c.y);
        h.mouse(platform::MsgKind::LButtonUp, 30, c.y);
        EXPECT_EQ(gun->shots, c.fires ? shots - 1 : shots);
        currentUser->setControls(1);
        shootState->fightActive = 1;
    }
}

TEST_F(ShootGun, TheClipCountsDownThenTheReloadTakesTwoSecondsWithTheControlsOff) {
    EXPECT_EQ(clipCel(), 15);
    h.click(30, 200);
    EXPECT_EQ(clipCel(), 14);
    EXPECT_EQ(gun->cel, 1) << "the muzzle flash";
    h.click(30, 200);
    EXPECT_EQ(gun->shots, 15) << "no second shot during the 10-tick pause";
    h.ticks(11);
    EXPECT_EQ(gun->cel, 0);

    gun->shots = 1;
    gun->spareMags = 1;
    h.click(30, 200);
    EXPECT_EQ(clipCel(), -1) << "the spent clip hides";
    h.ticks(11);
    EXPECT_EQ(gun->script ? gun->script->name : std::string(), "reloadscript");
    EXPECT_EQ(currentUser->controls, 0);
    EXPECT_EQ(gun->spareMags, 0);
    EXPECT_EQ(gun->mags->cel, 0);
    EXPECT_TRUE(tickUntil([&] { return currentUser->controls == 1; }, 3 * 60));
    EXPECT_EQ(gun->shots, 15);
    EXPECT_EQ(clipCel(), 14);
    EXPECT_EQ(gun->empty, 0);
}

TEST_F(ShootGun, ASpentLastClipLeavesTheGunEmptyAndNoGunmanCanBeHit) {
    gun->shots = 1;
    gun->spareMags = 0;
    h.click(30, 200);
    h.ticks(12);
    EXPECT_EQ(gun->empty, 1);
    EXPECT_EQ(clipCel(), -1);
    EXPECT_EQ(currentUser->controls, 1) << "no reload to wait for";
    Gunman* g = gunmanInSight();
    ASSERT_NE(g, nullptr);
    h.click(kInsideX, kInsideY);
    EXPECT_EQ(g->hit, 0);
    EXPECT_EQ(gun->shots, 0);
    EXPECT_EQ(gun->empty, 1) << "it stays empty";
}

TEST_F(ShootGun, AHitNeedsALeftDownStrictlyInsideAGunmanInSight) {
    Gunman* g = gunmanInSight();
    ASSERT_NE(g, nullptr);
    struct Case {
        const char* name;
        int x, y;
        bool hidden;
        bool hits;
    };
    const Case cases[] = {
        {"on the left edge", g->left, kInsideY, false, false},
        {"on the top edge", kInsideX, g->top, false, false},
        {"outside", g->right + 5, kInsideY, false, false},
        {"inside but hidden", kInsideX, kInsideY, true, false},
        {"inside", kInsideX, kInsideY, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.hidden) g->hide();
        h.mouse(platform::MsgKind::LButtonDown, c.x, c.y);
        h.mouse(platform::MsgKind::LButtonUp, c.x, c.y);
        EXPECT_EQ(g->hit, c.hits ? 1 : 0);
        if (c.hidden) g->show();
    }
}

}  // namespace
}  // namespace action
