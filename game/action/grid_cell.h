#pragma once
// The cells of the shooting grids: one generic cell room and one exit class
// per direction, driven by a table per grid. A grid is data: its cells (map
// position, backdrop, gunman views, death and fall sounds, exits), its sight
// lists and start entries, its intro script and the hooks of its special
// cells.
#include <cstdint>
#include <span>

#include "game/action/shoot_state.h"
#include "game/framework/game/game.h"

class Script;

namespace action {

enum class Dir : uint8_t { North, NorthEast, NorthWest, South, SouthEast, SouthWest };

inline constexpr int EXIT_END = -1;   // the way out of the grid: the run ends

class GridCell;
// Decides an exit with a condition from the cell it leads to: that cell, or
// EXIT_END (after what the condition sets).
using ExitCondition = int (*)(int to);
using CellHook = void (*)(GridCell& cell);
// A special cell's own start: true when it took over from the engine.
using CellStartHook = bool (*)(GridCell& cell);

struct CellExit {
    Dir dir;
    int to = EXIT_END;                  // a cell number, or EXIT_END
    ExitCondition condition = nullptr;  // decides from `to`
};

struct CellRow {
    int cell = 0;                       // the room number (base + index)
    int backdrop = 0;
    int32_t gunmanViews[2] = {};
    int32_t deathSounds[2] = {};
    int32_t fallSounds[2] = {};
    std::span<const CellExit> exits = {};
    CellHook atEntry = nullptr;         // first of all, before the backdrop
    CellHook atExit = nullptr;          // an exit leaves, before the next cell is built
    CellStartHook instead = nullptr;    // may start the cell in place of the engine
    bool reentry = false;               // flag 410 here picks a run up again (no intro)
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
    std::span<const int> closed = {};                    // cell indexes that never hold gunmen
    Script* (*makeIntro)() = nullptr;
};

// The four grids of the game, registered by the content boot.
extern const GridTable grid95000;
extern const GridTable grid95100;
extern const GridTable grid95200;
extern const GridTable grid95300;
void registerShootGrids();

// Registers the grid's 19 cells ("95000" ... "95018") as rooms that a saved
// game cannot restore; a grid registered again replaces the last one of its base.
void registerGrid(const GridTable& grid);
const GridTable* gridOf(int base);

// How a sequence starts: its streamed introduction, its song, a second
// streamed line after the song has begun (0: none), and whether the run is
// against the clock.
struct IntroSpec {
    const char* name;
    int firstSound;
    int song;
    int secondSound;
    bool clock;
};
inline constexpr IntroSpec INTRO_95000{"wpscript", 95094, 95000, 0, true};
inline constexpr IntroSpec INTRO_95100{"coscript", 95099, 95100, 0, true};
inline constexpr IntroSpec INTRO_95200{"refscript", 95200, 95200, 95205, false};
inline constexpr IntroSpec INTRO_95300{"tunisiascript", 95300, 95300, 0, false};

// The standard intro scripts of the four grids.
Script* makeWpScript();
Script* makeCoScript();
Script* makeRefScript();
Script* makeTunisiaScript();
Script* makeCrisisScript();

class GridCell : public Room {
public:
    explicit GridCell(int cellNumber);
    ~GridCell() override;
    void init() override;
    // An exit is about to leave this cell.
    void leaving();
    int32_t cellNumber;
    // What the cell owns for its lifetime (a beep or the device); disposed with it.
    ObjectRef<Object> owned;

private:
    void prepareRun(const GridTable& grid);
    void prepareReentry(const GridTable& grid);
    void fillTables(const GridTable& grid);
};

}  // namespace action
