#pragma once
// The waits that scripts and timers count down: ticks of the game clock, or
// whole seconds of it. A wait takes its start from the first pass that sees
// it, so time spent before that pass (a room being built) does not count.
#include <cstdint>

// Game time in ticks of 16 ms; the game's tick advances it, saves keep it.
extern uint32_t gameClock;

// Takes the time since `stamp` off `count` and moves the stamp to `now`;
// true when that ran it out (the count is then left at 0). A count that
// is not running (0 or less) stays as it is.
inline bool countDown(int32_t& count, uint32_t& stamp, uint32_t now) {
    if (count <= 0) return false;
    if (stamp == 0) stamp = now;
    count += static_cast<int32_t>(stamp - now);
    stamp = now;
    if (count > 0) return false;
    count = 0;
    return true;
}
