/*
 * Holds the system dialog's geometry and button state. The constructor clamps the box onto the
 * screen and picks the starting focus. buttonRect and buttonAt derive each button's place from
 * dialog units. The key and mouse handlers change focus and press state and return the command
 * from kCommands when a button fires. mouseDown, mouseMove and mouseUp work as a sequence that
 * shares pressed_ and pointerOnPressed_.
 */
#include "platform/sdl/system_dialog_model.h"

#include "platform/sdl/sdl_keys.h"

#include <algorithm>

namespace platform {

SystemDialogModel::SystemDialogModel(const SystemDialogRequest& request, int screenW, int screenH) {
    bounds_.w = unitsToPixelsX(50);
    bounds_.h = unitsToPixelsY(71);
    // On a 640-wide screen a request at x 600 with a 100-pixel box gives min(600, 540) = 540; the
    // max with 0 pins the box at the left edge when the screen is narrower than the box.
    bounds_.x = std::max(0, std::min(request.x, screenW - bounds_.w));
    bounds_.y = std::max(0, std::min(request.y, screenH - bounds_.h));
    enabled_[0] = request.saveEnabled;
    enabled_[1] = request.restoreEnabled;
    // The focus starts on the first button that can take it, as in any dialog.
    focus_ = 0;
    while (!enabled_[focus_]) ++focus_;   // Cancel is always enabled
}

ScreenRect SystemDialogModel::buttonRect(int index) const {
    // Both edges are converted from units, so rounding does not add up down the stack: button 1
    // spans units 14 to 28, which is pixels 23 to 46, 23 high.
    const int top = unitsToPixelsY(14 * index);
    const int bottom = unitsToPixelsY(14 * index + 14);
    return {bounds_.x, bounds_.y + top, unitsToPixelsX(50), bottom - top};
}

int SystemDialogModel::buttonAt(int x, int y) const {
    for (int i = 0; i < kButtonCount; ++i) {
        const ScreenRect r = buttonRect(i);
        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return i;
    }
    return -1;
}

void SystemDialogModel::moveFocus(int step) {
    int i = focus_;
    do {
        // Adding kButtonCount keeps the remainder non-negative when step is -1. Only indices 0 and
        // 1 are ever disabled, so the loop always ends.
        i = (i + step + kButtonCount) % kButtonCount;
    } while (!enabled_[i]);
    focus_ = i;
}

int SystemDialogModel::keyDown(uint32_t vkey, bool shift) {
    switch (vkey) {
    case VK_UP:
    case VK_LEFT: moveFocus(-1); return 0;
    case VK_DOWN:
    case VK_RIGHT: moveFocus(1); return 0;
    case VK_TAB: moveFocus(shift ? -1 : 1); return 0;
    case VK_RETURN:
    case VK_SPACE: return kCommands[focus_];
    case VK_ESCAPE: return SYSDLG_CANCEL;   // IDCANCEL is the Cancel button's own number
    default: return 0;
    }
}

void SystemDialogModel::mouseDown(int x, int y) {
    const int i = buttonAt(x, y);
    // A press outside every button or on a disabled one leaves the focus and press state
    // unchanged.
    if (i < 0 || !enabled_[i]) return;
    pressed_ = i;
    pointerOnPressed_ = true;
    focus_ = i;
}

void SystemDialogModel::mouseMove(int x, int y) {
    // Moves matter only while a button is held; the pressed look goes off and on as the pointer
    // leaves the button and comes back.
    if (pressed_ >= 0) pointerOnPressed_ = buttonAt(x, y) == pressed_;
}

int SystemDialogModel::mouseUp(int x, int y) {
    const int was = pressed_;
    pressed_ = -1;
    pointerOnPressed_ = false;
    // A push button fires only when released over itself.
    return (was >= 0 && buttonAt(x, y) == was) ? kCommands[was] : 0;
}

} // namespace platform
