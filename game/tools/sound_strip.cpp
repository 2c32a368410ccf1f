/*
 * Turns the marked stretch and the current frame into the strip's shown ticks, and converts
 * between frames and the slider knob's x. soundLayOutStrip first lets an open mark follow the
 * frame from its anchor, then maps frames to positions centred on tick 12, clipping at the ends
 * with arrow ticks 23 and 24. The knob conversions scale in 64 bits and clamp to first..last.
 */
#include "game/tools/sound_strip.h"

#include <algorithm>

namespace {

constexpr int kCentreTick = 12;   // strip position of the current frame
constexpr int kLeftArrow = 23;
constexpr int kRightArrow = 24;

} // namespace

SoundStrip soundLayOutStrip(SoundMarks& marks, int32_t frame) {
    SoundStrip strip;
    if (marks.start != SOUND_NO_MARK && !marks.fixed) {
        marks.start = std::min(marks.anchor, frame);
        marks.end = std::max(marks.anchor, frame);
    }
    // Equal marks cover no span: only tick 0 may show, and only when a mark exists, while the lamp
    // and identify stay off.
    if (marks.start == marks.end) {
        strip.shown[0] = marks.start != SOUND_NO_MARK;
        return strip;
    }
    strip.lampShown = true;
    strip.identifyEnabled = true;
    // Position i stands for frame f + i - 12. The differences are taken in
    // 64 bits: a mark is a frame number, the gap between two can be anything.
    int64_t d = int64_t{marks.start} - frame + kCentreTick;
    int64_t n = int64_t{marks.end} - frame + kCentreTick;
    if (d <= 0) {
        if (n > 0) strip.shown[kLeftArrow] = true;
        d = 1;
    }
    if (d > SOUND_STRIP_TICKS || n <= 0) return strip;
    if (n > SOUND_STRIP_TICKS + 1) {
        strip.shown[kRightArrow] = true;
        n = SOUND_STRIP_TICKS + 1;
    }
    for (int64_t i = d; i < n; ++i) strip.shown[i] = true;
    return strip;
}

int32_t soundClampFrame(int32_t frame, int32_t first, int32_t last) {
    if (last < first) return first;
    return std::clamp(frame, first, last);
}

int soundKnobX(int32_t frame, int32_t first, int32_t last) {
    const int64_t length = int64_t{last} - first;
    if (length <= 0) return SOUND_KNOB_LEFT;
    const int64_t at = int64_t{soundClampFrame(frame, first, last)} - first;
    // With first 0, last 100 and frame 50, at is 50, so the knob sits half of SOUND_KNOB_TRAVEL to
    // the right of SOUND_KNOB_LEFT.
    return SOUND_KNOB_LEFT + static_cast<int>(at * SOUND_KNOB_TRAVEL / length);
}

int32_t soundFrameAtKnob(int knobX, int32_t first, int32_t last) {
    const int64_t length = int64_t{last} - first;
    if (length <= 0) return first;
    const int64_t value = std::clamp(knobX - SOUND_KNOB_LEFT, 0, SOUND_KNOB_TRAVEL);
    return soundClampFrame(static_cast<int32_t>(value * length / SOUND_KNOB_TRAVEL + first), first, last);
}
