/*
 * Constant tables and small branches turn the suite's two story words, a cue count and a movie
 * frame into back-room layouts, floor results, window-loop ranges, shot outcomes and endings.
 * Nothing here reaches a room or the engine, so each answer follows from its arguments and these
 * tables alone.
 */
#include "game/rooms/field/suite_logic.h"

#include <iterator>

namespace {

constexpr SuiteLayout kLayouts[] = {
    {0, 96300, {"Floor96300", "CoveredFloorView96300", "OutWindow96300"}},
    {1, 96300, {"OutWindow96300", "Floor96300", nullptr}},
    {2, 96400, {"ClosedCase96300", "OutWindow96300", nullptr}},
    {3, 96500, {"OpenedCase96300", "OutWindow96300", nullptr}},
    {4, 96600, {"PEG96300", "OutWindow96300", nullptr}},
};

constexpr FrameRange kWindows[] = {{1093, 1119}, {1171, 1199}, {1261, 1293}};
constexpr FrameRange kMissedEnding{1305, 1581};

} // namespace

const SuiteLayout& backRoom(int suiteState) {
    for (const SuiteLayout& l : kLayouts)
        if (l.state == suiteState) return l;
    return kLayouts[0];
}

FloorClick floorClick(int suiteState) { return suiteState == 1 ? FloorClick{2, true} : FloorClick{1, false}; }

std::optional<FrameRange> triggerRange(int count) {
    // Cue 9 gives 9/2 = 4 and still plays the first half; cue 10 gives 5 and ends the loop.
    if (count / 2 > 4) return std::nullopt;
    return count % 2 ? FrameRange{1080, 1184} : FrameRange{1200, 1293};
}

TriggerPull triggerShot(int currentFrame, bool pegLoaded) {
    if (!pegLoaded) return TriggerPull::Ignored;
    // Both ends count: frame 1119 hits, 1120 misses.
    for (const FrameRange& w : kWindows)
        if (currentFrame >= w.first && currentFrame <= w.last) return TriggerPull::Hit;
    return TriggerPull::Missed;
}

SuiteEnding exitEnding(int suiteExitState, bool warned) {
    if (suiteExitState == 2) return {nullptr, {1800, 2169}, -1};
    if (suiteExitState != 0) return {nullptr, kMissedEnding, -1};
    if (warned) return {nullptr, kMissedEnding, FLAG_WALKOUT_DONE};
    return {"96200.avi", {}, FLAG_WALKOUT_WARNED};
}

bool endingLeavesSuite(int suiteExitState, bool walkoutDone) { return suiteExitState != 0 || walkoutDone; }
