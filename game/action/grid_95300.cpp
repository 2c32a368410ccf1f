// The Tunisia grid: six squads; once they are gone, back to the first cell.
#include "game/action/grid_data.h"

#include "game/framework/story/flags.h"

namespace action {

// This is an exit function. Until FLAG_SEQUENCE_GOAL is set it returns the destination unchanged;
// after that it returns EXIT_END. All six exits that lead into 95309, the first cell, use it, so
// after the goal any step back toward the first cell ends the grid.
int grid_data::goalEnds(int to) { return storyFlags->test(FLAG_SEQUENCE_GOAL) ? EXIT_END : to; }

namespace {

using namespace grid_data;

// Row 9, the first cell, lists its six neighbours: 4, 6, 7, 11, 12 and 14. The rows of those six
// cells are themselves empty, and every index listed in any row is one of them.
constexpr int32_t kSightLists[CELL_COUNT][SIGHT_SLOTS] = {
    {6, 4, 7}, {6, 4, 7, 11}, {6, 4, 7, 12}, {6, 4, 11}, {}, {4, 7, 11, 12}, {}, {}, {4, 6, 11, 14},
    {4, 6, 7, 11, 12, 14}, {4, 7, 12, 14}, {}, {}, {4, 6, 11, 14}, {}, {4, 7, 12, 14}, {6, 11, 12, 14},
    {7, 11, 12, 14}, {11, 12, 14},
};

// The links follow grid 95100's layout, and no exit here targets END. That makes goalEnds the only
// way an exit of this table ends the grid.
constexpr CellExit kExits00[] = {{SE, 95302}, {S, 95304}, {SW, 95301}};
constexpr CellExit kExits01[] = {{NE, 95300}, {SE, 95304}, {S, 95306}, {SW, 95303}};
constexpr CellExit kExits02[] = {{SE, 95305}, {S, 95307}, {SW, 95304}, {NW, 95300}};
constexpr CellExit kExits03[] = {{NE, 95301}, {SE, 95306}, {S, 95308}};
// The south exit enters 95309, so it carries goalEnds.
constexpr CellExit kExits04[] = {
    {N, 95300}, {NE, 95302}, {SE, 95307}, {S, 95309, goalEnds}, {SW, 95306}, {NW, 95301}};
constexpr CellExit kExits05[] = {{S, 95310}, {SW, 95307}, {NW, 95302}};
constexpr CellExit kExits06[] = {
    {N, 95301}, {NE, 95304}, {SE, 95309, goalEnds}, {S, 95311}, {SW, 95308}, {NW, 95303}};
constexpr CellExit kExits07[] = {
    {N, 95302}, {NE, 95305}, {SE, 95310}, {S, 95312}, {SW, 95309, goalEnds}, {NW, 95304}};
constexpr CellExit kExits08[] = {{N, 95303}, {NE, 95306}, {SE, 95311}, {S, 95313}};
// The exits out of 95309 have no function, because the goal check is made on arriving there, not
// on leaving.
constexpr CellExit kExits09[] = {{N, 95304}, {NE, 95307}, {SE, 95312}, {S, 95314}, {SW, 95311}, {NW, 95306}};
constexpr CellExit kExits10[] = {{N, 95305}, {S, 95315}, {SW, 95312}, {NW, 95307}};
constexpr CellExit kExits11[] = {
    {N, 95306}, {NE, 95309, goalEnds}, {SE, 95314}, {S, 95316}, {SW, 95313}, {NW, 95308}};
constexpr CellExit kExits12[] = {
    {N, 95307}, {NE, 95310}, {SE, 95315}, {S, 95317}, {SW, 95314}, {NW, 95309, goalEnds}};
constexpr CellExit kExits13[] = {{N, 95308}, {NE, 95311}, {SE, 95316}};
constexpr CellExit kExits14[] = {
    {N, 95309, goalEnds}, {NE, 95312}, {SE, 95317}, {S, 95318}, {SW, 95316}, {NW, 95311}};
constexpr CellExit kExits15[] = {{N, 95310}, {SW, 95317}, {NW, 95312}};
constexpr CellExit kExits16[] = {{N, 95311}, {NE, 95314}, {SE, 95318}, {NW, 95313}};
constexpr CellExit kExits17[] = {{N, 95312}, {NE, 95315}, {SW, 95318}, {NW, 95314}};
constexpr CellExit kExits18[] = {{N, 95314}, {NE, 95317}, {NW, 95316}};

// Rows 0 and 18 give a zero second gunman view. 95309 and its six neighbours have backdrops only.
constexpr CellRow kCells[] = {
    {.cell = 95300, .backdrop = 95320, .gunmanViews = {95322, 0}, .deathSounds = {95019, 95020},
     .fallSounds = {95005, 95006}, .exits = kExits00},
    {.cell = 95301, .backdrop = 95165, .gunmanViews = {95065, 95066}, .deathSounds = {95021, 95022},
     .fallSounds = {95007, 95008}, .exits = kExits01},
    {.cell = 95302, .backdrop = 95170, .gunmanViews = {95071, 95072}, .deathSounds = {95023, 95024},
     .fallSounds = {95009, 95010}, .exits = kExits02},
    {.cell = 95303, .backdrop = 95315, .gunmanViews = {95317, 95316}, .deathSounds = {95025, 95026},
     .fallSounds = {95011, 95012}, .exits = kExits03},
    {.cell = 95304, .backdrop = 95393, .exits = kExits04},
    {.cell = 95305, .backdrop = 95315, .gunmanViews = {95316, 95317}, .deathSounds = {95019, 95020},
     .fallSounds = {95005, 95006}, .exits = kExits05},
    {.cell = 95306, .backdrop = 95394, .exits = kExits06},
    {.cell = 95307, .backdrop = 95391, .exits = kExits07},
    {.cell = 95308, .backdrop = 95175, .gunmanViews = {95075, 95076}, .deathSounds = {95021, 95022},
     .fallSounds = {95007, 95008}, .exits = kExits08},
    {.cell = 95309, .backdrop = 95170, .exits = kExits09},
    {.cell = 95310, .backdrop = 95165, .gunmanViews = {95065, 95066}, .deathSounds = {95023, 95024},
     .fallSounds = {95009, 95010}, .exits = kExits10},
    {.cell = 95311, .backdrop = 95395, .exits = kExits11},
    {.cell = 95312, .backdrop = 95392, .exits = kExits12},
    {.cell = 95313, .backdrop = 95310, .gunmanViews = {95311, 95313}, .deathSounds = {95025, 95026},
     .fallSounds = {95011, 95012}, .exits = kExits13},
    {.cell = 95314, .backdrop = 95390, .exits = kExits14},
    {.cell = 95315, .backdrop = 95310, .gunmanViews = {95311, 95313}, .deathSounds = {95019, 95020},
     .fallSounds = {95005, 95006}, .exits = kExits15},
    {.cell = 95316, .backdrop = 95170, .gunmanViews = {95073, 95071}, .deathSounds = {95021, 95022},
     .fallSounds = {95007, 95008}, .exits = kExits16},
    {.cell = 95317, .backdrop = 95175, .gunmanViews = {95075, 95076}, .deathSounds = {95023, 95024},
     .fallSounds = {95009, 95010}, .exits = kExits17},
    {.cell = 95318, .backdrop = 95320, .gunmanViews = {95322, 0}, .deathSounds = {95025, 95026},
     .fallSounds = {95011, 95012}, .exits = kExits18},
};

// These are the first cell and its six neighbours, which are the rows without gunman views.
constexpr int kClosed[] = {4, 6, 7, 9, 11, 12, 14};

}  // namespace

// The run starts in 95309 itself, in the middle of the grid, which is the cell goalEnds leads back
// to. No gunmen or hidden entries are set.
const GridTable grid95300{.base = GRID_95300,
                          .firstCell = 95309,
                          .cells = kCells,
                          .sightLists = kSightLists,
                          .closed = kClosed,
                          .makeIntro = makeTunisiaScript};

}  // namespace action
