#pragma once
// The interface bar: the strip at the bottom of the play area with the
// briefcase (the inventory) on the left and the PDA button on the right. It
// is hidden while the player looks at a room, slides up when the pointer
// reaches the bottom edge and slides down when it leaves. While it is hidden
// a blinking alert may stand in the PDA button's place to announce mail.
//
// The bar is one List, `interfaceBar`, of the views and features it shows;
// they exist only while the bar is shown. The game object runs its doit once
// per tick and the input object offers it every event before the room.
#include <cstdint>

#include "game/framework/objects/list.h"
#include "game/framework/objects/script.h"
#include "game/framework/story/story_flags.h"
#include "game/framework/views/feature.h"
#include "game/framework/views/view.h"

class Print;
class Sound;

class Interface : public List {
public:
    Interface();
    ~Interface() override;

    void doit() override;                       // the slide triggers, then the members
    int onEvent(EventRecord* event) override;   // the members, while controls are on

    virtual void enable();
    // Takes the bar down, drops its script and the alert, and keeps it
    // from sliding in until enable.
    virtual void disable();
    // The bar down at once, without sliding (a room change, a disable).
    virtual void hideBar();
    virtual void showPDAProp();                 // the blinking new-mail alert
    virtual void roomEntered();                 // every room's init calls it; nothing
    // The alert goes at once (its cycler, its place in the bar, its verbs).
    virtual void removeAlert();

    int16_t barShown = 0;       // briefcase and PDA button exist
    int16_t alertShown = 0;     // pdaProp exists
    int16_t alertAllowed = 1;   // the game may show the alert
    int16_t enabled = 1;

protected:
    bool isBar_ = true;   // the bar itself (not the tool-screen host): owns the bar's globals

private:
    void slideTriggers();
};

// ---------------------------------------------------------------- bar members

// A view of the bar: drawn in place, listed in the bar instead of the cast,
// lit by the pointer tracking like any hotspot.
class IntrView : public View {
public:
    IntrView();
    ~IntrView() override;   // after the engine's shutdown its sprite is gone already
    void init(int newX, int newY) override;   // draws, joins the bar's front, verb ANY_VERB
    void dispose() override;                  // leaves the bar, drops its verbs, deathList
};

// A bar view animated by its own cycler, one step every `interval` ticks.
class IntrProp : public IntrView {
public:
    IntrProp();
    ~IntrProp() override;   // the cycler goes first
    void doit() override;
    void cyclerEnded(Cycle* ended) override;
    void attachCycler(Cycle* newCycler);   // the old one is deleted at once

    uint32_t lastStepTick = 0;
    Cycle* cycler = nullptr;   // owned
    uint32_t interval = 10;
};

// The new-mail alert: it blinks in the PDA button's place; a click opens
// the PDA as the button does.
class PDAProp : public IntrProp {
public:
    PDAProp();
    ~PDAProp() override;   // the alert global forgets it
    int onEvent(EventRecord* event) override;
    void highlight() override;
};

class BackInv;
class ForwardInv;

class Briefcase : public IntrView {
public:
    Briefcase();
    int onEvent(EventRecord* event) override;
    void open();    // shows the current item between the arrows
    void close();

    int32_t closed = 1;
    ObjectRef<BackInv> backInv;
    ObjectRef<ForwardInv> forwardInv;
    void disposeArrows();
};

class PDA : public IntrView {
public:
    PDA();
    void init(int newX, int newY) override;   // also its fixed priority
    int onEvent(EventRecord* event) override;
    void highlight() override;
};

// A rectangle of the bar (the arrows beside the briefcase).
class IntrFeature : public Feature {
public:
    IntrFeature();
    void setRect(int x, int y, int width, int height) override;   // joins the bar's front
    void dispose() override;
};

class BackInv : public IntrFeature {
public:
    BackInv();
    ~BackInv() override;
    int onEvent(EventRecord* event) override;
};

class ForwardInv : public IntrFeature {
public:
    ForwardInv();
    ~ForwardInv() override;
    int onEvent(EventRecord* event) override;
};

// ---------------------------------------------------------------- bar scripts

class BarSlideInScript : public Script {
public:
    BarSlideInScript() { name = "BarSlideInScript"; }
    void enterState(int previous) override;

private:
    bool madeHeldView_ = false;   // state 0 drew the held item below the edge
};

class BarSlideOutScript : public Script {
public:
    BarSlideOutScript() { name = "BarSlideOutScript"; }
    void enterState(int previous) override;
};

class AccessDeniedScript : public Script {
public:
    AccessDeniedScript() { name = "AccessDeniedScript"; }
    void enterState(int previous) override;
};

// The opening room's PDA: the PDA part of the opening movie, then the browser.
class openPDAMovie : public Script {
public:
    openPDAMovie() { name = "openPDAMovie"; }
    void enterState(int previous) override;
};

// ---------------------------------------------------------------- globals

extern Interface* interfaceBar;
extern Briefcase* briefcase;          // while the bar is shown
extern PDA* pdaButton;                // while the bar is shown
extern PDAProp* pdaProp;              // while the alert is shown
extern int32_t barY;                  // briefcase and PDA button during a slide
extern int32_t stripY;                // the held item during a slide-in
extern ObjectRef<Sound> interfaceSound;   // the bar's own sound (a playing sound may go with `sounds`)
extern Print* accessDeniedPrint;      // "Access Denied" while it is shown

// Interface pictures and sounds.
constexpr int VIEW_INTERFACE = 904;   // loop 0 briefcase closed, 1 open, 2 PDA button and alert
constexpr int SOUND_BRIEFCASE = 136;
constexpr int SOUND_INVENTORY_STEP = 103;
// Rooms with bar rules of their own.
constexpr const char* ROOM_BAR_ALWAYS_UP = "Rm1270";   // the opening: never slides out by itself
constexpr const char* ROOM_BAR_NEVER = "Rm91000";      // the target room: never slides

// The engine frees every sprite when it shuts down, before the game's
// long-lived objects go: a view deleted after that forgets its sprite
// instead of handing it back. True when it did.
bool forgetSpriteAfterEngine(View* view);

// Builds the bar's sound object; deletes it.
void makeInterfaceSound();
void destroyInterfaceSound();
