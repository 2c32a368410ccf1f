/*
 * Runs the shootout on screen: the views, sounds and scripts that act out what the ShootState
 * logic decides. startShootout sets up each cell and lets checkCell choose a ManagerScript (a
 * fight), a WaitingScript (a watch) or no script at all. ManagerScript lets one gunman at a time
 * appear, each with a GunmanScript that a hit turns into a DieScript, until the cell's count falls
 * to zero; it then hands over to WaitingScript, whose watch turns every three seconds can start a
 * new fight or end the run. A TimerScript on the permanent SequenceTimer ticks the clock once a
 * second. leaveShootCell saves the gun and frees the cell, and endShootout releases the run and
 * routes to mail, a room or game over.
 */
#include "game/action/shoot_engine.h"

#include <algorithm>
#include <string>

#include "dvelt/gfx/cursor.h"
#include "dvelt/res/advres.h"
#include "dvelt/sound/winsndh.h"
#include "game/action/gun.h"
#include "game/action/shoot_logic.h"
#include "game/action/shoot_panel.h"
#include "game/framework/input/cursor.h"
#include "game/framework/views/cycle.h"
#include "game/framework/story/flags.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/objects/list.h"
#include "game/framework/game/main_game.h"
#include "game/framework/views/print.h"
#include "game/framework/objects/random.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/game/services.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/sound/sound_step.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/mail.h"

namespace action {

// The stream player for the sequence's cue lines; shootEngineBoot creates it and
// shootEngineShutdown clears it.
Sound* seqSound = nullptr;

namespace {

constexpr int RES_TYPE_VIEW = 0;
constexpr int RES_TYPE_SOUND = 1;
// kPlayerHit is used on grids below GRID_95200 and kSpottedHit on GRID_95300 (see lockRunResources
// and the watch turn's hit sound).
constexpr int kGunmanFires = 95001;
constexpr int kPlayerHit = 95003;
constexpr int kSpottedHit = 95034;
constexpr int kFightStarts = SEQ_STREAM_FIGHT_STARTS;
constexpr int kGunmanDies = SEQ_STREAM_GUNMAN_DIES;
constexpr int kGivenAway = SEQ_STREAM_GIVEN_AWAY;

// The cell's engine objects; weak, they go with the room.
ObjectRef<View> enemyMarkers[CELL_COUNT];
ObjectRef<View> goalMarker;
ObjectRef<View> alertLight;
// Two gunman slots, filled by ManagerScript at slot gunmanTurn % 2; a live ref counts as a gunman
// on screen.
ObjectRef<Gunman> gunmenOnScreen[2];

// Both dereference global pointers, so storyFlags and shootState must be set before any script or
// entry point here runs.
Flag& seqFlags() { return *storyFlags; }
ShootState& st() { return *shootState; }
// Gates the hit sounds, the fight and death cues and the life gauge repaint.
bool clocked() { return st().gridBase < GRID_95200; }

// Any stream still playing is stopped first, so a new cue replaces the old one rather than waiting
// for it.
void streamCue(int number) {
    if (seqSoundBusy()) seqSound->stop();
    seqSound->playStream(number, nullptr);
}

// Loop 7 marks a fight and loop 8 an alert from a sighting; nothing happens once the light has
// gone with the room.
void showAlert(int loop) {
    if (View* a = alertLight.get()) {
        a->setLoop(loop);
        a->show();
    }
}

// The mini-map markers follow the state's marker table.
void syncMarkers() {
    // markerLoop is the only record: 0 disposes and forgets the view, a nonzero loop creates a
    // view or changes its loop, so calling this again with an unchanged table changes nothing.
    for (int c = 0; c < CELL_COUNT; ++c) {
        const int loop = st().markerLoop[c];
        View* v = enemyMarkers[c].get();
        if (loop == 0) {
            if (v) v->dispose();
            enemyMarkers[c] = nullptr;
        } else if (!v) {
            enemyMarkers[c] = makeBlinkingView("EnemyMarker", 615, loop, cellMapXY[c], 50);
        } else if (v->loop != loop) {
            v->setLoop(loop);
        }
    }
}

// The old marker is disposed first so at most one tracked goal marker exists; when goalPointFor
// finds no point the ref stays null.
void placeGoalMarker() {
    if (View* g = goalMarker.get()) g->dispose();
    goalMarker = nullptr;
    MapPoint p{};
    if (goalPointFor(st().targetCell, p)) goalMarker = makeBlinkingView("GoalMarker", 95199, 1, p, 99);
}

void applyMoves(const MoveOutcome& out) {
    // This marker sits at a fixed point and is not held in goalMarker, so placeGoalMarker does not
    // replace it.
    if (out.goalMarkerAdded) makeBlinkingView("GoalMarker", 95199, 1, {381, 428}, 99);
    if (out.targetMoved) placeGoalMarker();
    syncMarkers();
}

void applySightings(const SightingOutcome& out) {
    if (out.alertLight) showAlert(8);
    // Played only when no other stream is busy, so it never cuts off a cue the way streamCue does.
    if (out.spottedNow && !seqSoundBusy()) seqSound->playStream(kGivenAway, nullptr);
    syncMarkers();
}

void repaintGauge() {
    if (clocked()) paintLifeGauge();
}

// The fight's state effects are in the logic; this is what the player sees.
void fightBegins() {
    showAlert(7);
    // The slots are only forgotten, not disposed, so ManagerScript's first pass sees no gunman on
    // screen and lets one appear.
    gunmenOnScreen[0] = nullptr;
    gunmenOnScreen[1] = nullptr;
    if (clocked()) streamCue(kFightStarts);
    gameObject->restoreCursor();
}

// The player is dead: the run ends.
void endRunDead(Object* detachFrom) {
    // Detaching the gunman's script stops any further shots before the cell is left and the run is
    // ended.
    if (detachFrom) detachFrom->attachScript(nullptr);
    leaveShootCell();
    endShootout();
}

// One gunman's appearance (4 loops: appear, shoot, leave, fall; 3 loops:
// appear, leave, fall).
class GunmanScript : public Script {
public:
    explicit GunmanScript(bool big) : big_(big) { name = big ? "gunmanscript" : "lilgunmanscript"; }
    void enterState(int) override;

private:
    bool hitNow(Gunman* g);
    void shootsPlayer(Gunman* g, bool soundAlways, int nextLoop);
    bool big_;
};

class DieScript : public Script {
public:
    // The fall loop is 3 for a big gunman and 2 for a small one, matching their loop layouts.
    explicit DieScript(int fallLoop) : fallLoop_(fallLoop) { name = fallLoop == 3 ? "diescript" : "lildiescript"; }
    void enterState(int) override {
        auto* g = static_cast<Gunman*>(client.get());
        if (!g) return;
        // Takes the first sound when random bit 8 is set or the second is 0; e.g. {n, 0} always
        // gives n.
        auto pick = [](const int32_t* pair) { return ((gameRandom() & 8) || pair[1] == 0) ? pair[0] : pair[1]; };
        switch (state) {
        case 0:
            g->deathSound->number = pick(st().cellDeathSounds);
            ticks = 2;
            return;
        case 1:
            g->deathSound->play();
            g->setLoop(fallLoop_);
            g->attachCycler(new EndLoop(g, this));
            return;
        case 2:
            g->deathSound->stop();
            g->hide();
            if (clocked()) streamCue(kGunmanDies);
            // The fall sound cues this script at its end, or at once when it
            // cannot play, so the count is always lowered.
            playSoundThenCue(g->deathSound, pick(st().cellFallSounds), this);
            return;
        case 3:
            // The cell's gunman count drops only here, after the fall sound, so ManagerScript
            // keeps the fight going until every death has fully played.
            st().countAt(st().currentRow, st().currentCol) -= 1;
            g->attachScript(nullptr);
            return;
        default: return;
        }
    }

private:
    int fallLoop_;
};

// On a hit the gunman's script is replaced by its death script and true tells the caller to stop
// at once.
bool GunmanScript::hitNow(Gunman* g) {
    if (!g->hit) return false;
    g->attachScript(new DieScript(big_ ? 3 : 2));
    return true;
}

// playerHit returning true means the player has died and the run ends; otherwise the gauge is
// repainted and the next loop is cued.
void GunmanScript::shootsPlayer(Gunman* g, bool soundAlways, int nextLoop) {
    if (soundAlways || clocked()) sndPlay(kPlayerHit, 100, 64, 64, nullptr);
    if (playerHit(st(), seqFlags())) {
        endRunDead(g);
        return;
    }
    repaintGauge();
    g->setLoop(nextLoop);
    g->attachCycler(new EndLoop(g, this));
}

void GunmanScript::enterState(int) {
    auto* g = static_cast<Gunman*>(client.get());
    if (!g) return;
    switch (state) {
    case 0: {
        int r = 0;
        while ((r & 5) == 0) r = gameRandom();
        seconds = r & 5;
        return;
    }
    case 1:
        g->show();
        g->attachCycler(new EndLoop(g, this));
        return;
    case 2:
        if (!big_) {
            sndPlay(kGunmanFires, 100, 64, 64, nullptr);
            if (hitNow(g)) return;
            shootsPlayer(g, false, 1);
            return;
        }
        if (hitNow(g)) return;
        g->setLoop(1);
        g->attachCycler(new EndLoop(g, this));
        sndPlay(kGunmanFires, 100, 64, 64, nullptr);
        return;
    case 3:
        if (!big_) {
            g->hide();
            g->attachScript(nullptr);
            return;
        }
        if (hitNow(g)) return;
        if (clocked()) sndPlay(kPlayerHit, 100, 64, 64, nullptr);
        if (playerHit(st(), seqFlags())) {
            endRunDead(g);
            return;
        }
        repaintGauge();
        g->setLoop(1);
        g->attachCycler(new EndLoop(g, this));
        sndPlay(kGunmanFires, 100, 64, 64, nullptr);
        return;
    case 4:
        if (hitNow(g)) return;
        shootsPlayer(g, true, 2);
        return;
    case 5:
        g->hide();
        g->attachScript(nullptr);
        return;
    default: return;
    }
}

// A gunman without a script has finished (left or died), so its view is disposed and the slot
// freed for the next one.
void disposeIdleGunmen() {
    for (auto& slot : gunmenOnScreen) {
        Gunman* g = slot.get();
        if (g && !g->script) {
            g->dispose();
            slot = nullptr;
        }
    }
}

class ManagerScript : public Script {
public:
    ManagerScript() { name = "managerscript"; }
    // States 1 and 2 end by attaching a fresh ManagerScript, so fightStep runs again every few
    // ticks while the fight lasts.
    void enterState(int) override {
        seconds = 0;
        st().fightActive = 1;
        switch (state) {
        case 0: fightStep(); return;
        case 1:
            disposeIdleGunmen();
            ticks = 1;
            return;
        case 2: currentRoom->attachScript(new ManagerScript); return;
        default: return;
        }
    }

private:
    void fightStep() {
        ShootState& s = st();
        // Reaching the target cell ends the run as a success before any gunman is considered.
        if (s.currentCell == s.targetCell) {
            seqFlags().set(FLAG_SEQUENCE_GOAL);
            leaveShootCell();
            endShootout();
            return;
        }
        int onScreen = 0;
        for (auto& slot : gunmenOnScreen)
            if (slot.get()) ++onScreen;
        // Only one gunman is on screen at a time: a new one appears only once both slots are
        // empty.
        const int32_t count = clampFightCount(s);
        if (count >= 1 && onScreen == 0) {
            // The slot turn advances whenever a slot is tried, so a cell with
            // one gunman view still gets its gunman on the next try.
            const int slot = s.gunmanTurn % 2;
            s.gunmanTurn += 1;
            const int gunmanView = s.cellGunmanViews[slot];
            if (!gunmenOnScreen[slot].get() && gunmanView != 0) {
                auto* g = new Gunman(gunmanView);
                g->cycleSpeed = 4;
                g->setPriority(1);
                gunmenOnScreen[slot] = g;
                // More than three loops gives the big gunman's appear, shoot, leave and fall
                // layout.
                g->attachScript(new GunmanScript(g->loopCount() > 3));
            }
            ticks = 1;
            return;
        }
        // Gunmen remain, living or dying, so this pass just polls again.
        if (count >= 1) {
            ticks = 1;
            return;
        }
        // Count zero: the fight is over, so the screen is cleared, the alert hidden and the watch
        // begins.
        disposeIdleGunmen();
        if (View* a = alertLight.get()) a->hide();
        s.fightActive = 0;
        gameObject->restoreCursor();
        currentRoom->attachScript(makeWaitingScript());
    }
};

class WaitingScript : public Script {
public:
    WaitingScript() { name = "waitingscript"; }
    // Every step clears fightActive; state 1 replaces this script with a new one (or a
    // ManagerScript), so a watch turn comes every three seconds.
    void enterState(int) override {
        ShootState& s = st();
        s.fightActive = 0;
        switch (state) {
        case 0:
            // On GRID_95300, once no squad is active, the goal flag is set and a marker drawn; the
            // flag test keeps this to a single time.
            if (s.gridBase == GRID_95300 && !anySquadActive(s) && !seqFlags().test(FLAG_SEQUENCE_GOAL)) {
                seqFlags().set(FLAG_SEQUENCE_GOAL);
                makeBlinkingView("GoalMarker", 95199, 1, {381, 428}, 99);
            }
            // The run ends at cell 95309 once the goal flag is set, or at the target cell on any
            // grid, which also sets the flag.
            if ((s.currentCell == 95309 && seqFlags().test(FLAG_SEQUENCE_GOAL)) || s.currentCell == s.targetCell) {
                if (s.currentCell == s.targetCell) seqFlags().set(FLAG_SEQUENCE_GOAL);
                leaveShootCell();
                endShootout();
                return;
            }
            seconds = 3;
            return;
        case 1: {
            const WatchOutcome out = watchTurn(s, seqFlags());
            // The hit sound follows the grid: kPlayerHit on grids below GRID_95200, kSpottedHit on
            // the others.
            if (out.hitBySpotting) sndPlay(clocked() ? kPlayerHit : kSpottedHit, 100, 64, 64, nullptr);
            if (out.turn == WatchTurn::Dead) {
                // Spotted and dead: the death has begun, and no walk into
                // the next cell takes the player away from it.
                beginEnding(this);
                seconds = 2;   // state 2 ends the run
                return;
            }
            if (out.hitBySpotting) repaintGauge();
            applyMoves(out.moves);
            if (out.turn == WatchTurn::Fight) {
                fightBegins();
                currentRoom->attachScript(new ManagerScript);
                return;
            }
            applySightings(out.sightings);
            currentRoom->attachScript(new WaitingScript);
            return;
        }
        case 2:
            leaveShootCell();
            endShootout();
            return;
        default: return;
        }
    }
};

class EndShooterScript : public Script {
public:
    EndShooterScript() { name = "endshooterscript"; }
    void enterState(int) override {
        // One tick's wait before leaving the cell and ending the run, used after the clock runs
        // out.
        if (state == 0) {
            ticks = 1;
        } else if (state == 1) {
            leaveShootCell();
            endShootout();
        }
    }
};

// ---------------------------------------------------------------- the clock

class ClockDigit : public Print {
public:
    // The digit reads its number through a pointer into ShootState, so changes made by clockTick
    // show at the next drawValue; the ShootState must outlive the digit.
    ClockDigit(int px, int* value) : value_(value) {
        name = "ClockDigit";
        x = px;
        y = 448;
        face = 2;
        height = 16;
        style = 2;
        colour = 0x00FFFF;
    }
    void drawValue() { draw(std::to_string(*value_).c_str()); }

private:
    int* value_;
};

// Digits for the zero, minutes, tens and units fields; the colon sits at x 156 between the minutes
// and the tens.
ClockDigit* clockDigits[4] = {};
Print* clockColon = nullptr;

// Carries the TimerScript on the permanent list so the clock keeps its owner across cell rooms.
class SequenceTimer : public PermListObject {
public:
    SequenceTimer() {
        name = "SequenceTimer";
        // Moved to the front so it runs before anything else that survives rooms.
        permanentList->release(this);
        permanentList->addToFront(this);
    }
};
// Weak: a restore disposes the permanent list with the timer in it.
ObjectRef<SequenceTimer> theTimer;

class TimerScript : public Script {
public:
    TimerScript() { name = "timerscript"; }
    // The clock is erased before clockTick changes the numbers and drawn after, so the old digits
    // are removed. A fresh TimerScript waits the next second; on time up the lost flag is set and
    // the room's EndShooterScript ends the run.
    void enterState(int) override {
        if (state == 0) {
            seconds = 1;
            return;
        }
        if (state != 1) return;
        eraseClock();
        const bool timeUp = clockTick(st());
        drawClock();
        if (!timeUp) {
            theTimer->attachScript(new TimerScript);
            return;
        }
        // The run is lost: no walk into the next cell takes the player
        // away from its end.
        beginEnding(this);
        seqFlags().set(FLAG_SEQUENCE_LOST);
        theTimer->attachScript(nullptr);
        currentRoom->attachScript(new EndShooterScript);
    }
};

// Locking loads and locks the gunfire sound, the grid's hit sound (kPlayerHit below GRID_95200,
// kSpottedHit on GRID_95300, none otherwise) and views 906 and 902; unlocking also covers view
// 623.
void lockRunResources(bool lock) {
    const int hitSound = st().gridBase < GRID_95200 ? kPlayerHit : st().gridBase == GRID_95300 ? kSpottedHit : 0;
    auto each = [&](int number, int type) {
        if (lock) {
            resGet(number, type);
            resLock(number, type);
        } else {
            resUnlock(number, type);
        }
    };
    each(kGunmanFires, RES_TYPE_SOUND);
    if (hitSound) each(hitSound, RES_TYPE_SOUND);
    each(906, RES_TYPE_VIEW);
    each(902, RES_TYPE_VIEW);
    if (!lock) each(623, RES_TYPE_VIEW);
}

}  // namespace

// Any earlier stream player is destroyed first, so booting twice leaves one.
void shootEngineBoot() {
    objDestroy(seqSound);
    seqSound = new Sound;
    seqSound->name = "seqSound";
}

void shootEngineShutdown() {
    objClear(seqSound);
    theTimer = nullptr;   // the permanent list owns it
    disposeClock();
}

// Busy only when a sound number has been set and it is still playing.
bool seqSoundBusy() { return seqSound && seqSound->number > 0 && seqSound->isPlaying(); }

Script* makeWaitingScript() { return new WaitingScript; }
Script* makeEndShooterScript() { return new EndShooterScript; }

void paintLifeGauge() {
    // The cel is 5 - min(5, lives), kept to 0..5: 6 lives give cel 0, 2 lives cel 3, and negative
    // lives cel 5.
    const int celNo = std::min(5, 5 - std::min(5, st().lives));
    for (int side = 0; side < 2; ++side) {
        auto* v = new View;
        v->name = side == 0 ? "HealthGaugeLeft" : "HealthGaugeRight";
        v->view = 623;
        v->loop = side;
        v->cel = std::max(0, celNo);
        v->init(side == 0 ? 0 : 471, 397);
        // Each side is stamped and the view disposed, so the image stays on screen with no object
        // left behind.
        v->stamp();
        v->dispose();
    }
}

void makeClock() {
    // Old digits go first and all four clock fields return to 0 before new digits point at them.
    disposeClock();
    ShootState& s = st();
    s.clockZero = s.clockMinutes = s.clockTens = s.clockUnits = 0;
    clockDigits[0] = new ClockDigit(140, &s.clockZero);
    clockDigits[1] = new ClockDigit(148, &s.clockMinutes);
    clockDigits[2] = new ClockDigit(159, &s.clockTens);
    clockDigits[3] = new ClockDigit(167, &s.clockUnits);
    clockColon = new Print;
    clockColon->name = "ClockColon";
    clockColon->x = 156;
    clockColon->y = 448;
    clockColon->height = 16;
    clockColon->style = 2;
    clockColon->colour = 0x00FFFF;
}

void drawClock() {
    for (ClockDigit* d : clockDigits)
        if (d) d->drawValue();
    if (clockColon) clockColon->draw(":");
}

void eraseClock() {
    for (ClockDigit* d : clockDigits)
        if (d) d->erase();
    if (clockColon) clockColon->erase();
}

void disposeClock() {
    // objClear leaves the pointers null, so drawClock and eraseClock skip them afterwards.
    for (auto*& d : clockDigits) objClear(d);
    objClear(clockColon);
}

Object* sequenceTimer() { return theTimer.get(); }
void makeSequenceTimer() {
    // Only one timer is made; a later call keeps the existing one.
    if (!theTimer) theTimer = new SequenceTimer;
}
void startClockScript() {
    if (theTimer) theTimer->attachScript(new TimerScript);
}

void startShootout(int row, int col) {
    ShootState& s = st();
    // Refs from the previous cell are dropped and the marker table zeroed, so syncMarkers starts
    // from an empty map.
    for (auto& m : enemyMarkers) m = nullptr;
    for (int& m : s.markerLoop) m = 0;
    for (auto& g : gunmenOnScreen) g = nullptr;
    s.currentRow = row;
    s.currentCol = col;
    s.spotted = 0;
    // Controls stay off during setup and come back on after the cell's script is chosen.
    currentUser->setControls(0);
    s.fightActive = 0;

    // Negative lives mark the run lost. The cell ends at once when grid 95100's goal is already
    // reached, or when lives are below zero outside the starting cell.
    if (s.lives < 0) seqFlags().set(FLAG_SEQUENCE_LOST);
    if ((s.gridBase == GRID_95100 && seqFlags().test(FLAG_SEQUENCE_GOAL)) ||
        (s.lives < 0 && !seqFlags().test(FLAG_SEQUENCE_STARTING))) {
        endShootout();
        return;
    }
    if (s.gridBase == GRID_95300 && seqFlags().test(FLAG_SEQUENCE_GOAL))
        makeBlinkingView("GoalMarker", 95199, 1, {381, 428}, 99);
    const bool starting = seqFlags().test(FLAG_SEQUENCE_STARTING);
    if (starting) startRun(s, seqFlags());
    curUseSystemCursor(CUR_WAIT);

    // The gun is rebuilt from what leaveShootCell saved on the last cell.
    auto* gun = new Gun;
    gun->shots = s.savedShots;
    gun->spareMags = s.savedMags;
    gun->empty = s.savedEmpty;
    gun->showClip();
    gun->mags->setCel(s.savedMags);

    alertLight = new AlertLight;
    new PanelSwitch;
    new PanelAnimation;
    makeBlinkingView("PositionMarker", 615, 9, positionMarkerPoint(row, col), 99);
    goalMarker = nullptr;
    // Grid 95100 shows the goal at (381, 412) until the goal flag is set; grid 95200 shows it at
    // the target's point when there is a target, keeping (381, 412) if goalPointFor finds none.
    if ((s.gridBase == GRID_95100 && !seqFlags().test(FLAG_SEQUENCE_GOAL)) ||
        (s.targetCell != 0 && s.gridBase == GRID_95200)) {
        MapPoint p{381, 412};
        if (s.gridBase == GRID_95200) goalPointFor(s.targetCell, p);
        goalMarker = makeBlinkingView("GoalMarker", 95199, 1, p, 99);
    }
    applySightings(markSightings(s, seqFlags()));
    // A zero moveCounter means no gunman moves on this cell; the counter is raised so later cells
    // move them.
    if (s.moveCounter > 0)
        applyMoves(moveGunmen(s, seqFlags(), row, col));
    else
        s.moveCounter += 1;
    if (theTimer) drawClock();
    if (s.gridBase == GRID_95000) makeBlinkingView("GoalMarker", 95199, 1, {380, 390}, 99);
    if (starting) {
        // Only set: the first second's step erases what the clock shows and
        // draws it anew. Drawn here as well, the second grid's clock would
        // stay on screen under every later one (no step erases a clock
        // drawn twice), and the first grid would show one before it runs.
        s.clockMinutes = 5;
        lockRunResources(true);
    }
    // The cell's gunman views and sounds are loaded here and purged in leaveShootCell.
    for (int v : s.cellGunmanViews)
        if (v) resGet(v, RES_TYPE_VIEW);
    for (int n : s.cellDeathSounds)
        if (n) resGet(n, RES_TYPE_SOUND);
    for (int n : s.cellFallSounds)
        if (n) resGet(n, RES_TYPE_SOUND);

    switch (checkCell(s, seqFlags(), row, col)) {
    case CellStart::Fight:
        if (View* a = alertLight.get()) {
            a->setLoop(7);
            a->show();
        }
        fightBegins();
        currentRoom->attachScript(new ManagerScript);
        break;
    case CellStart::Watch:
        gameObject->restoreCursor();
        currentRoom->attachScript(new WaitingScript);
        break;
    // No script is attached in this case; the alert only shows when a fight is already active.
    case CellStart::IntroHolds:
        if (s.fightActive) showAlert(7);
        break;
    }
    curUseSpriteCursor();
    currentUser->setControls(1);
    flushInputMessages();
    // The clock starts only once the starting flag is clear.
    if (theTimer && !seqFlags().test(FLAG_SEQUENCE_STARTING)) startClockScript();
}

// The gun's state is saved for the next cell's startShootout. Below cell 95199 the clock is erased
// and its script stopped, to start again with the next cell; markers and the cell's resources are
// freed.
void leaveShootCell() {
    ShootState& s = st();
    if (Gun* gun = currentShootGun()) {
        s.savedShots = gun->shots;
        s.savedMags = gun->spareMags;
        s.savedEmpty = gun->empty;
    }
    currentUser->setControls(0);
    if (s.currentCell < 95199) {
        eraseClock();
        if (theTimer) theTimer->attachScript(nullptr);
    }
    for (auto& m : enemyMarkers) {
        if (View* v = m.get()) v->dispose();
        m = nullptr;
    }
    for (int& m : s.markerLoop) m = 0;
    goalMarker = nullptr;
    for (int v : s.cellGunmanViews)
        if (v) resPurge(v, RES_TYPE_VIEW);
    for (int n : s.cellDeathSounds)
        if (n) resPurge(n, RES_TYPE_SOUND);
    for (int n : s.cellFallSounds)
        if (n) resPurge(n, RES_TYPE_SOUND);
}

namespace {

// What every end of a run gives back: the locks, the bar, the cursor, the
// clock and its carrier.
void releaseRun() {
    // Shared by abandonShootout and endShootout. The timer ref is cleared before the timer is
    // released from the permanent list and disposed, so theTimer never points at a disposed
    // object.
    ShootState& s = st();
    s.fightActive = 0;
    s.runLive = false;
    lockRunResources(false);
    if (interfaceBar) interfaceBar->enable();
    if (seqSound) seqSound->stop();
    if (gameMusic) gameMusic->stop();
    if (theTimer) eraseClock();
    disposeClock();
    alertLight = nullptr;
    normalCursor = arrowCursor;
    if (theTimer) {
        SequenceTimer* t = theTimer.get();
        theTimer = nullptr;
        t->attachScript(nullptr);
        if (permanentList) permanentList->release(t);
        t->dispose();
    }
}

}  // namespace

void abandonShootout() {
    // releaseRun clears runLive, so a second call does nothing.
    if (st().runLive) releaseRun();
}

void endShootout() {
    ShootState& s = st();
    currentUser->setControls(1);
    releaseRun();
    // The running script (this call's caller, often) is deleted once its step returns.
    if (currentRoom) currentRoom->attachScript(nullptr);
    // routeEnd chooses the mail, the map region and the next room; room 60000 means game over with
    // the route's reason, otherwise the room name is "Rm" and the number, e.g. 2100 gives
    // "Rm2100".
    const EndRoute route = routeEnd(s, seqFlags());
    if (route.mail == EndMail::Saved) {
        sendPlotFoiledMails();
    } else if (route.mail == EndMail::Lost) {
        TextMail::send("Can't win 'em all: Reze, Zuduz M.", 98206);
    }
    if (route.mapRegion6) MapRegion = 6;
    if (route.room == 60000) {
        gameOver(route.gameOverReason);
        return;
    }
    endingSwitchRoom(("Rm" + std::to_string(route.room)).c_str());
}

}  // namespace action
