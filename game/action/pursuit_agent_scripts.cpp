// The pursuit agents' scripts: their status panel blinking, the walk-up into
// the briefing, the walk along a route room by room (what an agent meets on
// entering), and the success line.
#include "game/action/pursuit_agent_scripts.h"

#include "game/action/pursuit_objects.h"
#include "game/framework/views/cycle.h"
#include "game/framework/game/game.h"
#include "game/framework/objects/random.h"
#include "game/framework/rooms/step_script.h"

namespace action {

namespace {

// How far an agent moves off the room centre when walking into its target: Henderson right, Schiff
// left, Washinton down and anyone else up, so agents sharing a target do not overlap.
constexpr int kTargetOffset = 10;

// Null when the script's client is not of that type; each step then does nothing.
PursuitAgent* agentOf(StepScript& s) { return dynamic_cast<PursuitAgent*>(s.client.get()); }
AgentPicture* pictureOf(StepScript& s) { return dynamic_cast<AgentPicture*>(s.client.get()); }

// Cueing moves to the next state, so state -1 reruns the table from its first step.
void restart(StepScript& s) {
    s.state = -1;
    s.cue();
}

// ---------------------------------------------------------------- blinking

void lightUp(StepScript& s) {
    if (AgentPicture* p = pictureOf(s)) p->setCel(kPanelLitCel);
}
void lightDown(StepScript& s) {
    if (AgentPicture* p = pictureOf(s)) p->setCel(kPanelCel);
}
// Repeats the lit/dark cycle while the agent speaks or the briefing runs; otherwise it disposes
// the script, leaving the panel on its unlit cel.
void blinkAgain(StepScript& s) {
    AgentPicture* p = pictureOf(s);
    PursuitAgent* a = p ? p->agent.get() : nullptr;
    BadmanPuzzle* host = a ? a->host() : nullptr;
    if (host && (a->words().speaking || host->words.briefing)) restart(s);
    else s.dispose();
}
// Keeps the card blinking only while the agent stays in special mode.
void cardAgain(StepScript& s) {
    AgentPicture* p = pictureOf(s);
    PursuitAgent* a = p ? p->agent.get() : nullptr;
    if (a && a->host() && a->words().mode == MODE_SPECIAL) restart(s);
    else s.dispose();
}

// One cycle: 15 ticks lit, 15 ticks dark, then the check that repeats or ends it.
constexpr Step kFlashSteps[] = {
    {.run = lightUp, .end = StepEnd::Ticks, .count = 15},
    {.run = lightDown, .end = StepEnd::Ticks, .count = 15},
    step::call(blinkAgain),
};
constexpr Step kCardFlashSteps[] = {
    {.run = lightUp, .end = StepEnd::Ticks, .count = 15},
    {.run = lightDown, .end = StepEnd::Ticks, .count = 15},
    step::call(cardAgain),
};
constexpr ScriptTable kFlashScript{"flashscript", kFlashSteps};
constexpr ScriptTable kCardFlashScript{"cardflashscript", kCardFlashSteps};

// ---------------------------------------------------------------- walk-up

void moveAgent(BadmanPuzzle* p, int type, int x, int y, Object* caller) {
    // Only a mover given a caller cues it, so each walk-up step advances when the one agent passed
    // &s arrives.
    if (PursuitAgent* a = p ? p->agent(type) : nullptr) a->attachMover(new MoveTo(x, y, a, caller));
}

void walkUpIn(StepScript& s) {
    PursuitAgent* h = agentOf(s);
    BadmanPuzzle* p = h ? h->host() : nullptr;
    moveAgent(p, HENDERSON, 33, 225, &s);
    moveAgent(p, SCHIFF, 38, 245, nullptr);
    moveAgent(p, WASHINTON, 33, 235, nullptr);
    moveAgent(p, AGUILA, 33, 215, nullptr);
}
void walkUpOn(StepScript& s) {
    PursuitAgent* h = agentOf(s);
    BadmanPuzzle* p = h ? h->host() : nullptr;
    moveAgent(p, HENDERSON, 115, 225, &s);
    moveAgent(p, WASHINTON, 105, 235, nullptr);
    moveAgent(p, AGUILA, 105, 215, nullptr);
}
// Schiff moves last. The end positions match the placed positions used once FLAG_PURSUIT_SEEN is
// set.
void walkUpEnds(StepScript& s) {
    PursuitAgent* h = agentOf(s);
    BadmanPuzzle* p = h ? h->host() : nullptr;
    moveAgent(p, SCHIFF, 95, 225, nullptr);
    if (h) h->attachScript(nullptr);
}

// Waits 46 seconds, then makes three moves, each waiting for Henderson's arrival.
constexpr Step kWalkUpSteps[] = {
    step::waitSeconds(46),
    step::call(walkUpIn),
    step::call(walkUpOn),
    step::call(walkUpEnds),
};
constexpr ScriptTable kWalkUpScript{"walkupscript", kWalkUpSteps};

// ---------------------------------------------------------------- the walk

void walkToCrossing(StepScript& s) {
    // A finished board detaches the walk. Otherwise the agent walks to the crossing point, and the
    // mover cues the next step on arrival.
    PursuitAgent* a = agentOf(s);
    BadmanPuzzle* p = a ? a->host() : nullptr;
    if (!p) return;
    if (p->words.over) {
        a->attachScript(nullptr);
        return;
    }
    const AgentWords& w = a->words();
    a->walkLoop(w.crossX);
    a->attachMover(new MoveTo(w.crossX, w.crossY, a, &s));
}

void crossIntoRoom(StepScript& s) {
    PursuitAgent* a = agentOf(s);
    BadmanPuzzle* p = a ? a->host() : nullptr;
    if (!p) return;
    AgentWords& w = a->words();
    PursuitState& board = p->words;
    if (!validMap(w.map) || !validRoom(w.nextRoom)) {
        a->stop();
        return;
    }
    // Stepping the state back and setting 15 ticks reruns this step, so the agent waits at the
    // door until the room is free.
    if (board.busy[w.map][w.nextRoom]) {
        // Somebody fights or breaches in there: try again shortly.
        w.blocked = 1;
        s.state -= 1;
        s.ticks = 15;
        return;
    }
    w.blocked = 0;
    // enterRoom gives the line to say on entry, or 0 for none.
    const int line = enterRoom(board, w, w.room);
    if (line) a->roomLine(line);
    // A room with a fight cuts off the current line unless extraTurnLineSaid is set.
    if (fightsIn(board.contents[w.map][w.room]) && !board.extraTurnLineSaid) {
        p->stopLine();
        board.speaking = 0;
    }
    const Arrival met = meetRoom(board, w, gameRandom);
    if (met.fought) {
        // With a fight line started, the script waits; the agent's cue later clears fighting and
        // cues this script on.
        if (a->fightLine()) return;   // the end of the fight line leads on
        // No line for the fight: it is over at once, and so is its hold on the room.
        w.fighting = 0;
        board.busy[w.map][w.room] = 0;
    }
    s.cue();
}

// An active agent, on a board not over, in a room whose contents are the wanted man, speaks
// kLineSuccess, which speak turns into success() and its success script. Otherwise the walk goes
// on. An agent no longer active went down in the meeting: it says its down line, is hidden, has
// its script detached and is counted in agentsDown.
void afterTheRoom(StepScript& s) {
    PursuitAgent* a = agentOf(s);
    BadmanPuzzle* p = a ? a->host() : nullptr;
    if (!p) return;
    AgentWords& w = a->words();
    PursuitState& board = p->words;
    if (w.active) {
        if (!board.over && board.contents[w.map][w.room] == CONTENT_WANTED) a->speak(kLineSuccess);
        else s.cue();
        return;
    }
    a->downLine();
    a->hide();
    a->attachScript(nullptr);
    ++board.agentsDown;
}

void walkIntoRoom(StepScript& s) {
    PursuitAgent* a = agentOf(s);
    BadmanPuzzle* p = a ? a->host() : nullptr;
    if (!p) return;
    if (p->words.over) {
        a->stop();
        return;
    }
    const AgentWords& w = a->words();
    // Walks to the centre of the entered room, shifted by kTargetOffset when nextRoom is the
    // target.
    const BoardRect& r = boardRooms[static_cast<size_t>(w.room)].rect;
    int x = r.centreX(), y = r.centreY();
    if (w.nextRoom == w.target) {
        switch (a->type) {
        case HENDERSON: x += kTargetOffset; break;
        case SCHIFF: x -= kTargetOffset; break;
        case WASHINTON: y += kTargetOffset; break;
        default: y -= kTargetOffset; break;
        }
    }
    a->walkLoop(x);
    a->attachMover(new MoveTo(x, y, a, &s));
}

// Short of the target, the route moves on. At the target, a side room with a saved target ends
// moveTo's detour: the real target and map come back and the route continues. Otherwise the agent
// stops, taking the current map when it is in a side room.
void inTheRoom(StepScript& s) {
    PursuitAgent* a = agentOf(s);
    BadmanPuzzle* p = a ? a->host() : nullptr;
    if (!p) return;
    AgentWords& w = a->words();
    PursuitState& board = p->words;
    if (board.over) {
        a->stop();
        return;
    }
    if (w.room != w.target) {
        if (isSideRoom(w.room) && w.active) {
            a->show();
            w.map = board.currentMap;
        }
        a->nextStep();
        return;
    }
    w.routeLength = 0;
    w.routePos = 0;
    if (isSideRoom(w.room) && w.savedTarget != UNSET) {
        w.target = w.savedTarget;
        w.map = validMap(w.savedMap) ? w.savedMap : board.currentMap;
        w.savedTarget = UNSET;
        w.savedMap = UNSET;
        if (w.map == board.currentMap) a->show();
        else a->hide();
        a->continueRoute();
        return;
    }
    if (isSideRoom(w.room)) {
        if (w.active) a->show();
        w.map = board.currentMap;
    }
    a->stop();
}

void walkEnds(StepScript& s) {
    if (PursuitAgent* a = agentOf(s)) a->stop();
}

// States run in this order; crossIntoRoom may repeat state 1 or wait on a fight line.
constexpr Step kWalkSteps[] = {
    step::call(walkToCrossing), step::call(crossIntoRoom), step::call(afterTheRoom),
    step::call(walkIntoRoom),   step::call(inTheRoom),     step::call(walkEnds),
};
constexpr ScriptTable kWalkScript{"walkscript", kWalkSteps};

// ---------------------------------------------------------------- success

void sayTheSuccess(StepScript& s) {
    // successLine was set by success() or special(); speak lets it through even once the board is
    // over.
    PursuitAgent* a = agentOf(s);
    if (!a || !a->host()) return;
    a->speak(a->words().successLine);
    a->attachScript(nullptr);
}

constexpr Step kSuccessSteps[] = {
    step::wait(15),
    step::call(sayTheSuccess),
};
constexpr ScriptTable kSuccessScript{"successscript", kSuccessSteps};

} // namespace

// Each call builds a new script over the shared constant table.
Script* makeFlashScript() { return new StepScript(kFlashScript); }
Script* makeCardFlashScript() { return new StepScript(kCardFlashScript); }
Script* makeWalkScript() { return new StepScript(kWalkScript); }
Script* makeSuccessScript() { return new StepScript(kSuccessScript); }
Script* makeWalkUpScript() { return new StepScript(kWalkUpScript); }

}  // namespace action
