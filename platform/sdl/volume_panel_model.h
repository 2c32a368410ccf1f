#pragma once
#include "platform/dialogs.h"
#include "platform/display.h"

#include <cstdint>

namespace platform {

// The volume panel as drawn inside our window, in the look of the system
// dialog: a raised grey box with a slider each for digital sound and music
// (0-100 %) and an OK button. This part holds the layout and the behaviour
// (pointer and keys); it knows nothing of SDL or of drawing.
//
// Keys: Up, Down and Tab move the focus (sound, music, OK); Left and Right
// move the focused slider by 5, Page Up and Page Down by 20, Home and End to
// 0 and 100; Enter or Escape closes. The pointer: a press on a slider sets
// it there and drags it; OK closes when released over itself.
class VolumePanelModel {
public:
    static constexpr int kSliders = 2;   // 0 digital sound, 1 music
    static constexpr int kOkFocus = 2;
    static constexpr const char* kLabels[kSliders] = {"Digital sound", "Music"};
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 130;
    static constexpr int kThumbWidth = 10;

    enum class Outcome : uint8_t { Stay, Changed, Close };

    // Centred on a screen of the given size.
    VolumePanelModel(const VolumeLevels& start, int screenW, int screenH);

    ScreenRect bounds() const { return bounds_; }
    ScreenRect labelRow(int slider) const;    // the slider's name (left) and value (right)
    ScreenRect trackRect(int slider) const;   // where a press takes the slider
    ScreenRect thumbRect(int slider) const;
    ScreenRect okRect() const;
    int level(int slider) const { return level_[slider]; }
    VolumeLevels levels() const { return {level_[0], level_[1]}; }
    int focus() const { return focus_; }
    bool okPressedLook() const { return okPressed_ && pointerOnOk_; }

    Outcome keyDown(uint32_t vkey, bool shift);
    Outcome mouseDown(int x, int y);
    Outcome mouseMove(int x, int y);
    Outcome mouseUp(int x, int y);

private:
    Outcome set(int slider, int value);
    int levelAt(int slider, int x) const;

    ScreenRect bounds_;
    int level_[kSliders] = {100, 100};
    int focus_ = 0;
    int dragging_ = -1;
    bool okPressed_ = false;
    bool pointerOnOk_ = false;
};

} // namespace platform
