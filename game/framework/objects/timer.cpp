#include "game/framework/objects/timer.h"

#include "game/framework/objects/countdown.h"
#include "game/framework/objects/script.h"

Timer::Timer() { name = "Timer"; }

Timer::~Timer() {
    // While the list walks, the list drops the dead element by itself.
    if (timers && !timers->busy()) timers->release(this);
}

void Timer::enlist(int flag) {
    if (!timers) return;
    if (flag == 0) timers->add(this);
    else timers->release(this);
}

void Timer::setCycles(int count, Object* newClient) {
    client = newClient;
    setCycles(count);
}
void Timer::setCycles(int count) {
    cycles = count;
    enlist(0);
}
void Timer::setTicks(int count, Object* newClient) {
    client = newClient;
    setTicks(count);
}
void Timer::setTicks(int count) {
    ticks = count;
    enlist(0);
}
void Timer::setSeconds(int count, Object* newClient) {
    client = newClient;
    setSeconds(count);
}
void Timer::setSeconds(int count) {
    seconds = count;
    enlist(0);
}

void Timer::cue() {
    ObjectRun run(this);
    if (Object* who = client.get()) {
        client = nullptr;
        ObjectRun runClient(who);
        who->cue();
    }
    dispose();
}

void Timer::dispose() { Object::dispose(); }

// The same countdowns as a script's, but a timer goes on after a cue (its
// first cue has already disposed it and forgotten the client) and runs no
// script of its own.
void Timer::doit() {
    ObjectRun run(this);
    if (cycles > 0 && --cycles <= 0) cue();
    if (countDown(seconds, secondStamp, gameClock / 60)) cue();
    if (countDown(ticks, tickStamp, gameClock)) cue();
}
