/*
 * Runs the interface bar: its globals, the per-tick slide triggers, the teardown paths and the
 * scripts that move or replace it. Each tick `Interface::doit` calls `slideTriggers`, which reads
 * the pointer row. When the pointer reaches the bottom, the briefcase and PDA button are built at
 * row 480 and `BarSlideInScript` moves them up. When the pointer leaves, `BarSlideOutScript` moves
 * them down and disposes them. `barY` and `stripY` carry the slide positions between script
 * states. `hideBar` and `removeAlert` tear views down at once, with no slide. Each global is
 * cleared before its object is destroyed.
 */
#include "game/framework/interface/intrface.h"

#include "dvelt/gfx/advback.h"
#include "dvelt/gfx/winport.h"
#include "game/framework/views/cycle.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/interface_services.h"
#include "game/framework/hypertext/browser.h"
#include "game/framework/interface/invent.h"
#include "game/framework/interface/invinset.h"
#include "game/framework/movie/movie.h"
#include "game/framework/views/print.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/input/user.h"

Interface* interfaceBar = nullptr;
Briefcase* briefcase = nullptr;
PDA* pdaButton = nullptr;
PDAProp* pdaProp = nullptr;
int32_t barY = 0;
int32_t stripY = 0;
ObjectRef<Sound> interfaceSound;
Print* accessDeniedPrint = nullptr;

namespace {

// Where the bar's views stand (play-area pixels; the play area is 480 high).
constexpr int kBriefcaseX = 10;
constexpr int kPdaX = 437;
constexpr int kPdaStartX = 391;
constexpr int kBarUpY = 400;
constexpr int kBarDownY = 480;
constexpr int kHeldViewX = 100;
constexpr int kHeldViewUpY = 426;
constexpr int kHeldViewDownY = 504;
// Each cue moves the bar 4 rows. A slide-in goes 477, 473, … 405, 401 in 19 moves, then snaps to
// 400. A slide-out goes 421 … 477, 481 in 15 moves.
constexpr int kSlideStep = 4;
constexpr int kSlideInStartY = 477;
constexpr int kSlideInEndAbove = 404;
constexpr int kSlideOutStartY = 421;
// The pointer's rows that bring the bar in and send it away.
constexpr int kSlideInBelowY = 460;
constexpr int kSlideOutAboveY = 410;
constexpr int kAlertPriority = 490;
constexpr int kAccessDeniedX = 406, kAccessDeniedY = 438;
constexpr uint32_t kAccessDeniedColour = 0x3C18B5;
constexpr int kAccessDeniedTicks = 60;
constexpr int kOpeningPdaWaitTicks = 10;

bool inRoom(const char* roomName) { return currentRoom && currentRoom->name == roomName; }
bool controlsOn() { return currentUser && currentUser->controls; }
void setControls(int on) {
    if (currentUser) currentUser->setControls(on);
}
bool itemHeld() { return invent && invent->held; }

// The global is emptied before `dispose` runs, so code reached from `dispose` already finds it
// null.
template <class T>
void disposeGlobal(T*& global) {
    T* old = global;
    global = nullptr;
    if (old) old->dispose();
}

} // namespace

// ---------------------------------------------------------------- Interface

Interface::Interface() { name = "Interface"; }

// Every member view first gets the chance to drop its sprite when the engine has already shut
// down.
Interface::~Interface() {
    for (Node* n = firstNode(); n; n = n->next)
        if (auto* member = dynamic_cast<View*>(n->element())) forgetSpriteAfterEngine(member);
    // The tool-screen host is an Interface too, but owns none of the bar's globals.
    if (!isBar_) return;
    if (interfaceBar == this) interfaceBar = nullptr;
    // The inventory owns its items: they leave the bar instead of dying with it.
    if (invent)
        for (invItem* item : invent->items)
            if (item) release(item);
    // The alert global is cleared before its cycler is detached, so the alert is not reached again
    // through `pdaProp`.
    if (PDAProp* alert = pdaProp) {
        pdaProp = nullptr;
        alert->attachCycler(nullptr);
    }
    briefcase = nullptr;
    pdaButton = nullptr;
}

// Returns false for a null view or one with no sprite. It also returns false while any of the
// `kPlaneCount` back planes still exists, since that means the engine is still up. Only when all
// planes are gone are `sprite` and `viewData` nulled, so the view's own teardown has nothing to
// hand back.
bool forgetSpriteAfterEngine(View* view) {
    if (!view || !view->sprite) return false;
    for (int i = 0; i < kPlaneCount; ++i)
        if (backPlane(i)) return false;
    view->sprite = nullptr;
    view->viewData = nullptr;
    return true;
}

// Also allows the alert again.
void Interface::enable() {
    enabled = 1;
    alertAllowed = 1;
}

// Does nothing when already disabled. The script is dropped and the bar hidden while `enabled` is
// still set, and only then is the flag cleared and the alert removed.
void Interface::disable() {
    if (!enabled) return;
    attachScript(nullptr);
    hideBar();
    enabled = 0;
    removeAlert();
}

// `alertShown` is cleared even when no alert exists. The alert is detached from its cycler,
// released from the list and stripped of verbs before it is destroyed.
void Interface::removeAlert() {
    alertShown = 0;
    PDAProp* alert = pdaProp;
    pdaProp = nullptr;
    if (!alert) return;
    alert->attachCycler(nullptr);
    release(alert);
    alert->addVerb(0);
    objDestroy(alert);
}

// The alert, an open close-up whose picture view is below `CLOSEUP_KEPT_FROM`, and the held item's
// view all go even when the bar is not shown. The briefcase and PDA button are only torn down when
// `barShown` is 1.
void Interface::hideBar() {
    removeAlert();
    if (invInset && invInset->isOpen() && invInset->picture && invInset->picture->view < CLOSEUP_KEPT_FROM)
        invInset->dispose();
    // The hold itself stays: the next slide-in draws the held item again.
    if (invent) {
        if (HeldItemView* held = invent->heldView()) {
            invent->setHeldView(nullptr);
            release(held);
            held->addVerb(0);
            objDestroy(held);
        }
    }
    // A slide under way stops where it is: the bar goes now, and with it
    // every view the slide would still move (the next room's picture takes
    // their sprites).
    attachScript(nullptr);
    if (barShown != 1) return;
    // The arrows go before the briefcase that holds them.
    if (briefcase) briefcase->disposeArrows();
    if (Briefcase* old = briefcase) {
        briefcase = nullptr;
        release(old);
        old->addVerb(0);
        objDestroy(old);
    }
    if (invent) invent->hideCurrent();
    if (PDA* old = pdaButton) {
        pdaButton = nullptr;
        release(old);
        old->addVerb(0);
        objDestroy(old);
    }
    barShown = 0;
}

// `alertShown` is set even when an alert already exists. The new alert stands where the raised PDA
// button would, at priority 490, with a `Forward` cycler.
void Interface::showPDAProp() {
    alertShown = 1;
    if (pdaProp) return;   // one alert at a time
    pdaProp = new PDAProp;
    pdaProp->init(kPdaX, kBarUpY);
    pdaProp->attachCycler(nullptr);
    pdaProp->makeOpaque();
    pdaProp->setPriority(kAlertPriority);
    pdaProp->attachCycler(new Forward(pdaProp));
}

void Interface::roomEntered() {}

// With controls off, no member sees the event and it is not claimed.
int Interface::onEvent(EventRecord* event) {
    if (!controlsOn()) return 0;
    return List::onEvent(event) ? 1 : 0;
}

void Interface::doit() {
    ObjectRun run(this);
    if (!inRoom(ROOM_BAR_NEVER)) slideTriggers();
    List::doit();
}

// When hidden, the bar slides in only if all of these hold: the pointer is below row 460, controls
// are on, the input mode is neither the tool screen nor a conversation, and either the bar is
// enabled or the game object's override is set in normal mode. When shown, it slides out only if
// the pointer is above row 410, no item is held, the room is not the opening and no slide script
// runs.
void Interface::slideTriggers() {
    if (barShown == 0) {
        const bool overridden = gameObject && gameObject->barOverride && inputMode == MODE_NORMAL;
        if (mouseY <= kSlideInBelowY || !controlsOn() || inputMode == MODE_TOOL_SCREEN ||
            inputMode == MODE_CONVERSATION || !(enabled || overridden))
            return;
        // `currentUser` is non-null here because `controlsOn` already checked it. A verb other
        // than normal, such as a held item, or a running script blocks the slide.
        if (currentUser->verb != VERB_NORMAL || script) return;
        barShown = 1;
        // The views start at row 480, just below the play area, with the briefcase closed (loop
        // 0). The PDA button's start x is replaced by `kPdaX` in the slide-in's first state.
        briefcase = new Briefcase;
        briefcase->view = VIEW_INTERFACE;
        briefcase->loop = 0;
        briefcase->cel = 0;
        briefcase->init(kBriefcaseX, kBarDownY);
        pdaButton = new PDA;
        pdaButton->init(kPdaStartX, kBarDownY);
        attachScript(new BarSlideInScript);
        return;
    }
    if (mouseY >= kSlideOutAboveY || itemHeld() || inRoom(ROOM_BAR_ALWAYS_UP) || script) return;
    // The slide-out starts from row 421, not 400, so its first move lands at 425.
    barY = kSlideOutStartY;
    if (briefcase) briefcase->close();
    attachScript(new BarSlideOutScript);
}

// ---------------------------------------------------------------- slide scripts

namespace {

// Only the briefcase and PDA button follow `barY`. The held item follows `stripY` separately.
void placeBar(int y) {
    if (briefcase) briefcase->setPosition(kBriefcaseX, y);
    if (pdaButton) pdaButton->setPosition(kPdaX, y);
}

} // namespace

// State 0 turns controls off and draws the held item 504 rows down only if no held view exists
// yet. It also shows the briefcase open (loop 1) while an item is held.
void BarSlideInScript::enterState(int) {
    switch (state) {
    case 0:
        setControls(0);
        barY = kSlideInStartY;
        stripY = kHeldViewDownY;
        if (itemHeld()) {
            invItem* item = invent->currentItem();
            if (!invent->heldView() && item) {
                auto* view = new HeldItemView;
                invent->setHeldView(view);
                view->showAt(kHeldViewX, kHeldViewDownY, item->index, item->closeUpLoop, item->action);
                madeHeldView_ = true;
            }
            if (briefcase) briefcase->setLoop(1);
            if (item) heldItemVerb = item->verb;
        }
        placeBar(barY);
        ticks = 1;
        break;
    case 1:
        if (barY > kSlideInEndAbove) {
            barY -= kSlideStep;
            stripY -= kSlideStep;
            placeBar(barY);
            // The held view moves only while `stripY` stays above 426. Its last move is to 428,
            // and state 2 sets it to 426.
            if (stripY > kHeldViewUpY && itemHeld() && madeHeldView_ && invent->heldView())
                invent->heldView()->setPosition(kHeldViewX, stripY);
            state = 0;   // state 1 again at the next cue
        }
        ticks = 1;
        break;
    case 2:
        placeBar(kBarUpY);
        if (itemHeld()) {
            if (madeHeldView_ && invent->heldView()) {
                invent->heldView()->setPosition(kHeldViewX, kHeldViewUpY);
                // The held view becomes a hotspot only now, so it cannot be clicked during the
                // slide.
                invent->heldView()->addVerb(ANY_VERB);
            }
            if (briefcase) briefcase->open();
        }
        setControls(1);
        dispose();
        break;
    default: break;
    }
}

void BarSlideOutScript::enterState(int) {
    switch (state) {
    case 0:
        setControls(0);
        ticks = 1;
        break;
    case 1:
        if (barY < kBarDownY) {
            barY += kSlideStep;
            placeBar(barY);
            // Resetting to 0 makes the next cue enter state 1 again, until `barY` reaches 480.
            state = 0;
        }
        ticks = 1;
        break;
    case 2: {
        // Disposing the held view through `HeldItemView::dispose` also clears the inventory's
        // pointer to it.
        disposeGlobal(briefcase);
        disposeGlobal(pdaButton);
        if (invent) {
            if (HeldItemView* held = invent->heldView()) held->dispose();
        }
        if (interfaceBar) interfaceBar->barShown = 0;
        // A game movie paused under the bar's override resumes once the bar is down.
        if (gameObject && gameObject->barOverride && gameMoviePaused()) gameMovieResume();
        setControls(1);
        dispose();
        break;
    }
    default: break;
    }
}

// Controls were turned off by the PDA button's click. The text stays for 60 ticks, then the print
// goes and controls come back.
void AccessDeniedScript::enterState(int) {
    switch (state) {
    case 0:
        accessDeniedPrint = new Print;
        accessDeniedPrint->x = kAccessDeniedX;
        accessDeniedPrint->y = kAccessDeniedY;
        accessDeniedPrint->colour = kAccessDeniedColour;
        accessDeniedPrint->draw("Access Denied");
        ticks = kAccessDeniedTicks;
        break;
    case 1:
        disposeGlobal(accessDeniedPrint);
        setControls(1);
        dispose();
        break;
    default: break;
    }
}

// State 0 turns controls off and starts the opening's PDA movie with this script. State 1 grabs
// the movie area and waits 10 ticks. State 2 gives controls back and opens the browser's home
// page.
void openPDAMovie::enterState(int) {
    switch (state) {
    case 0:
        setControls(0);
        playOpeningPDAMovie(this);
        break;
    case 1:
        scrGrabMovieArea();
        ticks = kOpeningPdaWaitTicks;
        break;
    case 2:
        setControls(1);
        openBrowserHome();
        dispose();
        break;
    default: break;
    }
}

// ---------------------------------------------------------------- the bar's sound

void makeInterfaceSound() {
    // Calling it again keeps the existing sound.
    if (!interfaceSound) interfaceSound = new Sound;
}

// The global is emptied before the sound is destroyed.
void destroyInterfaceSound() {
    Sound* old = interfaceSound.get();
    interfaceSound = nullptr;
    objDestroy(old);
}
