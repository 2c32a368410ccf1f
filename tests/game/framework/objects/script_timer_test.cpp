#include <gtest/gtest.h>

#include "game/framework/story/flags.h"
#include "game/framework/objects/script.h"
#include "game/framework/objects/timer.h"
#include "tests/game/framework/startup_fixture.h"

namespace {

enum class Wait { Cycles, Ticks, Seconds };

// State 0 sets one wait; state 1 records the clock it was reached at.
class WaitingScript : public Script {
public:
    WaitingScript(Wait w, int n) : kind(w), count(n) {}
    void enterState(int) override {
        if (state == 0) {
            if (kind == Wait::Cycles) cycles = count;
            if (kind == Wait::Ticks) ticks = count;
            if (kind == Wait::Seconds) seconds = count;
        } else if (state == 1) {
            reachedAt = static_cast<int64_t>(gameClock);
        }
    }
    Wait kind;
    int count;
    int64_t reachedAt = -1;
};

struct WaitCase {
    const char* label;
    Wait kind;
    int count;
    uint32_t startClock;
    int64_t cuedAt;   // gameClock at the doit that cues; -1 never
};

using ScriptWaits = StartupTest;

TEST_F(ScriptWaits, CyclesTicksAndSeconds) {
    const WaitCase cases[] = {
        {"1 cycle cues on the next doit", Wait::Cycles, 1, 100, 100},
        {"3 cycles cue on the third doit", Wait::Cycles, 3, 100, 102},
        {"0 cycles wait for an outside cue", Wait::Cycles, 0, 100, -1},
        {"10 ticks from the first doit's stamp", Wait::Ticks, 10, 100, 110},
        {"5 seconds set at clock 600 cue at 15 s", Wait::Seconds, 5, 600, 900},
        {"seconds count whole game seconds", Wait::Seconds, 1, 650, 660},
    };
    for (const WaitCase& c : cases) {
        auto* client = new EventProbe("client", 0);
        auto* script = new WaitingScript(c.kind, c.count);
        gameClock = c.startClock;
        client->attachScript(script);
        // One doit per tick of game time, as the game runs a room's script.
        for (uint32_t t = c.startClock; t < c.startClock + 400 && script->state < 1; ++t) {
            gameClock = t;
            script->doit();
        }
        EXPECT_EQ(script->reachedAt, c.cuedAt) << c.label;
        objDestroy(client);   // deletes its script with it
    }
}

TEST_F(ScriptWaits, DisposeTellsTheCallerOnceAndFreesTheClient) {
    auto* client = new EventProbe("client", 0);
    auto* caller = new EventProbe("caller", 0);
    auto* script = new Script;
    client->attachScript(script, caller);
    script->dispose();
    script->dispose();
    EXPECT_EQ(client->script, nullptr);
    EXPECT_EQ(startupLog, (std::vector<std::string>{"caller.cue"}));
    tick();   // deathList deletes the script; the client does not delete it again
    objDestroy(client);
    objDestroy(caller);
}

// Replaces itself with a new script from its own step, then keeps using its
// own fields: deletion is deferred while the step runs (ASan checks it).
class SelfReplacingScript : public Script {
public:
    void enterState(int) override {
        if (state == 1) {
            Object* owner = client.get();
            owner->attachScript(new WaitingScript(Wait::Cycles, 2));
            caseCounter += 1;   // still ours to touch
            name = "replaced";
        }
    }
    ~SelfReplacingScript() override { startupLog.push_back("old script.~"); }
};

TEST_F(ScriptWaits, AScriptReplacingItselfWhileRunning) {
    auto* client = new EventProbe("client", 0);
    auto* old = new SelfReplacingScript;
    client->attachScript(old);
    old->cue();
    ASSERT_NE(client->script, nullptr);
    EXPECT_NE(client->script, old);
    EXPECT_EQ(client->script->state, 0);
    tick();
    EXPECT_EQ(std::count(startupLog.begin(), startupLog.end(), "old script.~"), 1);
    objDestroy(client);
}

// A room whose script switches to another room from its own step.
class LeavingScript : public Script {
public:
    void enterState(int) override {
        if (state == 0) cycles = 1;
        if (state == 1) {
            gameObject->switchRoom(new ProbeRoom("RmNext"));
            cycles = 5;   // touches the old room's script after the room went
        }
    }
};

TEST_F(ScriptWaits, ARoomSwitchedFromItsOwnScript) {
    startGame();
    gameObject->switchRoom(new ProbeRoom("RmFirst"));
    currentRoom->attachScript(new LeavingScript);
    tick();
    tick();
    ASSERT_NE(currentRoom, nullptr);
    EXPECT_EQ(currentRoom->name, "RmNext");
    EXPECT_EQ(std::count(startupLog.begin(), startupLog.end(), "RmFirst.~"), 1);
    EXPECT_EQ(gameObject->previousRoomName, "RmFirst");
    tick();
}

using TimerTest = StartupTest;

TEST_F(TimerTest, CuesItsClientOnceAndGoes) {
    startGame();
    auto* client = new EventProbe("client", 0);
    auto* timer = new Timer;
    timer->setTicks(10, client);
    EXPECT_EQ(timers->contains(timer), 1);
    ObjectRef<Timer> watch(timer);
    for (int i = 0; i < 20; ++i) tick();
    EXPECT_EQ(std::count(startupLog.begin(), startupLog.end(), "client.cue"), 1);
    EXPECT_EQ(watch.get(), nullptr);   // deleted at the end of its tick
    EXPECT_TRUE(timers->isEmpty());
    objDestroy(client);
}

TEST_F(TimerTest, SecondsAndCyclesAndNoClient) {
    startGame();
    auto* client = new EventProbe("client", 0);
    (new Timer)->setSeconds(1, client);
    (new Timer)->setCycles(2);   // no client: it only disposes itself
    tick();
    tick();
    EXPECT_EQ(timers->count(), 1);
    for (int i = 0; i < 130; ++i) tick();   // second 0 takes no stamp: 1 s runs from 1 to 2
    EXPECT_EQ(std::count(startupLog.begin(), startupLog.end(), "client.cue"), 1);
    EXPECT_TRUE(timers->isEmpty());
    objDestroy(client);
}

TEST_F(TimerTest, TimersStandStillOutsideNormalPlay) {
    startGame();
    auto* client = new EventProbe("client", 0);
    (new Timer)->setCycles(1, client);
    inputMode = MODE_TOOL_SCREEN;
    tick();
    tick();
    EXPECT_TRUE(startupLog.empty());
    inputMode = MODE_NORMAL;
    tick();
    EXPECT_EQ(startupLog, (std::vector<std::string>{"client.cue"}));
    objDestroy(client);
}

TEST_F(TimerTest, EnlistJoinsAndLeaves) {
    auto* timer = new Timer;
    timer->enlist(0);
    timer->enlist(0);
    EXPECT_EQ(timers->count(), 1);
    timer->enlist(1);
    EXPECT_EQ(timers->count(), 0);
    objDestroy(timer);
}

} // namespace
