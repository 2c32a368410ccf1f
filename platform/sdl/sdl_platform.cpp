#include "platform/sdl/sdl_platform.h"

#include "platform/sdl/sdl_api.h"
#include "platform/sdl/x11_errors.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace platform {

namespace {

bool named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

void sayNoDisplay(const char* reason) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::fprintf(stderr,
                 "quorvane: no display to open the window on (DISPLAY \"%s\", WAYLAND_DISPLAY \"%s\": %s); "
                 "start it on a desktop, or use QUORVANE_BACKEND=headless\n",
                 display ? display : "", wayland ? wayland : "", reason);
}

} // namespace

SdlSession::SdlSession(Log& log) {
    // Ctrl+C and SIGTERM end the process as usual instead of arriving as a
    // quit event, which would wait for the quit question.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Closing the window is one close request, not two.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // Without a desktop SDL settles for a video driver that shows nothing
    // (off-screen, the console's) and the game would run unseen, waiting for
    // a focus that never comes. A driver named on purpose is taken.
    const bool chosen = named("SDL_VIDEODRIVER");
    if (!chosen && !named("DISPLAY") && !named("WAYLAND_DISPLAY")) {
        sayNoDisplay("neither is set");
        return;
    }
    // Only the desktop that is there is tried (no fall-back to the console).
    if (!chosen && !named("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (!chosen && !named("DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
    // Before SDL opens the display: SDL passes on to the handler it finds the
    // X errors it does not handle itself.
    if (named("DISPLAY")) x11ErrorsCatch(log);
    ready_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) == 0;
    if (!ready_) {
        if (chosen) {
            std::fprintf(stderr, "quorvane: cannot start SDL: %s\n", SDL_GetError());
        } else {
            sayNoDisplay(SDL_GetError());
        }
        return;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver ? driver : "";
    if (!chosen && name != "x11" && name != "wayland") {
        sayNoDisplay("no desktop driver");
        SDL_Quit();
        ready_ = false;
    }
}

SdlSession::~SdlSession() {
    // SDL's shutdown destroys the windows still open, and would wait forever
    // on one that another program destroyed (sdl_display.cpp): the process
    // ends without it then.
    if (ready_ && !x11WindowGone()) SDL_Quit();
    x11ErrorsRelease();
}

SdlPlatform::SdlPlatform()
    : clock_(passRateSetting(settings_)),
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
    if (session_.ready()) audio_.preloadMidi();
}

} // namespace platform
