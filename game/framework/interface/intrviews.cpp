// The members of the interface bar: its views (briefcase, PDA button, the
// new-mail alert) and the two arrows beside the open briefcase.
#include "dvelt/shell/apperror.h"
#include "dvelt/movie/sfx.h"
#include "game/framework/input/cursor.h"
#include "game/framework/views/cycle.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/interface_services.h"
#include "game/framework/hypertext/browser.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/interface/invent.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/input/user.h"

namespace {

constexpr const char* kInterfaceSource = "INTRFACE";
constexpr int kNoHeldViewLine = 320;
constexpr int kPdaPriority = 94;
constexpr int kArrowsY = 458;
constexpr int kBackInvX = 18, kBackInvWidth = 26, kBackInvHeight = 19;
// The forward arrow's area reaches past the bottom of the play area.
constexpr int kForwardInvX = 67, kForwardInvWidth = 26, kForwardInvHeight = 119;
constexpr int kAlertInterval = 20;

bool inRoom(const char* roomName) { return currentRoom && currentRoom->name == roomName; }
bool controlsOn() { return currentUser && currentUser->controls; }

// Reads the global `eventType`, not a field of the event. It needs a non-null event whose point
// lies inside the feature.
bool leftUpOn(Feature* feature, EventRecord* event) {
    return eventType == EVENT_LEFT_UP && event && feature->containsPoint(event->x, event->y);
}

// The hand is empty again: the normal verb back, the held item no more.
void endHold() {
    if (normalCursor) normalCursor->type = VERB_NORMAL;
    if (currentUser) currentUser->verb = VERB_NORMAL;
    if (invent) invent->held = 0;
    heldItemVerb = 0;
}

// Takes the bar's members away at once (what is left when the bar was
// already disabled).
void takeDownBar() {
    if (Briefcase* old = briefcase) {
        briefcase = nullptr;
        old->disposeArrows();
        if (interfaceBar) interfaceBar->release(old);
        old->addVerb(0);
        objDestroy(old);
    }
    if (invent) {
        if (HeldItemView* held = invent->heldView()) held->dispose();
        invent->hideCurrent();
    }
    if (PDA* old = pdaButton) {
        pdaButton = nullptr;
        if (interfaceBar) interfaceBar->release(old);
        old->addVerb(0);
        objDestroy(old);
    }
    if (interfaceBar) interfaceBar->barShown = 0;
}

// What the PDA button and the alert do once the PDA may open.
int openPda() {
    if (gameObject && gameObject->barOverride) {
        gameObject->attachScript(nullptr);
        if (inRoom(ROOM_BAR_ALWAYS_UP)) {
            gameObject->attachScript(new openPDAMovie);
        } else {
            gameMovieStopSilently();
            gameObject->unblockInput();
        }
    }
    if (interfaceBar) interfaceBar->disable();
    takeDownBar();
    if (inRoom(ROOM_BAR_NEVER)) {
        // The target room gets its briefing from `interfaceServices` instead of the browser.
        if (currentRoom) currentRoom->attachScript(interfaceServices.makeTargetBriefing());
        return 1;
    }
    if (inRoom(ROOM_BAR_ALWAYS_UP)) return 1;   // the opening's PDA movie opens the browser
    openBrowserHome();
    return 1;
}

} // namespace

// ---------------------------------------------------------------- IntrView

IntrView::IntrView() = default;

IntrView::~IntrView() { forgetSpriteAfterEngine(this); }

// The view is drawn before it joins the front of the bar's list. `ANY_VERB` makes it a hotspot.
void IntrView::init(int newX, int newY) {
    x = newX;
    y = newY;
    draw();
    if (interfaceBar) interfaceBar->addToFront(this);
    addVerb(ANY_VERB);
}

void IntrView::dispose() {
    if (interfaceBar) interfaceBar->release(this);
    addVerb(0);
    Object::dispose();
}

// ---------------------------------------------------------------- IntrProp

IntrProp::IntrProp() { name = "IntrProp"; }

IntrProp::~IntrProp() { attachCycler(nullptr); }

// Attaching the same cycler again keeps it. Null detaches and destroys the current one.
void IntrProp::attachCycler(Cycle* newCycler) {
    Cycle* old = cycler;
    cycler = newCycler;
    if (old != newCycler) objDestroy(old);
}

// Only forgets the cycler; it is not destroyed here.
void IntrProp::cyclerEnded(Cycle* ended) {
    if (cycler == ended) cycler = nullptr;
}

// A step needs more than `interval` ticks since the last one. With interval 20 and a last step at
// 100, the next step comes at tick 121. The unsigned difference also holds when `gameClock` wraps.
void IntrProp::doit() {
    Feature::doit();
    if (!cycler || gameClock - lastStepTick <= interval) return;
    lastStepTick = gameClock;
    const int before = cel;
    {
        // A local copy is run because the cycler may end during `doit`, and `cyclerEnded` then
        // nulls `cycler`.
        Cycle* running = cycler;
        ObjectRun run(running);
        running->doit();
    }
    // The cel is redrawn only if the cycler survived, the cel changed and the view is drawn.
    if (cycler && cel != before && drawn()) setCel(cel);
}

// ---------------------------------------------------------------- PDAProp

PDAProp::PDAProp() {
    name = "PDAProp";
    view = VIEW_INTERFACE;
    loop = 2;
    cel = 0;
    interval = kAlertInterval;
    addVerb(ANY_VERB);
}

PDAProp::~PDAProp() {
    if (pdaProp == this) pdaProp = nullptr;
}

int PDAProp::onEvent(EventRecord* event) {
    if (!leftUpOn(this, event) || !controlsOn()) return 0;
    return openPda();
}

// The game cursor is set back to the normal cursor before the arrow picture is shown.
void PDAProp::highlight() {
    if (gameObject && normalCursor) gameObject->setGameCursor(normalCursor);
    showCursorPicture(VIEW_ARROW_CURSOR, 0, 1);
}

// ---------------------------------------------------------------- Briefcase

Briefcase::Briefcase() { name = "briefcase"; }

// A click is always claimed. Closed with an item held: the hold ends, a held view must exist or
// the game stops with a fatal error, and the cursor is restored. Closed with nothing held: the
// briefcase sound plays unless a movie is open, then the briefcase opens. Open with an item held:
// the hold ends and the current item shows again.
int Briefcase::onEvent(EventRecord* event) {
    if (!leftUpOn(this, event)) return 0;
    if (closed) {
        if (invent && invent->held) {
            endHold();
            HeldItemView* held = invent->heldView();
            if (!held) errFatal(kNoHeldViewLine, kInterfaceSource, ERR_LOGIC);
            held->dispose();
            if (gameObject) gameObject->restoreCursor();
        } else {
            if (!sfxIsMovieOpen() && interfaceSound) interfaceSound->playNumberFor(SOUND_BRIEFCASE, nullptr);
            open();
        }
        return 1;
    }
    if (invent && invent->held) {
        endHold();
        if (HeldItemView* held = invent->heldView()) held->dispose();
        invent->showCurrent();
        if (gameObject) gameObject->restoreCursor();
    }
    return 1;
}

// The current item shows only when nothing is held. Each arrow is built only if it does not exist
// yet.
void Briefcase::open() {
    closed = 0;
    setLoop(1);
    if (invent && !invent->held) invent->showCurrent();
    if (!backInv) {
        backInv = new BackInv;
        backInv->setRect(kBackInvX, kArrowsY, kBackInvWidth, kBackInvHeight);
    }
    if (!forwardInv) {
        forwardInv = new ForwardInv;
        forwardInv->setRect(kForwardInvX, kArrowsY, kForwardInvWidth, kForwardInvHeight);
    }
}

// Both refs are emptied before either arrow is disposed.
void Briefcase::disposeArrows() {
    BackInv* back = backInv;
    ForwardInv* forward = forwardInv;
    backInv = nullptr;
    forwardInv = nullptr;
    if (back) back->dispose();
    if (forward) forward->dispose();
}

void Briefcase::close() {
    if (invent) invent->hideCurrent();
    closed = 1;
    disposeArrows();
    // `held` is cleared only when there is no held view. A hold whose item is drawn survives
    // closing.
    if (invent && !invent->heldView()) invent->held = 0;
    setLoop(0);
}

// ---------------------------------------------------------------- PDA

PDA::PDA() {
    name = "PDA";
    view = VIEW_INTERFACE;
    loop = 2;
    cel = 0;
    priority = kPdaPriority;
}

// The fixed priority is set again after `IntrView::init`.
void PDA::init(int newX, int newY) {
    IntrView::init(newX, newY);
    setPriority(priority);
}

int PDA::onEvent(EventRecord* event) {
    if (!leftUpOn(this, event) || !controlsOn()) return 0;
    // Once the drawer flag is set, the PDA refuses to open. Controls stay off until
    // `AccessDeniedScript` gives them back.
    if (storyFlags && storyFlags->test(FLAG_DRAWER_EMPTIED)) {
        if (currentUser) currentUser->setControls(0);
        if (interfaceBar) interfaceBar->attachScript(new AccessDeniedScript);
        return 1;
    }
    if (interfaceBar && interfaceBar->alertShown) interfaceBar->removeAlert();
    return openPda();
}

void PDA::highlight() { showCursorPicture(VIEW_ARROW_CURSOR, 0, 1); }

// ---------------------------------------------------------------- the arrows

IntrFeature::IntrFeature() = default;

// The rectangle is inclusive: x 18 with width 26 gives left 18 and right 43. The forward arrow's
// top 458 with height 119 gives bottom 576.
void IntrFeature::setRect(int x, int y, int width, int height) {
    left = x;
    top = y;
    right = x + width - 1;
    bottom = y + height - 1;
    if (interfaceBar) interfaceBar->addToFront(this);
}

void IntrFeature::dispose() {
    if (interfaceBar) interfaceBar->release(this);
    Object::dispose();
}

BackInv::BackInv() { name = "BackInv"; }
BackInv::~BackInv() = default;

// While a held view exists the click passes on unclaimed. With `current` at -1 it is claimed but
// nothing steps.
int BackInv::onEvent(EventRecord* event) {
    if (!leftUpOn(this, event)) return 0;
    if (!invent || invent->heldView()) return 0;
    if (invent->current != -1) invent->previous();
    return 1;
}

ForwardInv::ForwardInv() { name = "ForwardInv"; }
ForwardInv::~ForwardInv() = default;

int ForwardInv::onEvent(EventRecord* event) {
    if (!leftUpOn(this, event)) return 0;
    if (!invent || invent->heldView()) return 0;
    if (invent->current != -1) invent->next();
    return 1;
}
