/*
 * Builds the headless backend and hands the engine a Platform table that points at parts this
 * object owns. The constructor fills that table, and runAsProgram later swaps in the stepping
 * clock and the standard-error log for a program's own run. SteppingClock shares the HeadlessClock
 * the harness reads, and advances it on each pass by the gap to the next pass of the spread.
 */
#include "platform/headless/headless_platform.h"

namespace platform {

const char* pinnedFontFolder() { return QUORVANE_PINNED_FONT_DIR; }

HeadlessPlatform::HeadlessPlatform(const HeadlessOptions& options)
    : display_(options.screenWidth, options.screenHeight, options.depthBits),
      machine_(options.memoryMB),
      fonts_(makeFreeTypeFonts(options.fontFolder)) {
    platform_.clock = &clock_;
    platform_.display = &display_;
    platform_.events = &events_;
    platform_.dialogs = &dialogs_;
    // The dialogs get the same HostFiles the table exposes, so saves are listed through the same
    // path mapping the engine's files go through.
    dialogs_.listSavesWith(&files_);
    platform_.settings = &settings_;
    platform_.machine = &machine_;
    platform_.processes = &processes_;
    platform_.log = &log_;
    platform_.audio = &audio_;
    platform_.files = &files_;
    platform_.fonts = fonts_.get();
    platform_.movies = &movies_;
    dialogs_.useClock(&clock_);
}

void SteppingClock::setPassRate(long passRate) {
    // Setting both counters to 1 marks the current tick as finished, so the next pacePass starts
    // on a fresh tick drawn from the new spread.
    spread_ = PassSpread(passRate);
    tickPasses_ = 1;
    tickPassesRun_ = 1;
}

void SteppingClock::pacePass() {
    uint32_t step = 0;
    if (tickPassesRun_ == tickPasses_) {
        // The tick's last pass ended it: the next pass is in the next tick
        // that holds one (below 63 a second some hold none).
        for (tickPasses_ = spread_.nextTick(); tickPasses_ == 0; tickPasses_ = spread_.nextTick())
            step += PassSpread::kTickMs;
        tickPassesRun_ = 0;
    }
    // The step is the gap between this pass's place in the tick and the next pass's place, plus
    // any whole empty ticks skipped above.
    step += PassSpread::passAt(tickPassesRun_ + 1, tickPasses_) - PassSpread::passAt(tickPassesRun_, tickPasses_);
    ++tickPassesRun_;
    clock_.advance(step);
}

void HeadlessPlatform::runAsProgram() {
    steppingClock_.setPassRate(passRateSetting(settings_));
    // Only what reads platform_ after this call sees the stepping clock and the standard-error
    // log.
    platform_.clock = &steppingClock_;
    platform_.log = &stderrLog_;
    dialogs_.logTo(&stderrLog_);
    Message activate;
    activate.kind = MsgKind::Activate;
    activate.active = true;
    events_.push(activate);
}

} // namespace platform
