#pragma once
// The trajectory tool's arithmetic, kept apart from its objects: the line
// walk along a trajectory, the zoom between the four model levels, the snap
// to the exact trajectory, the storing of a line per level, and which
// camera-field highlight a camera position, picture series and level show.
//
// Every coordinate is a play-area pixel (signed 32-bit). Each level doubles
// the scale of the one below about a centre given in view-local coordinates
// of the lower level.
#include <array>
#include <cstdint>
#include <optional>

constexpr int KAT_LEVELS = 4;
constexpr int KAT_POSITIONS = 13;
constexpr int KAT_SERIES = 4;

struct KatPoint {
    int32_t x = 0, y = 0;
    bool operator==(const KatPoint&) const = default;
};

// Inclusive edges, as a feature's rectangle.
struct KatRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct KatLine {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const KatLine&) const = default;
};

// The trajectory at one level; the coordinates mean nothing while unset.
struct LevelLine {
    int32_t set = 0;
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    KatLine line() const { return {x1, y1, x2, y2}; }
};

// The tool's line state: the working line the conversions run on and the
// record of every level.
struct KatLines {
    KatLine working;
    std::array<LevelLine, KAT_LEVELS> levels{};
    void unsetAll() {
        for (LevelLine& level : levels) level = LevelLine{};
    }
};

// Where each level's model view has its top-left corner.
constexpr KatPoint KAT_LEVEL0_ORIGIN{2, 133};
constexpr KatPoint KAT_ZOOMED_ORIGIN{2, 63};
constexpr KatPoint katLevelOrigin(int level) { return level == 0 ? KAT_LEVEL0_ORIGIN : KAT_ZOOMED_ORIGIN; }

// Zoom centres between levels 0-1 and 1-2, per camera position; between
// levels 2 and 3 the centre is fixed.
extern const std::array<KatPoint, KAT_POSITIONS> zoomCentresA;
extern const std::array<KatPoint, KAT_POSITIONS> zoomCentresB;
constexpr KatPoint KAT_DEEPEST_CENTRE{127, 72};

// A drawn line passing through both boxes (bounds exclusive) of its row is
// replaced by the row's exact line.
struct SnapBox {
    int level, position;
    int32_t startLowX, startLowY, startHighX, startHighY;
    int32_t endLowX, endLowY, endHighX, endHighY;
    KatLine exact;
};
extern const std::array<SnapBox, 4> snapBoxes;

bool katStrictlyInside(const KatRect& rect, int32_t x, int32_t y);

// Steps from `from` along the direction of `line` (x2 - x1, y2 - y1), one
// pixel on the major axis per step, testing the point only after each step
// on the minor axis. Outward: the first tested point not strictly inside
// `rect`. Inward: the first one strictly inside, none once the major
// coordinate lies beyond +-15000. A line without direction walks nowhere.
enum class KatWalk { Inward = 1, Outward = 2 };
std::optional<KatPoint> katLineWalk(const KatLine& line, const KatRect& rect, KatPoint from, KatWalk mode);

// Zoom about a centre c: in doubles the distance, out halves the point
// (the division truncating toward zero) and adds the centre.
constexpr int32_t katZoomIn(int32_t p, int32_t c) { return 2 * (p - c); }
constexpr int32_t katZoomOut(int32_t p, int32_t c) { return c + p / 2; }

// Stores the working line as the record of `level`: as it stands when its
// start lies strictly inside `rect`, else from the first point inside along
// the line (unset when there is none). The working line is not changed.
void katStoreLevel(KatLines& lines, int level, const KatRect& rect);

// Converts the working line to `level`, zooming out from the level above
// (Out) or in from the level below (In), and stores it. Zooming out also
// extends the end to the edge of `rect`. A line whose points coincide after
// the zoom has no direction: the level stays unset.
enum class KatZoom { In = 1, Out = 2 };
void katConvertLine(KatLines& lines, int level, KatZoom zoom, int position, const KatRect& rect);

// The exact line when `line` passes through a snap row of this level and
// position.
std::optional<KatLine> katSnap(int level, int position, const KatLine& line);

// A finished stroke from start to end (distinct points) on the model of
// `level` whose rectangle is `rect`: the line the player sees (its end
// extended to the model's edge) is returned; the records of every level
// are rebuilt from it (snapped where a row applies) and the working line
// holds the record of `level`.
KatLine katFinishStroke(KatLines& lines, KatPoint start, KatPoint end, int level, int position,
                        const KatRect& rect);

// The camera moved: levels 1 to 3 are rebuilt from level 0, which does not
// depend on the position. Without a level-0 line nothing is left.
void katRebuildFromLevelZero(KatLines& lines, int position, const KatRect& rect);

// The highlight view of a camera position, picture series and level (views
// 1500 to 1695 without gaps), or 0 when that combination shows none.
int katHighlightView(int position, int series, int level);

struct KatHighlightRow {
    KatPoint at;
    bool standIn;   // not known: placed at its level's model origin
};
constexpr int KAT_HIGHLIGHT_FIRST = 1500;
constexpr int KAT_HIGHLIGHT_COUNT = 196;
// The place of a highlight view (1500 to 1695); the model origin outside.
KatHighlightRow katHighlightPlace(int view);
