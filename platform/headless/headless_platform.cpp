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

void HeadlessPlatform::runAsProgram(uint32_t passMs) {
    steppingClock_.stepMs = passMs;
    platform_.clock = &steppingClock_;
    platform_.log = &stderrLog_;
    dialogs_.logTo(&stderrLog_);
    Message activate;
    activate.kind = MsgKind::Activate;
    activate.active = true;
    events_.push(activate);
}

} // namespace platform
