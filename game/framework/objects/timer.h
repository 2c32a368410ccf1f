#pragma once
// A bare wait: a countdown in cycles, ticks or seconds that cues its client
// once and then disposes itself. Running timers live in the global list
// `timers`, which the game runs in normal play only.
#include <cstdint>

#include "game/framework/objects/object.h"

class Timer : public Object {
public:
    Timer();
    ~Timer() override;   // leaves `timers`

    void cue() override;       // cues the client (then forgets it) and disposes itself
    void doit() override;      // the countdowns: cycles, seconds, ticks
    void dispose() override;   // deathList takes it

    // Flag 0 joins `timers`; any other value leaves it.
    virtual void enlist(int flag);
    // Each stores the count (and the client) and joins `timers`.
    virtual void setCycles(int count, Object* newClient);
    virtual void setCycles(int count);
    virtual void setTicks(int count, Object* newClient);
    virtual void setTicks(int count);
    virtual void setSeconds(int count, Object* newClient);
    virtual void setSeconds(int count);

    ObjectRef<Object> client;
    int32_t cycles = 0, ticks = 0, seconds = 0;
    uint32_t tickStamp = 0, secondStamp = 0;
};
