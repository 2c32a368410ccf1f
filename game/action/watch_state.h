#pragma once
// The target watch's words and its rules as plain functions over them: the
// closing clip a stop chooses, the Kill and Nah answers, the target test,
// which clicks move the marker, the plan's cel, the marker's push out of the
// two blocked areas and a crowd figure's next waypoint.
//
// The screen (target_watch.h) draws, plays and walks; what a rule decides it
// reads back from here. Chance comes from the generator passed in (the
// game's own in play). Nothing of the watch is saved with the game.
#include <cstdint>

#include "game/action/watch_data.h"

namespace action {

// Behaviours kept as the game has them:
//
// | what                                  | why it looks odd                                  |
// |---------------------------------------|---------------------------------------------------|
// | Kill before the closing clip starts   | reads the paused feed's frame, so it is the crowd |
// |                                       | ending even with the marker at the target         |
// | a target inside a blocked area        | the marker is pushed out, walks back and is       |
// |                                       | pushed again: it paces at the edge                |
// | the live light once the feed stops    | keeps whichever state it was in                   |
// | Nah before the closing clip starts    | plays two frames of the paused feed to nobody;    |
// |                                       | the clip, set just before it plays, still follows |

using WatchRandom = int (*)();

struct WatchState {
    int32_t figuresShown = 0;
    int32_t frequencyShown = 0;
    int32_t stopFrame = WATCH_FIRST_STOP_FRAME;   // where the live feed resumes
    int32_t notLive = 1;        // the live feed is not running
    int32_t atTarget = 0;       // the marker stands in the target rectangle
    int32_t ended = 0;          // the feed has run out
    WatchRange chosenClip{};    // the closing clip of the last stop
};

// The marker is at the target.
bool watchAtTarget(int32_t x, int32_t y);

// The closing clip of the feed for a stop.
WatchRange watchClosingClip(int32_t stopFrame, bool atTarget);

// Stopping the feed (the disconnect button, or the feed's end with `ended`
// already set). `frame` is the movie's current frame, `feedPlaying` whether
// the live feed's range is what plays. The stop frame is taken only from
// the feed: in the short wait after a return to live the movie still shows
// the closing clip, and taking that frame would pick a wrong clip and start
// the next feed past its end. Returns whether a closing clip follows (kill
// and Nah offered), false once the feed has ended.
bool watchStop(WatchState& s, int32_t frame, bool feedPlaying);

// The way back to the live feed.
void watchGoLive(WatchState& s);

// Kill at the movie's current frame (counted from 1): the shot hits only
// once the movie is past the last crowd clip, in the target clip.
enum class KillAnswer { Crowd, Hit };
KillAnswer watchKill(int32_t currentFrame);

// Nah cuts the running clip short by playing its last frame again.
WatchRange watchNahRange(int32_t currentFrame);

// Marker clicks: a left button-up strictly between the rows 80 and 345 while
// the feed runs live.
bool watchClickMovesMarker(const WatchState& s, int32_t eventType, int32_t y);

// The plan's cel for the overlays: both 1, figures only 3, frequency only 2,
// neither 0.
int32_t watchPlanCel(const WatchState& s);

// The success mail goes out only with both story flags set.
bool watchSendsYaltaMail(bool flag8, bool flag650);

// The marker's words while it walks.
struct MarkerWalk {
    int32_t x = 0, y = 0;               // where it stands
    int32_t targetX = 0, targetY = 0;
    int32_t detourX = 0, detourY = 0;
    int32_t resume = 0;                 // walk on to the target after the detour
};

// Pushes the marker out of a blocked area it has stepped into: its position
// and detour change and resume is set. Returns false (nothing changed) when
// it stands in neither area.
bool watchPushMarker(MarkerWalk& m, int32_t xStep, int32_t yStep);

// A crowd figure's next waypoint: numbers are drawn until one is at most 4,
// differs from `current` and names a present waypoint. `current` may be
// WATCH_NO_WAYPOINT (never read as an index).
int32_t watchPickWaypoint(const CrowdFigureData& figure, int32_t current, WatchRandom random);

}  // namespace action
