// The home front's endings raced from their decisions: the pursuit's every
// outcome, the van's wrong item and Ying's breakdown. From the decision to
// the ending's room the player clicks at everything on screen: the van's
// screen must not start the puzzle again, no exit may lead away, the
// controls stay off.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include "game/action/pursuit_objects.h"
#include "game/action/pursuit_state.h"
#include "game/action/ying_interrogation.h"
#include "game/framework/input/user.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "tests/support/ending_race.h"
#include "tests/support/race_support.h"
#include "tests/support/tool_harness.h"

namespace {

using namespace action;

// ---------------------------------------------------------------- the pursuit

struct PursuitCase {
    const char* label;
    void (*decide)(BadmanPuzzle& p);   // sets the decision going
    EndingWant want;
};

const PursuitCase kPursuit[] = {
    {"a breach into a trapped room",
     [](BadmanPuzzle& p) {
         p.words.doors[1][19] = DOOR_WALL;
         p.words.contents[1][12] = CONTENT_TRAPPED;
         p.agent(SCHIFF)->words().nextRoom = 12;
         p.agent(SCHIFF)->special();
     },
     {.rooms = {"Rm41500", "Rm60000"}, .reason = GAME_OVER_DEAD}},
    {"a breach into the wanted man's room",
     [](BadmanPuzzle& p) {
         p.words.contents[1][9] = CONTENT_WANTED;
         p.agent(WASHINTON)->words().nextRoom = 9;
         p.agent(WASHINTON)->special();
     },
     {.rooms = {"Rm41500", "Rm60000"}, .reason = GAME_OVER_FIRED}},
    {"the wanted man caught",
     [](BadmanPuzzle& p) {
         p.words.contents[1][9] = CONTENT_WANTED;
         p.words.agent(SCHIFF).health = 1000;   // cannot lose to him
         p.agent(SCHIFF)->words().target = 9;
         p.agent(SCHIFF)->moveTo();
     },
     {.rooms = {"Rm41500", "Rm37200"}}},
    {"every agent down",
     [](BadmanPuzzle& p) {
         for (int type = 0; type < AGENT_TYPES; ++type) p.words.agent(type).health = 0;
     },
     {.rooms = {"Rm41500", "Rm60000"}, .reason = GAME_OVER_FIRED}},
    {"the time up",
     [](BadmanPuzzle& p) {
         p.words.turns = 6;
         p.cue();
     },
     {.rooms = {"Rm41500", "Rm60000"}, .reason = GAME_OVER_JAIL}},
};

TEST(HomeEndingRace, EveryOutcomeOfThePursuitEndsThereWhateverIsClicked) {
    for (const PursuitCase& c : kPursuit) {
        SCOPED_TRACE(c.label);
        quorvane::ToolHarness t;
        ASSERT_TRUE(t.start({FLAG_PURSUIT_SEEN}));
        kitSwitchRoom("Rm41500");
        t.ticks(3);
        t.click(184, 386);   // the screen
        ASSERT_TRUE(t.ticksUntil([] { return currentBadman() != nullptr; }, 1000));
        ASSERT_TRUE(t.ticksUntil([] { return !currentBadman()->words.briefing; }, 2000));
        t.ticks(1);
        BadmanPuzzle* p = currentBadman();
        ASSERT_NE(p, nullptr);
        c.decide(*p);
        // The decision: the board says it is over, or the puzzle has gone.
        ASSERT_TRUE(t.ticksUntil([] { return !currentBadman() || currentBadman()->words.over; }, 4000));
        raceTheEnding(t.game(), c.want);
        EXPECT_EQ(t.flag(FLAG_PURSUIT_WON), c.want.reason < 0);
    }
}

// ---------------------------------------------------------------- the van, Ying

TEST(HomeEndingRace, TheVansHoleClickedWithoutTheFolderEndsInTheCrewsShot) {
    quorvane::ToolHarness t;
    ASSERT_TRUE(t.start());
    kitSwitchRoom("Rm38100");
    t.ticks(3);
    t.click(243, 160);   // the hole, nothing in hand
    raceTheEnding(t.game(), {.rooms = {"Rm38100", "Rm60000"}, .reason = GAME_OVER_DEAD});
}

TEST(HomeEndingRace, YingsBreakdownEndsInJail) {
    quorvane::ToolHarness t;
    ASSERT_TRUE(t.start({FLAG_YING_IN_BULLPEN}));
    kitSwitchRoom("Rm25000");
    ASSERT_TRUE(t.ticksUntil(
        [] { return currentInterrogation && currentInterrogation->exitButton.get() && currentUser->controls; }, 3000));
    currentInterrogation->words.breakingPoint = true;
    View* question = currentInterrogation->questionButtons[2].get();
    ASSERT_NE(question, nullptr);
    t.game().move((question->left + question->right) / 2, (question->top + question->bottom) / 2);
    t.ticks(1);
    t.click((question->left + question->right) / 2, (question->top + question->bottom) / 2);
    // The question at her breaking point: she breaks down.
    ASSERT_TRUE(t.ticksUntil([] { return currentInterrogation && currentInterrogation->words.finished; }, 3000));
    raceTheEnding(t.game(), {.rooms = {"Rm25000", "Rm60000"}, .reason = GAME_OVER_JAIL});
}

// ---------------------------------------------------------------- the ending's own switches

// A room script that waits on the tool screen over its room and, once the
// screen has closed, hands the controls back and leaves for the map.
constexpr Step kWaitsOnTheScreen[] = {
    step::wait(1 << 20),
    {.controlsOn = true, .end = StepEnd::SwitchRoom, .file = "Rm1000"},
};
constexpr ScriptTable kWaitsOnTheScreenScript{"WaitsOnTheScreen", kWaitsOnTheScreen};

// A game over (jail among them) and the ending's switch elsewhere close what
// is up over the room on their way out; nothing that close sets going may
// act before the ending's room: the game goes from the room it ended in
// straight to the ending's.
TEST(HomeEndingRace, TheEndingsOwnSwitchLetsNothingActOnItsWay) {
    struct Case {
        const char* label;
        void (*end)();
        const char* room;
    };
    const Case cases[] = {
        {"jail", [] { gameOver(GAME_OVER_JAIL); }, "Rm60000"},
        {"on to another room", [] { endingSwitchRoom("Rm37200"); }, "Rm37200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        quorvane::ToolHarness t;
        ASSERT_TRUE(t.start());
        const std::string endedIn = t.room();
        ASSERT_TRUE(t.openHost());
        auto* waiting = new StepScript(kWaitsOnTheScreenScript);
        currentRoom->attachScript(waiting);
        currentPuzzle->client = waiting;
        t.ticks(2);
        c.end();
        EXPECT_EQ(t.room(), c.room);
        EXPECT_EQ(gameObject->previousRoomName, endedIn);
        t.ticks(2);
        EXPECT_EQ(t.room(), c.room);
        EXPECT_EQ(t.game().boxTexts(), std::vector<std::string>{});
    }
}

// ---------------------------------------------------------------- the loop's standing

// A loop that cannot come to one standing (it has ended: no tick moves it)
// fails the race that asked for it.
quorvane::Harness* ended = nullptr;
TEST(HomeEndingRace, ALoopThatCannotBeAlignedFailsTheTest) {
    quorvane::ToolHarness t;
    ASSERT_TRUE(t.start());
    t.ticks(3);   // off the standing boot left
    t.game().quit();
    ended = &t.game();
    EXPECT_NONFATAL_FAILURE(alignTheLoop(*ended), "never came to one standing");
}

} // namespace
