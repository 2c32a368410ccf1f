#pragma once
// The office computer: a close-up of the monitor with a row of program
// buttons. Which buttons exist follows the computer's program words
// (pc_tools.h) and a few story flags; each opens one program in the browser
// (its home page, a page, a tool) or plays the trajectory movie first. While
// the screen is up the home-page button blinks when due mail waits, and the
// image-puzzle button blinks in room 5100.
//
// The update timer, the blinkers and the press script outlive nothing they
// point at: they hold their screen and buttons by weak reference, so a
// screen closed by a program (or reopened at once) is never reached through
// a stale pointer.
#include <array>
#include <cstdint>
#include <vector>

#include "game/framework/interface/inset.h"
#include "game/framework/objects/script.h"
#include "game/framework/story/story_flags.h"
#include "game/framework/views/view.h"
#include "game/framework/hypertext/pc_tools.h"

class PCButtonBlinker;
class PCButtonInsetFeature;
class PCScreenUpdateTimer;

class PCButtonView : public View {
public:
    PCButtonView(int buttonType, int view);
    ~PCButtonView() override;   // its feature and blinker go with it
    void dispose() override;    // the same, at once

    int32_t picture = 0;
    int32_t type = 0;
    ObjectRef<PCButtonInsetFeature> feature;
    ObjectRef<PCButtonBlinker> blinker;   // owned
};

class PCButtonInsetFeature : public InsetFeature {
public:
    explicit PCButtonInsetFeature(int buttonType);
    int actOnVerb(int verb) override;   // verb 1 opens the button's program
    int32_t type = 0;
};

class PCScreen : public Inset {
public:
    explicit PCScreen(int room);
    // The object is cued one tick after the screen has closed.
    static PCScreen* withCue(int room, Object* cueAfter);
    ~PCScreen() override;

    void cue() override;       // the blinkers follow mail and room
    void dispose() override;
    void setUp() override;
    void highlight() override;   // the normal cursor image over the screen

    // The buttons the words enable, in adding order and laid out.
    void addButtons();
    void disposeButtons();
    std::vector<int> buttonTypes() const;   // in adding order

    int32_t roomNumber = 0;
    std::vector<ObjectRef<PCButtonView>> buttons;

private:
    PCScreen(int room, Object* cueAfter);
};

class PCButtonBlinker : public Script {
public:
    PCButtonBlinker();
    void enterState(int previous) override;
};

// Every 4 seconds the screen it was started for re-checks its blinkers;
// it also runs them. Once that screen is gone it removes itself.
class PCScreenUpdateTimer : public Script {
public:
    explicit PCScreenUpdateTimer(PCScreen* screen);
    void doit() override;
    void enterState(int previous) override;
    void join(PCButtonBlinker* blinker);

    ObjectRef<PCScreen> screen;
    std::vector<ObjectRef<PCButtonBlinker>> blinkers;
};

// ---------------------------------------------------------------- state

extern ObjectRef<PCScreen> pcScreen;             // the screen on show
extern int32_t pcScreenActive;                   // 1 while its buttons may blink
extern int32_t pressedButton;                    // the type last pressed, -1 at set-up
extern std::array<int32_t, 7> buttonX;           // button slots, centre outwards
extern int32_t closeAfterProgram;
extern int32_t pcSavedMusic;                     // song to resume, -1 none
extern int32_t savedAmbient;                     // ambient sound to resume, -1 none
extern ObjectRef<PCScreenUpdateTimer> pcUpdateTimer;

// Start values (boot and tests).
void pcScreenResetGlobals();

// Pictures, pages and flags of the computer.
constexpr int PC_MAX_BUTTONS = 7;
constexpr int PC_BUTTON_Y = 295, PC_BUTTON_SIZE = 48, PC_BUTTON_PRIORITY = 402;
constexpr const char* PC_TRAJECTORY_MOVIE = "24901.avi";
