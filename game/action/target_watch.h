#pragma once
// The Red Square target watch: a screen of the browser host (tool 49) over
// a plan of the square. The feed's sound plays live while the player moves
// a marker over the plan; stopping the feed (the browser's disconnect
// button) shows a closing clip with Kill and Nah, and the answer decides the
// ending: the world map, or the game-over room dead (2) or fired (4).
//
// The rules live in watch_state.h; this is the screen, its objects and its
// scripts. The watch reaches its objects by weak reference: every one of
// them is a member of the host and goes with it. Nothing of it is saved.
#include <array>
#include <cstdint>

#include "game/action/watch_state.h"
#include "game/framework/toolhost/actor.h"
#include "game/framework/toolhost/screen_objects.h"
#include "game/framework/toolhost/tool_screen.h"

class QuitAlert;

namespace action {

class TargetWatch;

// One of the six people on the plan; all but "drusset" wander between their
// waypoints ("Beat").
class CrowdFigure : public Actor {
public:
    explicit CrowdFigure(const CrowdFigureData& data);

    const CrowdFigureData& data;
    int32_t waypoint;   // the index last walked to; WATCH_NO_WAYPOINT at first for one
};

// The player's marker ("Me"); it walks to where the plan was clicked and is
// pushed around the two blocked areas on the way.
class WatchMarker : public Actor {
public:
    WatchMarker();
    void doit() override;   // the block push while walking, then the step
    void cue() override;    // arrival: on to the target after a detour
    void walk();            // towards the target

    int32_t targetX = 0, targetY = 0;
    int32_t detourX = 0, detourY = 0;
    int32_t resume = 0;
};

class SignalMarker : public ScreenProp {
public:
    SignalMarker(int loop, WatchPoint at);
};

// The plan's overlay switches: a left button-up inside while live.
class WatchToggle : public ScreenHotspot {
public:
    WatchToggle(const char* objectName, const WatchToggleBox& box);
    int onEvent(EventRecord* event) override;
    virtual void action();
};

class FrequencyToggle : public WatchToggle {
public:
    FrequencyToggle();
    void action() override;
};

class FiguresToggle : public WatchToggle {
public:
    FiguresToggle();
    void action() override;
};

class KillButton : public ScreenButton {
public:
    KillButton();
    void action() override;
    void dispose() override;   // the watch forgets it
};

class NahButton : public ScreenButton {
public:
    NahButton();
    void action() override;
    void dispose() override;   // its blink goes, the watch forgets it
};

class LiveLight : public ScreenView {
public:
    LiveLight();
};

// Paints the plan with the overlays' cel into the screen's picture and
// shows or hides the figures to match; it keeps no sprite.
class RedSquare : public ScreenView {
public:
    explicit RedSquare(TargetWatch& watch);
};

class TargetWatch : public WatchScreen {
public:
    TargetWatch();
    ~TargetWatch() override;

    void doit() override;                        // at target, then the script
    int onEvent(EventRecord* event) override;    // plan clicks walk the marker
    void dispose() override;

    void startLive();
    void stopWatching() override;
    void hideChrome();
    void showChrome();

    // For the objects and scripts.
    void showFigures(bool on);
    void showSignals(bool on);
    void disposeAnswerButtons();
    // The live feed itself is playing (not a wait before it, nor a clip).
    bool feedPlaying() const;

    WatchState words;
    ObjectRef<KillButton> killButton;
    ObjectRef<NahButton> nahButton;
    ObjectRef<QuitAlert> quitAlert;
    ObjectRef<WatchMarker> marker;
    std::array<ObjectRef<CrowdFigure>, WATCH_FIGURES.size()> figures;
    ObjectRef<LiveLight> liveLight;
    std::array<ObjectRef<SignalMarker>, WATCH_SIGNALS.size()> signals;

private:
    void releaseViews();
    bool planLocked_ = false;
    bool spritesLocked_ = false;
};

// currentTargetWatch as the watch it is.
TargetWatch* currentWatch();

// Tool 49 in the screen factory.
void targetWatchBoot();

}  // namespace action
