#pragma once
// What races on the virtual clock share: runs that must meet the same tick
// start from the same standing of the loop.
#include <cstdint>

#include <gtest/gtest.h>

#include "dvelt/shell/dirvelt.h"
#include "tools/harness/harness.h"

// The movie service takes every eighth pass, and a tick makes one pass or
// two as the program's rate shares them out, so a movie's end falls on a
// tick that depends on how the loop stood when it started. Brings the loop
// to one standing: the ticks' share of passes back where boot left it, the
// pass count and the clock on a multiple of eight (a pass with the clock
// still, as a drain makes, mends the count), so that a window measured in
// one run runs out at the same tick of the next. A loop that never comes
// to that standing fails the test (and says false): a race run from
// anywhere else measures nothing.
inline bool alignTheLoop(quorvane::Harness& h) {
    for (int guard = 0; guard < 4096; ++guard) {
        const bool shareAtStart = h.passCredit() == quorvane::Harness::kFirstPassCredit;
        if (shareAtStart && appPassCount() % 8 != 0) {
            h.pass();
            continue;
        }
        if (shareAtStart && h.gameTime() % 8 == 0) return true;
        h.ticks(1);
    }
    ADD_FAILURE() << "the loop never came to one standing: pass credit " << h.passCredit() << ", pass "
                  << appPassCount() << ", clock " << h.gameTime();
    return false;
}
