// The trajectory tool's model view: the cross-hair over it, the stroke the
// player draws as a rubber band, and the finished line stored over every
// level.
#include "dvelt/gfx/advsprt.h"
#include "dvelt/shell/apperror.h"
#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/game/main_game.h"
#include "game/framework/views/print.h"
#include "game/framework/toolhost/widgets.h"
#include "game/tools/kat.h"

namespace {

// Source tag for errFatal; each kFatal number tells which line draw failed.
constexpr const char* kSource = "KAT";
constexpr int kFatalRubberBand = 890;
constexpr int kFatalFinishedLine = 914;
constexpr int kFatalStrokeStart = 1006;
constexpr const char* kHintText = "Connect bullet holes; create trajectory.";

bool controlsOn() { return screenControlsOn(); }

} // namespace

// Becomes the game's cursor when constructed; the crossHairCursor global is set by the caller in
// onEvent.
CrossHairCursor::CrossHairCursor() {
    name = "CrossHairCursor";
    view = KAT_VIEW;
    loop = KAT_LOOP_CROSS_HAIR;
    cel = 0;
    if (gameObject) gameObject->setGameCursor(this);
}

// The game's cursor reverts to normalCursor only if it is still this one. With no cross-hair,
// nothing happens.
void katDropCrossHair() {
    CrossHairCursor* cursor = crossHairCursor.get();
    if (!cursor) return;
    crossHairCursor = nullptr;
    if (gameObject && gameObject->gameCursor == cursor) gameObject->setGameCursor(normalCursor);
    objDestroy(cursor);
}

// ---------------------------------------------------------------- Model3D

Model3D::Model3D(int modelView, int modelLoop, int atX, int atY) {
    name = "Model3D";
    view = modelView;
    loop = modelLoop;
    cel = 0;
    x = atX;
    y = atY;
    draw();
    // The model lies under everything else of the screen: the last member.
    if (currentPuzzle) currentPuzzle->add(this);
    setPriority(15);
    // The hint is made only when draw produced a sprite, and it covers the model's bounds.
    if (sprite) hint = new HintFeature(left, top, width, height, kHintText);
}

Model3D::~Model3D() {
    if (!quitting) katDropCrossHair();
}

void Model3D::dispose() {
    if (HintFeature* h = hint.get()) h->dispose();
    ScreenView::dispose();
}

void Model3D::resetLineState() {
    lineIndex = -1;
    // Forgets the line index without removing the line, for use after the sprite has been remade.
    lineDragging = 0;
    lineShown = 0;
}

// A lineIndex of -1 means no line is on the sprite.
void Model3D::removeLine() {
    if (lineIndex != -1 && sprite) sprRemoveLine(sprite, lineIndex);
    lineIndex = -1;
}

void Model3D::replaceLine(const KatLine& line, int fatalLine) {
    removeLine();
    if (!sprite) return;
    lineIndex = sprAddLine(sprite, line.x1, line.y1, line.x2, line.y2, KAT_LINE_COLOUR);
    if (lineIndex == -1) errFatal(fatalLine, kSource, ERR_LOGIC);
}

// Acts only mid-stroke; a finished line stays.
void Model3D::abandonStroke() {
    if (!lineDragging) return;
    removeLine();
    lineDragging = 0;
}

void Model3D::hideHint() {
    HintFeature* h = hint.get();
    if (!h) return;
    h->shown = 0;
    if (h->hintPrint) h->hintPrint->erase();
}

// Returns true only when this level has a record and the sprite took the line; the record also
// becomes the working line.
bool Model3D::drawLevelLine() {
    KatTool* tool = katTool.get();
    if (!tool || !sprite) return false;
    const LevelLine& stored = tool->lines.levels[tool->zoomLevel];
    if (!stored.set) return false;
    tool->lines.working = stored.line();
    // A record can lie wholly off its level's view (the inward search ran
    // on the rectangle of the level it was made on): it shows no line.
    lineIndex = sprAddLine(sprite, stored.x1, stored.y1, stored.x2, stored.y2, KAT_LINE_COLOUR);
    if (lineIndex == -1) return false;
    lineShown = 1;
    return true;
}

// Any event outside the model drops the stroke and the cross-hair. Inside, while dragging, every
// event first moves the rubber band's end to the pointer, so a left release finishes at the
// released point.
int Model3D::onEvent(EventRecord* event) {
    KatTool* tool = katTool.get();
    if (!event || !tool || !sprite) return 0;
    if (!controlsOn() || tool->draggingWindow) return 0;
    if (!containsPoint(event->x, event->y)) {
        abandonStroke();
        katDropCrossHair();
        return 0;
    }
    if (!crossHairCursor) crossHairCursor = new CrossHairCursor;
    KatLine& working = tool->lines.working;
    if (lineDragging) {
        replaceLine({working.x1, working.y1, event->x, event->y}, kFatalRubberBand);
        working.x2 = event->x;
        working.y2 = event->y;
    }
    if (eventType == EVENT_LEFT_UP && lineDragging) {
        finishStroke();
        return 1;
    }
    if (eventType != EVENT_LEFT_DOWN) return 0;
    // A new press discards every level's record and the drawn flag before starting a zero-length
    // line at the pointer.
    tool->lines.unsetAll();
    trajectoryDrawn = 0;
    lineDragging = 1;
    if (lineShown) {
        removeLine();
        lineShown = 0;
    }
    working.x1 = working.x2 = event->x;
    working.y1 = working.y2 = event->y;
    replaceLine(working, kFatalStrokeStart);
    return 1;
}

void Model3D::finishStroke() {
    KatTool* tool = katTool.get();
    lineDragging = 0;
    removeLine();
    if (!tool) return;
    const KatLine stroke = tool->lines.working;
    // A click without movement stops here, leaving everything unset because the press already
    // cleared it.
    if (stroke.x1 == stroke.x2 && stroke.y1 == stroke.y2) return;
    // The records come from the working stroke; the sprite shows the returned line, which is
    // extended but never snapped.
    const KatLine drawn = katFinishStroke(tool->lines, {stroke.x1, stroke.y1}, {stroke.x2, stroke.y2},
                                          tool->zoomLevel, tool->cameraPosition, rect());
    replaceLine(drawn, kFatalFinishedLine);
    lineShown = 1;
    trajectoryDrawn = 1;
}
