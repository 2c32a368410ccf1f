#include "game/framework/input/cursor.h"

#include "dvelt/gfx/cursor.h"
#include "game/framework/views/feature.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/invent.h"

CursorPicture cursorPictureShown;

AniCursor* northCursor = nullptr;
VeltCursor* eastCursor = nullptr;
AniCursor* westCursor = nullptr;
AniCursor* northCursor2 = nullptr;
AniCursor* SouthCursor = nullptr;
AniCursor* NortheastCursor = nullptr;
VeltCursor* NorthwestCursor = nullptr;
VeltCursor* SoutheastCursor = nullptr;
VeltCursor* SouthwestCursor = nullptr;
BlinkCursor* gunCursor = nullptr;
BlinkCursor* invCursor = nullptr;
BlinkCursor* arrowCursor = nullptr;
VeltCursor* waitCursor = nullptr;
VeltCursor* hyperCursor = nullptr;

void showCursorPicture(int view, int loop, int cel) {
    cursorPictureShown = CursorPicture{view, loop, cel};
    curSetImage(view, loop, cel);
}

// ---------------------------------------------------------------- Cursor

Cursor::Cursor() { name = "Cursor"; }
Cursor::~Cursor() = default;

void Cursor::apply() {}
void Cursor::showHotspotImage(int) {}
void Cursor::showNormalImage() {}
void Cursor::setAnimating(int) {}

void Cursor::setMousePosition(int newX, int newY) {
    curSetPosition(newX, newY);
    x = newX;
    y = newY;
}

VeltCursor::VeltCursor() { name = "VeltCursor"; }

void VeltCursor::apply() { showCursorPicture(view, loop, cel); }

void VeltCursor::showNormalImage() {
    // Tool screens keep the lit arrow.
    showCursorPicture(VIEW_ARROW_CURSOR, 0, inputMode == MODE_TOOL_SCREEN ? 1 : 0);
}

// ---------------------------------------------------------------- BlinkCursor

BlinkCursor::BlinkCursor() { name = "BlinkCursor"; }

void BlinkCursor::doit() {
    if (hidden || !blinking) return;
    if (gameClock - lastToggleTick <= blinkInterval) return;
    lastToggleTick = gameClock;
    if (phase == 1) {
        curHide();
        phase = 0;
    } else {
        curShow();
        phase = 1;
    }
}

void BlinkCursor::hide() {
    if (hidden) return;
    curHide();
    hidden = 1;
}

void BlinkCursor::show() {
    if (!hidden) return;
    curShow();
    hidden = 0;
}

void BlinkCursor::showHotspotImage(int) {
    if (view == VIEW_GUN_CURSOR) {
        showCursorPicture(VIEW_GUN_CURSOR, 0, 0);
        curSetPriority(GUN_CURSOR_PRIORITY);
        return;
    }
    // A held item shows its own picture over a hotspot that takes it.
    if (heldItemVerb != 0 && invent) {
        if (invItem* item = invent->itemWithVerb(heldItemVerb)) {
            if (currentHotspot && (currentHotspot->hasVerb(heldItemVerb) || currentHotspot->hasVerb(ANY_VERB))) {
                showCursorPicture(VIEW_INVENTORY_ITEMS, item->closeUpLoop, 0);
                return;
            }
        }
    }
    showCursorPicture(VIEW_ARROW_CURSOR, 0, 1);
}

void BlinkCursor::showNormalImage() {
    if (view == VIEW_GUN_CURSOR) {
        showCursorPicture(VIEW_GUN_CURSOR, 0, 0);
        curSetPriority(GUN_CURSOR_PRIORITY);
        return;
    }
    VeltCursor::showNormalImage();
}

// ---------------------------------------------------------------- AniCursor

AniCursor::AniCursor() {
    name = "AniCursor";
    cel = 9;
}

int AniCursor::nextStep() {
    step = step < lastStep ? step + 1 : 0;
    return step;
}

void AniCursor::setAnimating(int on) {
    if (on) cel = 0;
    animating = on;
}

void AniCursor::doit() {
    if (!animating) return;
    if (gameClock - lastStepTick <= stepInterval) return;
    lastStepTick = gameClock;
    const int before = cel;
    cel = nextStep();
    if (step == lastStep) setAnimating(0);
    // The run always takes its pictures from the arrow view; the cursor's own
    // view is only what apply shows. Once the game has put up the system
    // cursor (a wait, a film, a close-up closed in the opening) the run goes
    // on unseen: a picture handed over would bring the sprite back over it.
    if (cel != before && animating && !curState.systemForced) showCursorPicture(VIEW_ARROW_CURSOR, loop, cel);
}

// ---------------------------------------------------------------- the game's cursors

namespace {

template <class C>
C* makeCursor(const char* objectName, int view, int loop, int cel, int type) {
    C* cursor = new C;
    cursor->name = objectName;
    cursor->view = view;
    cursor->loop = loop;
    cursor->cel = cel;
    cursor->type = type;
    return cursor;
}

} // namespace

void makeGameCursors() {
    northCursor = makeCursor<AniCursor>("northCursor", 970, 4, 9, 1);
    eastCursor = makeCursor<VeltCursor>("eastCursor", 970, 3, 9, 1);
    westCursor = makeCursor<AniCursor>("westCursor", 970, 2, 9, 1);
    northCursor2 = makeCursor<AniCursor>("northCursor", 970, 4, 9, 1);
    SouthCursor = makeCursor<AniCursor>("SouthCursor", 970, 1, 9, 1);
    NortheastCursor = makeCursor<AniCursor>("NortheastCursor", 900, 6, 0, 1);
    NorthwestCursor = makeCursor<VeltCursor>("NorthwestCursor", 900, 7, 0, 1);
    SoutheastCursor = makeCursor<VeltCursor>("SoutheastCursor", 900, 8, 0, 1);
    SouthwestCursor = makeCursor<VeltCursor>("SouthwestCursor", 900, 9, 0, 1);
    gunCursor = makeCursor<BlinkCursor>("gunCurosr", 906, 0, 0, 2);
    invCursor = makeCursor<BlinkCursor>("invCursor", 15, 0, 0, 3);
    arrowCursor = makeCursor<BlinkCursor>("arrowCursor", 970, 0, 0, 1);
    waitCursor = makeCursor<VeltCursor>("waitCurosr", 943, 0, 0, 1);
}

VeltCursor* makeRoomCursor(const char* objectName, int view) {
    return makeCursor<VeltCursor>(objectName, view, 0, 0, VERB_NORMAL);
}

void dropRoomCursor(VeltCursor*& cursor) {
    if (gameObject && cursor && gameObject->gameCursor == cursor) gameObject->gameCursor = nullptr;
    objClear(cursor);
}

void destroyGameCursors() {
    // The game must not keep pointing at a cursor that is gone.
    if (gameObject) gameObject->gameCursor = nullptr;
    objClear(northCursor);
    objClear(eastCursor);
    objClear(westCursor);
    objClear(northCursor2);
    objClear(SouthCursor);
    objClear(NortheastCursor);
    objClear(NorthwestCursor);
    objClear(SoutheastCursor);
    objClear(SouthwestCursor);
    objClear(gunCursor);
    objClear(invCursor);
    objClear(arrowCursor);
    objClear(waitCursor);
    objClear(hyperCursor);
    cursorPictureShown = CursorPicture{};
}
