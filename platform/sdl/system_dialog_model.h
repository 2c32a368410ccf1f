#pragma once
#include "platform/dialogs.h"
#include "platform/display.h"

#include <cstdint>

namespace platform {

// The system dialog as drawn inside our window: a borderless box of 50x71
// dialog units with five 50x14-unit push buttons stacked 14 units apart.
// Dialog units follow the standard 8-pixel system font: 2 pixels across and
// 13/8 pixels down per unit, so the box is 100x115 pixels and each button
// 100x23. This part holds the layout and the behaviour of the buttons
// (pointer and keys); it knows nothing of SDL or of drawing.
class SystemDialogModel {
public:
    static constexpr int kButtonCount = 5;
    static constexpr int kCommands[kButtonCount] = {SYSDLG_SAVE, SYSDLG_RESTORE, SYSDLG_VOLUME,
                                                   SYSDLG_QUIT, SYSDLG_CANCEL};
    static constexpr const char* kLabels[kButtonCount] = {"Save Game", "Restore Game",
                                                         "Adjust Volume", "Quit Game", "Cancel"};
    static constexpr int unitsToPixelsX(int units) { return units * 2; }
    static constexpr int unitsToPixelsY(int units) { return (units * 13 + 4) / 8; }

    // The request's position is kept, only moved back onto a screen of the
    // given size if it would hang over an edge.
    SystemDialogModel(const SystemDialogRequest& request, int screenW, int screenH);

    ScreenRect bounds() const { return bounds_; }
    ScreenRect buttonRect(int index) const;
    bool enabled(int index) const { return enabled_[index]; }
    int focus() const { return focus_; }                 // index of the button with the focus
    bool pressedLook(int index) const { return index == pressed_ && pointerOnPressed_; }

    // Each returns the chosen command, or 0 while the dialog stays open.
    int keyDown(uint32_t vkey, bool shift);
    void mouseDown(int x, int y);
    void mouseMove(int x, int y);
    int mouseUp(int x, int y);
    int buttonAt(int x, int y) const;   // -1 outside every button

private:
    void moveFocus(int step);

    ScreenRect bounds_;
    bool enabled_[kButtonCount] = {true, true, true, true, true};
    int focus_ = 0;
    int pressed_ = -1;
    bool pointerOnPressed_ = false;
};

} // namespace platform
