// The trajectory tool on the demo data through the tool harness: the
// opening and its controls, the buttons and counters, strokes drawn on the
// model and kept over a visit elsewhere, the camera window's drag, dock,
// undock and identify, and the screen's lifetimes when the host goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dvelt/gfx/advsprt.h"
#include "dvelt/shell/advlist.h"
#include "dvelt/shell/appshell.h"
#include "dvelt/shell/playarea.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/html_page.h"
#include "game/framework/hypertext/pc_tools.h"
#include "game/framework/hypertext/reports.h"
#include "game/tools/kat.h"
#include "game/tools/match.h"
#include "tests/support/golden.h"
#include "tests/support/tool_harness.h"
#include "tools/mkdata/kat_demo.h"

namespace {

using quorvane::ToolHarness;

struct Point {
    int x, y;
};
constexpr Point kZoomIn{440, 366}, kZoomOut{492, 366};
constexpr Point kPositionDown{349, 366}, kPositionUp{400, 366};

void click(ToolHarness& t, Point p) { t.click(p.x, p.y); }

void stroke(ToolHarness& t, Point from, Point to) {
    t.hover(from.x, from.y);
    t.press(from.x, from.y);
    t.ticks(1);
    t.hover(to.x, to.y);
    t.release(to.x, to.y);
    t.ticks(1);
}

bool started(const std::vector<int>& sounds, int sound) {
    return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
}

int linesOn(const View* v) { return v && v->sprite && v->sprite->lines ? v->sprite->lines->count : 0; }

// The line drawn on the model, if one.
bool shownLine(KatLine& line) {
    Model3D* model = katTool ? katTool->model.get() : nullptr;
    if (!model || !model->sprite || !model->sprite->lines || model->sprite->lines->count != 1) return false;
    const auto* l = static_cast<const SpriteLine*>(model->sprite->lines->items[0]);
    line = {l->x1, l->y1, l->x2, l->y2};
    return true;
}

void expectRecord(int level, const LevelLine& expected) {
    ASSERT_TRUE(katTool);
    const LevelLine& r = katTool->lines.levels[level];
    EXPECT_EQ(r.set, expected.set) << "level " << level;
    if (expected.set) {
        EXPECT_EQ(r.line(), expected.line()) << "level " << level;
    }
}

// Boots, opens the tool and waits for the opening to end.
void openSettled(ToolHarness& t, const std::vector<int>& flags = {}) {
    ASSERT_TRUE(t.start(flags));
    ASSERT_TRUE(t.openTool(KAT_TOOL));
    ASSERT_TRUE(t.settle());
    ASSERT_TRUE(katTool && katTool->built());
}

void longCommentary(quorvane::mkdata::DataBuilder& b) { quorvane::mkdata::addKatData(b, {true, 0}); }
void emptyGroundModel(quorvane::mkdata::DataBuilder& b) { quorvane::mkdata::addKatData(b, {false, KAT_MODEL_VIEW}); }

TEST(KatTest, TheOpeningBuildsEverythingBeforeTheControlsComeOn) {
    ToolHarness t;
    t.replaceDemoPart(quorvane::mkdata::addKatDemo, longCommentary);
    ASSERT_TRUE(t.start());
    const int hostSong = 7;
    ASSERT_TRUE(t.openHost());
    currentPuzzle->savedMusic = hostSong;
    ASSERT_TRUE(t.openTool(KAT_TOOL));
    EXPECT_TRUE(t.flag(FLAG_KAT_OPENED));
    EXPECT_EQ(t.pcTool(PC_TRAJECTORY), 1);
    EXPECT_EQ(gameMusic ? gameMusic->number : 0, KAT_SONG);
    ASSERT_TRUE(reportButton && katReportButton);
    EXPECT_TRUE(reportButton->flags & 1u);   // the chrome's button hides behind the tool's own

    // The animation has built everything after 63 ticks; the commentary
    // goes on, and so do the controls' wait.
    t.ticks(80);
    ASSERT_TRUE(katTool && katTool->built() && katTool->model && cameraWindow && katTool->cameraMarker);
    EXPECT_FALSE(currentUser->controls);
    stopSkippableSounds();   // Space
    t.ticks(1);
    EXPECT_TRUE(currentUser->controls);
    ASSERT_TRUE(t.settle(1));

    // Limits play nothing; a zoom flips the counter through 4, 5, 6.
    t.soundsStarted();
    click(t, kZoomOut);
    click(t, kPositionUp);
    for (int i = 0; i < 7; ++i) click(t, kPositionUp);
    EXPECT_EQ(katTool->cameraPosition, 12);
    const std::vector<int> positions = t.soundsStarted();
    EXPECT_EQ(std::count(positions.begin(), positions.end(), KAT_POSITION_SOUND), 6);
    EXPECT_FALSE(started(positions, KAT_FLIP_DOWN_SOUND));
    click(t, kZoomIn);
    EXPECT_TRUE(started(t.soundsStarted(), KAT_FLIP_UP_SOUND));
    std::vector<int> cels;
    for (int i = 0; i < 20 && levelMagGlass; ++i) {
        if (cels.empty() || cels.back() != levelMagGlass->cel) cels.push_back(levelMagGlass->cel);
        t.ticks(1);
    }
    EXPECT_EQ(cels, (std::vector<int>{4, 5, 6, 1}));

    // Leaving gives the chrome's button and the host's song back.
    ASSERT_TRUE(t.openTool(0));
    EXPECT_FALSE(reportButton->flags & 1u);
    EXPECT_FALSE(katReportButton);
    EXPECT_EQ(gameMusic ? gameMusic->number : 0, hostSong);
}

TEST(KatTest, WithTheAnimationSkippedTheModelComesAtOnce) {
    ToolHarness t;
    ASSERT_TRUE(t.start({FLAG_TOOLS_SKIP_ANIMATION}));
    ASSERT_TRUE(t.openTool(KAT_TOOL));   // one tick
    ASSERT_TRUE(katTool);
    EXPECT_FALSE(katTool->modelAnim);
    t.ticks(3);
    EXPECT_FALSE(katTool->model);
    t.ticks(4);
    EXPECT_TRUE(katTool->model);
    ASSERT_TRUE(t.settle());
}

TEST(KatTest, StrokesAreStoredOverTheLevelsAndKeptOverAVisitElsewhere) {
    ToolHarness t;
    openSettled(t);
    // Level 0, position 6: the line is extended to the model's edge.
    stroke(t, {100, 250}, {200, 240});
    KatLine shown;
    ASSERT_TRUE(shownLine(shown));
    EXPECT_EQ(shown, (KatLine{100, 250, 511, 209}));
    expectRecord(1, {1, 7, 279, 768, 203});
    expectRecord(3, {});
    EXPECT_EQ(trajectoryDrawn, 1);

    // Zoom to the deepest level, where this line is missing, flip the
    // camera series and drag the window, and leave: all of it survives the
    // visit.
    t.click(33, 217);   // next series
    ASSERT_EQ(cameraWindow->pictureSeries, 1);
    t.hover(60, 73);
    t.press(60, 73);
    t.ticks(1);
    t.hover(110, 93);
    t.release(110, 93);
    t.ticks(1);
    ASSERT_EQ(cameraWindow->windowX, 60);
    click(t, kZoomIn);
    click(t, kZoomIn);
    click(t, kZoomIn);
    ASSERT_EQ(katTool->zoomLevel, 3);
    EXPECT_FALSE(shownLine(shown));
    ASSERT_TRUE(t.openTool(0));
    ASSERT_TRUE(t.openTool(KAT_TOOL));
    ASSERT_TRUE(t.settle());
    ASSERT_TRUE(katTool);
    EXPECT_EQ(katTool->zoomLevel, 3);
    EXPECT_EQ(katTool->cameraPosition, 6);
    EXPECT_FALSE(katTool->modelAnim);
    ASSERT_TRUE(cameraWindow && cameraWindow->picture);
    EXPECT_EQ(cameraWindow->windowX, 60);
    EXPECT_EQ(cameraWindow->windowY, 83);
    EXPECT_EQ(cameraWindow->pictureSeries, 1);
    EXPECT_EQ(cameraWindow->picture->view, KAT_PICTURE_VIEWS[1]);
    EXPECT_EQ(cameraWindow->picture->cel, 6);
    EXPECT_EQ(trajectoryDrawn, 1);
    expectRecord(0, {1, 100, 250, 511, 209});
    expectRecord(2, {1, 7, 330, 1280, 203});
    click(t, kZoomOut);
    ASSERT_TRUE(shownLine(shown));   // the record, clipped to the sprite
    EXPECT_EQ(shown.x1, 7);
    EXPECT_EQ(shown.y1, 330);

    // The snap at level 3, position 1: the player sees his line, the
    // records hold the exact one.
    click(t, kZoomIn);
    for (int i = 0; i < 5; ++i) click(t, kPositionDown);
    ASSERT_EQ(katTool->cameraPosition, 1);
    stroke(t, {250, 230}, {400, 210});
    ASSERT_TRUE(shownLine(shown));
    EXPECT_EQ(shown.x1, 250);
    EXPECT_EQ(shown.y1, 230);
    expectRecord(3, {1, 248, 228, 494, 193});
    expectRecord(0, {1, 139, 273, 515, 221});
    click(t, kZoomOut);
    click(t, kZoomIn);
    ASSERT_TRUE(shownLine(shown));
    EXPECT_EQ(shown, (KatLine{248, 228, 494, 193}));

    // One pixel clears the trajectory; a stroke released on the window is
    // abandoned.
    stroke(t, {300, 300}, {300, 300});
    EXPECT_EQ(trajectoryDrawn, 0);
    EXPECT_FALSE(shownLine(shown));
    stroke(t, {300, 300}, {60, 150});
    EXPECT_EQ(trajectoryDrawn, 0);
    EXPECT_EQ(linesOn(katTool->model.get()), 0);
    EXPECT_FALSE(katTool->model->lineDragging);
}

TEST(KatTest, ARecordOffItsLevelsViewShowsNoLine) {
    ToolHarness t;
    openSettled(t);
    ASSERT_TRUE(t.click("DockButton"));   // the window off the model
    click(t, kZoomIn);
    click(t, kPositionDown);
    click(t, kPositionDown);
    ASSERT_EQ(katTool->cameraPosition, 4);
    stroke(t, {100, 72}, {300, 66});
    expectRecord(0, {1, 99, 131, 512, 120});
    click(t, kZoomOut);   // the record lies above the level-0 model
    EXPECT_EQ(katTool->zoomLevel, 0);
    EXPECT_EQ(linesOn(katTool->model.get()), 0);
    EXPECT_FALSE(katTool->model->lineShown);

    // Without a level-0 line the camera leaves no level set.
    click(t, kZoomIn);
    for (int i = 0; i < 4; ++i) click(t, kPositionDown);
    ASSERT_EQ(katTool->cameraPosition, 0);
    stroke(t, {60, 200}, {20, 150});
    ASSERT_TRUE(trajectoryDrawn);
    expectRecord(1, {1, 60, 200, 2, 127});
    expectRecord(0, {});
    click(t, kPositionUp);
    for (int level = 0; level < KAT_LEVELS; ++level) expectRecord(level, {});
    EXPECT_EQ(linesOn(katTool->model.get()), 0);
}

TEST(KatTest, TheWindowDragsDocksAndGrowsBack) {
    ToolHarness t;
    openSettled(t);
    CameraWindow* window = cameraWindow.get();
    ASSERT_TRUE(window);
    t.hover(60, 73);
    t.press(60, 73);   // grab 50,10
    t.ticks(1);
    ASSERT_TRUE(katTool->draggingWindow);
    struct Case {
        Point pointer, box, warped;
    };
    const Case cases[] = {
        {{30, 200}, {0, 190}, {50, 200}},  {{400, 150}, {341, 140}, {391, 150}},
        {{100, 65}, {50, 60}, {100, 70}},  {{100, 300}, {50, 207}, {100, 217}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pointer.x << "," << c.pointer.y);
        t.hover(c.pointer.x, c.pointer.y);
        ASSERT_TRUE(dragBox);
        EXPECT_EQ(dragBox->x, c.box.x);
        EXPECT_EQ(dragBox->y, c.box.y);
        const auto& display = t.game().headless().display();
        EXPECT_EQ(display.warpX() - appPlayAreaOriginX(), c.warped.x);
        EXPECT_EQ(display.warpY() - appPlayAreaOriginY(), c.warped.y);
    }
    t.release(200, 390);
    t.ticks(1);
    EXPECT_FALSE(katTool->draggingWindow);
    EXPECT_EQ(window->windowX, 150);
    EXPECT_EQ(window->windowY, 207);
    ASSERT_TRUE(window->picture);
    EXPECT_EQ(window->picture->x, 154);
    EXPECT_EQ(window->picture->y, 229);

    // To 200,100, then docked: clicks and series ignored.
    t.hover(200, 217);
    t.press(200, 217);
    t.ticks(1);
    t.hover(250, 110);
    t.release(250, 110);
    t.ticks(1);
    ASSERT_EQ(window->windowX, 200);
    ASSERT_EQ(window->windowY, 100);
    ASSERT_TRUE(t.click("DockButton"));
    EXPECT_TRUE(window->docked);
    EXPECT_EQ(window->x, 12);
    EXPECT_EQ(window->y, 352);
    t.click(205 + 10, 100 + 143 + 10);   // the next-series button's old place
    EXPECT_EQ(window->pictureSeries, 0);

    // Undocking: four clones on their way, then the window at its place.
    ASSERT_TRUE(t.click("UndockButton"));
    std::vector<Point> clones;
    int ticks = 1;   // the click's
    for (; ticks < 30 && window->script; ++ticks) {
        auto* explode = dynamic_cast<CameraWindowExplode*>(window->script);
        ASSERT_TRUE(explode && explode->clone());
        const Point at{explode->clone()->x, explode->clone()->y};
        if (clones.empty() || clones.back().x != at.x || clones.back().y != at.y) clones.push_back(at);
        t.ticks(1);
    }
    ASSERT_EQ(clones.size(), 4u);
    const Point expected[] = {{35, 313}, {58, 283}, {104, 223}, {196, 103}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(clones[i].x, expected[i].x) << i;
        EXPECT_EQ(clones[i].y, expected[i].y) << i;
    }
    EXPECT_EQ(ticks, 14);
    EXPECT_FALSE(window->docked);
    EXPECT_EQ(window->x, 200);
    EXPECT_EQ(window->y, 100);
    ASSERT_TRUE(window->picture && window->dockButton);
    EXPECT_EQ(window->picture->x, 204);
    EXPECT_FALSE(window->picture->flags & 1u);
    t.click(205 + 10, 100 + 143 + 10);
    EXPECT_EQ(window->pictureSeries, 1);
}

TEST(KatTest, IdentifyIntroducesTheFaceToolOnce) {
    ToolHarness t;
    openSettled(t);
    click(t, kPositionDown);
    ASSERT_TRUE(t.click("IdentifyButton"));
    auto* page = dynamic_cast<HTMLPage*>(t.screen());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->number, KAT_FIRST_IDENTIFY_PAGE);
    ASSERT_TRUE(katInfo);
    EXPECT_EQ(katInfo->cameraPosition, 5);
    EXPECT_EQ(katInfo->faceToolIntroduced, 1);

    ASSERT_TRUE(t.openTool(KAT_TOOL));   // restored at once from the host's record
    ASSERT_TRUE(t.settle(1));
    ASSERT_TRUE(katTool);
    EXPECT_EQ(katTool->cameraPosition, 5);
    ASSERT_TRUE(t.click("IdentifyButton"));
    EXPECT_EQ(t.screenTool(), 32);
    EXPECT_FALSE(katTool);
    // The face tool reads the record the trajectory tool left: the camera's
    // picture of series 0 at position 5.
    ASSERT_TRUE(matchTool);
    EXPECT_EQ(matchTool->subjectView, KAT_PICTURE_VIEWS[0]);
    EXPECT_EQ(matchTool->subjectCel, 5);
}

TEST(KatTest, AModelWithoutPicturesTakesNoStroke) {
    ToolHarness t;
    t.replaceDemoPart(quorvane::mkdata::addKatDemo, emptyGroundModel);
    openSettled(t);
    ASSERT_TRUE(katTool->model);
    EXPECT_FALSE(katTool->model->sprite);
    ASSERT_TRUE(t.click("DockButton"));
    stroke(t, {100, 250}, {200, 240});
    EXPECT_EQ(trajectoryDrawn, 0);
    EXPECT_FALSE(katTool->model->lineDragging);
    click(t, kZoomIn);   // a level with pictures
    stroke(t, {250, 230}, {400, 210});
    EXPECT_EQ(trajectoryDrawn, 1);
    click(t, kZoomOut);   // its level-0 record has no sprite to go on
    EXPECT_EQ(katTool->zoomLevel, 0);
    EXPECT_FALSE(katTool->model->lineShown);
    // The model's missing pictures say so in their boxes.
    t.game().headless().dialogs().expectBoxes("Couldn't create sprite in View::draw()");
}

// The host going in the middle of things leaves nothing behind (the
// sanitizer build checks the lifetimes).
TEST(KatTest, TheHostClosesMidOpeningMidDragAndMidUndock) {
    ToolHarness t;
    ASSERT_TRUE(t.start());
    ASSERT_TRUE(t.openTool(KAT_TOOL));
    t.ticks(20);
    currentPuzzle->close();
    t.ticks(2);
    EXPECT_FALSE(katTool);
    EXPECT_FALSE(currentPuzzle);

    ASSERT_TRUE(t.openTool(KAT_TOOL));
    ASSERT_TRUE(t.settle());
    EXPECT_FALSE(katTool->modelAnim) << "a new host starts fresh";
    t.hover(60, 73);
    t.press(60, 73);
    t.ticks(1);
    t.hover(200, 200);
    ASSERT_TRUE(dragBox);
    currentPuzzle->close();
    t.ticks(2);
    EXPECT_FALSE(dragBox);

    ASSERT_TRUE(t.openTool(KAT_TOOL));
    ASSERT_TRUE(t.settle());
    ASSERT_TRUE(t.click("DockButton"));
    ASSERT_TRUE(t.click("UndockButton"));
    t.ticks(4);
    currentPuzzle->close();
    t.ticks(2);
    EXPECT_FALSE(cameraWindow);
}

class ThirdMiss : public ReportButton {
public:
    ThirdMiss() { name = "ThirdMissReportButton"; }
    void action() override { cue(); }
    void cue() override { gameOver(GAME_OVER_FIRED); }
};

TEST(KatTest, AThirdMissedReportEndsTheGameFromTheScreen) {
    ToolHarness t;
    ASSERT_TRUE(t.start());
    registerReportButton(ReportKind::Match32, []() -> ReportButton* { return new ThirdMiss; });
    ASSERT_TRUE(t.openTool(KAT_TOOL));
    ASSERT_TRUE(t.settle());
    ASSERT_TRUE(katReportButton);
    ASSERT_TRUE(t.click("ThirdMissReportButton"));
    t.ticks(5);
    EXPECT_EQ(t.gameOverReason(), GAME_OVER_FIRED);
    EXPECT_FALSE(t.host());
    registerReportButton(ReportKind::Match32, nullptr);
}

// ---------------------------------------------------------------- pictures

TEST(KatGolden, AGroundLineAndASnappedLineWithTheWindowDocked) {
    const std::filesystem::path hashes = std::filesystem::path(QUORVANE_GOLDEN_DIR) / "kat.txt";
    platform::HeadlessOptions options;
    options.fontFolder = QUORVANE_FONT_DIR;   // the model's hint is text
    ToolHarness t(options);
    openSettled(t);
    stroke(t, {100, 250}, {200, 240});
    golden::expectHash(hashes, "kat-ground-line", t.game().playArea(), APP_PLAY_WIDTH, APP_PLAY_HEIGHT);
    ASSERT_TRUE(t.click("DockButton"));
    for (int i = 0; i < 3; ++i) click(t, kZoomIn);
    for (int i = 0; i < 5; ++i) click(t, kPositionDown);
    stroke(t, {250, 230}, {400, 210});
    t.hover(300, 420);   // off the model: the arrow again
    t.ticks(20);         // the counter's flip is over
    golden::expectHash(hashes, "kat-snapped-docked", t.game().playArea(), APP_PLAY_WIDTH, APP_PLAY_HEIGHT);
}

} // namespace
