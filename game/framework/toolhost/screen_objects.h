#pragma once
// The pictures and clickable areas of tool screens: the screen twins of
// View and Prop, the push button and the plain hotspot. They register in the
// open host (`currentPuzzle`) instead of the room's cast and features and
// draw in the host's plane, so clearing the host's screen clears them.
//
// A button's cel is its state: 0 up, 1 pressed, 2 or more disabled (drawn,
// never pressed). A press completes only when the button is released over
// it; moving off while pressed cancels it.
#include <cstdint>

#include "game/framework/views/view.h"

class ScreenView : public View {
public:
    ScreenView();
    ~ScreenView() override;

    void dispose() override;                  // leaves the host; deathList takes it
    void init(int newX, int newY) override;   // draws, joins the host's front
    // Places a picture in one call: position, view, loop and cel, drawn.
    virtual void initView(int newX, int newY, int newView, int newLoop, int newCel);
    // Creates the sprite in the host's plane. A loop or cel the view lacks
    // gets the box every failed sprite gets, and no sprite.
    virtual void draw();

protected:
    // Where the drawn object registers (the host; kept objects override it).
    virtual void join();
};

class ScreenProp : public ScreenView {
public:
    ScreenProp();
    ~ScreenProp() override;   // the cycler goes first

    void doit() override;     // one cycler step when more than `interval` ticks passed
    void dispose() override;  // the cycler goes, then the view
    void cyclerEnded(Cycle* ended) override;
    // Replaces the cycler (the old one is deleted at once); owns the new one.
    virtual void attachCycler(Cycle* newCycler);

    uint32_t lastStepTick = 0;
    Cycle* cycler = nullptr;
    int32_t interval = 10;
};

class ScreenButton : public ScreenView {
public:
    ScreenButton();
    int onEvent(EventRecord* event) override;
    virtual void action();    // the button was pressed and released over it
};

class ScreenHotspot : public Feature {
public:
    ScreenHotspot();
    ~ScreenHotspot() override;
    // Takes only events inside its rectangle (edges included): the host
    // offers every event to every member.
    int onEvent(EventRecord* event) override;
    void dispose() override;
    // Rectangle x, y, x+w-1, y+h-1; joins the host's front.
    void setRect(int x, int y, int width, int height) override;
};

// Button states (the cel).
constexpr int BUTTON_UP = 0;
constexpr int BUTTON_PRESSED = 1;
constexpr int BUTTON_DISABLED = 2;

// True when the user's controls are on.
bool screenControlsOn();

// A press on a button the event is over, with controls on: a left button
// down on cel 0 presses it (BUTTON_TOOK), a left button up on cel 1 releases
// it (BUTTON_RELEASED: the caller runs the action); anything else
// BUTTON_IGNORED.
enum ButtonAnswer { BUTTON_IGNORED = 0, BUTTON_TOOK = 1, BUTTON_RELEASED = 2 };
ButtonAnswer buttonPressOver(View& button);
