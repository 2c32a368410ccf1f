#pragma once
// The state of a shooting sequence: the enemy picture of the 9 by 5 street
// map, the player's cell and lives, the saved ammunition and the clock. One
// object for the whole game, built by the boot; it outlives the cell rooms
// and is reset only where a run starts.
//
// The logic below is plain functions over this state, the story flags and the
// game's random generator. What they decide that needs views or sounds (mini-
// map markers, the alert light, cue sounds) they leave in the state or return,
// and the cell engine turns it into objects.
#include <array>
#include <cstdint>

#include "game/framework/story/story_flags.h"

class Flag;

namespace action {

inline constexpr int MAP_ROWS = 9;
inline constexpr int MAP_COLS = 5;
inline constexpr int MAP_POSITIONS = MAP_ROWS * MAP_COLS;   // k = row * 5 + col
inline constexpr int CELL_COUNT = 19;
inline constexpr int SIGHT_SLOTS = 15;
inline constexpr int SQUAD_SLOTS = 6;
inline constexpr int SQUAD_STEPS = 6;

inline constexpr int32_t CLOSED = 1000;     // a position that never holds gunmen
inline constexpr int32_t ALERTED = 100;     // 100 + n: n gunmen who have been seen

inline constexpr int GRID_95000 = 95000;
inline constexpr int GRID_95100 = 95100;
inline constexpr int GRID_95200 = 95200;
inline constexpr int GRID_95300 = 95300;

struct MapPoint { int16_t x, y; };
struct MapPos { int row, col; };

// Fixed tables shared by every grid.
extern const std::array<MapPos, CELL_COUNT> cellPos;        // cell index -> row, col
extern const std::array<MapPoint, CELL_COUNT> cellMapXY;    // cell index -> mini-map point
int cellAt(int k);                                          // position -> cell index, -1 when none
inline int posIndex(int row, int col) { return row * MAP_COLS + col; }

// One patrol of the 95200 and 95300 grids.
struct Squad {
    bool present = false;   // the slot holds a squad
    bool active = false;
    int row[SQUAD_STEPS] = {};
    int col[SQUAD_STEPS] = {};
};

struct ShootState {
    int32_t gunmenCount[MAP_POSITIONS] = {};
    int32_t hiddenGunmen[MAP_POSITIONS] = {};
    int32_t sightLists[CELL_COUNT][SIGHT_SLOTS] = {};
    Squad squads[SQUAD_SLOTS];
    int squadStep = 0;

    int gridBase = GRID_95000;
    int currentCell = 0;
    int currentRow = 0;
    int currentCol = 0;
    int32_t cellGunmanViews[4] = {};
    int32_t cellDeathSounds[2] = {};
    int32_t cellFallSounds[2] = {};

    bool runLive = false;   // a run has started and not ended yet
    int32_t lives = 0;
    int16_t fightActive = 0;
    int spotted = 0;
    int targetCell = 95209;
    int gunmanTurn = 0;
    int moveCounter = 0;
    int reinforceSwitch = 1;
    int reinforceCounter = 0;
    int panelSwitch = 0;

    int32_t savedShots = 16;
    int32_t savedMags = 1;
    int32_t savedEmpty = 0;

    int clockZero = 0;
    int clockMinutes = 0;
    int clockTens = 0;
    int clockUnits = 0;

    // Mini-map enemy markers the cell shows: 0 none, else the marker's loop
    // (11 not seen, 10 seen). The cell engine keeps its views in step.
    int markerLoop[CELL_COUNT] = {};

    int32_t& countAt(int row, int col) { return gunmenCount[posIndex(row, col)]; }
    int32_t& hiddenAt(int row, int col) { return hiddenGunmen[posIndex(row, col)]; }
    int playerCellIndex() const { return currentCell - gridBase; }
};

// The one state, made by the game's boot (shootBoot) and dropped by its
// shutdown (shootShutdown).
extern ShootState* shootState;
void shootBoot();
void shootShutdown();

}  // namespace action
