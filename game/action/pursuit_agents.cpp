// The pursuit puzzle's agents: selection and orders, their special actions,
// their lines, their panel pictures and their health monitors. The routes
// they walk are scripts of their own (pursuit_agent_scripts.cpp).
#include <cstdlib>

#include "dvelt/gfx/advsprt.h"
#include "game/action/pursuit_agent_scripts.h"
#include "game/action/pursuit_objects.h"
#include "game/framework/views/cycle.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/sound/sound_objects.h"

namespace action {

namespace {

constexpr int kSideRoomSplitX = 320;   // west of this an agent takes side room 20
constexpr int kHorizontalStep = 15;    // wider steps use the horizontal walking loop
// Loop of the selection ring in the agent panel view.
constexpr int kRingLoop = 12;
constexpr int kSpecialButtonX = 380, kCardX = 416, kPanelY = 20;
constexpr int kMonitorView = VIEW_MONITOR_WELL;
constexpr int kMonitorInterval = 2;
// Shading mode and strength passed to sprSetShade, together with each agent's colour from its row.
constexpr int kShadeMode = 2, kShadePercent = 100;

// One row per agent type: start positions with and without the walk-up, sprite shade, and where
// its status picture, special button, order card and monitor sit.
struct AgentRow {
    const char* name;
    int type;
    int startX, startY;     // flag 129 clear: the walk-up brings them in
    int placedX, placedY;   // flag 129 set
    uint32_t shade;
    int statusLoop, statusX, statusY;
    int specialLoop, cardLoop;
    int monitorCel, monitorX, monitorY;
};

// In creation order.
constexpr AgentRow kAgents[] = {
    {"Henderson", HENDERSON, 33, 175, 115, 225, 255, 0, 5, 20, 4, 9, 0, 11, 38},
    {"Washinton", WASHINTON, 33, 285, 105, 235, 261120, 2, 192, 20, 6, 11, 8, 198, 38},
    {"Schiff", SCHIFF, 33, 275, 95, 225, 262112, 1, 99, 20, 7, 10, 17, 104, 38},
    {"Aguila", AGUILA, 33, 165, 105, 215, 8160, 3, 284, 20, 5, 8, 25, 289, 38},
};

// ---------------------------------------------------------------- the agents

class Henderson : public PursuitAgent {
public:
    // The four classes add nothing to PursuitAgent but their type.
    explicit Henderson(BadmanPuzzle* host) : PursuitAgent(HENDERSON, host) {}
};
class Schiff : public PursuitAgent {
public:
    explicit Schiff(BadmanPuzzle* host) : PursuitAgent(SCHIFF, host) {}
};
class Washinton : public PursuitAgent {
public:
    explicit Washinton(BadmanPuzzle* host) : PursuitAgent(WASHINTON, host) {}
};
class Aguila : public PursuitAgent {
public:
    explicit Aguila(BadmanPuzzle* host) : PursuitAgent(AGUILA, host) {}
};

// Rows are matched by type, not by position; an unknown type gets the first row.
const AgentRow& rowOf(int type) {
    for (const AgentRow& row : kAgents)
        if (row.type == type) return row;
    return kAgents[0];
}

} // namespace


// Each agent lands in agents[type]. A row whose type is none of the first three named builds an
// Aguila.
void makePursuitAgents(BadmanPuzzle& puzzle) {
    for (const AgentRow& row : kAgents) {
        PursuitAgent* a = nullptr;
        switch (row.type) {
        case HENDERSON: a = new Henderson(&puzzle); break;
        case SCHIFF: a = new Schiff(&puzzle); break;
        case WASHINTON: a = new Washinton(&puzzle); break;
        default: a = new Aguila(&puzzle); break;
        }
        puzzle.agents[static_cast<size_t>(row.type)] = a;
    }
}

// ---------------------------------------------------------------- helpers

AgentAnimator::AgentAnimator(PursuitAgent* owner) : agent(owner) {
    // Joins the pursuitAgents list until dispose releases it.
    name = "AgentAnimator";
    if (pursuitAgents) pursuitAgents->add(this);
}

// Each loop's end cues this, and it restarts the agent's loop from cel 0 with a new EndLoop
// pointing back here, so the agent keeps animating while it is alive and drawn.
void AgentAnimator::cue() {
    PursuitAgent* a = agent.get();
    if (!a || a->isDoomed() || !a->drawn()) return;
    a->setCel(0);
    a->attachCycler(new EndLoop(a, this));
}

void AgentAnimator::dispose() {
    if (pursuitAgents) pursuitAgents->release(this);
    Object::dispose();
}

// Starts on the agent, hidden; doit keeps it there.
AgentRing::AgentRing(PursuitAgent* owner) : agent(owner) {
    name = "AgentRing";
    initView(owner->x, owner->y, VIEW_AGENT_PANEL, kRingLoop, 0);
    hide();
}

void AgentRing::doit() {
    ScreenView::doit();
    // Follows the agent after the base doit, and moves only when the position differs.
    if (PursuitAgent* a = agent.get(); a && (a->x != x || a->y != y)) setPosition(a->x, a->y);
}

AgentMonitor::AgentMonitor(PursuitAgent* owner, int startCel, int atX, int atY) : agent(owner) {
    name = "EKG";
    interval = kMonitorInterval;
    initView(atX, atY, kMonitorView, 0, startCel);
    attachCycler(new EndLoop(this, this));
}

// At each beat, monitorStep reads the board and the agent's words. A beat that reports the agent
// down detaches its script, says its down line and hides it. The monitor then switches to the view
// monitorStep names, or replays the same loop from cel 0, and arms the next beat.
void AgentMonitor::cue() {
    PursuitAgent* a = agent.get();
    BadmanPuzzle* p = a ? a->host() : nullptr;
    if (!p || isDoomed()) return;
    const MonitorStep m = monitorStep(p->words, a->words());
    if (m.wentDown) {
        a->attachScript(nullptr);
        a->downLine();
        a->hide();
    }
    // Checked again after the down handling, before the monitor draws or re-arms.
    if (isDoomed()) return;
    if (m.view != view) {
        view = m.view;
        loop = 0;
        cel = 0;
        draw();
    } else {
        setCel(0);
    }
    attachCycler(new EndLoop(this, this));
}

AgentPicture::AgentPicture(PursuitAgent* owner) : agent(owner) { name = "statbutt"; }

SpecialButton::SpecialButton(PursuitAgent* owner) : agent(owner) { name = "specbutt"; }

void SpecialButton::action() {
    if (PursuitAgent* a = agent.get()) a->specialButtonPressed();
}

// ---------------------------------------------------------------- PursuitAgent

PursuitAgent::PursuitAgent(int agentType, BadmanPuzzle* host) : type(agentType), puzzle(host) {
    // Words are reset to defaults before the type and charges are set; only Schiff and Washinton
    // carry START_CHARGES. The agent starts at its placed spot once FLAG_PURSUIT_SEEN is set,
    // otherwise at the walk-up start.
    const AgentRow& row = rowOf(type);
    name = row.name;
    AgentWords& w = words();
    w = AgentWords{};
    w.type = type;
    w.charges = (type == SCHIFF || type == WASHINTON) ? START_CHARGES : 0;
    interval = 4;
    setStep(3, 3);
    const bool placed = storyFlags && storyFlags->test(FLAG_PURSUIT_SEEN);
    initView(placed ? row.placedX : row.startX, placed ? row.placedY : row.startY, VIEW_AGENTS, type, 0);
    if (sprite) sprSetShade(sprite, kShadeMode, row.shade, kShadePercent);
    // Panel objects follow: ring, status picture, special button (hidden), monitor, order card
    // (hidden) and animator. The animator's first EndLoop starts the cycling.
    ring = new AgentRing(this);

    auto* status = new AgentPicture(this);
    status->initView(row.statusX, row.statusY, VIEW_AGENT_PANEL, row.statusLoop, 0);
    statusPicture = status;
    auto* button = new SpecialButton(this);
    button->initView(kSpecialButtonX, kPanelY, VIEW_AGENT_PANEL, row.specialLoop, 0);
    button->hide();
    specialButton = button;
    monitor = new AgentMonitor(this, row.monitorCel, row.monitorX, row.monitorY);
    auto* order = new AgentPicture(this);
    order->name = "card";
    order->initView(kCardX, kPanelY, VIEW_AGENT_PANEL, row.cardLoop, 0);
    order->hide();
    card = order;
    animator = new AgentAnimator(this);
    attachCycler(new EndLoop(this, animator.get()));
}

PursuitAgent::~PursuitAgent() = default;

AgentWords& PursuitAgent::words() const {
    // An agent whose puzzle has gone reads and writes its own spare words.
    BadmanPuzzle* p = puzzle.get();
    return p ? p->words.agent(type) : spare_;
}

void PursuitAgent::join() {
    if (pursuitAgents) pursuitAgents->add(this);
}

void PursuitAgent::dispose() {
    attachCycler(nullptr);
    attachMover(nullptr);
    if (record) addVerb(0);
    if (pursuitAgents) pursuitAgents->release(this);
    Object::dispose();
}

// Inactive agents stay hidden; the ring shows only when the agent is not idle.
void PursuitAgent::show() {
    if (!words().active) return;
    ScreenProp::show();
    if (AgentRing* r = ring.get(); r && words().state != AGENT_IDLE) r->show();
}

void PursuitAgent::hide() {
    if (AgentRing* r = ring.get()) r->hide();
    ScreenProp::hide();
}

// Events do two jobs. While the board reports a map switch, every agent refreshes its own
// visibility, counts itself in refreshCount and lets the event pass: agents outside side rooms
// show only on their own map, and active agents in a side room that are not moving join the
// current map. Otherwise, a left release inside a visible, active agent with screen controls on
// selects it and claims the event.
int PursuitAgent::onEvent(EventRecord* event) {
    BadmanPuzzle* p = host();
    if (!p || !event) return 0;
    AgentWords& w = words();
    PursuitState& board = p->words;
    if (board.mapSwitched) {
        if (!isSideRoom(w.room)) {
            if (w.map == board.currentMap) show();
            else hide();
        } else if (w.active && w.state != AGENT_MOVING) {
            w.map = board.currentMap;
            show();
        } else if (w.map == board.currentMap) {
            show();
        } else {
            hide();
        }
        ++board.refreshCount;
        return 0;
    }
    if (!w.active || (flags & 1u) || eventType != EVENT_LEFT_UP || !screenControlsOn() || !containsEvent(event))
        return 0;
    select();
    return 1;
}

// A set successLine means the closing line has ended; a breach result counts every agent down
// before the puzzle is cued. Otherwise the agent's room is freed. An active agent that was not
// fighting only clears speaking and breaching and, after a breach, paints its marker and frees the
// breach room. A fighting or down agent clears its flags and cues the walk script waiting on the
// fight line.
void PursuitAgent::cue() {
    BadmanPuzzle* p = host();
    if (!p || isDoomed()) return;
    ObjectRun run(this);
    AgentWords& w = words();
    PursuitState& board = p->words;
    w.extraTurnLine = 0;
    board.extraTurnLineSaid = 0;
    if (w.successLine) {
        if (board.breachResultA || board.breachResultB) board.agentsDown = AGENT_TYPES;
        p->cue();
        return;
    }
    if (validMap(w.map) && validRoom(w.room)) board.busy[w.map][w.room] = 0;
    if (!w.fighting && w.active) {
        w.breaching = 0;
        w.speaking = 0;
        board.speaking = 0;
        if (w.breachRoom != UNSET) {
            if (w.map == board.currentMap) p->paintBreachMarker(w.breachX, w.breachY);
            if (validMap(w.map) && validRoom(w.breachRoom)) board.busy[w.map][w.breachRoom] = 0;
            w.breachRoom = UNSET;
        }
        return;
    }
    const bool downAndFighting = !w.active && w.fighting;
    w.fighting = 0;
    w.breaching = 0;
    w.speaking = 0;
    // A down agent that was fighting leaves the board's speaking flag set.
    if (!downAndFighting) board.speaking = 0;
    if (Script* walk = script) walk->cue();
}

// Returns 1 when the line starts. Once the board is over, only an agent with a success line may
// speak, and kLineSuccess becomes success(). A line is refused while this agent or the board
// speaks, or when it is 0 or negative; otherwise any playing line is stopped, both speaking flags
// are set, and the status picture blinks.
int PursuitAgent::speak(int line) {
    BadmanPuzzle* p = host();
    if (!p) return 0;
    AgentWords& w = words();
    PursuitState& board = p->words;
    if (board.over && !w.successLine) return 0;
    if (line == kLineSuccess) {
        success();
        return 1;
    }
    if (w.speaking || board.speaking || line <= 0) return 0;
    p->stopLine();
    w.speaking = 1;
    board.speaking = 1;
    p->playLine(line, this);
    blink();
    return 1;
}

void PursuitAgent::blink() {
    if (AgentPicture* status = statusPicture.get()) status->attachScript(makeFlashScript());
}

// Ends the puzzle through this agent: the ending begins, the board is over, the puzzle script is
// detached, and the speaking flags are cleared so the success line can start. successLine is
// LINE_SUCCESS_FIRST plus the type, and the success script says it after its pause.
void PursuitAgent::success() {
    BadmanPuzzle* p = host();
    if (!p) return;
    AgentWords& w = words();
    beginEnding(p);   // caught: the van goes on to the pad
    // The line playing ends before the agent is the one that ends the puzzle.
    p->stopLine();
    p->words.over = 1;
    p->attachScript(nullptr);
    w.speaking = 0;
    p->words.speaking = 0;
    w.successLine = LINE_SUCCESS_FIRST + type;
    attachMover(nullptr);
    attachScript(makeSuccessScript());
}

// Ignored while fighting, breaching or blocked. An idle or moving agent stops, takes its selection
// slot if free, and becomes the only agent showing its card and special button, in move mode.
// Clicking an agent already selected only stops it, which deselects it.
void PursuitAgent::select() {
    BadmanPuzzle* p = host();
    if (!p) return;
    AgentWords& w = words();
    if (w.fighting || w.breaching || w.blocked) return;
    playEffect(SOUND_SELECT);
    if (w.state == AGENT_IDLE || w.state == AGENT_MOVING) {
        // stop() frees this agent's slot, so the slot is taken again afterwards.
        stop();
        if (!p->selected[static_cast<size_t>(type)]) p->selected[static_cast<size_t>(type)] = this;
        for (int t = 0; t < AGENT_TYPES; ++t)
            if (PursuitAgent* other = p->agent(t)) {
                if (AgentPicture* c = other->card.get()) c->hide();
                if (SpecialButton* b = other->specialButton.get()) b->hide();
            }
        if (AgentPicture* c = card.get()) c->show();
        if (SpecialButton* b = specialButton.get()) b->show();
        if (AgentRing* r = ring.get()) r->show();
        w.state = AGENT_SELECTED;
        w.mode = MODE_MOVE;
    } else {
        stop();
    }
}

// A moving agent is stopped and selected straight into special mode with its card blinking. Any
// other agent is selected and toggles between special and move; leaving special stops the card's
// blink on its unlit cel.
void PursuitAgent::specialButtonPressed() {
    BadmanPuzzle* p = host();
    if (!p) return;
    AgentWords& w = words();
    if (!w.active || w.fighting || w.blocked) return;
    playEffect(SOUND_SELECT);
    auto takeSlot = [&] {
        if (!p->selected[static_cast<size_t>(type)]) p->selected[static_cast<size_t>(type)] = this;
    };
    auto flashCard = [&] {
        if (AgentPicture* c = card.get()) {
            c->setCel(kPanelCel);
            c->show();
            c->attachScript(makeCardFlashScript());
        }
    };
    if (w.state == AGENT_MOVING) {
        stop();
        takeSlot();
        w.state = AGENT_SELECTED;
        w.mode = MODE_SPECIAL;
        flashCard();
        if (SpecialButton* b = specialButton.get()) {
            b->setCel(BUTTON_UP);
            b->show();
        }
        if (AgentRing* r = ring.get()) r->show();
        return;
    }
    takeSlot();
    w.state = AGENT_SELECTED;
    if (w.mode == MODE_SPECIAL) {
        w.mode = MODE_MOVE;
        if (AgentPicture* c = card.get()) {
            c->attachScript(nullptr);
            c->setCel(kPanelCel);
        }
    } else {
        w.mode = MODE_SPECIAL;
        flashCard();
    }
}

// Asks action::special what the agent may do at nextRoom, and a refusal plays the refused sound.
// An ending is said as a success line, so its end closes the puzzle through cue. A breach keeps
// its marker position: if the line starts, the agent's room and the breach room stay busy until
// cue paints the marker and frees them; if it cannot start, the marker is painted at once.
void PursuitAgent::special() {
    BadmanPuzzle* p = host();
    if (!p || !storyFlags) return;
    AgentWords& w = words();
    const SpecialOutcome o = action::special(p->words, w, w.nextRoom, *storyFlags);
    if (!o.acted) {
        playEffect(SOUND_REFUSED);
        return;
    }
    if (o.ending) {
        beginEnding(p);
        // Said as its success line: the line's end closes the puzzle.
        p->stopLine();
        p->attachScript(nullptr);
        w.speaking = 0;
        p->words.speaking = 0;
        w.successLine = o.line;
        speak(o.line);
        return;
    }
    if (!o.line) return;
    const int started = speak(o.line);
    if (!o.breach) return;
    w.breachX = static_cast<int16_t>(o.markerX);
    w.breachY = static_cast<int16_t>(o.markerY);
    if (started) {
        w.breaching = 1;
        p->words.busy[p->words.currentMap][w.room] = 1;
        p->words.busy[p->words.currentMap][w.breachRoom] = 1;
    } else {
        p->paintBreachMarker(o.markerX, o.markerY);
        w.breachRoom = UNSET;
    }
}

// The agent stops even without a puzzle. Any playing line is stopped and both speaking flags are
// cleared, so speak will not refuse the down line.
void PursuitAgent::downLine() {
    BadmanPuzzle* p = host();
    stop();
    if (!p) return;
    const int line = action::downLine(p->words, type);
    if (!line) return;
    p->stopLine();
    p->words.speaking = 0;
    words().speaking = 0;
    speak(line);
}

// Checks only whether a route exists; the route found is thrown away.
int PursuitAgent::canReach(int room) {
    BadmanPuzzle* p = host();
    if (!p) return 0;
    Route r;
    return findRoute(p->words, words().map, words().room, room, routeOrder(x, y, room), r) ? 1 : 0;
}

void PursuitAgent::roomLine(int32_t line) {
    const int started = speak(line);
    AgentWords& w = words();
    if (!started && w.extraTurnLine && host()) {
        // Not said: the extra-turn room may be mentioned on the next visit.
        w.extraTurnLine = 0;
        host()->words.extraTurnLineSaid = 0;
    }
}

// Returns 1 when the fight line started, which makes crossIntoRoom wait for the agent's cue.
int PursuitAgent::fightLine() { return speak(action::fightLine(type)); }

// Uses loop type+4 when the x distance exceeds 15, else type+8: a distance of 40 picks type+4 and
// a distance of 10 picks type+8. The standing loop is type itself.
void PursuitAgent::walkLoop(int towardX) {
    setLoop(type + (std::abs(towardX - x) > kHorizontalStep ? 4 : 8));
    attachCycler(new EndLoop(this, animator.get()));
}

// Keeps the current cel only when the standing loop has that many cels.
void PursuitAgent::standStill() {
    const int keptCel = cel;
    setLoop(type);
    if (keptCel < celCount(type)) setCel(keptCel);
    attachCycler(new EndLoop(this, animator.get()));
}

// Returns the agent to idle: mover, script and route are dropped, side-room agents take the
// current map, and ring, button and card go. The selection slot is freed only if it still holds
// this agent, and the first agent still selected gets its card and button back.
void PursuitAgent::stop() {
    BadmanPuzzle* p = host();
    attachMover(nullptr);
    attachScript(nullptr);
    AgentWords& w = words();
    w.state = AGENT_IDLE;
    w.mode = MODE_NONE;
    w.routeLength = 0;
    w.routePos = 0;
    if (p && isSideRoom(w.room)) {
        if (w.active) show();
        w.map = p->words.currentMap;
    }
    if (!isDoomed() && drawn()) standStill();
    if (SpecialButton* b = specialButton.get()) {
        b->setCel(BUTTON_UP);
        b->hide();
    }
    if (AgentRing* r = ring.get()) r->hide();
    if (AgentPicture* c = card.get()) {
        if (c->script) {
            c->attachScript(nullptr);
            c->setCel(kPanelCel);
        }
        c->hide();
    }
    if (!p) return;
    if (p->selected[static_cast<size_t>(type)].get() == this) p->selected[static_cast<size_t>(type)] = nullptr;
    if (PursuitAgent* first = p->firstSelected()) {
        if (AgentPicture* c = first->card.get()) c->show();
        if (SpecialButton* b = first->specialButton.get()) b->show();
    }
}

// A fresh walk script replaces whatever script was running.
void PursuitAgent::step() {
    AgentWords& w = words();
    w.state = AGENT_MOVING;
    w.mode = MODE_NONE;
    attachScript(makeWalkScript());
}

// Returns false and stops the agent for a missing puzzle, an empty route, or no door from the
// current room into the route's first room. The refused sound plays only with withSound.
bool PursuitAgent::startWalk(const Route& route, bool withSound) {
    BadmanPuzzle* p = host();
    AgentWords& w = words();
    if (!p || route.length <= 0) {
        if (withSound) playEffect(SOUND_REFUSED);
        stop();
        return false;
    }
    w.route = route.rooms;
    w.routeLength = route.length;
    w.routePos = 0;
    w.nextRoom = route.rooms[0];
    const CrossPoint cross = doorPoint(p->words, w.map, w.nextRoom, w.room, x, y);
    if (!cross.ok) {
        if (withSound) playEffect(SOUND_REFUSED);
        stop();
        return false;
    }
    w.crossX = cross.x;
    w.crossY = cross.y;
    const BoardRect& r = boardRooms[static_cast<size_t>(w.nextRoom)].rect;
    w.nextX = r.centreX();
    w.nextY = r.centreY();
    if (withSound) playEffect(SOUND_ORDER);
    step();
    return true;
}

// An agent on another map first heads for the side room on its side of x 320, keeping the real
// target in savedTarget; inTheRoom resumes it there. No route leaves length 0, which startWalk
// refuses.
void PursuitAgent::moveTo() {
    BadmanPuzzle* p = host();
    if (!p) return;
    AgentWords& w = words();
    w.routeLength = 0;
    if (w.map != p->words.currentMap) {
        w.savedTarget = w.target;
        w.target = x <= kSideRoomSplitX ? SIDE_ROOM_WEST : SIDE_ROOM_EAST;
    }
    Route route;
    if (!findRoute(p->words, w.map, w.room, w.target, routeOrder(x, y, w.target), route)) route.length = 0;
    startWalk(route, true);
}

void PursuitAgent::continueRoute() {
    BadmanPuzzle* p = host();
    if (!p) return;
    AgentWords& w = words();
    Route route;
    // Route order 0 from the east side room, 2 from anywhere else.
    const int order = w.room == SIDE_ROOM_EAST ? 0 : 2;
    if (!findRoute(p->words, w.map, w.room, w.target, order, route) || route.length == 0) {
        stop();
        return;
    }
    startWalk(route, false);
}

void PursuitAgent::nextStep() {
    AgentWords& w = words();
    w.routePos += 1;
    // The route ends at its length or at ROUTE_SIZE, whichever comes first.
    if (w.routePos >= w.routeLength || w.routePos >= ROUTE_SIZE) {
        stop();
        return;
    }
    BadmanPuzzle* p = host();
    if (!p) return;
    w.nextRoom = w.route[static_cast<size_t>(w.routePos)];
    const CrossPoint cross = doorPoint(p->words, w.map, w.nextRoom, w.room, x, y);
    if (!cross.ok) {
        stop();
        return;
    }
    w.crossX = cross.x;
    w.crossY = cross.y;
    const BoardRect& r = boardRooms[static_cast<size_t>(w.nextRoom)].rect;
    w.nextX = r.centreX();
    w.nextY = r.centreY();
    step();
}

// ---------------------------------------------------------------- orders

void PursuitNode::order() {
    // Orders every selected agent toward the clicked room. Pass 0 handles special-mode agents and
    // pass 1 move-mode agents, and every slot is cleared at the end.
    BadmanPuzzle* p = currentBadman();
    if (!p) return;
    PursuitState& board = p->words;
    for (int pass = 0; pass < 2; ++pass) {
        for (int slot = 0; slot < AGENT_TYPES; ++slot) {
            PursuitAgent* a = p->selected[static_cast<size_t>(slot)].get();
            if (!a) continue;
            AgentWords& w = a->words();
            if (pass == 0 && w.mode == MODE_SPECIAL) {
                // Specials act on the map on show; an agent elsewhere, or
                // with no room of the clicked group beside it, is refused.
                const bool onShow = w.map == board.currentMap || isSideRoom(w.room);
                // A special is refused when the agent is off the shown map and not in a side room,
                // or when the clicked room is busy.
                if (!onShow || board.busy[board.currentMap][room]) {
                    playEffect(SOUND_REFUSED);
                    a->stop();
                    continue;
                }
                bool acted = false;
                // The special targets the first room of the clicked group with a side towards the
                // agent's room. Aguila standing in the clicked room also acts on that room.
                for (int r = 0; r < PURSUIT_ROOMS; ++r) {
                    if (boardMaps[static_cast<size_t>(map)].group[static_cast<size_t>(r)] != group) continue;
                    if (sideTowards(r, w.room) < 0) continue;
                    w.nextRoom = r;
                    playEffect(SOUND_ORDER);
                    a->special();
                    acted = true;
                    break;
                }
                if (a->type == AGUILA && w.room == room) {
                    w.nextRoom = w.room;
                    playEffect(SOUND_ORDER);
                    a->special();
                    acted = true;
                }
                if (!acted) playEffect(SOUND_REFUSED);
                // The agent stops after its special unless the special left it doomed.
                if (!a->isDoomed()) a->stop();
            } else if (pass == 1 && w.mode == MODE_MOVE) {
                // On the shown map, with a door into the clicked room, the agent steps straight
                // in; clicking the room it stands in is refused.
                if (w.map == board.currentMap) {
                    const CrossPoint cross = doorPoint(board, w.map, room, w.room, a->x, a->y);
                    if (cross.ok) {
                        w.nextRoom = room;
                        w.target = room;
                        w.nextX = centreX;
                        w.nextY = centreY;
                        w.crossX = cross.x;
                        w.crossY = cross.y;
                        a->step();
                        playEffect(SOUND_ORDER);
                        continue;
                    }
                    if (w.room == room) {
                        playEffect(SOUND_REFUSED);
                        a->stop();
                        continue;
                    }
                }
                // Anything else becomes a routed move. savedMap is the shown map, which inTheRoom
                // restores after a side-room detour.
                w.target = room;
                w.savedMap = board.currentMap;
                a->moveTo();
            }
        }
    }
    for (auto& slot : p->selected) slot = nullptr;
}

}  // namespace action
