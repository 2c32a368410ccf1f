/*
 * Evaluates the target watch's rules as free functions over a caller-owned WatchState or
 * MarkerWalk, so the screen keeps all state and reads each decision back. watchStop and
 * watchGoLive toggle notLive, and watchClickMovesMarker reads it, so marker clicks count only
 * between a return to live and the next stop. watchStop fixes the stop frame and closing clip that
 * Kill and Nah then act on. watchPushMarker and watchPickWaypoint move the marker and the crowd
 * figures, and the second draws from the generator passed in.
 */
#include "game/action/watch_state.h"

#include "game/framework/game/game.h"

namespace action {

bool watchAtTarget(int32_t x, int32_t y) { return WATCH_TARGET.contains(x, y); }

WatchRange watchClosingClip(int32_t stopFrame, bool atTarget) {
    if (atTarget) return WATCH_TARGET_CLIP;
    // Below every band's fromStop the first band's clip applies. Otherwise the last band in table
    // order with fromStop at or below stopFrame wins; with bands from 0, 100 and 200, a stop at
    // 150 picks the second.
    WatchRange clip = WATCH_CROWD_BANDS.front().clip;
    for (const WatchClipBand& band : WATCH_CROWD_BANDS)
        if (stopFrame >= band.fromStop) clip = band.clip;
    return clip;
}

bool watchStop(WatchState& s, int32_t frame, bool feedPlaying) {
    // This is read before any change, so once the feed has ended only notLive is touched and the
    // earlier stop frame and clip stay.
    const bool closing = !s.ended;
    if (closing) {
        // When the closing clip is on screen, the previous stop frame is kept and the clip is
        // chosen again from it.
        if (feedPlaying) s.stopFrame = frame;
        s.chosenClip = watchClosingClip(s.stopFrame, s.atTarget != 0);
    }
    s.notLive = 1;
    return closing;
}

void watchGoLive(WatchState& s) { s.notLive = 0; }

KillAnswer watchKill(int32_t currentFrame) {
    // The movie counts from 1 and the clips from 0: the file frame shown is
    // one less than the movie's current frame.
    const int32_t lastCrowdFrame = WATCH_CROWD_BANDS.back().clip.last;
    // With the last crowd frame at L, a current frame of L+1 shows file frame L and gives Crowd;
    // L+2 is the first Hit.
    return currentFrame - 1 > lastCrowdFrame ? KillAnswer::Hit : KillAnswer::Crowd;
}

// This uses the same one-frame shift as watchKill, so the range starts at the file frame now
// shown.
WatchRange watchNahRange(int32_t currentFrame) { return {currentFrame - 1, currentFrame}; }

bool watchClickMovesMarker(const WatchState& s, int32_t eventType, int32_t y) {
    return s.notLive == 0 && eventType == EVENT_LEFT_UP && y > WATCH_CLICK_ABOVE && y < WATCH_CLICK_BELOW;
}

int32_t watchPlanCel(const WatchState& s) {
    // Both overlays are tested first; the single-overlay checks would otherwise return 3 or 2 for
    // the pair.
    if (s.figuresShown && s.frequencyShown) return 1;
    if (s.figuresShown) return 3;
    if (s.frequencyShown) return 2;
    return 0;
}

bool watchSendsYaltaMail(bool flag8, bool flag650) { return flag8 && flag650; }

bool watchPushMarker(MarkerWalk& m, int32_t xStep, int32_t yStep) {
    // The left block has no left edge test. If one x step reaches its right edge the marker leaves
    // sideways, with a detour above or below by the target's side. Otherwise it moves down when a
    // step would reach the bottom row, else up.
    if (m.x < LEFT_BLOCK_RIGHT && m.y > LEFT_BLOCK_TOP && m.y < LEFT_BLOCK_BOTTOM) {
        m.resume = 1;
        if (m.x + xStep >= LEFT_BLOCK_RIGHT) {
            m.x += xStep;
            m.detourX = m.x;
            m.detourY = m.targetY < m.y ? LEFT_DETOUR_ABOVE : LEFT_DETOUR_BELOW;
        } else {
            if (m.y + yStep > LEFT_BLOCK_BOTTOM - 1) m.y += yStep;
            else m.y -= yStep;
            m.detourX = LEFT_DETOUR_X;
            m.detourY = m.y;
        }
        return true;
    }
    // Leaving right is tried before leaving left. Inside, the marker moves up only when a step
    // reaches the top row, else down.
    if (m.x > RIGHT_BLOCK_LEFT && m.x < RIGHT_BLOCK_RIGHT && m.y > RIGHT_BLOCK_TOP && m.y < RIGHT_BLOCK_BOTTOM) {
        m.resume = 1;
        const bool outRight = m.x + xStep >= RIGHT_BLOCK_RIGHT;
        const bool outLeft = !outRight && m.x - xStep < RIGHT_BLOCK_LEFT + 1;
        if (outRight || outLeft) {
            m.x += outRight ? xStep : -xStep;
            m.detourX = m.x;
            m.detourY = m.targetY > m.y ? RIGHT_DETOUR_BELOW : RIGHT_DETOUR_ABOVE;
        } else {
            if (m.y - yStep < RIGHT_BLOCK_TOP + 1) m.y -= yStep;
            else m.y += yStep;
            m.detourX = m.targetX > m.x ? RIGHT_DETOUR_RIGHT : RIGHT_DETOUR_LEFT;
            m.detourY = m.y;
        }
        return true;
    }
    return false;
}

int32_t watchPickWaypoint(const CrowdFigureData& figure, int32_t current, WatchRandom random) {
    for (;;) {
        const int32_t r = random();
        // Out-of-range draws and the current waypoint are redrawn, and a waypoint whose x is 0
        // counts as absent.
        if (r < 0 || r > WATCH_WAYPOINTS - 1 || r == current) continue;
        if (figure.waypoints[static_cast<size_t>(r)].x == 0) continue;
        return r;
    }
}

}  // namespace action
