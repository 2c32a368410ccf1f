#pragma once
// The story's flag store. Setting a flag also drives the progress counter
// (milestones the player has reached) and the plot clock (timed story events
// that fire once the counter reaches their due count).
#include <cstdint>

#include "game/framework/objects/object.h"
#include "game/framework/story/story_flags.h"

constexpr int FLAG_SIZE = 25;                 // 32-bit words: flags 0..799
constexpr int FLAG_COUNT = FLAG_SIZE * 32;
constexpr int TRACKED_FLAG_COUNT = 51;
constexpr int PLOT_EVENT_COUNT = 22;

// Markers kept in the two tables (they are saved with the game, so they are
// fixed values, not an enum of our own).
constexpr int32_t TRACK_COUNTED = 9995;       // tracked entry that has already counted
constexpr int32_t TRACK_NEVER = 9996;         // tracked entry that never matches
constexpr int32_t PLOT_NEVER = 9996;          // event never armed
constexpr int32_t PLOT_FIRED = 9997;
constexpr int32_t PLOT_PENDING = 9998;
constexpr int32_t PLOT_BY_RULE = 9999;        // armed when its flag rule holds

struct PlotEvent {
    int32_t trigger;   // flag number, or one of the PLOT_* markers
    int32_t due;       // delay in progress steps; after arming, the count at which it fires
};

class Flag : public Object {
public:
    Flag();

    int set(int n);          // always 1
    void clear(int n);
    int test(int n);         // non-zero when set; 0 for a bad number

    // Back to the state of a new game: flags clear, counters 0, tables as shipped.
    void reset();

    // The words and tables below are saved with the game in this layout.
    uint32_t words[FLAG_SIZE];
    int32_t trackedFlags[TRACKED_FLAG_COUNT];
    PlotEvent plotEvents[PLOT_EVENT_COUNT];
    uint32_t progressCount = 0;
    uint32_t progressThreshold = 0;

    // Results of the last set; not saved.
    int32_t newProgress = 0;
    int32_t eventFired = 0;
    int32_t eventPending = 0;
    int32_t openTask = 0;

private:
    void trackProgress(int n);
    void runPlotClock(int n);
    bool ruleHolds(int event);
    void arm(int event);
    bool computeOpenTask();
    void fireEvent(int event);
    bool bit(int n) const;   // n already range-checked
};

// The one store, built by the game's boot; every flag call goes to it.
extern Flag* storyFlags;

// Shorthands for rooms and screens.
inline int flagSet(int n) { return storyFlags->set(n); }
inline void flagClear(int n) { storyFlags->clear(n); }
inline int flagTest(int n) { return storyFlags->test(n); }
// Whether the flag is set; false too before the store exists (a screen shown
// without a game).
inline bool flagOn(int n) { return storyFlags && storyFlags->test(n) != 0; }
