#pragma once
#include <cstdint>

namespace platform {

// The system timer: milliseconds in an unsigned 32-bit counter that wraps
// after about 49.7 days, like the timer the engine was written against.
class Clock {
public:
    virtual ~Clock() = default;
    virtual uint32_t milliseconds() = 0;
    // Called once per main-loop pass. The real backend sleeps just enough to
    // hold the pass rate (QUORVANE_PASS_RATE) so an idle room does not burn a
    // core; the headless backend returns at once (the harness steps passes).
    virtual void pacePass() = 0;
};

} // namespace platform
