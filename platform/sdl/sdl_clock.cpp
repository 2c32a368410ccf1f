#include "platform/sdl/sdl_clock.h"

#include "platform/sdl/sdl_api.h"

namespace platform {

SdlClock::SdlClock(long passRate) {
    period_ = SDL_GetPerformanceFrequency() / static_cast<uint64_t>(passRate);
    if (period_ == 0) period_ = 1;
}

uint32_t SdlClock::milliseconds() { return SDL_GetTicks(); }

void SdlClock::pacePass() {
    const uint64_t now = SDL_GetPerformanceCounter();
    if (deadline_ == 0 || now >= deadline_ + period_) {
        // First pass, or a pass ran long (a modal box, a slow load): start
        // counting again from here instead of racing to catch up.
        deadline_ = now + period_;
        return;
    }
    if (now < deadline_) {
        const uint64_t freq = SDL_GetPerformanceFrequency();
        const uint64_t ms = (deadline_ - now) * 1000 / freq;
        // A fraction of a millisecond left over is not worth a sleep; the
        // deadline keeps counting, so the average rate holds anyway.
        if (ms > 0) SDL_Delay(static_cast<uint32_t>(ms));
    }
    deadline_ += period_;
}

} // namespace platform
