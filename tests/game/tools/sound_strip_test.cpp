// The mark strip and the slider arithmetic of the sound-analysis screen.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/tools/sound_strip.h"

namespace {

constexpr int32_t X = SOUND_NO_MARK;

struct StripCase {
    const char* what;
    SoundMarks marks;
    int32_t frame;
    std::set<int> shown;
    bool lit;                  // lamp shown and identify enabled
    int32_t start, end;        // the marks after the layout
};

TEST(SoundStrip, LaysOutTicksArrowsLampAndIdentify) {
    const std::vector<StripCase> cases = {
        {"no mark", {X, X, X, false}, 100, {}, false, X, X},
        {"one frame", {100, 100, X, false}, 100, {0}, false, 100, 100},
        {"open, forward", {100, 100, X, false}, 103, {9, 10, 11}, true, 100, 103},
        {"open, backward", {100, 100, X, false}, 90, {12, 13, 14, 15, 16, 17, 18, 19, 20, 21}, true, 90, 100},
        {"fixed, centred", {100, 100, 103, true}, 100, {12, 13, 14}, true, 100, 103},
        {"past the right edge", {100, 100, 130, true}, 100,
         {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 24}, true, 100, 130},
        {"past the left edge", {80, 80, 103, true}, 100,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 23}, true, 80, 103},
        {"past both edges", {50, 50, 200, true}, 100,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}, true, 50, 200},
        {"off the strip, right", {200, 200, 210, true}, 100, {}, true, 200, 210},
        {"off the strip, left", {10, 10, 20, true}, 100, {}, true, 10, 20},
        {"ends at the left edge", {80, 80, 89, true}, 100, {23}, true, 80, 89},
        // A fixed selection does not follow the frame.
        {"fixed, frame moved on", {100, 100, 103, true}, 400, {}, true, 100, 103},
    };
    for (const StripCase& c : cases) {
        SoundMarks marks = c.marks;
        const SoundStrip strip = soundLayOutStrip(marks, c.frame);
        std::set<int> shown;
        for (int i = 0; i < SOUND_MARK_POINTS; ++i)
            if (strip.shown[i]) shown.insert(i);
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_EQ(strip.lampShown, c.lit) << c.what;
        EXPECT_EQ(strip.identifyEnabled, c.lit) << c.what;
        EXPECT_EQ(marks.start, c.start) << c.what;
        EXPECT_EQ(marks.end, c.end) << c.what;
    }
}

TEST(SoundStrip, AFarAwayMarkDoesNotOverflow) {
    SoundMarks marks{INT32_MIN + 1, INT32_MIN + 1, INT32_MAX - 1, true};
    const SoundStrip strip = soundLayOutStrip(marks, INT32_MAX - 1);
    EXPECT_TRUE(strip.shown[23]);
    EXPECT_FALSE(strip.shown[24]);
}

TEST(SoundKnob, MapsFramesAndKnobBothWaysInsideTheRow) {
    struct Case { int32_t frame; int knob; };
    // A row of 0..794: both ends and the middle.
    for (Case c : {Case{0, 252}, Case{397, 365}, Case{794, 478}}) {
        EXPECT_EQ(soundKnobX(c.frame, 0, 794), c.knob) << c.frame;
        EXPECT_EQ(soundFrameAtKnob(c.knob, 0, 794), c.frame) << c.knob;
    }
    // A row that does not start at 0.
    EXPECT_EQ(soundKnobX(2446 + 399, 2446, 3243), 365);
    // Frames and knob outside the row are held to it.
    EXPECT_EQ(soundKnobX(900, 0, 794), 478);
    EXPECT_EQ(soundKnobX(-5, 0, 794), 252);
    EXPECT_EQ(soundFrameAtKnob(600, 0, 794), 794);
    EXPECT_EQ(soundFrameAtKnob(100, 0, 794), 0);
    EXPECT_EQ(soundClampFrame(4600, 0, 44), 44);
    // A row of one frame: the knob stays at its left end, no division.
    EXPECT_EQ(soundKnobX(7, 7, 7), 252);
    EXPECT_EQ(soundFrameAtKnob(400, 7, 7), 7);
}

} // namespace
