/*
 * Keeps the sound and music levels (level_[0] and level_[1], each 0 to 100) and the panel's layout
 * and input state. Each slider is a label row above a track, and the thumb's position is
 * proportional to the level. Keys move the focus over the sliders and the OK button or step the
 * focused level. The mouse drags a slider or presses OK. Every handler returns Changed only when a
 * level really changed, Close when the panel should end, and Stay otherwise.
 */
#include "platform/sdl/volume_panel_model.h"

#include "platform/sdl/sdl_keys.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int kMargin = 12;
constexpr int kRowHeight = 16;     // a label row
constexpr int kTrackHeight = 18;   // a slider's row
constexpr int kOkWidth = 72;
constexpr int kOkHeight = 23;

bool inside(const ScreenRect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

} // namespace

VolumePanelModel::VolumePanelModel(const VolumeLevels& start, int screenW, int screenH) {
    // The panel is centred, or pinned at 0 on an axis where the screen is smaller than the panel.
    bounds_ = {std::max(0, (screenW - kWidth) / 2), std::max(0, (screenH - kHeight) / 2), kWidth, kHeight};
    level_[0] = std::clamp(start.sound, 0, 100);
    level_[1] = std::clamp(start.music, 0, 100);
}

ScreenRect VolumePanelModel::labelRow(int slider) const {
    // Each slider block is a 16-pixel label, an 18-pixel track and an 8-pixel gap, 42 pixels in
    // all, starting 8 below the top; slider 1's label is at bounds_.y + 50.
    return {bounds_.x + kMargin, bounds_.y + 8 + slider * (kRowHeight + kTrackHeight + 8), kWidth - 2 * kMargin,
            kRowHeight};
}

ScreenRect VolumePanelModel::trackRect(int slider) const {
    const ScreenRect row = labelRow(slider);
    return {row.x, row.y + kRowHeight, row.w, kTrackHeight};
}

ScreenRect VolumePanelModel::thumbRect(int slider) const {
    const ScreenRect track = trackRect(slider);
    const int travel = track.w - kThumbWidth;
    // Integer division rounds down: a travel of 200 at level 33 puts the thumb 66 pixels along.
    return {track.x + travel * level_[slider] / 100, track.y, kThumbWidth, track.h};
}

ScreenRect VolumePanelModel::okRect() const {
    return {bounds_.x + (kWidth - kOkWidth) / 2, bounds_.y + kHeight - kOkHeight - 10, kOkWidth, kOkHeight};
}

// The thumb's centre follows the pointer along the track.
int VolumePanelModel::levelAt(int slider, int x) const {
    const ScreenRect track = trackRect(slider);
    const int travel = track.w - kThumbWidth;
    // Subtracting half the thumb width makes the pointer sit on the thumb's centre; travel must be
    // positive for the division below.
    const int along = std::clamp(x - track.x - kThumbWidth / 2, 0, travel);
    // Rounded to the nearest level: along 101 on a travel of 200 gives (10100 + 100) / 200 = 51.
    return (along * 100 + travel / 2) / travel;
}

VolumePanelModel::Outcome VolumePanelModel::set(int slider, int value) {
    value = std::clamp(value, 0, 100);
    // An unchanged value, such as Right at 100, reports Stay so the caller does not act on a
    // clamped step.
    if (value == level_[slider]) return Outcome::Stay;
    level_[slider] = value;
    return Outcome::Changed;
}

VolumePanelModel::Outcome VolumePanelModel::keyDown(uint32_t vkey, bool shift) {
    constexpr int kFocusCount = kSliders + 1;
    const bool onSlider = focus_ < kSliders;
    switch (vkey) {
    // Adding kFocusCount - 1 steps back one place without a negative remainder; indices below
    // kSliders are sliders and the last one is OK.
    case VK_UP: focus_ = (focus_ + kFocusCount - 1) % kFocusCount; return Outcome::Stay;
    case VK_DOWN: focus_ = (focus_ + 1) % kFocusCount; return Outcome::Stay;
    case VK_TAB: focus_ = (focus_ + (shift ? kFocusCount - 1 : 1)) % kFocusCount; return Outcome::Stay;
    case VK_LEFT: return onSlider ? set(focus_, level_[focus_] - 5) : Outcome::Stay;
    case VK_RIGHT: return onSlider ? set(focus_, level_[focus_] + 5) : Outcome::Stay;
    case VK_NEXT: return onSlider ? set(focus_, level_[focus_] - 20) : Outcome::Stay;
    case VK_PRIOR: return onSlider ? set(focus_, level_[focus_] + 20) : Outcome::Stay;
    case VK_HOME: return onSlider ? set(focus_, 0) : Outcome::Stay;
    case VK_END: return onSlider ? set(focus_, 100) : Outcome::Stay;
    // Space does nothing on a slider and closes the panel when OK has the focus.
    case VK_SPACE: return onSlider ? Outcome::Stay : Outcome::Close;
    case VK_RETURN:
    case VK_ESCAPE: return Outcome::Close;
    default: return Outcome::Stay;
    }
}

VolumePanelModel::Outcome VolumePanelModel::mouseDown(int x, int y) {
    for (int s = 0; s < kSliders; ++s) {
        // Tracks are tested before OK; a press on a track sets the level at once and starts a drag
        // of that slider.
        if (!inside(trackRect(s), x, y)) continue;
        focus_ = s;
        dragging_ = s;
        return set(s, levelAt(s, x));
    }
    if (inside(okRect(), x, y)) {
        focus_ = kOkFocus;
        okPressed_ = true;
        pointerOnOk_ = true;
    }
    return Outcome::Stay;
}

VolumePanelModel::Outcome VolumePanelModel::mouseMove(int x, int y) {
    // During a drag only x counts, so the pointer may wander off the track vertically and still
    // move the thumb.
    if (dragging_ >= 0) return set(dragging_, levelAt(dragging_, x));
    if (okPressed_) pointerOnOk_ = inside(okRect(), x, y);
    return Outcome::Stay;
}

VolumePanelModel::Outcome VolumePanelModel::mouseUp(int x, int y) {
    // Releasing ends the drag and applies the final x, which may itself report Changed.
    if (dragging_ >= 0) {
        const int slider = dragging_;
        dragging_ = -1;
        return set(slider, levelAt(slider, x));
    }
    const bool wasPressed = okPressed_;
    okPressed_ = false;
    pointerOnOk_ = false;
    // A push button fires only when released over itself.
    return wasPressed && inside(okRect(), x, y) ? Outcome::Close : Outcome::Stay;
}

} // namespace platform
