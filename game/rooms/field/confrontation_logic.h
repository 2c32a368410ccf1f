#pragma once
// The final confrontation's decisions as plain functions over the flags and
// the shoot-out's target cell they read.
#include "game/framework/story/story_flags.h"

// Blake's death by the stretch the shot fell in: the third, the second, the first.
struct DeathMovie {
    const char* file;
    int last;   // played from frame 0
};
DeathMovie deathMovie(bool secondStretch, bool thirdStretch);

// The cell of the final shoot-out that a shot at Grendal re-enters: the one
// the target stands in. 0 for any other value (no road leads there).
int reentryCell(int targetCell);
