/*
 * Implements drawing and input for the pictures, animated props, buttons and hotspots of tool
 * screens. Each object draws into the plane screenPlane picks. It joins the open host's list on
 * init or setRect and leaves it in dispose before the base dispose runs. Button state comes from
 * the global event type through buttonPressOver, which ScreenButton and other callers share.
 */
#include "game/framework/toolhost/screen_objects.h"

#include "dvelt/gfx/advback.h"
#include "dvelt/gfx/advsprt.h"
#include "dvelt/gfx/ats.h"
#include "dvelt/res/advres.h"
#include "dvelt/shell/apperror.h"
#include "game/framework/views/cycle.h"
#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/input/user.h"

namespace {

constexpr const char* kNoSprite = "Couldn't create sprite in View::draw()";

// The plane screen objects draw in: the host's while one is up.
int screenPlane() {
    // With no host up the game's background plane is used, and -1 when there is no game object
    // either.
    if (currentPuzzle) return currentPuzzle->plane;
    return gameObject ? gameObject->background : -1;
}

} // namespace

bool screenControlsOn() { return currentUser && currentUser->controls; }

// Reads the global eventType rather than an event argument; the caller has already checked that
// the event lies over the button.
ButtonAnswer buttonPressOver(View& button) {
    if (!screenControlsOn()) return BUTTON_IGNORED;
    if (eventType == EVENT_LEFT_DOWN && button.cel == BUTTON_UP) {
        button.setCel(BUTTON_PRESSED);
        return BUTTON_TOOK;
    }
    if (eventType == EVENT_LEFT_UP && button.cel == BUTTON_PRESSED) {
        button.setCel(BUTTON_UP);
        return BUTTON_RELEASED;
    }
    return BUTTON_IGNORED;
}

// ---------------------------------------------------------------- ScreenView

ScreenView::ScreenView() = default;
ScreenView::~ScreenView() = default;

void ScreenView::dispose() {
    if (record) addVerb(0);
    if (currentPuzzle) currentPuzzle->release(this);
    Object::dispose();
}

void ScreenView::join() {
    if (currentPuzzle) currentPuzzle->addToFront(this);
}

void ScreenView::init(int newX, int newY) {
    x = newX;
    y = newY;
    draw();
    join();
}

void ScreenView::initView(int newX, int newY, int newView, int newLoop, int newCel) {
    x = newX;
    y = newY;
    view = newView;
    loop = newLoop;
    cel = newCel;
    draw();
    join();
}

void ScreenView::draw() {
    // Drawn again: one sprite and one resource lock per view.
    if (sprite) undraw();
    const int plane = screenPlane();
    auto* set = static_cast<AnimationSet*>(resGet(view, RES_VIEW));
    // Callers ask only for loops and cels that exist; one that does not is
    // treated as a sprite that cannot be made rather than read past the tables.
    const bool hasFrame = set && loop >= 0 && loop < set->animationCount && cel >= 0 &&
                          cel < set->animations[loop].frameCount;
    Bitmap* frame = hasFrame ? atsFrame(set, loop, cel) : nullptr;
    if (!frame || !backPlane(plane)) {
        errInfo(kNoSprite);
        return;
    }
    // The view resource is locked only once both the frame and the plane are known, and unlocked
    // again if the sprite cannot be made, so each drawn sprite holds one lock.
    resLock(view, RES_VIEW);
    sprite = sprCreate(plane, x, y, kSpriteScaleOne, kSpriteScaleOne, frame);
    if (!sprite) {
        resUnlock(view, RES_VIEW);
        errInfo(kNoSprite);
        return;
    }
    spriteTag_ = spriteTag(sprite);
    viewData = set;
    showFrame();
}

// ---------------------------------------------------------------- ScreenProp

ScreenProp::ScreenProp() { name = "Prop"; }

ScreenProp::~ScreenProp() { objClear(cycler); }

void ScreenProp::attachCycler(Cycle* newCycler) {
    // Attaching the cycler it already has keeps it.
    if (newCycler != cycler) objReplace(cycler, newCycler);
}

void ScreenProp::cyclerEnded(Cycle* ended) {
    if (cycler == ended) cycler = nullptr;
}

void ScreenProp::dispose() {
    attachCycler(nullptr);
    ScreenView::dispose();
}

void ScreenProp::doit() {
    Feature::doit();
    // Steps only when strictly more than interval ticks have passed: with interval 10 and
    // lastStepTick 100, clock 110 waits and 111 steps. The unsigned subtraction also stays correct
    // across a clock wrap.
    if (!cycler || gameClock - lastStepTick <= static_cast<uint32_t>(interval)) return;
    lastStepTick = gameClock;
    const int before = cel;
    {
        // The step runs through a local copy because the cycler may end during doit and clear the
        // cycler field through cyclerEnded.
        Cycle* running = cycler;
        ObjectRun run(running);
        running->doit();
    }
    // The last cel of an ending cycle shows too, though the cycle has
    // already let go of the prop.
    if (cel == before || !sprite) return;
    // A cel outside the loop is set back to the last one shown instead of being drawn.
    if (cel < 0 || cel >= celCount(loop)) {
        errDebug("view %d loop %d has no cel %d: kept cel %d", view, loop, cel, before);
        cel = before;
        return;
    }
    showFrame();
}

// ---------------------------------------------------------------- ScreenButton

ScreenButton::ScreenButton() = default;

void ScreenButton::action() {}

// A disabled button ignores every event. An event outside it, or any event while flag bit 0 is
// set, cancels a press by returning cel 1 to 0, so a later release is ignored. Press inside (cel 0
// to 1, returns 1), drag out (back to 0, returns 0), release inside (cel 0 on left up: ignored, no
// action).
int ScreenButton::onEvent(EventRecord* event) {
    if (cel >= BUTTON_DISABLED) return 0;
    if (!containsEvent(event) || (flags & 1u)) {
        if (cel == BUTTON_PRESSED) setCel(BUTTON_UP);
        return 0;
    }
    const ButtonAnswer answer = buttonPressOver(*this);
    if (answer == BUTTON_RELEASED) action();
    return answer != BUTTON_IGNORED ? 1 : 0;
}

// ---------------------------------------------------------------- ScreenHotspot

ScreenHotspot::ScreenHotspot() = default;
ScreenHotspot::~ScreenHotspot() = default;

int ScreenHotspot::onEvent(EventRecord* event) {
    if (!event || !containsPoint(event->x, event->y)) return 0;
    return Feature::onEvent(event);
}

void ScreenHotspot::dispose() {
    if (record) addVerb(0);
    if (currentPuzzle) currentPuzzle->release(this);
    Object::dispose();
}

void ScreenHotspot::setRect(int x, int y, int width, int height) {
    left = x;
    top = y;
    // Edges are inclusive: x 10 with width 5 gives left 10 and right 14.
    right = x + width - 1;
    bottom = y + height - 1;
    if (currentPuzzle) currentPuzzle->addToFront(this);
}
