// The refinery grid: three squads, a target that moves from cell to cell, and
// re-entry cells (those the target walks through) for the second half
// after the confrontation.
#include "game/action/grid_data.h"

#include "game/framework/story/flags.h"

namespace action {

// This is used as an exit's function. Given the destination cell number, it returns that number to
// move on, or EXIT_END when the moving target stands in that cell. For example, with
// shootState->targetCell at 95204, taking NE from 95206 sets FLAG_SEQUENCE_GOAL and ends the grid
// instead of entering 95204.
int grid_data::targetThere(int to) {
    if (shootState->targetCell != to) return to;
    storyFlags->set(FLAG_SEQUENCE_GOAL);
    return EXIT_END;
}

namespace {

using namespace grid_data;

// Every exit into a re-entry cell (95201, 95203, 95204, 95206, 95209) carries targetThere, and no
// other exit does. A new exit into one of those cells needs it too, or entering that way never
// checks for the target.
constexpr CellExit kExits00[] = {{SE, 95202}, {SW, 95201, targetThere}};
constexpr CellExit kExits01[] = {{NE, 95200}, {S, 95206, targetThere}, {SW, 95203, targetThere}};
constexpr CellExit kExits02[] = {{S, 95207}, {SW, 95204, targetThere}, {NW, 95200}};
// END exits are found only on cells 95203, 95205, 95213, 95215, 95216 and 95218, and they leave
// the grid without any target check.
constexpr CellExit kExits03[] = {{N, END}, {NE, 95201, targetThere}, {NW, END}};
constexpr CellExit kExits04[] = {{NE, 95202}, {S, 95209, targetThere}, {SW, 95206, targetThere}};
// The links here are irregular, unlike the street grids. 95200 has only SE and SW, and 95205 has
// no cell to its north.
constexpr CellExit kExits05[] = {{N, END}, {NE, END}, {S, 95210}, {SW, 95207}};
constexpr CellExit kExits06[] = {{N, 95201, targetThere}, {NE, 95204, targetThere}, {S, 95211}, {SW, 95208}};
constexpr CellExit kExits07[] = {{N, 95202}, {NE, 95205}, {SW, 95209, targetThere}};
constexpr CellExit kExits08[] = {{NE, 95206, targetThere}, {SE, 95211}, {S, 95213}};
constexpr CellExit kExits09[] = {{N, 95204, targetThere}, {NE, 95207}, {SE, 95212}, {S, 95214}};
constexpr CellExit kExits10[] = {{N, 95205}, {S, 95215}, {SW, 95212}};
constexpr CellExit kExits11[] = {{N, 95206, targetThere}, {SE, 95214}, {NW, 95208}};
constexpr CellExit kExits12[] = {{NE, 95210}, {S, 95217}, {NW, 95209, targetThere}};
constexpr CellExit kExits13[] = {{N, 95208}, {SE, 95216}, {S, END}};
constexpr CellExit kExits14[] = {{N, 95209, targetThere}, {SE, 95217}, {SW, 95216}, {NW, 95211}};
constexpr CellExit kExits15[] = {{N, 95210}, {SE, END}, {S, END}, {SW, 95217}};
constexpr CellExit kExits16[] = {{NE, 95214}, {SE, 95218}, {SW, END}, {NW, 95213}};
constexpr CellExit kExits17[] = {{N, 95212}, {NE, 95215}, {NW, 95214}};
// This is the start cell: south leaves at once and NW leads into the grid.
constexpr CellExit kExits18[] = {{S, END}, {NW, 95216}};

// reentry is set on exactly the five cells that targetThere guards. Six rows have only a backdrop.
constexpr CellRow kCells[] = {
    {.cell = 95200, .backdrop = 95230, .gunmanViews = {95231, 95233}, .deathSounds = {95019, 95020},
     .fallSounds = {95013, 95014}, .exits = kExits00},
    {.cell = 95201, .backdrop = 95210, .gunmanViews = {95213, 95212}, .deathSounds = {95021, 95022},
     .fallSounds = {95015, 95016}, .exits = kExits01,
     .reentry = true},
    {.cell = 95202, .backdrop = 95210, .gunmanViews = {95212, 95213}, .deathSounds = {95023, 95024},
     .fallSounds = {95017, 95018}, .exits = kExits02},
    {.cell = 95203, .backdrop = 95220, .gunmanViews = {95221, 95223}, .deathSounds = {95025, 95026},
     .fallSounds = {95013, 95014}, .exits = kExits03,
     .reentry = true},
    {.cell = 95204, .backdrop = 95220, .gunmanViews = {95222, 95224}, .deathSounds = {95019, 95020},
     .fallSounds = {95015, 95016}, .exits = kExits04,
     .reentry = true},
    {.cell = 95205, .backdrop = 95220, .gunmanViews = {95221, 95223}, .deathSounds = {95021, 95022},
     .fallSounds = {95017, 95018}, .exits = kExits05},
    {.cell = 95206, .backdrop = 95292, .exits = kExits06,
     .reentry = true},
    {.cell = 95207, .backdrop = 95294, .exits = kExits07},
    {.cell = 95208, .backdrop = 95230, .gunmanViews = {95232, 95233}, .deathSounds = {95023, 95024},
     .fallSounds = {95013, 95014}, .exits = kExits08},
    {.cell = 95209, .backdrop = 95295, .exits = kExits09,
     .reentry = true},
    {.cell = 95210, .backdrop = 95230, .gunmanViews = {95231, 95233}, .deathSounds = {95025, 95026},
     .fallSounds = {95015, 95016}, .exits = kExits10},
    {.cell = 95211, .backdrop = 95293, .exits = kExits11},
    {.cell = 95212, .backdrop = 95290, .exits = kExits12},
    {.cell = 95213, .backdrop = 95220, .gunmanViews = {95221, 95223}, .deathSounds = {95019, 95020},
     .fallSounds = {95017, 95018}, .exits = kExits13},
    {.cell = 95214, .backdrop = 95291, .exits = kExits14},
    {.cell = 95215, .backdrop = 95210, .gunmanViews = {95213, 95212}, .deathSounds = {95021, 95022},
     .fallSounds = {95013, 95014}, .exits = kExits15},
    {.cell = 95216, .backdrop = 95210, .gunmanViews = {95212, 95213}, .deathSounds = {95023, 95024},
     .fallSounds = {95015, 95016}, .exits = kExits16},
    {.cell = 95217, .backdrop = 95220, .gunmanViews = {95222, 95224}, .deathSounds = {95025, 95026},
     .fallSounds = {95017, 95018}, .exits = kExits17},
    {.cell = 95218, .backdrop = 95230, .gunmanViews = {95231, 95233}, .deathSounds = {95019, 95020},
     .fallSounds = {95013, 95014}, .exits = kExits18},
};

// Not the cells without gunman views (206, 207, 209, 211, 212, 214): the
// first enemy turn clears the table anyway.
constexpr int kClosed[] = {4, 6, 7, 10, 11, 12, 14};

}  // namespace

// No sight lists, gunmen or hidden entries are given, so those fields keep their defaults.
const GridTable grid95200{.base = GRID_95200,
                          .firstCell = 95218,
                          .cells = kCells,
                          .closed = kClosed,
                          .makeIntro = makeRefScript};

}  // namespace action
