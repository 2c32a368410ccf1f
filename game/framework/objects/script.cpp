/*
 * Scripts advance one state per cue, and doit cues them when a cycle, second or tick countdown
 * runs out. Dispose hands the script back to its caller before deathList takes it.
 */
#include "game/framework/objects/script.h"

#include "game/framework/objects/countdown.h"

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
    if (isDoomed()) return;   // stopped: a late cue (a sound's end) runs no step
    ObjectRun run(this);
    // State moves on before enterState runs, so a step switches on the new value: attach makes it
    // 0 from -1.
    int previous = state;
    state = previous + 1;
    caseCounter = 0;
    enterState(previous);
}

void Script::enterState(int) {}

void Script::doit() {
    ObjectRun run(this);
    Object::doit();
    // Each countdown that fires returns at once, so one doit cues at most once.
    if (cycles > 0 && --cycles <= 0) {
        cue();
        return;
    }
    if (countDown(seconds, secondStamp, gameClock / 60)) {
        cue();
        return;
    }
    if (countDown(ticks, tickStamp, gameClock)) cue();
}

void Script::dispose() {
    ObjectRun run(this);
    // The client lets go only if this is still its script, so a replacement script stays attached.
    if (Object* c = client.get()) {
        if (c->script == this) c->script = nullptr;
    }
    if (Object* who = caller.get()) {
        // Clearing the caller first means a later dispose cannot cue it again.
        caller = nullptr;
        ObjectRun runCaller(who);
        who->cue();
    }
    Object::dispose();
}

uint32_t gameClock = 0;
TimerList* timers = nullptr;

TimerList::TimerList() { name = "timers"; }
TimerList::~TimerList() = default;
