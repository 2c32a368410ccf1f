#include "platform/sdl/x11_errors.h"

#include "platform/loaded_library.h"
#include "platform/log.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cstdio>
#include <string>

namespace platform {

namespace {

// libX11's functions, and SDL's one function that names the X window
// (SDL_syswm.h brings in X's headers, which the rest of the backend keeps out).
struct X11Functions {
    decltype(&::XSetErrorHandler) XSetErrorHandler = nullptr;
    decltype(&::XGetErrorText) XGetErrorText = nullptr;
    decltype(&::SDL_GetWindowWMInfo) SDL_GetWindowWMInfo = nullptr;
};
X11Functions gX11;
std::atomic<bool> gX11Loaded{false};

std::atomic<Log*> gLog{nullptr};
std::atomic<unsigned long> gWatched{0};
std::atomic<bool> gGone{false};
std::atomic<int> gReported{0};
// A fault that repeats with every pass would fill the log: the first few
// are enough to find it.
constexpr int kReportLimit = 8;

void report(Display* display, const XErrorEvent& e) {
    Log* log = gLog.load(std::memory_order_acquire);
    if (!log) return;
    const int count = gReported.fetch_add(1, std::memory_order_relaxed);
    if (count >= kReportLimit) return;
    char name[80] = "";
    gX11.XGetErrorText(display, e.error_code, name, sizeof name);
    char text[200];
    std::snprintf(text, sizeof text, "the X server refused a request (%s; request %u.%u on 0x%lx); carrying on%s",
                  name, static_cast<unsigned>(e.request_code), static_cast<unsigned>(e.minor_code), e.resourceid,
                  count + 1 == kReportLimit ? " (further refusals are not reported)" : "");
    log->write(LogLevel::Warning, text);
}

// Called by Xlib with the display locked: it must send nothing to the server.
int onXError(Display* display, XErrorEvent* e) {
    const unsigned long watched = gWatched.load(std::memory_order_acquire);
    if (watched != 0 && e->resourceid == watched && (e->error_code == BadWindow || e->error_code == BadDrawable) &&
        !gGone.exchange(true, std::memory_order_acq_rel)) {
        if (Log* log = gLog.load(std::memory_order_acquire))
            log->write(LogLevel::Info, "the window was destroyed by another program: the game ends");
    }
    // Once our window is gone SDL's calls on it and on what drew into it
    // fail until the game has ended; they say nothing new.
    if (!gGone.load(std::memory_order_acquire)) report(display, *e);
    return 0;
}

} // namespace

bool x11ErrorsCatch(Log& log) {
    static const char* const sonames[] = {QUORVANE_X11_SONAMES, QUORVANE_SDL2_SONAMES};
    static const LoadedSymbol symbols[] = {
        {"XSetErrorHandler", reinterpret_cast<void**>(&gX11.XSetErrorHandler)},
        {"XGetErrorText", reinterpret_cast<void**>(&gX11.XGetErrorText)},
        {"SDL_GetWindowWMInfo", reinterpret_cast<void**>(&gX11.SDL_GetWindowWMInfo)},
    };
    if (!loadLibraryOnce(gX11Loaded, "libX11, the X window system's library", sonames, symbols, nullptr))
        return false;
    gReported.store(0, std::memory_order_relaxed);
    gLog.store(&log, std::memory_order_release);
    // Xlib keeps one handler for the process, whatever the display.
    gX11.XSetErrorHandler(onXError);
    return true;
}

void x11ErrorsRelease() {
    gLog.store(nullptr, std::memory_order_release);
    gWatched.store(0, std::memory_order_release);
    gGone.store(false, std::memory_order_release);
}

void x11ErrorsWatch(SDL_Window* window) {
    unsigned long id = 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && gX11Loaded.load(std::memory_order_acquire) && gX11.SDL_GetWindowWMInfo(window, &info) &&
        info.subsystem == SDL_SYSWM_X11)
        id = info.info.x11.window;
    gGone.store(false, std::memory_order_release);
    gWatched.store(id, std::memory_order_release);
}

bool x11WindowGone() { return gGone.load(std::memory_order_acquire); }

} // namespace platform
