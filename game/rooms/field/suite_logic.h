#pragma once
// The assassination suite's decisions as plain functions over its two story
// words and the few flags they read, so every case is checked without a room.
#include <array>
#include <optional>

#include "game/framework/story/story_flags.h"

inline constexpr int ITEM_NEEDLE_PACK = 3;
inline constexpr int VERB_NEEDLE_PACK = 6;
inline constexpr const char* SUITE_MOVIE = "96000.avi";

// The back room's picture and its features, in the order they are made
// (null ends the list), by suiteState; any value not listed lays out as 0.
struct SuiteLayout {
    int state;
    int picture;
    std::array<const char*, 3> features;
};
const SuiteLayout& backRoom(int suiteState);

// The floor: in state 1 it uncovers the case (state 2, the room redrawn);
// in any other state it only sets 1.
struct FloorClick {
    int state;
    bool redraw;
};
FloorClick floorClick(int suiteState);

struct FrameRange {
    int first = 0, last = 0;
    bool operator==(const FrameRange&) const = default;
};
// The window loop on its count-th cue (counted from 1): the first half of the
// loop on odd counts, the second on even, nothing from the tenth on.
std::optional<FrameRange> triggerRange(int count);

// A pull of the trigger at the movie's current frame (as the engine counts
// it, from 1): ignored while the PEG is not loaded; a hit inside a window.
enum class TriggerPull { Ignored, Hit, Missed };
TriggerPull triggerShot(int currentFrame, bool pegLoaded);

// What the way out of the suite plays by suiteExitState. A file of null
// means the suite movie's range. Restored words other than 0 and 2 play as 1
// (the chance has passed): as 0 they would wait for nothing.
struct SuiteEnding {
    const char* file;
    FrameRange range;
    int setFlag;   // -1: none
};
SuiteEnding exitEnding(int suiteExitState, bool warned);
// After the ending: to the start menu, or (the first warning) back to the room.
bool endingLeavesSuite(int suiteExitState, bool walkoutDone);
