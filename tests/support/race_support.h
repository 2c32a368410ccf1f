#pragma once
// What races on the virtual clock share: runs that must meet the same tick
// start from the same standing of the loop.
#include <cstdint>

#include "dvelt/shell/dirvelt.h"
#include "tools/harness/harness.h"

// The movie service takes every eighth pass, so a movie's end falls on a
// tick that depends on how the passes stood when it started. Brings the
// pass count (and, when ticks make more than one pass, the clock too) to
// the same standing, so that a window measured in one run runs out at the
// same tick of the next.
inline void alignTheLoop(quorvane::Harness& h) {
    bool onePassATick = true;
    for (int i = 0; i < 8; ++i) {
        const uint32_t before = appPassCount();
        h.ticks(1);
        if (appPassCount() - before != 1) onePassATick = false;
    }
    for (int i = 0; i < 1024; ++i) {
        if (appPassCount() % 8 == 0 && (onePassATick || h.gameTime() % 8 == 0)) return;
        h.ticks(1);
    }
}
