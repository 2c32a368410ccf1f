#include "platform/sdl/sdl_display.h"

#include "platform/log.h"

#include "platform/sdl/sdl_api.h"
#include "platform/sdl/x11_errors.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace platform {

namespace {

// OpenGL reaches a graphics card only through the kernel's render nodes
// (/dev/dri/renderD*) or NVIDIA's own device. Without one it runs on the
// processor (Mesa's llvmpipe, as under Xvfb), where starting it costs the
// window most of a second and each present costs more than SDL's own
// software renderer, which also filters at fractional scales.
bool graphicsCardReachable() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (std::string_view(name).starts_with("renderD") && ::access(entry.path().c_str(), R_OK | W_OK) == 0)
            return true;
    }
    return ::access("/dev/nvidiactl", R_OK | W_OK) == 0;
}

// Milliseconds since this process started, by the kernel's record of its
// start (clock ticks since boot, so within 10 ms or so); -1 when unknown.
long msSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text;
    std::getline(stat, text);
    // The program's name, in parentheses, may hold spaces: count the fields
    // from after it. The third is the first there, the start time the 22nd.
    const size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos) return -1;
    std::istringstream fields(text.substr(nameEnd + 1));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    timespec now{};
    if (!fields || ticksPerSecond <= 0 || ::clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    const double startMs = std::stod(field) * 1000.0 / double(ticksPerSecond);
    return std::lround(double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6 - startMs);
}

} // namespace

SdlDisplay::SdlDisplay(ScreenSize size, bool fullscreen, Log& log)
    : width_(size.width), height_(size.height), fullscreen_(fullscreen), log_(log),
      pixels_(static_cast<size_t>(size.width) * static_cast<size_t>(size.height), 0) {}

SdlDisplay::~SdlDisplay() {
    // A window another program destroyed is left to the end of the process:
    // SDL's hiding of a window it takes for shown waits for the X server to
    // report it unmapped, which for a window that no longer exists it never
    // does (the process hung there now and then).
    if (x11WindowGone()) return;
    if (arrow_) SDL_FreeCursor(arrow_);
    if (wait_) SDL_FreeCursor(wait_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool SdlDisplay::open(const char* title) {
    if (window_) {
        SDL_SetWindowTitle(window_, title);
        return true;
    }
    const Uint32 flags = fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_,
                               flags);
    if (!window_) {
        log_.write(LogLevel::Error, std::string("cannot open the window: ") + SDL_GetError());
        return false;
    }
    // Its loss to another program ends the game instead of the process.
    x11ErrorsWatch(window_);
    if (!createRenderer()) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    SDL_StopTextInput();   // keys only: no input-method windows over the game
    ScreenRect all{0, 0, width_, height_};
    present(&all, 1);
    return true;
}

bool SdlDisplay::createRenderer() {
    // No SDL_RENDERER_PRESENTVSYNC: a pass must never block on the refresh.
    // SDL_RENDER_DRIVER, when the player names one, still wins over the flags.
    Uint32 flags = 0;
    if (!graphicsCardReachable()) {
        // The software renderer draws into the window's surface, which SDL
        // would otherwise back with an OpenGL texture of its own.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        flags = SDL_RENDERER_SOFTWARE;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        log_.write(LogLevel::Error, std::string("cannot create a renderer: ") + SDL_GetError());
        return false;
    }
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB555, SDL_TEXTUREACCESS_STREAMING,
                                 width_, height_);
    if (!texture_) {
        log_.write(LogLevel::Error, std::string("cannot create the screen texture: ") + SDL_GetError());
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        return false;
    }
    return true;
}

SDL_Window* SdlDisplay::window() const { return x11WindowGone() ? nullptr : window_; }

uint32_t SdlDisplay::windowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

void SdlDisplay::present(const ScreenRect* rects, int count) {
    if (!texture_ || !rects || count <= 0 || !window()) return;
    bool any = false;
    for (int i = 0; i < count; ++i) {
        const int x0 = std::max(0, rects[i].x), y0 = std::max(0, rects[i].y);
        const int x1 = std::min(width_, rects[i].x + rects[i].w);
        const int y1 = std::min(height_, rects[i].y + rects[i].h);
        if (x0 >= x1 || y0 >= y1) continue;
        const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
        const uint16_t* from = pixels_.data() + static_cast<size_t>(y0) * width_ + x0;
        SDL_UpdateTexture(texture_, &r, from, width_ * 2);
        any = true;
    }
    if (!any) return;
    show();
    if (!firstPictureLogged_) logFirstPicture();
}

// How long the player waited for the first picture (QUORVANE_DEBUG=1 shows
// it): the window's opening frame is black, the game's first is not.
void SdlDisplay::logFirstPicture() {
    if (std::all_of(pixels_.begin(), pixels_.end(), [](uint16_t p) { return p == 0; })) return;
    firstPictureLogged_ = true;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    log_.write(LogLevel::Debug, "window: first picture " + std::to_string(msSinceProcessStart()) +
                                    " ms after the program started (renderer " +
                                    (info.name ? info.name : "?") + ")");
}

void SdlDisplay::redraw() {
    if (texture_ && window()) show();
}

void SdlDisplay::show() {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const Letterbox box = fitLetterbox(outW, outH, width_, height_);
    const SDL_Rect dst{box.x, box.y, box.w, box.h};
    SDL_SetTextureScaleMode(texture_, wholeScale(box) ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

Letterbox SdlDisplay::pointerBox() const {
    int w = width_, h = height_;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return fitLetterbox(w, h, width_, height_);
}

void SdlDisplay::windowToScreen(int wx, int wy, int& x, int& y) const {
    windowToLogical(pointerBox(), wx, wy, x, y);
}

void SdlDisplay::setSystemCursor(SystemCursor cursor) {
    if (cursor == SystemCursor::Hidden) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_Cursor*& slot = cursor == SystemCursor::Wait ? wait_ : arrow_;
    if (!slot)
        slot = SDL_CreateSystemCursor(cursor == SystemCursor::Wait ? SDL_SYSTEM_CURSOR_WAIT
                                                                   : SDL_SYSTEM_CURSOR_ARROW);
    if (slot) SDL_SetCursor(slot);
    SDL_ShowCursor(SDL_ENABLE);
}

void SdlDisplay::warpPointer(int x, int y) {
    if (!window()) return;
    int wx = 0, wy = 0;
    logicalToWindow(pointerBox(), x, y, wx, wy);
    SDL_WarpMouseInWindow(window_, wx, wy);
}

} // namespace platform
