#pragma once
// Scripts: numbered state machines attached to an object, advanced one state
// per cue, able to wait cycles, ticks or seconds before cueing themselves.
// A step may replace or dispose the running script (or switch away from the
// room it belongs to): the script is only deleted once its step has returned.
// The bare wait that cues another object is Timer (timer.h).
#include <cstdint>

#include "game/framework/objects/list.h"
#include "game/framework/objects/object.h"

class Script : public Object {
public:
    Script();
    ~Script() override;

    void cue() override;       // state + 1, then enterState(previous); nothing once doomed
    void doit() override;      // its own script, then the countdowns
    void dispose() override;   // leaves the client, cues the caller, goes to deathList

    // Stores client, caller and data, clears the stamps and cues once, so
    // state 0 runs at once. Object::attachScript calls it.
    void attach(Object* newClient, Object* newCaller, void* newData);
    virtual void enterState(int previous);

    int32_t caseCounter = 0;
    ObjectRef<Object> client;
    int32_t cycles = 0, ticks = 0, seconds = 0;
    uint32_t tickStamp = 0, secondStamp = 0;
    int32_t state = -1;
    ObjectRef<Object> caller;
    void* data = nullptr;
};

// The list of running timers ("timers"); the game runs it in normal play only.
class TimerList : public List {
public:
    TimerList();
    ~TimerList() override;
};

// The one list of running timers, built and owned by the game object.
extern TimerList* timers;
