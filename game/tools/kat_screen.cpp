// The trajectory tool's screen: its record between visits, the opening
// animation, the zoom and camera buttons, the counters and the highlight.
#include "dvelt/gfx/advsprt.h"
#include "dvelt/gfx/cursor.h"
#include "game/framework/story/flags.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/game/main_game.h"
#include "game/framework/toolhost/screen_factory.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/pc_tools.h"
#include "game/framework/hypertext/reports.h"
#include "game/tools/kat.h"

// Handles shared with the tool's other files; katResetGlobals clears them all.
ObjectRef<KatTool> katTool;
ObjectRef<KatInfo> katInfo;
// Set to 1 once a stroke is finished or a trajectory is restored; a press in the model clears it.
// It decides whether a camera move rebuilds the levels and whether saveState keeps the working
// line.
int32_t trajectoryDrawn = 0;
ObjectRef<CrossHairCursor> crossHairCursor;
ObjectRef<MagGlass> levelMagGlass;
ObjectRef<CameraWindow> cameraWindow;
ObjectRef<ReportButton> katReportButton;
ObjectRef<DragBox> dragBox;

namespace {

// Where the zoom-level counter sits, on every visit.
constexpr int kCounterX = 446, kCounterY = 355;
constexpr int kButtonY = 355;
constexpr int kHighlightPriority = 450;
constexpr int kHighlightShadePercent = 40;
constexpr int kModelPriority = 15;
// The camera window's first place, also used by saveState as a fallback when there is no window.
constexpr int kFirstWindowX = 10, kFirstWindowY = 63;

void setControls(int on) {
    if (currentUser) currentUser->setControls(on);
}

// Redraws a screen picture with another view, loop and cel (the sprite is
// made again, so lines on it go).
void redraw(ScreenView& v, int newView, int newLoop, int newCel, int priority) {
    v.view = newView;
    v.loop = newLoop;
    v.cel = newCel;
    v.draw();
    v.setPriority(priority);
}

// Level 0 has one view for every position; levels 1 to 3 have one view per position counted from
// their base, as in showLevel.
Model3D* makeModel(int level, int position) {
    const KatPoint at = katLevelOrigin(level);
    const int view = level == 0 ? KAT_MODEL_VIEW : KAT_LEVEL_BASES[level] + position;
    return new Model3D(view, 0, at.x, at.y);
}

} // namespace

// ---------------------------------------------------------------- KatInfo

KatInfo::KatInfo() {
    name = "katinfo";
    // Joining the puzzle's objects is what lets a later visit find it through
    // hasPuzzleObject("katinfo").
    if (puzzleObjects) puzzleObjects->addToFront(this);
    katInfo = this;
    faceToolIntroduced = 0;
}

void KatInfo::dispose() {
    if (puzzleObjects) puzzleObjects->release(this);
    Object::dispose();
}

// ---------------------------------------------------------------- small pictures

MagGlass::MagGlass(int atX, int atY, int value) {
    name = "MagGlass";
    initView(atX, atY, KAT_VIEW, KAT_LOOP_COUNTER, value);
    setPriority(512);
}

// The flip runs as a script on the counter, so the change shows over several ticks.
void MagGlass::flipTo(int value) { attachScript(new MagFlip(value)); }

CameraMarker::CameraMarker(int position) {
    name = "Camera";
    // The marker's cel is the camera position.
    initView(363, 356, KAT_VIEW, KAT_LOOP_MARKER, position);
    makeOpaque();
}

ModelHilight::ModelHilight() { name = "ModelHilight"; }

ModelAnim::ModelAnim() {
    name = "modelanim";
    initView(30, 64, KAT_ANIM_VIEW, 0, 0);
    setPriority(kModelPriority);
}

// ---------------------------------------------------------------- buttons

Zoom3DButton::Zoom3DButton(int buttonLoop, int atX) {
    initView(atX, kButtonY, KAT_VIEW, buttonLoop, BUTTON_UP);
    makeOpaque();
}

ZoomIn3D::ZoomIn3D() : Zoom3DButton(KAT_LOOP_ZOOM_IN, 422) { name = "zoomin3d"; }
ZoomOut3D::ZoomOut3D() : Zoom3DButton(KAT_LOOP_ZOOM_OUT, 474) { name = "zoomout3d"; }

// Does nothing until the tool is built. A step past level 0 or 3 changes nothing, but input is
// still flushed and the controls are given back.
void Zoom3DButton::action() {
    KatTool* tool = katTool.get();
    if (!tool || !tool->built()) return;
    setControls(0);
    const int level = tool->zoomLevel + step();
    if (level >= 0 && level < KAT_LEVELS) {
        tool->zoomLevel = level;
        // showLevel remakes the sprite, which takes its line with it, so the old index is only
        // forgotten here.
        if (Model3D* model = tool->model.get()) model->resetLineState();
        tool->showLevel();
        if (MagGlass* counter = levelMagGlass.get()) counter->flipTo(level);
        if (tool->flipSound) {
            tool->flipSound->stop();
            tool->flipSound->playNumberFor(step() > 0 ? KAT_FLIP_UP_SOUND : KAT_FLIP_DOWN_SOUND, nullptr);
        }
    }
    flushInputMessages();
    setControls(1);
}

PositionButton::PositionButton(int buttonLoop, int atX, int step) : step_(step) {
    name = step < 0 ? "PositionDownButton" : "PositionUpButton";
    initView(atX, kButtonY, KAT_VIEW, buttonLoop, BUTTON_UP);
    makeOpaque();
}

// A position outside 0 to 12 only flushes input. Unlike zooming, this action does not switch the
// controls off.
void PositionButton::action() {
    KatTool* tool = katTool.get();
    if (!tool || !tool->built()) return;
    const int position = tool->cameraPosition + step_;
    if (position < 0 || position >= KAT_POSITIONS) {
        flushInputMessages();
        return;
    }
    tool->cameraPosition = position;
    if (CameraMarker* marker = tool->cameraMarker.get()) marker->setCel(position);
    if (CameraWindow* window = cameraWindow.get()) window->showCameraPosition(position);
    if (tool->positionSound) {
        tool->positionSound->stop();
        tool->positionSound->playNumberFor(KAT_POSITION_SOUND, nullptr);
    }
    Model3D* model = tool->model.get();
    // Rebuilt before showLevel so that the shown level uses the new position's centres; the level
    // 0 record is left as it was.
    if (trajectoryDrawn && model) katRebuildFromLevelZero(tool->lines, position, model->rect());
    // At level 0 the model's view does not depend on the position, so only the highlight changes.
    if (tool->zoomLevel > 0) {
        if (model) model->resetLineState();
        tool->showLevel();
    } else {
        tool->updateHighlight();
    }
    flushInputMessages();
}

// ---------------------------------------------------------------- scripts

MagFlip::MagFlip(int newValue) : value_(newValue) { name = "MagFlip"; }

// States 0 to 2 show cels 4 to 6 for five ticks each; any later state shows the value and ends the
// script.
void MagFlip::enterState(int) {
    auto* counter = dynamic_cast<MagGlass*>(client.get());
    if (state <= 2) {
        if (counter) counter->setCel(4 + state);
        ticks = 5;
        return;
    }
    if (counter) counter->setCel(value_);
    dispose();
}

Convert3D::Convert3D() { name = "Convert3D"; }

// Runs the opening: animation cels over states 1 to 10, the level-0 model at state 11, the window,
// marker and highlight at state 12, then the cursor and controls.
void Convert3D::enterState(int) {
    KatTool* tool = katTool.get();
    if (!tool) {
        dispose();
        return;
    }
    const bool skipped = flagOn(FLAG_TOOLS_SKIP_ANIMATION);
    ModelAnim* anim = tool->modelAnim.get();
    switch (state) {
    case 0:
        // Skipping makes no animation, so setting the state to 9 jumps past the earlier states and
        // the cel steps find no anim to draw.
        if (skipped) {
            setControls(0);
            state = 9;
        } else {
            tool->modelAnim = new ModelAnim;
            curUseSystemCursor(CUR_WAIT);
        }
        // The commentary plays with the tool as its client, whether or not the animation is
        // skipped.
        if (Sound* intro = tool->introSound) {
            intro->skippable = 1;
            intro->playStream(KAT_COMMENTARY, tool);
        }
        ticks = 5;
        break;
    case 1:
        setControls(0);
        if (anim) anim->setCel(1);
        ticks = 5;
        break;
    case 2: case 3: case 4: case 5: case 7: case 8: case 9:
        if (anim) anim->setCel(state);
        ticks = 5;
        break;
    case 6:
        if (anim) {
            // Moved to level 0's model origin.
            anim->setPosition(2, 133);
            anim->setCel(6);
        }
        ticks = 5;
        break;
    case 10:
        if (anim) anim->setCel(10);
        ticks = 1;
        break;
    case 11:
        if (!skipped && anim) anim->dispose();
        setControls(0);
        // makeModel(0, ...) places the model at level 0's origin, the same point the animation
        // moved to at state 6.
        tool->model = makeModel(0, tool->cameraPosition);
        ticks = 8;
        break;
    case 12:
        tool->finishBuilding(kFirstWindowX, kFirstWindowY, 0);
        ticks = 1;
        break;
    default:
        // The commentary's end gives the controls when it comes later. A
        // commentary that never started leaves nothing to wait for.
        if (!tool->introSound || !tool->introSound->isPlaying()) {
            curUseSpriteCursor();
            setControls(1);
        }
        dispose();
        break;
    }
}

// ---------------------------------------------------------------- KatTool

KatTool::KatTool() {
    // Controls stay off while the screen is built. A restored visit turns them back on at the end;
    // a first visit leaves that to the opening script.
    name = "KatTool";
    setControls(0);
    pcTools[PC_TRAJECTORY] = 1;
    if (storyFlags) storyFlags->set(FLAG_KAT_OPENED);
    katTool = this;
    positionSound = new Sound;
    flipSound = new Sound;
    introSound = new Sound;
    init(KAT_TOOL);
    pageState[1] = KAT_HELP_PAGE;
    trajectoryDrawn = 0;

    auto* back = new ScreenView;
    back->name = "katBack";
    back->initView(0, 16, KAT_BACKGROUND_VIEW, 0, 0);
    back->makeOpaque();
    back->stamp();
    back->dispose();

    if (gameMusic) {
        if (gameMusic->isPlaying()) gameMusic->stop();
        gameMusic->playNumber(KAT_SONG);
    }

    new ZoomIn3D;
    new ZoomOut3D;
    new PositionButton(KAT_LOOP_POSITION_DOWN, 338, -1);
    new PositionButton(KAT_LOOP_POSITION_UP, 389, 1);
    // A saved KatInfo builds the screen at once; without one, the counter starts at 0 and
    // Convert3D plays the opening.
    KatInfo* saved = hasPuzzleObject("katinfo") ? katInfo.get() : nullptr;
    if (saved) {
        restore(*saved);
    } else {
        levelMagGlass = new MagGlass(kCounterX, kCounterY, 0);
        attachScript(new Convert3D);
    }

    if (ReportButton* chrome = reportButton.get()) chrome->hide();
    ReportButton* own = makeToolReportButton(ReportKind::Match32);
    // A plain ReportButton stands in when makeToolReportButton gives none.
    katReportButton = own ? own : new ReportButton;
    // A first visit keeps the controls until the opening has built the
    // model, the marker and the window.
    if (built_) setControls(1);
}

KatTool::~KatTool() {
    if (ModelHilight* shown = highlight.get()) objDestroy(shown);
    objClear(positionSound);
    objClear(flipSound);
    objClear(introSound);
}

// zoomLevel and cameraPosition are set first because makeModel and the marker read them.
void KatTool::restore(KatInfo& info) {
    zoomLevel = info.zoomLevel;
    cameraPosition = info.cameraPosition;
    cameraMarker = new CameraMarker(cameraPosition);
    model = makeModel(zoomLevel, cameraPosition);
    cameraWindow = new CameraWindow(info.windowX, info.windowY, info.pictureSeries, cameraPosition);
    new WindowDragArea;
    if (info.trajectoryShown) {
        // Records are copied before drawLevelLine, which reads the shown level's record and, when
        // there is one, replaces the working line just restored.
        for (int level = 0; level < KAT_LEVELS; ++level) lines.levels[level] = info.levelLines[level];
        lines.working = info.line;
        if (Model3D* m = model.get()) m->drawLevelLine();
        trajectoryDrawn = 1;
    }
    draggingWindow = 0;
    // The highlight must exist before updateHighlight, which returns early without one.
    newHighlight();
    built_ = true;
    updateHighlight();
    levelMagGlass = new MagGlass(kCounterX, kCounterY, zoomLevel);
}

void KatTool::finishBuilding(int windowX, int windowY, int series) {
    // Called by Convert3D's state 12 with the first window place and series 0.
    cameraWindow = new CameraWindow(windowX, windowY, series, cameraPosition);
    cameraMarker = new CameraMarker(cameraPosition);
    new WindowDragArea;
    newHighlight();
    built_ = true;
    updateHighlight();
}

// One highlight at a time. One that was never shown has not joined the host,
// so the host's clearing would not take it: it goes with its replacement or
// with the screen.
void KatTool::newHighlight() {
    if (ModelHilight* old = highlight.get()) old->dispose();
    highlight = new ModelHilight;
}

void KatTool::cue() {
    if (isDoomed() || inDeathList()) return;
    curUseSpriteCursor();
    // Controls come back only once built_ is set.
    if (built_) setControls(1);
}

void KatTool::dispose() {
    ObjectRun run(this);
    // Each sound loses its client before it is disposed, and its pointer is left null.
    for (Sound** sound : {&positionSound, &flipSound, &introSound}) {
        if (*sound) {
            (*sound)->client = nullptr;
            (*sound)->dispose();
        }
        *sound = nullptr;
    }
    // The screen's own report button gives way to the one hidden on entry.
    if (puzzleObjects) {
        if (ReportButton* chrome = reportButton.get()) chrome->show();
        if (ReportButton* own = katReportButton.get()) own->dispose();
    }
    if (gameMusic) {
        gameMusic->stop();
        // Music returns to the puzzle's saved number, if it has one.
        if (currentPuzzle && currentPuzzle->savedMusic) gameMusic->playNumber(currentPuzzle->savedMusic);
    }
    katDropCrossHair();
    // A highlight that was never shown has not joined the host, so the
    // host's clearing would not take it.
    if (ModelHilight* shown = highlight.get()) shown->dispose();
    ToolScreen::dispose();
}

void KatTool::saveState() {
    // An existing KatInfo is reused; a new one registers itself and sets katInfo.
    KatInfo* info = hasPuzzleObject("katinfo") ? katInfo.get() : nullptr;
    if (!info) info = new KatInfo;
    info->cameraPosition = cameraPosition;
    CameraWindow* window = cameraWindow.get();
    // Without a camera window, series 0 and the first window place are saved.
    info->pictureSeries = window ? window->pictureSeries : 0;
    info->windowX = window ? window->windowX : kFirstWindowX;
    info->windowY = window ? window->windowY : kFirstWindowY;
    for (int level = 0; level < KAT_LEVELS; ++level) info->levelLines[level] = lines.levels[level];
    // The whole trajectory is kept, whether or not the level shown had a
    // line of it.
    info->trajectoryShown = trajectoryDrawn;
    // Without a trajectory, the previous info->line is left in place; restore ignores it because
    // trajectoryShown is 0.
    if (trajectoryDrawn) info->line = lines.working;
    info->zoomLevel = zoomLevel;
}

void KatTool::updateHighlight() {
    ModelHilight* shown = highlight.get();
    if (!shown) return;
    const CameraWindow* window = cameraWindow.get();
    // Example: position 0, series 0, level 0 gives view 1500, placed at (1,222).
    const int view = katHighlightView(cameraPosition, window ? window->pictureSeries : 0, zoomLevel);
    if (!view) {
        shown->hide();
        return;
    }
    redraw(*shown, view, 0, 0, kHighlightPriority);
    // Without a sprite, show is not called.
    if (!shown->sprite) return;
    sprSetShade(shown->sprite, SHADE_BLEND, 0, kHighlightShadePercent);
    const KatPoint at = katHighlightPlace(view).at;
    shown->setPosition(at.x, at.y);
    shown->show();
}

// Redrawing remakes the sprite and drops its line, so the level's line is drawn again last.
void KatTool::showLevel() {
    Model3D* shown = model.get();
    if (!shown) return;
    const KatPoint at = katLevelOrigin(zoomLevel);
    const int view = zoomLevel == 0 ? KAT_MODEL_VIEW : KAT_LEVEL_BASES[zoomLevel] + cameraPosition;
    redraw(*shown, view, 0, 0, kModelPriority);
    shown->setPosition(at.x, at.y);
    updateHighlight();
    shown->drawLevelLine();
}

// ---------------------------------------------------------------- boot

namespace {

// The int argument is unused.
ToolScreen* makeKat(int) { return new KatTool; }

} // namespace

// katBoot calls this first, so no handle from an earlier run survives registration.
void katResetGlobals() {
    katTool = nullptr;
    katInfo = nullptr;
    trajectoryDrawn = 0;
    crossHairCursor = nullptr;
    levelMagGlass = nullptr;
    cameraWindow = nullptr;
    katReportButton = nullptr;
    dragBox = nullptr;
}

void katBoot() {
    katResetGlobals();
    registerScreen(ScreenClass::Trajectory, makeKat);
}
