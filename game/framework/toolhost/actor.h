#pragma once
// A screen prop that moves: each time more than moveInterval ticks have
// passed its mover (a MoveTo) takes one step. Tool screens build their
// moving pictures from it.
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
