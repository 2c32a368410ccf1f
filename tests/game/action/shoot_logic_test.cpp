/*
 * Tests the shooting-sequence rules on a ShootState and a story Flag set. They cover how a cell
 * chooses to watch or fight on entry, how sightings alert gunmen and draw random numbers, and how
 * gunmen, squads, reinforcements and the target move each turn. They also cover how a finished run
 * is routed onward. The fixture gives each test a headless platform, booted mail lists, a fresh
 * Flag object and a fixed random seed, so every draw is repeatable. Tests that depend on exact
 * draws reseed, replay the expected draws themselves, then reseed again before calling the code
 * under test.
 */
#include "game/action/shoot_logic.h"

#include <gtest/gtest.h>

#include "dvelt/shell/engine.h"
#include "game/framework/story/flags.h"
#include "game/framework/objects/random.h"
#include "game/framework/game/services.h"
#include "game/framework/story/story_flags.h"
#include "game/framework/hypertext/mail.h"
#include "platform/headless/headless_platform.h"

namespace action {
namespace {

// Fixture shared by every test; the state `s` starts default-constructed per test and table-driven
// tests reassign it per case.
class ShootLogic : public ::testing::Test {
protected:
    // The flag object is allocated here and freed in TearDown, so flags() is only valid between
    // the two; seeding with 1234 fixes the random sequence for tests that do not reseed.
    void SetUp() override {
        engSetPlatform(&headless.platform());
        installStandInServices();
        mailBootLists();
        storyFlags = new Flag;
        gameSeedRandom(1234);
    }
    // Frees the per-test flags and nulls the pointer so nothing later can reach the deleted
    // object, then shuts down the mail lists SetUp booted.
    void TearDown() override {
        delete storyFlags;
        storyFlags = nullptr;
        mailShutdownLists();
    }
    Flag& flags() { return *storyFlags; }
    // A state in a grid with the player standing in a cell.
    void enter(int grid, int cell) {
        // The numbered cell is grid base plus cell index; the routing test inverts this, so 95004
        // / 100 * 100 gives grid 95000 and cell 4.
        s.gridBase = grid;
        s.currentCell = grid + cell;
        s.currentRow = cellPos[cell].row;
        s.currentCol = cellPos[cell].col;
    }
    // Returns a writable reference to the gunman count of a cell index, going through cellPos so
    // tests never compute row and column themselves.
    int32_t& at(int cell) { return s.countAt(cellPos[cell].row, cellPos[cell].col); }

    platform::HeadlessPlatform headless;
    ShootState s;
};

// Walks every map position: each position that holds a cell must round-trip through posIndex and
// lie on a square whose row plus column is even, and the total must equal CELL_COUNT.
TEST_F(ShootLogic, MapHoldsNineteenCellsOnTheEvenPositions) {
    int cells = 0;
    for (int k = 0; k < MAP_POSITIONS; ++k) {
        const int c = cellAt(k);
        if (c < 0) continue;
        ++cells;
        EXPECT_EQ(posIndex(cellPos[c].row, cellPos[c].col), k);
        // k / MAP_COLS is the row and k % MAP_COLS the column, so an odd sum would put a cell on a
        // checkerboard square the map never uses.
        EXPECT_EQ((k / MAP_COLS + k % MAP_COLS) % 2, 0);
    }
    EXPECT_EQ(cells, CELL_COUNT);
    // Positions just outside both ends of the range must report no cell.
    EXPECT_EQ(cellAt(-1), -1);
    EXPECT_EQ(cellAt(MAP_POSITIONS), -1);
}

// One row of the cell-entry table: grid and flags going in, the two view slots, gunman and hidden
// counts, then the expected start kind, count and fight-begun flag afterwards.
struct CellCase {
    const char* name;
    int grid;
    bool starting, fightBegun;
    int32_t views0, views1, count, hidden;
    CellStart expect;
    int32_t countAfter;
    bool fightBegunAfter;
};

// Each case places the player at cell 7 of its grid. For example, a count of 5 with two nonzero
// views fights with the count clamped to 2, and a count of 101 fights with 1 once the alert mark
// is stripped.
TEST_F(ShootLogic, CellStartByFlagsAndGrid) {
    const CellCase cases[] = {
        {"quiet cell watches", GRID_95000, false, false, 90, 91, 0, 0, CellStart::Watch, 0, false},
        {"no views closes the cell", GRID_95000, false, false, 0, 0, 3, 0, CellStart::Watch, CLOSED, false},
        {"gunmen fight, clamped to 2", GRID_95000, false, false, 90, 91, 5, 0, CellStart::Fight, 2, false},
        {"alert marks stripped", GRID_95100, false, false, 90, 91, 101, 0, CellStart::Fight, 1, false},
        {"hidden gunmen join", GRID_95300, false, false, 90, 91, 0, 1, CellStart::Fight, 1, false},
        {"closed never fights", GRID_95000, false, false, 90, 91, CLOSED, 2, CellStart::Watch, CLOSED, false},
        {"starting run: intro first", GRID_95000, true, false, 90, 91, 2, 0, CellStart::IntroHolds, 2, false},
        {"starting quiet run: intro", GRID_95000, true, false, 0, 0, 0, 0, CellStart::IntroHolds, 0, false},
        {"95200 entry begins the fight", GRID_95200, true, false, 90, 91, 2, 0, CellStart::IntroHolds, 2, true},
        {"95200 re-entry fights at once", GRID_95200, true, true, 90, 91, 2, 0, CellStart::Fight, 2, true},
        {"95200 re-entry quiet watches", GRID_95200, true, true, 90, 91, 0, 0, CellStart::Watch, 0, true},
        {"95200 fight sets 416", GRID_95200, false, false, 90, 0, 2, 0, CellStart::Fight, 2, true},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both state and flags are reset per case so counts, hidden gunmen or flags left by one
        // case cannot change the next.
        s = ShootState{};
        flags().reset();
        enter(c.grid, 7);
        if (c.starting) flags().set(FLAG_SEQUENCE_STARTING);
        if (c.fightBegun) flags().set(FLAG_SEQUENCE_FIGHT_BEGUN);
        s.cellGunmanViews[0] = c.views0;
        s.cellGunmanViews[1] = c.views1;
        at(7) = c.count;
        s.hiddenAt(s.currentRow, s.currentCol) = c.hidden;
        EXPECT_EQ(checkCell(s, flags(), s.currentRow, s.currentCol), c.expect);
        EXPECT_EQ(at(7), c.countAfter);
        // Hidden gunmen are expected to be cleared exactly when a fight starts and left untouched
        // otherwise.
        EXPECT_EQ(s.hiddenAt(s.currentRow, s.currentCol), c.expect == CellStart::Fight ? 0 : c.hidden);
        EXPECT_EQ(flags().test(FLAG_SEQUENCE_FIGHT_BEGUN) != 0, c.fightBegunAfter);
    }
}

// A fight on the player's cell switches off only the squad standing there; squad 1 elsewhere stays
// active.
TEST_F(ShootLogic, FightAtThePlayerDeactivatesTheSquadThere) {
    enter(GRID_95300, 3);   // squad 0 starts at cell 3
    makeSquads(s);
    s.cellGunmanViews[0] = 90;
    EXPECT_EQ(checkCell(s, flags(), s.currentRow, s.currentCol), CellStart::Fight);
    EXPECT_FALSE(s.squads[0].active);
    EXPECT_TRUE(s.squads[1].active);
}

// Cell 9 lists the player's cell 4, so its 2 gunmen gain the alert mark and become 102. Cell 0
// does not, so it keeps 1. Hidden gunmen at 14 are listed twice, adding two sightings but no mark,
// for 3 sightings in all.
TEST_F(ShootLogic, SightingsAlertOnceAndHiddenGunmenAreNeverAlerted) {
    enter(GRID_95000, 4);
    s.sightLists[9][0] = 4;    // cell 9 is seen from cell 4
    s.sightLists[0][0] = 7;    // cell 0 is not
    s.sightLists[14][0] = 4;   // hidden gunmen at 14, listed twice: two sightings
    s.sightLists[14][1] = 4;
    at(9) = 2;
    at(0) = 1;
    s.hiddenGunmen[posIndex(cellPos[14].row, cellPos[14].col)] = 1;
    flags().set(FLAG_SEQUENCE_STARTING);   // no draws while a run starts
    SightingOutcome out = markSightings(s, flags());
    EXPECT_EQ(out.sightings, 3);
    EXPECT_FALSE(out.alertLight);
    EXPECT_EQ(at(9), 102);
    EXPECT_EQ(at(0), 1);
    EXPECT_EQ(at(14), 0);
    // Seen cells get marker loop 10 and unseen occupied cells 11; the player's own cell gets none.
    EXPECT_EQ(s.markerLoop[9], 10);
    EXPECT_EQ(s.markerLoop[0], 11);
    EXPECT_EQ(s.markerLoop[14], 10);
    EXPECT_EQ(s.markerLoop[4], 0);
    // A second pass must not add the alert mark again.
    markSightings(s, flags());
    EXPECT_EQ(at(9), 102) << "100 is added once";
}

// Eight occupied neighbours all see cell 4, giving eight sightings per run under forty different
// seeds.
TEST_F(ShootLogic, OneDrawPerSightingUntilTheFirstGiveaway) {
    enter(GRID_95000, 4);
    for (int c : {0, 1, 2, 3, 5, 6, 7, 8}) {
        s.sightLists[c][0] = 4;
        at(c) = 1;
    }
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        // The expected draws: one per sighting, stopping at the first r & 5 == 0.
        gameSeedRandom(seed);
        int draws = 0;
        bool giveaway = false;
        // Replays the expected walk: one draw per sighting, stopping at the first value whose bits
        // 0 and 2 are both clear, which spots the player.
        while (draws < 8) {
            ++draws;
            if ((gameRandom() & 5) == 0) {
                giveaway = true;
                break;
            }
        }
        // The value after the replayed walk; reading the same value after markSightings proves it
        // made exactly as many draws.
        const int next = gameRandom();
        // Reseeding gives markSightings the same sequence the replay just consumed.
        gameSeedRandom(seed);
        s.spotted = 0;
        SightingOutcome out = markSightings(s, flags());
        EXPECT_EQ(out.sightings, 8);
        EXPECT_TRUE(out.alertLight);
        EXPECT_EQ(out.spottedNow, giveaway);
        EXPECT_EQ(s.spotted, giveaway ? 1 : 0);
        EXPECT_EQ(gameRandom(), next) << "the walk drew " << draws << " numbers";
    }
}

// One crowd-movement case: the player's cell, the starting counts and the counts expected after a
// single move.
struct CrowdCase {
    const char* name;
    int player;                                  // cell index
    std::vector<std::pair<int, int32_t>> before;   // cell, count
    std::vector<std::pair<int, int32_t>> after;    // every cell not listed ends at 0
};

// For example, with the player at 18 a lone gunman at cell 0 steps to cell 1. Arrivals are capped
// at 2, so with 1 at cell 1 and 2 at cell 6 only one of the cell-6 pair can join cell 3.
TEST_F(ShootLogic, CrowdMovesByClassWithTheCapAndTheLosses) {
    const CrowdCase cases[] = {
        {"north gunman comes down-left", 18, {{0, 1}}, {{1, 1}}},
        {"second arrival is capped at 2, one stays", 16, {{1, 1}, {6, 2}}, {{3, 2}, {6, 1}}},
        {"a full target refuses, the crowd there walks on", 16, {{1, 1}, {3, 2}}, {{6, 2}}},
        {"no way open: the gunman is lost", 18, {{0, 1}, {1, CLOSED}}, {{1, CLOSED}}},
        {"alerted position keeps one", 18, {{0, 102}, {1, CLOSED}}, {{0, 1}, {1, CLOSED}}},
        {"alerted gunmen move on", 18, {{0, 102}}, {{0, 1}, {1, 2}}},
        {"gunmen at the player drop out", 18, {{18, 2}}, {}},
        {"alerted gunmen at the player keep one", 18, {{18, 101}}, {{18, 1}}},
        {"same row moves down first", 7, {{6, 1}}, {{8, 1}}},
    };
    for (const CrowdCase& c : cases) {
        SCOPED_TRACE(c.name);
        s = ShootState{};
        enter(GRID_95000, c.player);
        s.reinforceSwitch = 0;
        // Structured bindings unpack each (cell, count) pair into the count array.
        for (auto [cell, n] : c.before) at(cell) = n;
        moveGunmen(s, flags(), s.currentRow, s.currentCol);
        // Zero-initialised so every cell absent from the expected list must end empty.
        int32_t expect[CELL_COUNT] = {};
        for (auto [cell, n] : c.after) expect[cell] = n;
        for (int cell = 0; cell < CELL_COUNT; ++cell) EXPECT_EQ(at(cell), expect[cell]) << "cell " << cell;
    }
}

// Neither the starting flag nor an active fight may move anyone. Both counters are still expected
// at 0 afterwards, including the move counter that began at 1.
TEST_F(ShootLogic, NoMovesWhileARunStartsOrAFightRuns) {
    enter(GRID_95000, 18);
    at(0) = 1;
    s.moveCounter = 1;
    flags().set(FLAG_SEQUENCE_STARTING);
    moveGunmen(s, flags(), 8, 2);
    flags().clear(FLAG_SEQUENCE_STARTING);
    s.fightActive = 1;
    moveGunmen(s, flags(), 8, 2);
    EXPECT_EQ(at(0), 1);
    EXPECT_EQ(s.moveCounter, 0);
    EXPECT_EQ(s.reinforceCounter, 0);
}

// Two turns leave the map empty; the third adds one gunman, and where it ends depends on bit 1 of
// the first draw after reseeding.
TEST_F(ShootLogic, ReinforcementsEveryThirdTurnAtCellZeroOrTwo) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        s = ShootState{};
        enter(GRID_95000, 18);
        gameSeedRandom(seed);
        // Predicts the arrival side from the first draw, then reseeds so moveGunmen makes that
        // same draw.
        const bool east = (gameRandom() & 2) != 0;
        gameSeedRandom(seed);
        moveGunmen(s, flags(), 8, 2);
        moveGunmen(s, flags(), 8, 2);
        for (int cell = 0; cell < CELL_COUNT; ++cell) EXPECT_EQ(at(cell), 0);
        moveGunmen(s, flags(), 8, 2);
        // Added at cell 2 or cell 0, and moved in the same turn.
        EXPECT_EQ(at(east ? 0 : 1), 1);
        EXPECT_EQ(at(east ? 1 : 0), 0);
    }
}

// Randomised check over 200 runs of 30 turns from random cells: counts never go negative and never
// appear on positions that hold no cell.
TEST_F(ShootLogic, RandomTurnsStayOnTheMap) {
    gameSeedRandom(99);
    for (int run = 0; run < 200; ++run) {
        s = ShootState{};
        enter(GRID_95000, gameRandom() % CELL_COUNT);
        for (int cell = 0; cell < CELL_COUNT; ++cell) {
            const int r = gameRandom() % 8;
            // Draw 7 closes the cell, 6 gives an alerted count of 101 to 103, and anything else
            // gives 0 to 5 gunmen.
            at(cell) = r == 7 ? CLOSED : r == 6 ? 101 + gameRandom() % 3 : r;
        }
        for (int turn = 0; turn < 30; ++turn) {
            const int cell = gameRandom() % CELL_COUNT;
            enter(GRID_95000, cell);
            moveGunmen(s, flags(), cellPos[cell].row, cellPos[cell].col);
            for (int k = 0; k < MAP_POSITIONS; ++k) {
                if (cellAt(k) < 0) {
                    ASSERT_EQ(s.gunmenCount[k], 0) << "position " << k;
                }
                ASSERT_GE(s.gunmenCount[k], 0);
            }
        }
    }
}

// In grid 95200 the run begins with 2 lives and 2 saved magazines, and squads of two stand at
// cells 3, 5 and 8; squad 2 exists and squad 3 does not.
TEST_F(ShootLogic, SquadWalkedIntoBecomesTwoGunmenAtThePlayer) {
    enter(GRID_95200, 3);   // squad 0 stands at cell 3 at step 0
    flags().set(FLAG_SEQUENCE_STARTING);
    startRun(s, flags());
    flags().clear(FLAG_SEQUENCE_STARTING);
    EXPECT_EQ(s.lives, 2);
    EXPECT_EQ(s.savedMags, 2);
    EXPECT_EQ(at(3), 2);
    EXPECT_EQ(at(5), 2);
    EXPECT_EQ(at(8), 2);
    EXPECT_TRUE(s.squads[2].present);
    EXPECT_FALSE(s.squads[3].present);
    // Row 2, column 0 is the player's cell 3. One move advances the squad step and deactivates
    // squad 0 there, whose gunmen stay put while the squads from 5 and 8 reach 10 and 13.
    moveGunmen(s, flags(), 2, 0);
    EXPECT_EQ(s.squadStep, 1);
    EXPECT_FALSE(s.squads[0].active);
    EXPECT_EQ(at(3), 2);
    EXPECT_EQ(at(1), 0) << "the inactive squad does not walk on";
    EXPECT_EQ(at(10), 2);
    EXPECT_EQ(at(13), 2);
    EXPECT_EQ(at(5), 0);
    EXPECT_EQ(s.targetCell, 95209) << "the target waits for the fight";
}

// With the fight begun, each move steps the target along 95204, 95206, 95201, 95203 and then 0;
// goal points exist only for nonzero targets.
TEST_F(ShootLogic, TargetWalksItsPathOncTheFightHasBegun) {
    enter(GRID_95200, 18);
    flags().set(FLAG_SEQUENCE_FIGHT_BEGUN);
    const int path[] = {95204, 95206, 95201, 95203, 0, 0};
    for (int expect : path) {
        EXPECT_TRUE(moveGunmen(s, flags(), 8, 2).targetMoved);
        EXPECT_EQ(s.targetCell, expect);
        MapPoint p{};
        EXPECT_EQ(goalPointFor(s.targetCell, p), expect != 0);
    }
    // A cell with no onward step returns itself.
    EXPECT_EQ(nextTargetCell(95218), 95218);
}

// In grid 95300 with no squads, one move sets the goal flag. The marker is added only for player
// positions (2,0) and (3,1), and never on a later move.
TEST_F(ShootLogic, ClearedSquadsGiveTheTunisiaGoal) {
    struct { int pr, pc; bool marker; } cases[] = {{4, 2, false}, {2, 0, true}, {8, 2, false}, {3, 1, true}};
    for (auto c : cases) {
        s = ShootState{};
        flags().reset();
        enter(GRID_95300, 9);
        MoveOutcome out = moveGunmen(s, flags(), c.pr, c.pc);
        EXPECT_TRUE(flags().test(FLAG_SEQUENCE_GOAL));
        EXPECT_EQ(out.goalMarkerAdded, c.marker) << c.pr << "," << c.pc;
        EXPECT_FALSE(moveGunmen(s, flags(), c.pr, c.pc).goalMarkerAdded) << "once only";
    }
}

// Re-entering after the goal resets the squad step to 0 and keeps the target at 0. Only
// still-active squads are placed back at their step-0 cells, and 2 hidden gunmen return at cells
// 3, 5, 15 and 16.
TEST_F(ShootLogic, ReenteredWonRunRestoresSquadsAndHiddenGunmen) {
    enter(GRID_95200, 9);
    makeSquads(s);
    s.squadStep = 2;
    s.squads[1].active = false;
    for (int32_t& n : s.gunmenCount) n = 0;
    flags().set(FLAG_SEQUENCE_GOAL);
    s.targetCell = 0;
    startRun(s, flags());
    EXPECT_EQ(s.squadStep, 0);
    EXPECT_EQ(s.targetCell, 0);
    EXPECT_EQ(at(3), 2) << "squad 0 at step 0";
    EXPECT_EQ(at(5), 0) << "inactive squad 1";
    for (int cell : {3, 5, 15, 16}) EXPECT_EQ(s.hiddenAt(cellPos[cell].row, cellPos[cell].col), 2);
}

// With no lives left the watch ends at once: the lost flag is set, and neither the gunman at cell
// 0 nor the move counter changes.
TEST_F(ShootLogic, DeadPlayerEndsTheWatchWithoutMovingOn) {
    enter(GRID_95000, 18);
    s.spotted = 1;
    s.lives = 0;
    s.moveCounter = 1;
    at(0) = 1;
    WatchOutcome out = watchTurn(s, flags());
    EXPECT_EQ(out.turn, WatchTurn::Dead);
    EXPECT_TRUE(flags().test(FLAG_SEQUENCE_LOST));
    EXPECT_EQ(at(0), 1);
    EXPECT_EQ(s.moveCounter, 1);
}

// The 5 gunmen from cell 16 arrive on the player, are clamped to 2 by the two views, and the
// spotting costs a life, so 3 becomes 2 and a fight starts.
TEST_F(ShootLogic, WatchTurnStartsAFightWhenGunmenArrive) {
    enter(GRID_95000, 18);
    s.reinforceSwitch = 0;
    s.cellGunmanViews[0] = 90;
    s.lives = 3;
    s.spotted = 1;
    at(16) = 5;   // cell 16 lies above-left: it comes down-right onto the player
    WatchOutcome out = watchTurn(s, flags());
    EXPECT_TRUE(out.hitBySpotting);
    EXPECT_EQ(s.lives, 2);
    EXPECT_EQ(out.turn, WatchTurn::Fight);
    EXPECT_EQ(at(18), 2);
    EXPECT_EQ(s.fightActive, 1);
}

// The count is limited by how many of the two view slots are nonzero: 7 with both gives 2, 2 with
// one gives 1, and a negative count gives 0; the clamped value is also written back.
TEST_F(ShootLogic, FightCountClampedByTheCellsViews) {
    struct { int32_t v0, v1, count, expect; } cases[] = {
        {90, 91, 2, 2}, {90, 0, 2, 1}, {0, 0, 2, 0}, {90, 91, -1, 0}, {90, 91, 7, 2},
    };
    for (auto c : cases) {
        enter(GRID_95000, 9);
        s.cellGunmanViews[0] = c.v0;
        s.cellGunmanViews[1] = c.v1;
        at(9) = c.count;
        EXPECT_EQ(clampFightCount(s), c.expect);
        EXPECT_EQ(at(9), c.expect);
    }
}

// The clock holds minutes, tens and units of seconds: 5:00 ticks to 4:59 and 0:10 to 0:09, while
// 0:01 ticks to an end that is reported again on every later tick.
TEST_F(ShootLogic, ClockCountsDownAndEndsAtZero) {
    s.clockMinutes = 5;
    EXPECT_FALSE(clockTick(s));
    EXPECT_EQ(s.clockMinutes * 100 + s.clockTens * 10 + s.clockUnits, 459);
    s.clockMinutes = 0;
    s.clockTens = 1;
    s.clockUnits = 0;
    EXPECT_FALSE(clockTick(s));
    EXPECT_EQ(s.clockTens * 10 + s.clockUnits, 9);
    s.clockTens = 0;
    s.clockUnits = 1;
    EXPECT_TRUE(clockTick(s));
    EXPECT_TRUE(clockTick(s)) << "an ended clock stays at 0:00";
    EXPECT_EQ(s.clockTens + s.clockUnits + s.clockMinutes, 0);
}

// Each boundary x belongs to the lower loop: 25 is loop 0 and 26 loop 1. The steps are 90 apart up
// to 386, and the last loop starts at 474.
TEST_F(ShootLogic, GunLoopThresholdsBelongToTheLowerLoop) {
    const int xs[][2] = {{0, 0},   {25, 0},  {26, 1},  {115, 1}, {116, 2}, {205, 2}, {206, 3},
                         {295, 3}, {296, 4}, {385, 4}, {386, 5}, {473, 5}, {474, 6}, {511, 6}};
    for (auto [x, loop] : xs) EXPECT_EQ(gunLoopForX(x), loop) << x;
}

// Fixed pixel points for three positions; the two ends of row 2 move toward the screen middle from
// opposite sides.
TEST_F(ShootLogic, PositionMarkerLeansTowardTheMiddle) {
    EXPECT_EQ(positionMarkerPoint(2, 0).x, 346);
    EXPECT_EQ(positionMarkerPoint(2, 4).x, 412);
    EXPECT_EQ(positionMarkerPoint(8, 2).x, 381);
    EXPECT_EQ(positionMarkerPoint(8, 2).y, 458);
}

// One end-routing case: current cell, clock minutes, target and flags going in, then the expected
// room, game-over reason, mail, flags set or cleared, and whether squads survive.
struct EndCase {
    const char* name;
    int cell, minutes, target;
    bool failed, goal, fightBegun;
    int room, reason;
    EndMail mail;
    std::vector<int> setAfter, clearAfter;
    bool squadsKept;
};

// Each case sets the flags listed in its row on top of the map flag, and expects the end to clear
// the fight and set the reinforce switch whatever the route.
TEST_F(ShootLogic, EndRoutingByCellFlagsTargetAndClock) {
    const EndCase cases[] = {
        {"95000 late", 95004, 2, 0, false, false, false, 7000, 0, EndMail::None, {FLAG_SEQUENCE_LATE}, {}, true},
        {"95000 in time", 95000, 3, 0, false, false, false, 7000, 0, EndMail::None, {}, {FLAG_SEQUENCE_LATE}, true},
        {"95000 dead", 95010, 4, 0, true, false, false, 7000, 0, EndMail::None, {}, {FLAG_SEQUENCE_LATE, FLAG_SEQUENCE_STARTING}, true},
        {"95100", 95104, 1, 0, false, true, false, 7000, 0, EndMail::None, {}, {FLAG_SEQUENCE_LATE}, true},
        {"95200 dead", 95207, 0, 95209, true, false, true, 60000, 3, EndMail::None, {FLAG_SEQUENCE_STARTING}, {}, false},
        {"95200 caught before a fight", 95209, 0, 95209, false, true, false, 93500, 0, EndMail::None,
         {FLAG_SEQUENCE_STARTING, FLAG_SEQUENCE_FIGHT_BEGUN}, {}, true},
        {"95200 left before a fight", 95218, 0, 95209, false, false, false, 1000, 0, EndMail::None,
         {FLAG_SEQUENCE_STARTING}, {FLAG_SEQUENCE_FIGHT_BEGUN}, true},
        {"95200 caught", 95204, 0, 95204, false, true, true, 93500, 0, EndMail::None, {FLAG_SEQUENCE_STARTING}, {}, true},
        {"95200 won", 95201, 0, 0, false, true, true, 1000, 0, EndMail::Saved,
         {FLAG_SEQUENCE_STARTING, FLAG_PLOT_FOILED}, {FLAG_HEIDELBERG_ON_MAP}, false},
        {"95200 lost the target", 95218, 0, 0, false, false, true, 1000, 0, EndMail::Lost,
         {FLAG_SEQUENCE_STARTING}, {FLAG_HEIDELBERG_ON_MAP, FLAG_PLOT_FOILED}, false},
        {"95300 dead", 95302, 0, 0, true, false, false, 60000, 3, EndMail::None, {FLAG_SEQUENCE_STARTING}, {}, false},
        {"95300 done", 95309, 0, 0, false, true, false, 93000, 0, EndMail::None, {FLAG_SEQUENCE_STARTING}, {}, true},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        s = ShootState{};
        flags().reset();
        // Recovers the grid from the cell, so 95207 / 100 * 100 gives 95200.
        s.gridBase = c.cell / 100 * 100;
        s.currentCell = c.cell;
        s.clockMinutes = c.minutes;
        s.targetCell = c.target;
        // Set to the opposite of their expected end values so the checks below show routeEnd
        // changed them.
        s.fightActive = 1;
        s.reinforceSwitch = 0;
        makeSquads(s);
        flags().set(FLAG_HEIDELBERG_ON_MAP);
        if (c.failed) flags().set(FLAG_SEQUENCE_LOST);
        if (c.goal) flags().set(FLAG_SEQUENCE_GOAL);
        if (c.fightBegun) flags().set(FLAG_SEQUENCE_FIGHT_BEGUN);
        const EndRoute r = routeEnd(s, flags());
        EXPECT_EQ(r.room, c.room);
        EXPECT_EQ(r.gameOverReason, c.reason);
        EXPECT_EQ(r.mail, c.mail);
        // The map-region flag is expected exactly when some mail is sent.
        EXPECT_EQ(r.mapRegion6, c.mail != EndMail::None);
        for (int f : c.setAfter) EXPECT_TRUE(flags().test(f)) << f;
        for (int f : c.clearAfter) EXPECT_FALSE(flags().test(f)) << f;
        EXPECT_EQ(s.squads[0].present, c.squadsKept);
        EXPECT_EQ(s.fightActive, 0);
        EXPECT_EQ(s.reinforceSwitch, 1);
    }
}

}  // namespace
}  // namespace action
