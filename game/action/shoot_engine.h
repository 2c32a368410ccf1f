#pragma once
// The shooting sequence in a cell: the panel, the fight, the quiet watch, the
// gun and the clock, and the end of a run. Cell rooms call startShootout at
// the end of their init; exits call leaveShootCell before they leave.
#include "game/action/shoot_state.h"

class Object;
class Script;
class Sound;
class View;

namespace action {

// The sound of the intro and the engine's cues: made by the boot, kept for
// the game's life.
extern Sound* seqSound;

// The cues a clocked run streams: the fight begins, a gunman dies, the
// player is given away.
inline constexpr int SEQ_STREAM_FIGHT_STARTS = 95055;
inline constexpr int SEQ_STREAM_GUNMAN_DIES = 95056;
inline constexpr int SEQ_STREAM_GIVEN_AWAY = 95053;
void shootEngineBoot();
void shootEngineShutdown();
bool seqSoundBusy();

void startShootout(int row, int col);
void leaveShootCell();
// Ends the run and switches to the room its outcome names.
void endShootout();
// A run cut short from outside (a restore replaced the cell): what the run
// took is given back as endShootout gives it, and no room is chosen.
void abandonShootout();

// The life gauge into the room picture (grids below 95200).
void paintLifeGauge();
// The clock: made by the first cell of a clocked grid; redrawn by each cell.
void makeClock();
void drawClock();
void eraseClock();
void disposeClock();
// The one clock carrier while a clocked run lasts (null otherwise).
Object* sequenceTimer();
void makeSequenceTimer();
void startClockScript();

// The shared scripts, for the intro scripts and the cells.
Script* makeWaitingScript();
Script* makeEndShooterScript();

}  // namespace action
