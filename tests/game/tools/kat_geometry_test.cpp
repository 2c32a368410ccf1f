// The trajectory tool's arithmetic without a screen: the walk along a line,
// the zooms, the strokes stored over all four levels (values worked by
// hand), the camera moving with and without a ground line, and the
// highlight numbering.
#include <gtest/gtest.h>

#include <optional>

#include "game/tools/kat_geometry.h"

namespace {

constexpr KatRect kZoomedModel{2, 63, 511, 352};   // levels 1 to 3: 510 by 290 at 2,63
constexpr KatRect kGroundModel{2, 133, 511, 352};  // level 0: 510 by 220 at 2,133

struct WalkCase {
    KatLine direction;
    KatPoint from;
    KatWalk mode;
    std::optional<KatPoint> first;
};

TEST(KatGeometryTest, TheWalkTestsOnlyAfterEachMinorStep) {
    struct Case {
        KatLine direction;
        KatPoint from;
        KatRect holdsFirstOnly;   // the first tested point lies inside, the second not
        KatPoint first, second;
    };
    const Case cases[] = {
        {{0, 0, 10, 5}, {110, 205}, {0, 0, 114, 1000}, {113, 206}, {115, 207}},
        {{0, 0, 3, 10}, {103, 210}, {0, 0, 1000, 215}, {104, 214}, {105, 217}},
        {{0, 0, 5, 5}, {15, 105}, {0, 0, 1000, 108}, {16, 107}, {17, 108}},
    };
    constexpr KatRect nothing{0, 0, 0, 0};   // every tested point ends an outward walk
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction.x2 << "," << c.direction.y2);
        EXPECT_EQ(katLineWalk(c.direction, nothing, c.from, KatWalk::Outward), c.first);
        EXPECT_EQ(katLineWalk(c.direction, c.holdsFirstOnly, c.from, KatWalk::Outward), c.second);
    }
}

TEST(KatGeometryTest, WalksOutToTheEdgeAndInFromOutside) {
    const WalkCase cases[] = {
        {{0, 0, 100, 0}, {500, 200}, KatWalk::Outward, KatPoint{511, 200}},
        {{0, 0, 10, 0}, {-30, 200}, KatWalk::Inward, KatPoint{3, 200}},
        {{0, 0, -10, 0}, {-30, 200}, KatWalk::Inward, std::nullopt},   // past the guard
        {{5, 5, 5, 5}, {100, 200}, KatWalk::Outward, std::nullopt},
        {{5, 5, 5, 5}, {-30, 200}, KatWalk::Inward, std::nullopt},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction.x2 << "," << c.direction.y2 << " from " << c.from.x);
        EXPECT_EQ(katLineWalk(c.direction, kZoomedModel, c.from, c.mode), c.first);
    }
}

TEST(KatGeometryTest, ZoomsTruncateTowardZero) {
    EXPECT_EQ(katZoomOut(-3, 127), 126);   // a shift would give 125
    EXPECT_EQ(katZoomOut(3, 127), 128);
    EXPECT_EQ(katZoomIn(100, 127), -54);

    // Two points one apart meet after zooming out: that level has no line.
    KatLines lines;
    lines.working = {130, 200, 131, 200};
    lines.levels[2] = {1, 9, 9, 9, 9};
    katConvertLine(lines, 2, KatZoom::Out, 1, kZoomedModel);
    EXPECT_FALSE(lines.levels[2].set);
}

void expectLevel(const KatLines& lines, int level, std::optional<KatLine> expected) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    const LevelLine& record = lines.levels[level];
    ASSERT_EQ(record.set != 0, expected.has_value());
    if (expected) {
        EXPECT_EQ(record.line(), *expected);
    }
}

TEST(KatGeometryTest, AStrokeAtTheDeepestLevelSnapsAndFillsTheLevelsBelow) {
    KatLines lines;
    const KatLine drawn = katFinishStroke(lines, {250, 230}, {400, 210}, 3, 1, kZoomedModel);
    EXPECT_EQ(drawn, (KatLine{250, 230, 513, 195}));   // the player sees his own line
    expectLevel(lines, 3, KatLine{248, 228, 494, 193});
    expectLevel(lines, 2, KatLine{252, 217, 513, 181});
    expectLevel(lines, 1, KatLine{252, 209, 513, 173});
    expectLevel(lines, 0, KatLine{139, 273, 515, 221});
    EXPECT_EQ(lines.working, (KatLine{248, 228, 494, 193}));

    // The snap boxes' bounds are exclusive: a start on x 237 keeps the line drawn.
    KatLines unsnapped;
    katFinishStroke(unsnapped, {237, 230}, {400, 210}, 3, 1, kZoomedModel);
    expectLevel(unsnapped, 3, KatLine{237, 230, 515, 196});
}

TEST(KatGeometryTest, AGroundStrokeZoomsInAndFollowsTheCamera) {
    KatLines lines;
    katFinishStroke(lines, {100, 250}, {200, 240}, 0, 6, kGroundModel);
    expectLevel(lines, 0, KatLine{100, 250, 511, 209});
    expectLevel(lines, 1, KatLine{7, 279, 768, 203});
    expectLevel(lines, 2, KatLine{7, 330, 1280, 203});
    expectLevel(lines, 3, std::nullopt);   // the line misses the deepest view

    katRebuildFromLevelZero(lines, 1, kGroundModel);
    expectLevel(lines, 0, KatLine{100, 250, 511, 209});
    expectLevel(lines, 1, KatLine{174, 163, 996, 81});
    expectLevel(lines, 2, std::nullopt);
    expectLevel(lines, 3, std::nullopt);
}

TEST(KatGeometryTest, WithoutAGroundLineTheCameraLeavesNoLevelSet) {
    KatLines lines;
    katFinishStroke(lines, {60, 200}, {20, 150}, 1, 0, kZoomedModel);
    ASSERT_TRUE(lines.levels[1].set);
    ASSERT_FALSE(lines.levels[0].set);
    lines.levels[0].x1 = 100;   // whatever an unset record holds is never read
    lines.levels[0].y1 = 200;
    lines.levels[0].x2 = 300;
    lines.levels[0].y2 = 200;
    katRebuildFromLevelZero(lines, 3, kZoomedModel);
    for (int level = 0; level < KAT_LEVELS; ++level) expectLevel(lines, level, std::nullopt);
}

TEST(KatGeometryTest, HighlightsAreNumberedWithoutGaps) {
    struct Case {
        int position, series, level, view;
        KatPoint at;
    };
    const Case cases[] = {
        {12, 3, 3, 0, {}},         {2, 3, 0, 0, {}},
        {3, 2, 0, 1555, {2, 133}}, {2, 3, 1, 1544, {240, 184}},
        {6, 1, 2, 1600, {197, 142}}, {12, 1, 2, 1695, {2, 261}},
        {0, 0, 0, 1500, {1, 222}}, {0, 0, 1, 1501, {81, 107}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << "," << c.series << "," << c.level);
        EXPECT_EQ(katHighlightView(c.position, c.series, c.level), c.view);
        if (c.view) {
            EXPECT_EQ(katHighlightPlace(c.view).at, c.at);
        }
    }
    // Every combination that shows one lands on its own view.
    bool used[KAT_HIGHLIGHT_COUNT] = {};
    int shown = 0;
    for (int p = 0; p < KAT_POSITIONS; ++p)
        for (int s = 0; s < KAT_SERIES; ++s)
            for (int l = 0; l < KAT_LEVELS; ++l) {
                const int view = katHighlightView(p, s, l);
                if (!view) continue;
                ASSERT_GE(view, KAT_HIGHLIGHT_FIRST);
                ASSERT_LT(view, KAT_HIGHLIGHT_FIRST + KAT_HIGHLIGHT_COUNT);
                EXPECT_FALSE(used[view - KAT_HIGHLIGHT_FIRST]) << view;
                used[view - KAT_HIGHLIGHT_FIRST] = true;
                ++shown;
            }
    EXPECT_EQ(shown, KAT_HIGHLIGHT_COUNT);
}

} // namespace
