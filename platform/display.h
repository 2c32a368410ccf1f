#pragma once
#include <cstdint>

namespace platform {

struct ScreenRect {
    int32_t x = 0, y = 0, w = 0, h = 0;
};

enum class SystemCursor : uint8_t { Arrow, Wait, Hidden };

// The logical screen: a 16-bit 555 framebuffer the engine draws into and
// presents by rectangles. Bit 15 of a pixel is ignored on display.
class Display {
public:
    virtual ~Display() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual int depthBits() const = 0;          // 16 on every backend unless a test injects otherwise
    virtual bool open(const char* title) = 0;   // the one window; false when it cannot be created
    virtual uint16_t* pixels() = 0;             // width()*height() pixels, rows of pitchPixels()
    virtual int pitchPixels() const = 0;
    // Copies the given framebuffer rectangles to the window. Never waits for vsync.
    virtual void present(const ScreenRect* rects, int count) = 0;
    virtual void setSystemCursor(SystemCursor cursor) = 0;
    virtual void warpPointer(int x, int y) = 0;  // screen coordinates
};

} // namespace platform
