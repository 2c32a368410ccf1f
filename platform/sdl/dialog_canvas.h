#pragma once
// Drawing for our own in-window dialogs (the system dialog, the saved-game
// chooser) in the plain raised look of the era, straight into the 555
// framebuffer. Callers keep every shape inside the screen.
#include "platform/display.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class LabelFont;

constexpr uint16_t kDialogBlack = 0x0000;
constexpr uint16_t kDialogDark = (16 << 10) | (16 << 5) | 16;    // 0x808080
constexpr uint16_t kDialogFace = (24 << 10) | (24 << 5) | 24;    // 0xC0C0C0
constexpr uint16_t kDialogWhite = 0x7FFF;
constexpr uint16_t kDialogHighlight = 16;                         // 0x000080, a selected row

struct DialogCanvas {
    uint16_t* pixels;
    int pitch;
    void set(int x, int y, uint16_t c) { pixels[size_t(y) * size_t(pitch) + size_t(x)] = c; }
    void fill(const ScreenRect& r, uint16_t c);
    void hline(int x0, int x1, int y, uint16_t c);
    void vline(int x, int y0, int y1, uint16_t c);
    // Light top-left and dark bottom-right edges, inset by `inset` pixels.
    void bevel(const ScreenRect& r, int inset, uint16_t light, uint16_t dark);
    void dotted(const ScreenRect& r, uint16_t c);
};

struct PushButtonLook {
    bool pressed = false;
    bool focused = false;   // the default button: black frame and a dotted focus frame
    bool enabled = true;
};

// A push button with its label centred; without a font it stays unlabelled.
void paintPushButton(DialogCanvas& canvas, const ScreenRect& r, const std::string& label,
                     const PushButtonLook& look, LabelFont* font);

} // namespace platform
