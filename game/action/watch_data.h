#pragma once
// The Red Square target watch as data: the crowd figures and their walks,
// the signal-marker groups, the plan's rectangles (target, the two blocked
// areas, the overlay toggles), the feed's clip bands and every frame range
// the screen plays. The rules (watch_state.h) and the screen read only these.
#include <array>
#include <cstdint>

#include "game/framework/story/story_flags.h"

namespace action {

struct WatchPoint {
    int32_t x = 0, y = 0;
};

struct WatchRange {
    int32_t first = 0, last = 0;   // file frames, from 0, both included
    bool operator==(const WatchRange&) const = default;
};

// Inclusive on every side.
struct WatchRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool contains(int32_t x, int32_t y) const {
        return x >= left && x <= right && y >= top && y <= bottom;
    }
};

// ------------------------------------------------------------------ screen
inline constexpr int WATCH_TOOL = 49;
inline constexpr int WATCH_HELP_PAGE = 92650;
inline constexpr int WATCH_PLAN_VIEW = 251;
inline constexpr int WATCH_SPRITE_VIEW = 253;
inline constexpr WatchPoint WATCH_PLAN_AT{0, 16};

inline constexpr const char* YALTA_MAIL = "On to Yalta: Reze, Zuduz M.";
inline constexpr int YALTA_MAIL_PAGE = 98227;

// Game-over reasons of the endings.
inline constexpr int WATCH_REASON_DEAD = 2;
inline constexpr int WATCH_REASON_FIRED = 4;

// ------------------------------------------------------------------ movies
inline constexpr const char* WATCH_FEED_MOVIE = "252.avi";
inline constexpr const char* WATCH_AFTER_MOVIE = "253.avi";
inline constexpr int32_t WATCH_FIRST_STOP_FRAME = 270;
inline constexpr WatchRange WATCH_OPENING{0, 268};
inline constexpr int32_t WATCH_FEED_LAST = 2425;           // the feed runs out here
inline constexpr WatchRange WATCH_TARGET_CLIP{4448, 4524};
inline constexpr WatchRange WATCH_TARGET_LEFT{4544, 4625};  // target clip unanswered
inline constexpr WatchRange WATCH_HIT{4634, 4750};
inline constexpr WatchRange WATCH_AFTER_HIT{0, 402};        // of 253.avi
inline constexpr WatchRange WATCH_MOB{4754, 4832};
inline constexpr WatchRange WATCH_FIRED_A{848, 2096};       // of 253.avi
inline constexpr WatchRange WATCH_FIRED_B{3098, 3290};      // of 253.avi

// The crowd clip for a stop frame: the band holding it (from `fromStop` up
// to the next band) picks the clip.
struct WatchClipBand {
    int32_t fromStop;
    WatchRange clip;
};
inline constexpr std::array<WatchClipBand, 4> WATCH_CROWD_BANDS{{
    {0, {2427, 2959}},
    {945, {2963, 3417}},
    {1845, {3443, 3899}},
    {1995, {3907, 4413}},
}};

// ------------------------------------------------------------------ plan
inline constexpr WatchRect WATCH_TARGET{142, 72, 180, 110};
// Marker clicks count strictly between these rows.
inline constexpr int32_t WATCH_CLICK_ABOVE = 80;
inline constexpr int32_t WATCH_CLICK_BELOW = 345;
// The two blocked areas the marker is pushed out of (open bounds, as the
// push rules compare them) and their detour rows and columns.
inline constexpr int32_t LEFT_BLOCK_RIGHT = 86;    // x < 86
inline constexpr int32_t LEFT_BLOCK_TOP = 134;     // 134 < y
inline constexpr int32_t LEFT_BLOCK_BOTTOM = 269;  // y < 269
inline constexpr int32_t LEFT_DETOUR_ABOVE = 124;
inline constexpr int32_t LEFT_DETOUR_BELOW = 279;
inline constexpr int32_t LEFT_DETOUR_X = 100;
inline constexpr int32_t RIGHT_BLOCK_LEFT = 287;   // 287 < x
inline constexpr int32_t RIGHT_BLOCK_RIGHT = 376;  // x < 376
inline constexpr int32_t RIGHT_BLOCK_TOP = 246;    // 246 < y
inline constexpr int32_t RIGHT_BLOCK_BOTTOM = 301; // y < 301
inline constexpr int32_t RIGHT_DETOUR_ABOVE = 237;
inline constexpr int32_t RIGHT_DETOUR_BELOW = 321;
inline constexpr int32_t RIGHT_DETOUR_RIGHT = 396;
inline constexpr int32_t RIGHT_DETOUR_LEFT = 275;

// Overlay toggles: x, y, width, height.
struct WatchToggleBox {
    int32_t x, y, width, height;
};
inline constexpr WatchToggleBox WATCH_FREQUENCY_TOGGLE{0, 350, 117, 32};
inline constexpr WatchToggleBox WATCH_FIGURES_TOGGLE{126, 350, 117, 32};

// ------------------------------------------------------------------ sprites
inline constexpr WatchPoint WATCH_MARKER_START{410, 314};
inline constexpr int32_t WATCH_MARKER_LOOP = 5;
inline constexpr int32_t WATCH_MARKER_CYCLE = 15;
inline constexpr int32_t WATCH_FIGURE_LOOP = 4;
inline constexpr int32_t WATCH_SIGNAL_CYCLE = 6;
inline constexpr WatchPoint WATCH_LIVE_AT{368, 361};
inline constexpr WatchPoint WATCH_KILL_AT{0, 400};
inline constexpr WatchPoint WATCH_NAH_AT{391, 400};

inline constexpr int WATCH_WAYPOINTS = 5;
inline constexpr int32_t WATCH_NO_WAYPOINT = 5;   // no waypoint walked to yet

struct CrowdFigureData {
    const char* name;
    WatchPoint start;
    int32_t cel;
    std::array<WatchPoint, WATCH_WAYPOINTS> waypoints;   // x 0: absent
    int32_t firstIndex;
    bool walks;
};

inline constexpr std::array<CrowdFigureData, 6> WATCH_FIGURES{{
    {"drusset", {81, 251}, 0, {{{86, 124}, {146, 202}, {43, 269}, {41, 337}, {321, 343}}}, 3, false},
    {"varnok", {100, 111}, 5, {{{30, 82}, {57, 159}, {100, 127}, {145, 87}, {153, 161}}}, 2, true},
    {"pellum", {478, 214}, 1, {{{385, 84}, {421, 88}, {385, 166}, {368, 220}, {428, 230}}},
     WATCH_NO_WAYPOINT, true},
    {"ostrin", {329, 72}, 3, {{{203, 86}, {329, 88}, {250, 126}, {210, 63}, {338, 164}}}, 1, true},
    {"gambrey", {243, 240}, 2, {{{182, 204}, {289, 222}, {243, 256}, {187, 339}, {280, 352}}}, 2, true},
    {"kelvo", {325, 342}, 4, {{{406, 278}, {425, 281}, {325, 338}, {436, 336}, {0, 0}}}, 2, true},
}};

// Signal markers: three groups, each one loop of the sprite view.
struct SignalGroup {
    int32_t loop;
    int first;   // index of the group's first marker in WATCH_SIGNALS
    int count;
};
inline constexpr std::array<SignalGroup, 3> WATCH_SIGNAL_GROUPS{{{2, 0, 6}, {3, 6, 7}, {1, 13, 3}}};
inline constexpr std::array<WatchPoint, 16> WATCH_SIGNALS{{
    {120, 316}, {181, 91}, {300, 234}, {277, 262}, {330, 234}, {277, 292},
    {385, 181}, {120, 316}, {161, 91}, {74, 272}, {246, 167}, {240, 250}, {328, 337},
    {77, 202}, {40, 249}, {45, 160},
}};

}  // namespace action
