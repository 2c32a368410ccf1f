#pragma once
// A screen prop that moves: each time more than moveInterval ticks have
// passed its mover (a MoveTo) takes one step. Tool screens build their
// moving pictures from it. MoveTo is a straight-line mover that cues its
// caller at once on arrival.
#include <cstdint>

#include "game/framework/toolhost/screen_objects.h"

class MoveTo;

class Actor : public ScreenProp {
public:
    Actor();
    ~Actor() override;   // deletes the mover

    void doit() override;
    // Replaces the mover (the old one is deleted at once); owns the new one.
    virtual void attachMover(MoveTo* newMover);
    void setStep(int newX, int newY) {
        xStep = newX;
        yStep = newY;
    }

    uint32_t lastMoveTick = 0;
    int32_t xStep = 1, yStep = 1;      // step sizes, also the arrival tolerance
    int32_t moveInterval = 6;
    MoveTo* mover = nullptr;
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
