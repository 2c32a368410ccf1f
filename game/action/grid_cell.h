#pragma once
// The cells of the shooting grids: one generic cell room and one exit class
// per direction, driven by a table per grid. A grid is data: its cells (map
// position, backdrop, gunman views, death and fall sounds, exits), its sight
// lists and start entries, its intro script and the hooks of its special
// cells.
#include <cstdint>
#include <span>

#include "game/action/shoot_state.h"
#include "game/framework/game.h"

class Script;

namespace action {

enum class Dir : uint8_t { North, NorthEast, NorthWest, South, SouthEast, SouthWest };

inline constexpr int EXIT_END = -1;   // the way out of the grid: the run ends

class GridCell;
// Decides an exit with a condition: the cell to go to, or EXIT_END.
using ExitCondition = int (*)();
using CellHook = void (*)(GridCell& cell);

struct CellExit {
    Dir dir;
    int to = EXIT_END;                  // a cell number, or EXIT_END
    ExitCondition condition = nullptr;  // decides instead of `to`
};

struct CellRow {
    int cell = 0;                       // the room number (base + index)
    int backdrop = 0;
    int32_t gunmanViews[2] = {};
    int32_t deathSounds[2] = {};
    int32_t fallSounds[2] = {};
    std::span<const CellExit> exits = {};
    CellHook beforeStart = nullptr;     // a special cell's extra steps before the engine starts
    CellHook afterStart = nullptr;      // ... and after it (the run still going on)
};

struct StartEntry {
    int cell;
    int32_t count;
};

struct GridTable {
    int base = GRID_95000;
    int firstCell = 95018;
    std::span<const CellRow> cells = {};
    const int32_t (*sightLists)[SIGHT_SLOTS] = nullptr;   // 19 lists, or none
    std::span<const StartEntry> gunmen = {};
    std::span<const StartEntry> hidden = {};
    Script* (*makeIntro)() = nullptr;
};

// Registers the grid's 19 cells ("95000" ... "95018") as rooms that a saved
// game cannot restore; a grid registered again replaces the last one of its base.
void registerGrid(const GridTable& grid);
const GridTable* gridOf(int base);

// The standard intro scripts of the four grids.
Script* makeWpScript();
Script* makeCoScript();
Script* makeRefScript();
Script* makeTunisiaScript();
Script* makeCrisisScript();

class GridCell : public Room {
public:
    explicit GridCell(int cellNumber);
    void init() override;
    int32_t cellNumber;

private:
    void prepareRun(const GridTable& grid);
};

}  // namespace action
