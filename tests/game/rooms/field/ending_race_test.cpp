// Timers that end in a capture, a death or a game over, raced on the
// virtual clock against what can switch rooms or hand the controls back
// while they run: the timer runs out one tick before, at and one tick after
// the racing step. Once the ending has begun, the room it ends in is the
// only room change, the controls stay off, and the ending is the one the
// timer started.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/action/pursuit_objects.h"
#include "game/action/pursuit_state.h"
#include "game/action/shoot_engine.h"
#include "game/action/shoot_state.h"
#include "game/framework/story/flags.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/interface/invent.h"
#include "game/framework/objects/list.h"
#include "game/framework/objects/script.h"
#include "game/framework/input/user.h"
#include "game/rooms/home/home_rooms.h"
#include "tests/support/room_test.h"

namespace {

class EndingRaceTest;

struct RaceCase {
    const char* label;
    // Brings the game to the moment the racing step is set going, with the
    // timer running.
    void (*arrange)(EndingRaceTest& t);
    const char* timer;       // the timer's script (on a permanent holder)
    void (*race)(EndingRaceTest& t);    // sets the racing step going (takes no tick)
    bool (*raced)();                    // the racing step has switched or handed the controls back
    const char* endRoom;
    int reason;                         // of the game-over room; -1: another room
    int endFlag = -1;                   // set once the ending is over
    void (*cleanUp)() = nullptr;        // ends what the timer's holder keeps going
};

// The timer's wait runs out `ticks` ticks from now.
void runOutIn(Script& timer, int ticks) {
    timer.cycles = 0;
    timer.seconds = 0;
    timer.ticks = ticks;
    timer.tickStamp = gameClock;
}

class EndingRaceTest : public RoomGameTest {
protected:
    void SetUp() override { ASSERT_TRUE(bootDemo(true)); }

public:
    // For the cases' steps.
    using DemoGameTest::h;
    using RoomGameTest::clickOn;
    using RoomGameTest::runUntil;

    // The script of that name on an object of the permanent list.
    static Script* permanentScript(const char* name) {
        for (Node* n = permanentList ? permanentList->firstNode() : nullptr; n; n = n->next)
            if (Object* o = n->element(); o && o->script && o->script->name == name) return o->script;
        return nullptr;
    }
    static bool controlsOn() { return currentUser && currentUser->controls; }

    // Runs the case with the timer running out at the racing step's tick
    // plus `offset`. The racing step's tick is measured first, alone: the
    // number of ticks after it is set going until it has switched or
    // handed the controls back (0: at once, as a click does, which counts
    // as the tick after it).
    void runRace(const RaceCase& c, int offset) {
        c.arrange(*this);
        Script* timer = permanentScript(c.timer);
        ASSERT_NE(timer, nullptr) << c.timer;
        runOutIn(*timer, 1 << 20);   // out of the way while the step is measured
        c.race(*this);
        const int stepTick = ticksUntil(c.raced, 3000);
        ASSERT_GE(stepTick, 0) << "the racing step never came";
        backToTheMenu(c);

        // Again from the start, the timer set to meet the step.
        c.arrange(*this);
        timer = permanentScript(c.timer);
        ASSERT_NE(timer, nullptr);
        // A click is taken at the start of the next tick.
        const int outAt = std::max(stepTick, 1) + offset;   // counted from the race's start
        const int lead = outAt < 1 ? 1 - outAt : 0;   // ticks before the race starts
        const int outTick = lead + outAt;         // counted from now, from 1
        runOutIn(*timer, outTick);
        std::vector<std::string> rooms;
        std::string controlsBack;   // where the controls came back first
        for (int tick = 1; tick <= outTick + 6000; ++tick) {
            if (tick == lead + 1) c.race(*this);
            // A timer that starts its count again in a new room (the run's
            // clock in every cell) is set again to run out on time.
            if (tick <= outTick) {
                Script* now = permanentScript(c.timer);
                ASSERT_NE(now, nullptr) << "the timer went before it ran out";
                if (now != timer) runOutIn(*now, outTick - tick + 1);
                timer = now;
            }
            if (tick > outTick) {
                if (h.roomName() != rooms.back()) rooms.push_back(h.roomName());
                if (h.roomName() == c.endRoom) break;
                if (controlsOn() && controlsBack.empty())
                    controlsBack = h.roomName() + ", " + std::to_string(tick - outTick) + " ticks after";
            } else {
                ASSERT_NE(h.roomName(), c.endRoom) << "ended before the timer ran out";
            }
            h.ticks(1);
            if (tick == outTick) rooms.push_back(h.roomName());   // where the timer ran out
        }
        EXPECT_EQ(controlsBack, "") << "the controls came back after the timer ran out";
        EXPECT_EQ(rooms.size(), 2u) << "rooms from the timer's end: " << ::testing::PrintToString(rooms);
        EXPECT_EQ(h.roomName(), c.endRoom);
        if (c.reason >= 0) EXPECT_EQ(gameOverReasonOf(currentRoom), c.reason);
        if (c.endFlag >= 0) EXPECT_TRUE(flag(c.endFlag));
        backToTheMenu(c);
    }

    void backToTheMenu(const RaceCase& c) {
        if (c.cleanUp) c.cleanUp();
        kitSwitchRoom("Rm60500");
        h.ticks(2);
        h.clearBoxes();
        storyFlags->reset();
        if (invent) invent->releaseHeld();
    }
};

// ---------------------------------------------------------------- the cases

// The embassy: the lock pick's script waits on its two sounds, then opens
// the drawer room, whose entry hands the controls back.
void atTheLock(EndingRaceTest& t) {
    storyFlags->set(137);   // no embassy conversation takes over
    storyFlags->set(319);   // on the way to the suite: the stay timer runs
    kitSwitchRoom("Rm36000");
    t.h.ticks(2);
    kitSwitchRoom("Rm36300");
    t.h.ticks(2);
    kitSwitchRoom("Rm36200");
    t.h.ticks(2);
    invent->add(ITEM_LOCKPICK);
    invent->item(ITEM_LOCKPICK)->hold();
    t.h.ticks(1);
}
void pickTheLock(EndingRaceTest& t) { t.clickOn("Lock36200"); }
bool drawerOpened() { return currentRoom && currentRoom->name == "Rm36302"; }

// A street run: the player walks on through a cell's exit as the clock
// runs out.
void inTheFirstCell(EndingRaceTest& t) {
    storyFlags->set(247);
    storyFlags->set(410);
    kitSwitchRoom("95018");
    t.h.ticks(1);
    t.runUntil([] { return !storyFlags->test(410); }, 1200);
    t.h.ticks(1);
    t.h.clearBoxes();
    action::shootState->clockMinutes = 0;
    action::shootState->clockTens = 0;
    action::shootState->clockUnits = 1;   // the next second is the last
}
void walkNorth(EndingRaceTest& t) { t.clickOn("NorthExit"); }
bool leftTheFirstCell() { return currentRoom && currentRoom->name != "95018"; }

void dropTheStayTimer() {
    if (Script* s = EndingRaceTest::permanentScript("BackgroundScript36000"))
        if (Object* holder = s->client.get()) holder->dispose();
}
void dropTheRun() { action::abandonShootout(); }

const RaceCase kRaces[] = {
    {.label = "embassy stay / lock pick", .arrange = atTheLock, .timer = "BackgroundScript36000",
     .race = pickTheLock, .raced = drawerOpened, .endRoom = "Rm60000", .reason = 1,
     .cleanUp = dropTheStayTimer},
    {.label = "street run clock / a walk to the next cell", .arrange = inTheFirstCell, .timer = "timerscript",
     .race = walkNorth, .raced = leftTheFirstCell, .endRoom = "Rm7000", .reason = -1,
     .endFlag = 412, .cleanUp = dropTheRun},
};

TEST_F(EndingRaceTest, OnceATimerHasEndedTheGameNothingElseSwitchesOrHandsTheControlsBack) {
    for (const RaceCase& c : kRaces) {
        for (int offset : {-1, 0, 1}) {
            SCOPED_TRACE(std::string(c.label) + ", timer out at the step " +
                         (offset < 0 ? "minus one tick" : offset > 0 ? "plus one tick" : "tick"));
            runRace(c, offset);
        }
    }
}

// The pursuit: when the last turn ends the time-up line plays and the
// puzzle gives the van back to its room, which reads the outcome 15 ticks
// later. A click on the van's screen in between must not start the puzzle
// again over the arrest: at every one of those ticks, the game ends in jail.
TEST_F(EndingRaceTest, AfterThePursuitsTimeIsUpTheVanScreenStartsNothing) {
    int window = -1;   // ticks from the puzzle's close to the game over
    for (int clickAt = 0; clickAt == 0 || clickAt <= window; ++clickAt) {
        SCOPED_TRACE("screen clicked " + std::to_string(clickAt) + " ticks after the puzzle closed");
        storyFlags->set(129);
        kitSwitchRoom("Rm41500");
        h.ticks(2);
        clickOn("Screen41500");
        ASSERT_TRUE(runUntil([] { return action::currentBadman() != nullptr; }, 2000));
        h.ticks(2000);   // the briefing
        ASSERT_NE(action::currentBadman(), nullptr);
        action::currentBadman()->words.turns = 6;   // the last turn runs
        ASSERT_TRUE(runUntil([] { return currentPuzzle == nullptr; }, 6000));
        EXPECT_TRUE(flag(463));
        int tick = 0;
        for (; tick < 600 && h.roomName() == "Rm41500"; ++tick) {
            if (tick == clickAt && window >= 0) clickOn("Screen41500");
            h.ticks(1);
        }
        if (window < 0) window = tick;
        EXPECT_EQ(h.roomName(), "Rm60000");
        EXPECT_EQ(gameOverReasonOf(currentRoom), 1);
        kitSwitchRoom("Rm60500");
        h.ticks(2);
        storyFlags->reset();
    }
}

} // namespace
