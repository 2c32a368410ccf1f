#pragma once
#include "platform/dialogs.h"
#include "platform/display.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// A message box as drawn inside our window: the caption, the text broken
// into lines, and OK or Yes and No, centred on the screen. This part holds
// the layout and the behaviour of the buttons (pointer and keys); it knows
// nothing of SDL or of drawing, only how wide a text is in the label font.
class MessageBoxModel {
public:
    using TextWidth = std::function<int(const std::string&)>;

    static constexpr int kButtonW = 75;
    static constexpr int kButtonH = 23;
    static constexpr int kMargin = 12;
    static constexpr int kMaxTextWidth = 420;

    MessageBoxModel(std::string caption, const std::string& text, BoxButtons buttons, TextWidth width,
                    int lineHeight, int screenW, int screenH);

    // ---- layout ----
    ScreenRect bounds() const { return bounds_; }
    ScreenRect captionRect() const;
    ScreenRect lineRect(int line) const;
    ScreenRect buttonRect(int index) const;
    int buttonAt(int x, int y) const;   // -1 outside every button
    // False when even the buttons do not fit the screen.
    bool fits() const { return fits_; }

    // ---- state ----
    const std::string& caption() const { return caption_; }
    const std::vector<std::string>& lines() const { return lines_; }
    int buttonCount() const { return buttons_ == BoxButtons::YesNo ? 2 : 1; }
    const char* label(int index) const;
    int focus() const { return focus_; }
    bool pressedLook(int index) const { return index == pressed_ && pointerOnPressed_; }

    // ---- input: each returns true once the box is answered ----
    bool keyDown(uint32_t vkey, bool shift);
    void mouseDown(int x, int y);
    void mouseMove(int x, int y);
    bool mouseUp(int x, int y);
    // Closing the box (Escape, Alt+F4): the answer that changes nothing.
    bool close();
    BoxAnswer answer() const { return answer_; }

    // Breaks text at its line ends and between words so that no line is
    // wider than maxWidth; a word wider than that is broken where it must.
    static std::vector<std::string> wrap(const std::string& text, const TextWidth& width, int maxWidth);

private:
    bool choose(int index);

    std::string caption_;
    BoxButtons buttons_;
    std::vector<std::string> lines_;
    int lineHeight_ = 0;
    ScreenRect bounds_;
    bool fits_ = true;
    int focus_ = 0;
    int pressed_ = -1;
    bool pointerOnPressed_ = false;
    BoxAnswer answer_ = BoxAnswer::Ok;
};

} // namespace platform
