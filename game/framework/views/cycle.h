#pragma once
// Cycles. A prop animates by handing its cel to a cycler: Cycle steps
// forward and wraps, EndLoop plays to the loop's last cel and reports,
// Forward loops for ever, BegLoop plays back to cel 0 and reports. Cycles
// queue their caller on `cueList` (cued at the end of the tick). A moving
// screen prop's mover is MoveTo (toolhost/actor.h).
#include <cstdint>

#include "game/framework/objects/object.h"

class View;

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
