/*
 * Builds the objects of a cell's panel strip and backdrop, all reading the global shootState, so
 * shootBoot must already have run. PanelSwitch keeps its position in shootState, which lets the
 * next cell's switch come up the same. PanelAnimation owns a CursorTrap: the trap shows the system
 * arrow when the pointer enters the strip, and the animation's doit gives the sprite cursor back
 * once it leaves. A Gunman only records a hit; sounds and removal are handled elsewhere.
 */
#include "game/action/shoot_panel.h"

#include "dvelt/gfx/cursor.h"
#include "game/action/gun.h"
#include "game/action/shoot_engine.h"
#include "game/framework/views/cycle.h"
#include "game/framework/game/game.h"

namespace action {

// States 0 and 1 show cels 0 and 1 for 15 ticks each. State 2 attaches a fresh PulseScript, which
// starts the blink over at state 0.
void PulseScript::enterState(int) {
    auto* v = static_cast<View*>(client.get());
    if (!v) return;
    switch (state) {
    case 0: v->setCel(0); ticks = 15; return;
    case 1: v->setCel(1); ticks = 15; return;
    case 2: v->attachScript(new PulseScript); return;
    default: return;
    }
}

View* makeBlinkingView(const char* className, int view, int loop, MapPoint at, int priority) {
    auto* v = new View;
    v->name = className;
    v->view = view;
    v->loop = loop;
    v->init(at.x, at.y);
    v->setPriority(priority);
    v->attachScript(new PulseScript);
    return v;
}

AlertLight::AlertLight() {
    name = "AlertLight";
    view = 615;
    loop = 7;
    init(64, 406);
    setPriority(100);
    hide();
}

PanelSwitch::PanelSwitch() {
    name = "PanelSwitch";
    view = 95299;
    // Loop 2 below 95200, 1 in 95300 and 0 in 95200.
    loop = shootState->gridBase < GRID_95200 ? 2 : shootState->gridBase == GRID_95300 ? 1 : 0;
    cel = shootState->panelSwitch;
    init(PANEL_SWITCH_AT.x, PANEL_SWITCH_AT.y);
    setPriority(5);
}

// A feature's click: any button's release, whatever the verb.
int PanelSwitch::actOnVerb(int) {
    // Cycles 0, 1, 2, 0. The value lives in shootState, so it outlasts the cell's view.
    shootState->panelSwitch = (shootState->panelSwitch + 1) % 3;
    setCel(shootState->panelSwitch);
    return 1;
}

CursorTrap::CursorTrap() {
    name = "cursortrap";
    addVerb(VERB_GUN);
    setRect(0, 375, 512, 105);
}

void CursorTrap::highlight() {
    // armed keeps the arrow from being set again on every highlight. PanelAnimation::doit disarms
    // it.
    if (armed) return;
    armed = 1;
    curUseSystemCursor(CUR_ARROW);
}

PanelAnimation::PanelAnimation() {
    name = "PanelAnimation";
    view = 619;
    loop = 2;
    init(PANEL_ANIMATION_AT.x, PANEL_ANIMATION_AT.y);
    setPriority(100);
    attachCycler(new EndLoop(this, this));
    trap = new CursorTrap;
}

PanelAnimation::~PanelAnimation() = default;

void PanelAnimation::cue() {
    setCel(0);
    attachCycler(new EndLoop(this, this));
}

void PanelAnimation::doit() {
    // Once the pointer is outside the strip's rectangle, the trap disarms and the sprite cursor
    // returns.
    if (trap && trap->armed && !trap->containsPoint(mouseX, mouseY)) {
        trap->armed = 0;
        curUseSpriteCursor();
    }
    Prop::doit();
}

Gunman::Gunman(int gunmanView) {
    name = "gunman";
    deathSound = new Sound;
    spareSound = new Sound;
    spareSound->number = 95001;
    view = gunmanView;
    loop = 0;
    init(0, 0);
    setPriority(2);
    hide();
}

Gunman::~Gunman() {
    objDestroy(deathSound);
    objDestroy(spareSound);
}

int Gunman::onEvent(EventRecord* event) {
    // Only the first left press inside the gunman counts, and only with a gun that is not empty.
    // Returning 0 lets the event go on to other handlers.
    if (eventType == EVENT_LEFT_DOWN && !(flags & 1u) && containsEvent(event) && !hit) {
        Gun* gun = currentShootGun();
        if (gun && !gun->empty) hit = 1;
    }
    return 0;
}

void Gunman::dispose() {
    if (deathSound) deathSound->dispose();
    if (spareSound) spareSound->dispose();
    deathSound = spareSound = nullptr;
    View::dispose();
}

void paintBackdrop(int backdropView) {
    auto* v = new View;
    v->name = "ShootBackdrop";
    v->view = backdropView;
    v->init(0, 0);
    // The backdrop is stamped into the picture and its view disposed at once; the life gauge is
    // painted only below 95200.
    v->makeOpaque();
    v->stamp();
    v->dispose();
    if (shootState->gridBase < GRID_95200) paintLifeGauge();
}

}  // namespace action
