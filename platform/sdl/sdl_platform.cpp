#include "platform/sdl/sdl_platform.h"

#include "platform/sdl/sdl_api.h"

#include <cstdio>

namespace platform {

SdlSession::SdlSession() {
    // Ctrl+C and SIGTERM end the process as usual instead of arriving as a
    // quit event, which would wait for the quit question.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Closing the window is one close request, not two.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    ready_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) == 0;
    if (!ready_) std::fprintf(stderr, "quorvane: cannot start SDL: %s\n", SDL_GetError());
}

SdlSession::~SdlSession() {
    if (ready_) SDL_Quit();
}

SdlPlatform::SdlPlatform()
    : clock_(settings_.getInt("QUORVANE_PASS_RATE", SdlClock::kDefaultPassRate)),
      display_(screenSizeSetting(settings_), settings_.getInt("QUORVANE_FULLSCREEN", 0) == 1, log_) {
    platform_.clock = &clock_;
    platform_.display = &display_;
    platform_.events = &events_;
    platform_.dialogs = &dialogs_;
    platform_.settings = &settings_;
    platform_.machine = &machine_;
    platform_.processes = &processes_;
    platform_.log = &log_;
    platform_.audio = &audio_;
    platform_.files = &files_;
    platform_.movies = &movies_;
    platform_.fonts = fonts_.get();
}

} // namespace platform
