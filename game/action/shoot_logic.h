#pragma once
// The enemy's side of a shooting sequence as plain functions over the
// sequence state, the story flags and the game's random generator.
//
// Behaviour kept on purpose, though it may look like a slip:
//
//   what                                   where               why it stays
//   -------------------------------------  ------------------  ------------------------------
//   gunmen are not conserved by a move     moveGunmen          the tables are tuned to its
//   (some drift off, some double up)                           arithmetic, not to a head count
//   the Tunisia goal marker "unless the    moveGunmen only     the watch and the cell start
//   player is in row 4 or column 2"                            mark it unconditionally
//   a sight list is read to its 15th slot  markSightings       no list is longer; a full one
//                                                              has no end mark
//   input queued while a cell is built     startShootout       a double click on an exit does
//   is dropped                                                 not fire in the next cell
//   the refinery's closed cells are its    grid_95200          the first enemy turn clears
//   own list, not its view-less cells                          the table anyway
//   flag 410 stays set after a refinery    routeEnd            the next run's first cell reads
//   or Tunisia ending                                          it; nothing else does
#include "game/action/shoot_state.h"

namespace action {

// Alert marks stripped: 100 + n becomes n (a closed position stays closed).
int32_t stripAlert(int32_t count);

// A run starts (flag 410 in the cell's start): ammunition, lives, the move
// counter, the panel switch and, in the patrol grids, the squads.
void startRun(ShootState& s, Flag& flags);

// The squads of a new 95200 or 95300 run, each standing 2 strong at step 0.
void makeSquads(ShootState& s);
void clearSquads(ShootState& s);
bool anySquadActive(const ShootState& s);
// Squads standing at (row, col) at the current step drop out.
void deactivateSquadsAt(ShootState& s, int row, int col);

struct SightingOutcome {
    int sightings = 0;
    bool alertLight = false;   // show the alert light with loop 8
    bool spottedNow = false;   // this call gave the player away (cue 95053)
};
// Marks the positions with gunmen on the mini-map, alerts those seen from the
// player's cell and may set `spotted` (one draw per sighting, r & 5 == 0).
SightingOutcome markSightings(ShootState& s, Flag& flags);

struct MoveOutcome {
    bool goalMarkerAdded = false;   // 95300: the squads are cleared; mark the goal
    bool targetMoved = false;       // 95200: the goal marker moves with targetCell
};
// One enemy turn relative to the player's position.
MoveOutcome moveGunmen(ShootState& s, Flag& flags, int pr, int pc);

// The target's walk in grid 95200: 95209, 95204, 95206, 95201, 95203, 0.
int nextTargetCell(int cell);

// The fight check of a cell's start.
enum class CellStart {
    Fight,         // gunmen here: start the fight
    Watch,         // quiet cell: start the watch
    IntroHolds,    // a run is starting: the intro script takes over
};
CellStart checkCell(ShootState& s, Flag& flags, int row, int col);
// A fight begins at the player's position (the cell start and the watch
// share it): count clamped to 2, squads there drop out, flag 416 in 95200.
void beginFight(ShootState& s, Flag& flags, int row, int col);

// The player takes a shot; true when he is dead (flag 412 is then set).
bool playerHit(ShootState& s, Flag& flags);

enum class WatchTurn { Dead, Fight, Quiet };
struct WatchOutcome {
    WatchTurn turn = WatchTurn::Quiet;
    bool hitBySpotting = false;   // the spotted player lost a life this turn
    SightingOutcome sightings;
    MoveOutcome moves;
};
// The quiet watch's turn, every 3 seconds. A dead player does nothing more.
WatchOutcome watchTurn(ShootState& s, Flag& flags);

// The gunman count the fight still has at the player's position, after the
// manager's clamp (0..2, 1 when the cell has no second gunman view, 0 when
// it has none at all).
int32_t clampFightCount(ShootState& s);

// The clock counts down one second; true when the time is up.
bool clockTick(ShootState& s);

// The gun's loop for the pointer's x (the barrel points at it).
int gunLoopForX(int x);

// Mini-map points.
MapPoint positionMarkerPoint(int row, int col);
bool goalPointFor(int targetCell, MapPoint& out);

// How a run ends: the next room and what goes with it.
enum class EndMail { None, Saved, Lost };
struct EndRoute {
    int room = 0;           // 7000, 1000, 93500, 93000 or 60000
    int gameOverReason = 0; // 3 for a death in a sequence
    EndMail mail = EndMail::None;
    bool mapRegion6 = false;
};
// Decides the end by the cell and the flags and applies its state changes
// (flags, squads). The caller sends the mails and switches rooms.
EndRoute routeEnd(ShootState& s, Flag& flags);

}  // namespace action
