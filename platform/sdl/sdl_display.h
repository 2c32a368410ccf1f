#pragma once
#include "platform/display.h"
#include "platform/env_settings.h"
#include "platform/sdl/letterbox.h"

#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;

namespace platform {

class Log;

// The logical screen in a real window. The engine draws into a 555
// framebuffer of the logical size; present() uploads the changed rectangles
// into a streaming texture and shows it scaled into the window with its
// aspect kept. Presenting never waits for the display's refresh.
class SdlDisplay final : public Display {
public:
    SdlDisplay(ScreenSize size, bool fullscreen, Log& log);
    ~SdlDisplay() override;
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }
    int depthBits() const override { return 16; }
    bool open(const char* title) override;
    uint16_t* pixels() override { return pixels_.data(); }
    int pitchPixels() const override { return width_; }
    void present(const ScreenRect* rects, int count) override;
    void setSystemCursor(SystemCursor cursor) override;
    void warpPointer(int x, int y) override;

    // For the rest of the backend. The window while it is there: null before
    // it opens and once another program destroyed it (x11_errors.h).
    SDL_Window* window() const;
    uint32_t windowId() const;
    // Shows the whole texture again (after the window was exposed or resized).
    void redraw();
    // Where the logical screen lies in the window, in the window's own
    // (pointer) coordinates, and a pointer position mapped through it.
    Letterbox pointerBox() const;
    void windowToScreen(int wx, int wy, int& x, int& y) const;

private:
    bool createRenderer();
    void show();
    void logFirstPicture();

    int width_, height_;
    bool fullscreen_;
    Log& log_;
    std::vector<uint16_t> pixels_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* wait_ = nullptr;
    bool firstPictureLogged_ = false;
};

} // namespace platform
