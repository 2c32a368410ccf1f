#pragma once
#include "platform/clock.h"

namespace platform {

// SDL's millisecond counter (wraps after 49.7 days like the timer the engine
// was written against) and the pass pacing: the loop of the engine polls
// without ever waiting, which on a modern machine would spin a core at
// thousands of passes per second; pacePass sleeps just enough to hold
// passRate passes per second instead.
class SdlClock final : public Clock {
public:
    explicit SdlClock(long passRate);   // 1..1000 (passRateSetting)
    uint32_t milliseconds() override;
    void pacePass() override;

private:
    uint64_t period_ = 0;     // performance-counter units per pass
    uint64_t deadline_ = 0;   // when the next pass may start; 0 before the first
};

} // namespace platform
