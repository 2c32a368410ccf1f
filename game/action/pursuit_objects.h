#pragma once
// The pursuit puzzle's objects: the host "badman" with its three floor maps
// of clickable rooms, the map and scan buttons and the scan markers, and the
// four agents with their monitors, rings and animators. The rules they follow
// are plain functions over the puzzle's words (pursuit_state.h); these
// objects draw, speak and walk.
//
// The agents and their animators live in `pursuitAgents`, which takes events
// and runs before the host's own members; every ending disposes it. The
// puzzle closes once: the first of the ending cue, the time-up script and the
// all-down test wins.
#include <array>
#include <vector>

#include "game/action/pursuit_state.h"
#include "game/framework/toolhost/actor.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/toolhost/screen_objects.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/toolhost/widgets.h"

class HostList;
class Sound;

namespace action {

class PursuitAgent;
class ScanMarker;

// Views of the puzzle, locked while it runs.
inline constexpr int VIEW_AGENTS = 607;
inline constexpr int VIEW_PURSUIT_BUTTONS = 611;   // loop 0 scan, 1-3 maps, 4 breach marker
inline constexpr int VIEW_AGENT_PANEL = 612;       // status pictures, special buttons, cards, ring
inline constexpr int VIEW_SCAN_MARKERS = 618;
inline constexpr int PICTURE_PURSUIT = 610;
inline constexpr int SONG_PURSUIT = 400;

class BadmanPuzzle : public IntrPuzz {
public:
    BadmanPuzzle();
    ~BadmanPuzzle() override;

    void init(int picture) override;
    void doit() override;
    int onEvent(EventRecord* event) override;
    void cue() override;   // the turn clock's end of a turn, or the ending
    void close() override;

    // Map `map` goes on show (nothing when it already is).
    void showMap(int map);
    void scanOnce();
    void markerEnded(ScanMarker* marker);
    // The line playing is stopped; its speaker hears the end of it.
    void stopLine();
    // Plays `line` on the speech sound for `speaker` (the shared sound step:
    // a line that cannot play still ends at the next tick).
    void playLine(int line, Object* speaker);
    // The agents leave (every ending does this before closing).
    void disposeAgents();
    // Paints a breach marker at a point of the map on show.
    void paintBreachMarker(int x, int y);

    PursuitAgent* agent(int type) const { return agents[static_cast<size_t>(type)].get(); }
    PursuitAgent* firstSelected() const;
    int markerCount() const;

    PursuitState words;
    std::array<ObjectRef<PursuitAgent>, AGENT_TYPES> agents;
    std::array<ObjectRef<PursuitAgent>, AGENT_TYPES> selected;
    std::array<ObjectRef<ToolScreen>, PURSUIT_MAPS> maps;
    ObjectRef<ScreenView> scanButton;
    ObjectRef<ScreenView> backdrop;
    Sound* speech = nullptr;   // owned
    std::vector<ObjectRef<ScanMarker>> markers;   // drawn markers still playing

private:
    void drawBackdrop();
    bool viewsLocked_ = false;
    bool closing_ = false;
};

// The puzzle on screen, or null.
BadmanPuzzle* currentBadman();
extern HostList* pursuitAgents;

// One room of a floor map: a click with the controls on gives the selected
// agents their orders (only on the map on show).
class PursuitNode : public ScreenHotspot {
public:
    PursuitNode(int mapNumber, int roomNumber);
    int onEvent(EventRecord* event) override;
    void order();
    void drawBreaches();

    int map = 0, room = 0;
    int centreX = 0, centreY = 0;
    int group = 0;
};

class PursuitMap : public ToolScreen {
public:
    explicit PursuitMap(int mapNumber);
    void dispose() override;   // its rooms go too
    int number = 0;
    std::array<ObjectRef<PursuitNode>, PURSUIT_ROOMS> nodes;
};

class MapButton : public ScreenView {
public:
    explicit MapButton(int mapNumber);
    int onEvent(EventRecord* event) override;
    int map = 0;
};

class ScanButton : public ScreenView {
public:
    ScanButton();
    int onEvent(EventRecord* event) override;
};

// Plays its loop once where the scan found somebody, then goes.
class ScanMarker : public ScreenProp {
public:
    ScanMarker(const ScanMark& mark);
    void cue() override;
    int room = 0;
};

// ---------------------------------------------------------------- agents

class AgentAnimator : public Object {
public:
    explicit AgentAnimator(PursuitAgent* agent);
    void cue() override;   // cel 0 and the loop again: the agent animates endlessly
    void dispose() override;
    ObjectRef<PursuitAgent> agent;
};

class AgentRing : public ScreenView {
public:
    explicit AgentRing(PursuitAgent* agent);
    void doit() override;   // follows the agent
    ObjectRef<PursuitAgent> agent;
};

class AgentMonitor : public ScreenProp {
public:
    AgentMonitor(PursuitAgent* agent, int cel, int x, int y);
    void cue() override;   // the health rule, then the picture for the agent's state
    ObjectRef<PursuitAgent> agent;
};

// The status picture and the order card blink by their scripts.
class AgentPicture : public ScreenProp {
public:
    explicit AgentPicture(PursuitAgent* agent);
    ObjectRef<PursuitAgent> agent;
};

class SpecialButton : public IntrPuzzButton {
public:
    explicit SpecialButton(PursuitAgent* agent);
    void action() override;
    ObjectRef<PursuitAgent> agent;
};

class PursuitAgent : public Actor {
public:
    PursuitAgent(int agentType, BadmanPuzzle* host);
    ~PursuitAgent() override;

    void cue() override;   // the end of one of its lines
    int onEvent(EventRecord* event) override;
    void dispose() override;
    void show() override;
    void hide() override;

    virtual void select();
    virtual void special();
    virtual void downLine();
    virtual int canReach(int room);
    virtual void roomLine(int32_t content);
    virtual int fightLine();   // 1 when it started

    // 1 when the line started (or will end at the next tick); 999 is the
    // success line.
    int speak(int line);
    void specialButtonPressed();
    void stop();
    void step();             // one room on (next room, crossing point set)
    void moveTo();           // a route to the target, maybe through a side room
    void continueRoute();    // from a side room on the saved target's map
    void nextStep();
    void success();
    void standStill();       // standing loop, endless animation
    void blink();            // the status picture blinks while it speaks
    void walkLoop(int towardX);   // the walking loop for a step to x

    AgentWords& words() const;
    BadmanPuzzle* host() const { return puzzle.get(); }

    int type = 0;
    ObjectRef<BadmanPuzzle> puzzle;
    ObjectRef<AgentMonitor> monitor;
    ObjectRef<AgentPicture> statusPicture;
    ObjectRef<SpecialButton> specialButton;
    ObjectRef<AgentPicture> card;
    ObjectRef<AgentAnimator> animator;
    ObjectRef<AgentRing> ring;

protected:
    void join() override;   // pursuitAgents, not the host

private:
    bool startWalk(const Route& route, bool withSound);
    mutable AgentWords spare_;
};

// Builds the four agents (Henderson, Washinton, Schiff, Aguila).
void makePursuitAgents(BadmanPuzzle& puzzle);

// The turn clock ("badscript") and Henderson's walk-up ("walkupscript").
Script* makeTurnScript();
Script* makeWalkUpScript();
// A one-shot effect (nobody waits for it).
void playEffect(int number);

}  // namespace action
