/*
 * Actor is a screen prop that owns at most one MoveTo and runs it from its own doit. MoveTo fixes
 * the absolute distances and signed step sizes once, in its constructor. After that, each run
 * takes one step along the longer axis and adds the shorter distance to an error sum, which
 * decides when the shorter axis also steps. When the step lands within the actor's step size of
 * the target, the mover snaps to the target, unhooks itself from the actor, cues its caller and
 * disposes itself.
 */
#include "game/framework/toolhost/actor.h"

#include "game/framework/game/game.h"

Actor::Actor() { name = "Actor"; }

Actor::~Actor() { objClear(mover); }

void Actor::attachMover(MoveTo* newMover) {
    // Attaching the mover it already has keeps it.
    if (newMover != mover) objReplace(mover, newMover);
}

void Actor::doit() {
    ScreenProp::doit();
    // The interval is exclusive. With moveInterval 6 and a move at tick 100, tick 106 gives 6,
    // which does not pass, so the next step comes at tick 107.
    if (!mover || gameClock - lastMoveTick <= static_cast<uint32_t>(moveInterval)) return;
    lastMoveTick = gameClock;
    // The mover is held in a local and kept under ObjectRun because its doit can dispose it and
    // clear actor->mover.
    MoveTo* running = mover;
    ObjectRun run(running);
    running->doit();
}

// ---------------------------------------------------------------- MoveTo

MoveTo::MoveTo(int tx, int ty, Actor* a, Object* who) : actor(a), caller(who), targetX(tx), targetY(ty) {
    name = "MoveTo";
    if (!actor) return;
    stepX = actor->xStep;
    stepY = actor->yStep;
    nextX = actor->x;
    nextY = actor->y;
    deltaY = targetY - actor->y;
    deltaX = targetX - actor->x;
    error = 0;
    // The distances are stored as positive values and the sign moves into the step, so step() only
    // ever adds stepX and stepY.
    if (deltaY < 0) {
        deltaY = -deltaY;
        stepY = -stepY;
    }
    if (deltaX < 0) {
        deltaX = -deltaX;
        stepX = -stepX;
    }
}

MoveTo::~MoveTo() {
    // The actor's pointer is cleared only while it still names this mover, so a mover that has
    // been replaced leaves its successor alone.
    if (actor && actor->mover == this) actor->mover = nullptr;
}

bool MoveTo::step() {
    bool arrived;
    // The longer axis steps every time. For example, with deltaX 10, deltaY 4 and no prior error,
    // the error goes 4, 8, 12; on the third step 12 exceeds 10, so y steps too and the error drops
    // to 2.
    if (deltaY < deltaX) {
        nextX = actor->x + stepX;
        nextY = actor->y;
        error += deltaY;
        if (error > deltaX) {
            error -= deltaX;
            nextY = actor->y + stepY;
        }
        // Arrival is a window of one step size on each side. With target 100 and xStep 3, a nextX
        // of 98 counts as arrived and is snapped to 100.
        arrived = targetX - actor->xStep <= nextX && nextX <= targetX + actor->xStep;
    } else {
        nextY = actor->y + stepY;
        nextX = actor->x;
        error += deltaX;
        if (error > deltaY) {
            error -= deltaY;
            nextX = actor->x + stepX;
        }
        arrived = targetY - actor->yStep <= nextY && nextY <= targetY + actor->yStep;
    }
    if (arrived) {
        nextX = targetX;
        nextY = targetY;
    }
    return arrived;
}

void MoveTo::doit() {
    if (!actor) return;
    ObjectRun run(this);
    Actor* moving = actor;
    if (step()) {
        // The mover is unhooked from the actor, and actor is set to null, before the caller is
        // cued. A cue that attaches a new mover then finds none to replace, and a later doit on
        // this mover returns at once.
        if (moving->mover == this) moving->mover = nullptr;
        actor = nullptr;
        if (Object* who = caller.get()) {
            caller = nullptr;
            ObjectRun runCaller(who);
            who->cue();
        }
        dispose();
    }
    // On the arrival step this still runs, so the actor lands exactly on the target.
    moving->setPosition(nextX, nextY);
}
