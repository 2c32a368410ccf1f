/*
 * Holds two step-script tables, each with a function that returns a new StepScript over it.
 * goToScript has a single step that switches to Rm90003. ToHeliTransfer first disables the
 * interface bar, shows the system arrow, stops any movie and plays 93003.avi. When it is cued
 * again it stops the movie and switches to Rm90000.
 */
#include "game/framework/toolhost/heli_handover.h"

#include "dvelt/gfx/cursor.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/movie/movie.h"
#include "game/framework/rooms/room_kit.h"

namespace {

// Does nothing when no game movie exists.
void stopMovie() {
    if (gameMovie) gameMovie->stop();
}

void heliStart(StepScript& s) {
    if (interfaceBar) interfaceBar->disable();
    curUseSystemCursor(CUR_ARROW);
    stopMovie();
    s.playMovie("93003.avi", MOVIE_DOUBLE_KEEP_OPEN);
}

constexpr Step kToHeliSteps[] = {
    step::call(heliStart),
    // The stop cues this script once more, into the empty step after it.
    step::call([](StepScript&) {
        // Stops the movie the first step left open before the room is left.
        stopMovie();
        kitSwitchRoom("Rm90000");
    }),
    {},
};

constexpr Step kGoToSteps[] = {step::switchRoom("Rm90003")};

} // namespace

const ScriptTable kGoToScript{"goToScript", kGoToSteps};
const ScriptTable kToHeliTransfer{"ToHeliTransfer", kToHeliSteps};

Script* makeGoToScript() { return new StepScript(kGoToScript); }
Script* makeToHeliTransfer() { return new StepScript(kToHeliTransfer); }
