/*
 * Places the trajectory line on each of the four model levels and numbers the highlight pictures.
 * katFinishStroke extends a finished stroke to the model's edge, snaps it when a row matches, and
 * records it for its own level. It then converts the line level by level down to 0 and up to 3.
 * Every conversion reads and overwrites lines.working, so each one starts from the previous
 * result. katRebuildFromLevelZero replays only the upward pass.
 */
#include "game/tools/kat_geometry.h"

#include <cstdlib>

// Indexed by camera position 0 to 12 and used between levels 0 and 1; table B is used between
// levels 1 and 2.
const std::array<KatPoint, KAT_POSITIONS> zoomCentresA = {{
    {-38, 68}, {12, 67}, {36, 56}, {43, 38}, {48, -6}, {90, 0}, {126, 6},
    {161, 7}, {194, 8}, {234, 13}, {278, 18}, {335, 22}, {373, 26},
}};

const std::array<KatPoint, KAT_POSITIONS> zoomCentresB = {{
    {122, 70}, {125, 69}, {128, 73}, {127, 69}, {126, 70}, {127, 70}, {127, 70},
    {128, 70}, {129, 71}, {125, 69}, {127, 72}, {126, 71}, {126, 69},
}};

// First row: level 2, position 1; start x in (248, 262) and y in (206, 220), end x in (503, 520)
// and y in (187, 214), all exclusive.
const std::array<SnapBox, 4> snapBoxes = {{
    {2, 1, 248, 206, 262, 220, 503, 187, 520, 214, {253, 219, 499, 183}},
    {2, 2, 143, 244, 162, 252, 494, 196, 520, 242, {152, 256, 500, 205}},
    {3, 1, 237, 211, 270, 255, 499, 178, 530, 245, {248, 228, 494, 193}},
    {3, 2, 26, 284, 71, 319, 492, 204, 530, 272, {46, 302, 491, 237}},
}};

namespace {

// The inward walk ends only inside the rectangle, so without this bound a line that misses the
// rectangle would step forever.
constexpr int32_t kInwardGuard = 15000;

int sign(int64_t v) { return (v > 0) - (v < 0); }

bool between(int32_t v, int32_t low, int32_t high) { return low < v && v < high; }

// The centre of the zoom between `lower` and the level above it.
KatPoint zoomCentre(int lower, int position) {
    if (lower == 0) return zoomCentresA[position];
    if (lower == 1) return zoomCentresB[position];
    return KAT_DEEPEST_CENTRE;
}

} // namespace

bool katStrictlyInside(const KatRect& r, int32_t x, int32_t y) {
    return r.left < x && x < r.right && r.top < y && y < r.bottom;
}

// Error gains minor on each major step, and a minor step follows once error exceeds major.
// Example: dx 4, dy 1 from (0,0) tests (5,1), then (9,2). On a diagonal, y is major and the first
// test is (1,2).
std::optional<KatPoint> katLineWalk(const KatLine& line, const KatRect& rect, KatPoint from, KatWalk mode) {
    const int64_t dx = int64_t{line.x2} - line.x1, dy = int64_t{line.y2} - line.y1;
    if (dx == 0 && dy == 0) return std::nullopt;
    const bool xMajor = std::llabs(dx) > std::llabs(dy);
    // Walk in (major, minor) terms and map back at each test.
    const int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
    const int64_t minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    const int majorStep = sign(xMajor ? dx : dy);
    const int minorStep = sign(xMajor ? dy : dx);
    int64_t a = xMajor ? from.x : from.y;   // major coordinate
    int64_t b = xMajor ? from.y : from.x;   // minor coordinate
    int64_t error = 0;
    for (;;) {
        if (mode == KatWalk::Inward && (a > kInwardGuard || a < -kInwardGuard)) return std::nullopt;
        do {
            a += majorStep;
            error += minor;
        } while (minor != 0 && error <= major);
        error -= major;
        b += minorStep;
        const auto x = static_cast<int32_t>(xMajor ? a : b), y = static_cast<int32_t>(xMajor ? b : a);
        const bool inside = katStrictlyInside(rect, x, y);
        if (mode == KatWalk::Outward ? !inside : inside) return KatPoint{x, y};
    }
}

// The walk steps before it tests, so the first point tried is one past the start; the end is kept
// as it stands.
void katStoreLevel(KatLines& lines, int level, const KatRect& rect) {
    LevelLine& record = lines.levels[level];
    const KatLine& w = lines.working;
    if (katStrictlyInside(rect, w.x1, w.y1)) {
        record = {1, w.x1, w.y1, w.x2, w.y2};
        return;
    }
    const std::optional<KatPoint> start = katLineWalk(w, rect, {w.x1, w.y1}, KatWalk::Inward);
    record = start ? LevelLine{1, start->x, start->y, w.x2, w.y2} : LevelLine{};
}

void katConvertLine(KatLines& lines, int level, KatZoom zoom, int position, const KatRect& rect) {
    KatLine& w = lines.working;
    // Out converts from level + 1 and In from level - 1; either way the centre belongs to the
    // lower level of the pair.
    const KatPoint centre = zoomCentre(zoom == KatZoom::Out ? level : level - 1, position);
    // Out: from the level above (always at the zoomed origin) down to this
    // one; in: from the level below up to this one.
    const KatPoint fromOrigin = zoom == KatZoom::Out ? KAT_ZOOMED_ORIGIN : katLevelOrigin(level - 1);
    const KatPoint toOrigin = katLevelOrigin(level);
    // Example at position 0, centre (-38,68): zooming out to level 0, (102,163) is local
    // (100,100), which becomes (12,118), plus (2,133) gives (14,251). Zooming in brings it back to
    // (102,163).
    auto convert = [&](int32_t& x, int32_t& y) {
        const int32_t localX = x - fromOrigin.x, localY = y - fromOrigin.y;
        if (zoom == KatZoom::Out) {
            x = katZoomOut(localX, centre.x) + toOrigin.x;
            y = katZoomOut(localY, centre.y) + toOrigin.y;
        } else {
            x = katZoomIn(localX, centre.x) + toOrigin.x;
            y = katZoomIn(localY, centre.y) + toOrigin.y;
        }
    };
    convert(w.x1, w.y1);
    convert(w.x2, w.y2);
    // Equal points stay equal under later conversions, so the remaining levels in that direction
    // stay unset as well.
    if (w.x1 == w.x2 && w.y1 == w.y2) {
        lines.levels[level] = LevelLine{};
        return;
    }
    // Zooming out halves the line; its end is then pushed out again to the first point off the
    // rectangle.
    if (zoom == KatZoom::Out) {
        if (std::optional<KatPoint> end = katLineWalk(w, rect, {w.x2, w.y2}, KatWalk::Outward)) {
            w.x2 = end->x;
            w.y2 = end->y;
        }
    }
    katStoreLevel(lines, level, rect);
}

// The first matching row in table order wins.
std::optional<KatLine> katSnap(int level, int position, const KatLine& line) {
    for (const SnapBox& box : snapBoxes) {
        if (box.level != level || box.position != position) continue;
        if (between(line.x1, box.startLowX, box.startHighX) && between(line.y1, box.startLowY, box.startHighY) &&
            between(line.x2, box.endLowX, box.endHighX) && between(line.y2, box.endLowY, box.endHighY))
            return box.exact;
    }
    return std::nullopt;
}

KatLine katFinishStroke(KatLines& lines, KatPoint start, KatPoint end, int level, int position,
                        const KatRect& rect) {
    KatLine drawn{start.x, start.y, end.x, end.y};
    // An end that is already off the rectangle comes back as the next point along the line.
    if (std::optional<KatPoint> edge = katLineWalk(drawn, rect, end, KatWalk::Outward)) {
        drawn.x2 = edge->x;
        drawn.y2 = edge->y;
    }
    lines.working = katSnap(level, position, drawn).value_or(drawn);
    const KatLine& w = lines.working;
    // Unlike the other levels, this record skips the inward clipping of katStoreLevel.
    lines.levels[level] = {1, w.x1, w.y1, w.x2, w.y2};
    for (int lower = level - 1; lower >= 0; --lower) katConvertLine(lines, lower, KatZoom::Out, position, rect);
    // The downward pass overwrote the working line, so the upward pass restarts from this level's
    // record.
    lines.working = lines.levels[level].line();
    for (int upper = level + 1; upper < KAT_LEVELS; ++upper) katConvertLine(lines, upper, KatZoom::In, position, rect);
    return drawn;
}

void katRebuildFromLevelZero(KatLines& lines, int position, const KatRect& rect) {
    const LevelLine ground = lines.levels[0];
    lines.unsetAll();
    if (!ground.set) return;
    lines.working = ground.line();
    lines.levels[0] = ground;
    // Level 0 is kept as it was; only levels 1 to 3 take the new position's centres.
    for (int level = 1; level < KAT_LEVELS; ++level) katConvertLine(lines, level, KatZoom::In, position, rect);
}

// ---------------------------------------------------------------- highlights

namespace {

constexpr int kNoHighlight = 0;

// The combined number 1500 + 16 position + 4 series + level before the
// gaps are closed.
constexpr int closeGaps(int v) {
    // Values past a gap drop by the number of gaps below them, so 1500 to 1698 fill views 1500 to
    // 1695. Example: position 2, series 3, level 2 is 1546, which becomes view 1545; position 12,
    // series 3, level 3 is 1707, which gives none.
    if (v == 1544 || v == 1560 || v == 1695 || v > 1698) return kNoHighlight;
    if (v > 1695) return v - 3;
    if (v > 1560) return v - 2;
    if (v > 1544) return v - 1;
    return v;
}

struct KnownPlace {
    int view;
    KatPoint at;
};
constexpr KnownPlace kKnownPlaces[] = {
    {1500, {1, 222}}, {1501, {81, 107}}, {1502, {2, 63}},
    {1544, {240, 184}}, {1600, {197, 142}}, {1695, {2, 261}},
};

// One row per view 1500 to 1695. The places not known here stand at their
// level's model origin.
constexpr std::array<KatHighlightRow, KAT_HIGHLIGHT_COUNT> kHighlightPlaces = [] {
    std::array<KatHighlightRow, KAT_HIGHLIGHT_COUNT> rows{};
    for (int v = KAT_HIGHLIGHT_FIRST; v <= 1698; ++v) {
        const int view = closeGaps(v);
        if (view == kNoHighlight) continue;
        // The level comes from v, not from view: series and position each add multiples of 4, so
        // the remainder is the level.
        rows[static_cast<size_t>(view - KAT_HIGHLIGHT_FIRST)] = {katLevelOrigin((v - KAT_HIGHLIGHT_FIRST) % 4), true};
    }
    for (const KnownPlace& known : kKnownPlaces)
        rows[static_cast<size_t>(known.view - KAT_HIGHLIGHT_FIRST)] = {known.at, false};
    return rows;
}();

} // namespace

int katHighlightView(int position, int series, int level) {
    return closeGaps(KAT_HIGHLIGHT_FIRST + 16 * position + 4 * series + level);
}

KatHighlightRow katHighlightPlace(int view) {
    const int index = view - KAT_HIGHLIGHT_FIRST;
    if (index < 0 || index >= KAT_HIGHLIGHT_COUNT) return {KAT_ZOOMED_ORIGIN, true};
    return kHighlightPlaces[static_cast<size_t>(index)];
}
