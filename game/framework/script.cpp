/*
 * A Script drives its client through numbered states. attach records the client, caller and data,
 * clears both time stamps and cues the first state. Each cue advances state and calls enterState
 * with the old number. Each doit counts cycles down by one, counts seconds and ticks down against
 * gameClock, and cues when one runs out. dispose detaches the script from its client and cues the
 * caller.
 */
#include "game/framework/script.h"

#include "game/framework/game.h"

Script::Script() { name = "Script"; }

Script::~Script() = default;

void Script::attach(Object* newClient, Object* newCaller, void* newData) {
    client = newClient;
    caller = newCaller;
    data = newData;
    tickStamp = 0;
    secondStamp = 0;
    cue();
}

void Script::cue() {
    ObjectRun run(this);
    int previous = state;
    // state is advanced before enterState runs, so a cue made inside enterState moves on from the
    // new state.
    state = previous + 1;
    caseCounter = 0;
    enterState(previous);
}

void Script::enterState(int) {}

void Script::doit() {
    ObjectRun run(this);
    Object::doit();
    // Only one countdown can cue per doit, because each cue returns at once; cycles are checked
    // before seconds, and seconds before ticks.
    if (cycles > 0) {
        if (--cycles <= 0) {
            cue();
            return;
        }
    }
    if (seconds > 0) {
        uint32_t now = gameClock / 60;
        // A stamp of 0 means not yet stamped: the first call only records the time. Later calls
        // subtract the time that has passed, so a stamp of 100, now 103 and seconds 5 leave
        // seconds at 2.
        if (secondStamp == 0) secondStamp = now;
        seconds += static_cast<int32_t>(secondStamp - now);
        secondStamp = now;
        if (seconds <= 0) {
            seconds = 0;
            cue();
            return;
        }
    }
    if (ticks > 0) {
        if (tickStamp == 0) tickStamp = gameClock;
        ticks += static_cast<int32_t>(tickStamp - gameClock);
        tickStamp = gameClock;
        if (ticks <= 0) {
            ticks = 0;
            cue();
        }
    }
}

void Script::dispose() {
    ObjectRun run(this);
    if (Object* c = client.get()) {
        if (c->script == this) c->script = nullptr;
    }
    if (Object* who = caller.get()) {
        // caller is cleared before it is cued, so a second dispose reached from that cue finds no
        // caller to cue again.
        caller = nullptr;
        ObjectRun runCaller(who);
        who->cue();
    }
    Object::dispose();
}

TimerList::TimerList() { name = "timers"; }
TimerList::~TimerList() = default;
