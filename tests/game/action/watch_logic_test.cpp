// The target watch's rules on its real tables and the game's seeded
// generator.
#include "game/action/watch_state.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game/framework/game/game.h"
#include "game/framework/objects/random.h"

namespace action {
namespace {

// Looks a figure up by name in WATCH_FIGURES; an unknown name records a non-fatal failure and
// returns the first figure, so the test goes on.
const CrowdFigureData& figure(const std::string& name) {
    for (const CrowdFigureData& f : WATCH_FIGURES)
        if (name == f.name) return f;
    ADD_FAILURE() << "no figure " << name;
    return WATCH_FIGURES.front();
}

// Each band edge is checked from both sides. For example, 944 picks {2427, 2959} and 945 picks
// {2963, 3417}. A stop of 0 falls in the first band. With the marker at the target, every stop
// gives WATCH_TARGET_CLIP.
TEST(WatchRules, StopFrameBandsPickTheCrowdClip) {
    struct Case { int32_t stop; WatchRange clip; };
    const Case cases[] = {
        {944, {2427, 2959}}, {945, {2963, 3417}}, {1844, {2963, 3417}},
        {1845, {3443, 3899}}, {1994, {3443, 3899}}, {1995, {3907, 4413}},
        {2425, {3907, 4413}}, {0, {2427, 2959}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(watchClosingClip(c.stop, false), c.clip) << c.stop;
        EXPECT_EQ(watchClosingClip(c.stop, true), WATCH_TARGET_CLIP) << c.stop;
    }
}

// The inclusive box spans x 142 to 180 and y 72 to 110. Each edge is probed one pixel outside, at
// 141, 181, 71 and 111.
TEST(WatchRules, TargetRectangleIsInclusive) {
    struct Case { int32_t x, y; bool at; };
    const Case cases[] = {
        {142, 72, true}, {180, 110, true}, {160, 90, true},
        {141, 90, false}, {181, 90, false}, {160, 71, false}, {160, 111, false},
    };
    for (const Case& c : cases) EXPECT_EQ(watchAtTarget(c.x, c.y), c.at) << c.x << "," << c.y;
}

// Each case starts from stop frame 1200 with the feed live. The frame is taken only while the feed
// plays. In the third case the feed is not playing, so 1200 stays, and its band clip, {2963,
// 3417}, is chosen. Every case returns true and sets notLive to 1.
TEST(WatchRules, StopTakesTheFrameOnlyFromThePlayingFeed) {
    struct Case { int32_t frame; bool feed; bool atTarget; int32_t stopAfter; WatchRange clip; };
    const Case cases[] = {
        {1500, true, false, 1500, {2963, 3417}},
        {1500, true, true, 1500, WATCH_TARGET_CLIP},
        // Disconnected while the closing clip still shows, just after a
        // return to live: the old stop frame and its clip hold.
        {3000, false, false, 1200, {2963, 3417}},
    };
    for (const Case& c : cases) {
        WatchState s;
        s.stopFrame = 1200;
        s.notLive = 0;
        s.atTarget = c.atTarget;
        EXPECT_TRUE(watchStop(s, c.frame, c.feed));
        EXPECT_EQ(s.stopFrame, c.stopAfter);
        EXPECT_EQ(s.chosenClip, c.clip);
        EXPECT_EQ(s.notLive, 1);
    }
}

// Once the feed has ended, a stop returns false. It keeps the old stop frame and leaves chosenClip
// default-constructed, yet still sets notLive.
TEST(WatchRules, StopAfterTheFeedEndedOnlyHides) {
    WatchState s;
    s.notLive = 0;
    s.stopFrame = 900;
    s.ended = 1;
    EXPECT_FALSE(watchStop(s, 2426, true));
    EXPECT_EQ(s.stopFrame, 900);
    EXPECT_EQ(s.chosenClip, WatchRange{});
    EXPECT_EQ(s.notLive, 1);
}

// watchKill takes the movie's current frame, which is the file frame plus 1. File frame 4413, the
// end of the last crowd clip {3907, 4413}, is still Crowd. File frame 4448, where the target clip
// starts, is a Hit.
TEST(WatchRules, KillHitsOnlyPastTheLastCrowdClip) {
    // Current frames count from 1: file frame f shows as f + 1.
    struct Case { int32_t fileFrame; KillAnswer answer; };
    const Case cases[] = {
        {2427, KillAnswer::Crowd}, {4412, KillAnswer::Crowd}, {4413, KillAnswer::Crowd},
        {4448, KillAnswer::Hit}, {4524, KillAnswer::Hit},
    };
    for (const Case& c : cases) EXPECT_EQ(watchKill(c.fileFrame + 1), c.answer) << c.fileFrame;
}

// For current frame 3001, Nah replays file frames 3000 to 3001.
TEST(WatchRules, NahReplaysTheLastFrame) { EXPECT_EQ(watchNahRange(3001), (WatchRange{3000, 3001})); }

// Only a left button-up while live, with y from 81 to 344, moves the marker. A right button-up, a
// left button-down or notLive 1 each refuse the click.
TEST(WatchRules, OnlyLiveLeftClicksInsideThePlanMoveTheMarker) {
    struct Case { int32_t notLive, type, y; bool moves; };
    const Case cases[] = {
        {0, EVENT_LEFT_UP, 80, false}, {0, EVENT_LEFT_UP, 81, true},
        {0, EVENT_LEFT_UP, 344, true}, {0, EVENT_LEFT_UP, 345, false},
        {0, EVENT_RIGHT_UP, 200, false}, {0, EVENT_LEFT_DOWN, 200, false},
        {1, EVENT_LEFT_UP, 200, false},
    };
    for (const Case& c : cases) {
        WatchState s;
        s.notLive = c.notLive;
        EXPECT_EQ(watchClickMovesMarker(s, c.type, c.y), c.moves) << c.notLive << " " << c.type << " " << c.y;
    }
}

// Pairs of (figures, frequency) map to cels: (0, 0) gives 0, (1, 1) gives 1, frequency alone gives
// 2 and figures alone gives 3.
TEST(WatchRules, PlanCelShowsTheOverlays) {
    struct Case { int32_t figures, frequency, cel; };
    const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {0, 1, 2}, {1, 0, 3}};
    for (const Case& c : cases) {
        WatchState s;
        s.figuresShown = c.figures;
        s.frequencyShown = c.frequency;
        EXPECT_EQ(watchPlanCel(s), c.cel);
    }
}

TEST(WatchRules, YaltaMailNeedsBothFlags) {
    EXPECT_TRUE(watchSendsYaltaMail(true, true));
    EXPECT_FALSE(watchSendsYaltaMail(true, false));
    EXPECT_FALSE(watchSendsYaltaMail(false, true));
}

// Each case starts inside a block and ends one pixel outside it, with a detour point set, resume
// set to 1 and the target untouched. The first case matches the live test: from (375, 283) toward
// (160, 90), the marker goes to x 376 and detours by (376, 237).
TEST(WatchRules, MarkerIsPushedOutOfTheBlocks) {
    struct Case { int32_t x, y, tx, ty, nx, ny, dx, dy; };
    const Case cases[] = {
        {375, 283, 160, 90, 376, 283, 376, 237},   // right block, out to the right
        {288, 283, 160, 300, 287, 283, 287, 321},  // right block, out to the left
        {300, 247, 300, 400, 300, 246, 275, 246},  // right block, out at the top
        {300, 270, 400, 90, 300, 271, 396, 271},   // right block, down and round the right
        {85, 200, 40, 300, 86, 200, 86, 279},      // left block, out to the right
        {85, 200, 40, 100, 86, 200, 86, 124},
        {50, 135, 50, 300, 50, 134, 100, 134},     // left block, up
        {50, 268, 50, 100, 50, 269, 100, 269},     // left block, out at the bottom
    };
    for (const Case& c : cases) {
        MarkerWalk m{c.x, c.y, c.tx, c.ty, 0, 0, 0};
        EXPECT_TRUE(watchPushMarker(m, 1, 1)) << c.x << "," << c.y;
        EXPECT_EQ(m.x, c.nx) << c.x << "," << c.y;
        EXPECT_EQ(m.y, c.ny) << c.x << "," << c.y;
        EXPECT_EQ(m.detourX, c.dx) << c.x << "," << c.y;
        EXPECT_EQ(m.detourY, c.dy) << c.x << "," << c.y;
        EXPECT_EQ(m.resume, 1);
        EXPECT_EQ(m.targetX, c.tx);
        EXPECT_EQ(m.targetY, c.ty);
    }
    // Outside both blocks (on their edges) nothing changes.
    const int32_t free[][2] = {{86, 200}, {50, 134}, {50, 269}, {287, 270}, {376, 270}, {300, 246}, {300, 301}};
    // Points on a block's edge count as outside: the call returns false, the position stays and
    // resume stays 0.
    for (const auto& p : free) {
        MarkerWalk m{p[0], p[1], 0, 0, 0, 0, 0};
        EXPECT_FALSE(watchPushMarker(m, 1, 1)) << p[0] << "," << p[1];
        EXPECT_EQ(m.x, p[0]);
        EXPECT_EQ(m.y, p[1]);
        EXPECT_EQ(m.resume, 0);
    }
}

TEST(WatchRules, WaypointPicksOnTheSeededGenerator) {
    // A fixed seed makes the 60-step walks below the same on every run.
    gameSeedRandom(1234);
    for (const CrowdFigureData& f : WATCH_FIGURES) {
        if (!f.walks) continue;
        int32_t current = f.firstIndex;
        std::set<int32_t> seen;
        // Each pick stays in range, never repeats the current waypoint and never lands on a
        // waypoint whose x is 0. Over 60 picks kelvo visits 4 waypoints and the other walkers
        // visit 5.
        for (int i = 0; i < 60; ++i) {
            const int32_t next = watchPickWaypoint(f, current, gameRandom);
            ASSERT_GE(next, 0);
            ASSERT_LT(next, WATCH_WAYPOINTS);
            EXPECT_NE(next, current) << f.name;
            EXPECT_NE(f.waypoints[static_cast<size_t>(next)].x, 0) << f.name;
            seen.insert(next);
            current = next;
        }
        EXPECT_EQ(seen.size(), std::string(f.name) == "kelvo" ? 4u : 5u) << f.name;
    }
    // With no waypoint yet any of the five can come first.
    std::set<int32_t> firsts;
    // Starting from WATCH_NO_WAYPOINT, 200 picks for pellum reach all five waypoints.
    for (int i = 0; i < 200; ++i) firsts.insert(watchPickWaypoint(figure("pellum"), WATCH_NO_WAYPOINT, gameRandom));
    EXPECT_EQ(firsts.size(), 5u);
    // drusset does not walk, so the loop above skipped it.
    EXPECT_FALSE(figure("drusset").walks);
}

}  // namespace
}  // namespace action
