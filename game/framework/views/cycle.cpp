/*
 * Implements the cyclers. startOn reads the client's loop size, and each doit steps cel and copies
 * it to the client. The ending cycles call cycleEnded, which detaches from the client, queues the
 * caller on cueList and disposes the cycle.
 */
#include "game/framework/views/cycle.h"

#include "game/framework/game/game.h"
#include "game/framework/objects/list.h"
#include "game/framework/views/view.h"

// ---------------------------------------------------------------- Cycle

Cycle::Cycle() { name = "Cycle"; }
Cycle::~Cycle() = default;

void Cycle::startOn(View* newClient, Object* newCaller) {
    client = newClient;
    caller = newCaller;
    if (client) {
        // A loop of 4 cels gives lastCel 3; a missing or empty loop gives -1, which endIfNoCels
        // and cueAtOnceWithoutCels test.
        lastCel = client->celCount(client->loop) - 1;
        cel = client->cel;
    }
}

bool Cycle::endIfNoCels() {
    if (lastCel >= 0) return false;
    cycleEnded();
    return true;
}

void Cycle::doit() {
    const int next = nextCel();
    if (client) client->cel = next;
}

int Cycle::nextCel() {
    // With lastCel 3, cel 2 becomes 3 and cel 3 wraps to 0.
    cel = cel < lastCel ? cel + 1 : 0;
    return cel;
}

int Cycle::prevCel() {
    if (cel > 0) --cel;
    return cel;
}

void Cycle::cueAtOnceWithoutCels() {
    if (!client || lastCel >= 0) return;
    // No cel can ever be the last one: the caller hears at the end of this
    // tick instead of waiting for ever.
    if (Object* who = caller.get()) {
        caller = nullptr;
        if (cueList) cueList->add(who);
    }
}

void Cycle::cycleEnded() {
    // client is cleared before cyclerEnded, so a Prop dropping its cycler sees this cycle already
    // detached.
    if (View* c = client) {
        client = nullptr;
        c->cyclerEnded(this);
    }
    if (Object* who = caller.get()) {
        caller = nullptr;
        if (cueList) cueList->add(who);
    }
    dispose();
}

EndLoop::EndLoop(View* c, Object* who) {
    name = "EndLoop";
    startOn(c, who);
    cueAtOnceWithoutCels();
}
EndLoop::~EndLoop() = default;

void EndLoop::doit() {
    if (endIfNoCels()) return;
    Cycle::doit();
    // Ends on the step that reaches lastCel, so that cel is shown once.
    if (cel == lastCel) cycleEnded();
}

Forward::Forward(View* c) {
    name = "Forward";
    startOn(c, nullptr);
}
Forward::~Forward() = default;

void Forward::doit() {
    Cycle::doit();
    // The client keeps showing the last cel; the next step shows cel 1.
    if (cel == lastCel) cel = 0;
}

BegLoop::BegLoop(View* c, Object* who) {
    name = "BegLoop";
    startOn(c, who);
    cueAtOnceWithoutCels();
}
BegLoop::~BegLoop() = default;

void BegLoop::doit() {
    if (endIfNoCels()) return;
    // A cycle starting at cel 0 ends on its first step, since prevCel stays at 0.
    const int c = prevCel();
    if (client) client->cel = c;
    if (c == 0) cycleEnded();
}
