#pragma once
// The sound-analysis screen's arithmetic, kept apart from its objects: the
// mark strip under the wave window (which ticks, arrows, lamp and identify
// button a selection shows around the current frame) and the slider that
// maps a row's frames onto 226 pixels of knob travel.

#include <cstdint>

constexpr int32_t SOUND_NO_MARK = 99999;
constexpr int SOUND_MARK_POINTS = 25;    // 0 the single mark, 1-22 ticks, 23 left arrow, 24 right arrow
constexpr int SOUND_STRIP_TICKS = 22;
constexpr int SOUND_KNOB_LEFT = 252;     // the knob's x at a row's first frame
constexpr int SOUND_KNOB_TRAVEL = 226;

struct SoundMarks {
    int32_t start = SOUND_NO_MARK;
    int32_t anchor = SOUND_NO_MARK;
    int32_t end = SOUND_NO_MARK;
    bool fixed = false;   // the second mark is set
};

struct SoundStrip {
    bool shown[SOUND_MARK_POINTS] = {};
    bool lampShown = false;
    bool identifyEnabled = false;
};

// Lays the strip out around frame f. While the selection is open (a first
// mark, not yet fixed) it runs from the anchor to f, so start and end follow.
SoundStrip soundLayOutStrip(SoundMarks& marks, int32_t frame);

// A frame kept inside its row.
int32_t soundClampFrame(int32_t frame, int32_t first, int32_t last);

// The knob's x for a frame of the row first..last; a row of one frame keeps
// the knob at its left end.
int soundKnobX(int32_t frame, int32_t first, int32_t last);

// The frame under a knob at x, held inside the row.
int32_t soundFrameAtKnob(int knobX, int32_t first, int32_t last);
