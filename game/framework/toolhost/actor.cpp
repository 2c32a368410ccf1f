#include "game/framework/toolhost/actor.h"

#include "game/framework/views/cycle.h"
#include "game/framework/game/game.h"

Actor::Actor() { name = "Actor"; }

Actor::~Actor() { objClear(mover); }

void Actor::attachMover(MoveTo* newMover) {
    // Attaching the mover it already has keeps it.
    if (newMover != mover) objReplace(mover, newMover);
}

void Actor::doit() {
    ScreenProp::doit();
    if (!mover || gameClock - lastMoveTick <= static_cast<uint32_t>(moveInterval)) return;
    lastMoveTick = gameClock;
    MoveTo* running = mover;
    ObjectRun run(running);
    running->doit();
}
