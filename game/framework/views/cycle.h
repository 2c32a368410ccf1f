#pragma once
// Cycles and motions. A prop animates by handing its cel to a cycler:
// Cycle steps forward and wraps, EndLoop plays to the loop's last cel and
// reports, Forward loops for ever, BegLoop plays back to cel 0 and reports.
// An actor moves with a MoveTo, a straight-line mover that reports arrival.
// Cycles queue their caller on `cueList` (cued at the end of the tick); a
// MoveTo cues its caller at once.
#include <cstdint>

#include "game/framework/objects/object.h"

class View;
class Actor;

class Cycle : public Object {
public:
    Cycle();
    ~Cycle() override;
    void doit() override;          // the client's cel = nextCel()

    int nextCel();                 // cel + 1 while below lastCel, else 0
    int prevCel();                 // cel - 1 while above 0
    // Lets go of the client, queues the caller for the end of the tick and
    // disposes the cycle.
    virtual void cycleEnded();

    int32_t lastCel = 0;
    int32_t cel = 0;
    View* client = nullptr;        // owns this cycle (Prop.attachCycler)
    ObjectRef<Object> caller;

protected:
    // lastCel from the client's loop, cel from its current cel.
    void startOn(View* newClient, Object* newCaller);
    // A client loop without cels (lastCel -1): the caller is queued now.
    void cueAtOnceWithoutCels();
    // Without cels the first step ends the cycle, leaving the client's cel; true then.
    bool endIfNoCels();
};

class EndLoop : public Cycle {
public:
    EndLoop(View* client, Object* caller);
    ~EndLoop() override;
    void doit() override;          // ends once the last cel shows
};

class Forward : public Cycle {
public:
    explicit Forward(View* client);
    ~Forward() override;
    void doit() override;          // after the last cel: 1, 2, ... again
};

class BegLoop : public Cycle {
public:
    BegLoop(View* client, Object* caller);
    ~BegLoop() override;
    void doit() override;          // backwards; ends on cel 0
};

class MoveTo : public Object {
public:
    // Takes the actor's step sizes and starts toward the target. The actor's
    // attachMover installs it.
    MoveTo(int targetX, int targetY, Actor* actor, Object* caller);
    ~MoveTo() override;
    void doit() override;          // one step, then the actor moves there

    // One step: computes next x, y; true on arrival (next = the target).
    bool step();

    Actor* actor = nullptr;
    ObjectRef<Object> caller;
    int32_t targetX = 0, targetY = 0;
    int32_t nextX = 0, nextY = 0;
    int32_t stepX = 0, stepY = 0;
    int32_t error = 0;
    int32_t deltaX = 0, deltaY = 0;
};
