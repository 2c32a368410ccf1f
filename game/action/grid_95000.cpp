// The first street grid: a drifting crowd, the clock, and the way out north
// of the top cell.
#include "game/action/grid_data.h"

namespace action {
namespace grid_data {

// Each row goes with the kCells row of the same index and lists indices of other rows of that
// table. Slots after the listed ones are zero-filled, and row 4 is all zeros. The grid 95100 table
// points at this same array, so an edit here changes both street grids.
const int32_t streetSightLists[CELL_COUNT][SIGHT_SLOTS] = {
    {9, 11}, {13, 7, 3, 9, 11}, {5, 7}, {8}, {}, {7, 15, 17}, {8, 3}, {12, 5, 18, 3, 9, 15, 17}, {13, 3},
    {12, 7, 18, 3, 11, 15, 17}, {12, 15}, {8, 13, 18, 3, 9, 15, 17}, {15, 17}, {8}, {12, 18, 17}, {12, 17},
    {13, 18}, {12, 18, 15}, {17},
};

}  // namespace grid_data

namespace {

using namespace grid_data;

// kExitsNN holds the exits of cell 95000+NN. Only this cell has an END target, so going north from
// it leaves the grid. Exits come in pairs: 95000 SE to 95002 matches 95002 NW to 95000. When one
// side of a pair changes, change the other to match.
constexpr CellExit kExits00[] = {{N, END}, {SE, 95002}, {S, 95004}, {SW, 95001}};
constexpr CellExit kExits01[] = {{NE, 95000}, {SE, 95004}, {S, 95006}, {SW, 95003}};
constexpr CellExit kExits02[] = {{SE, 95005}, {S, 95007}, {SW, 95004}, {NW, 95000}};
constexpr CellExit kExits03[] = {{NE, 95001}, {SE, 95006}, {S, 95008}};
// A middle cell has all six directions. Edge cells such as 95003 or 95005 leave out the directions
// that would point off the grid.
constexpr CellExit kExits04[] = {{N, 95000}, {NE, 95002}, {SE, 95007}, {S, 95009}, {SW, 95006}, {NW, 95001}};
constexpr CellExit kExits05[] = {{S, 95010}, {SW, 95007}, {NW, 95002}};
constexpr CellExit kExits06[] = {{N, 95001}, {NE, 95004}, {SE, 95009}, {S, 95011}, {SW, 95008}, {NW, 95003}};
constexpr CellExit kExits07[] = {{N, 95002}, {NE, 95005}, {SE, 95010}, {S, 95012}, {SW, 95009}, {NW, 95004}};
constexpr CellExit kExits08[] = {{N, 95003}, {NE, 95006}, {SE, 95011}, {S, 95013}};
constexpr CellExit kExits09[] = {{N, 95004}, {NE, 95007}, {SE, 95012}, {S, 95014}, {SW, 95011}, {NW, 95006}};
constexpr CellExit kExits10[] = {{N, 95005}, {S, 95015}, {SW, 95012}, {NW, 95007}};
constexpr CellExit kExits11[] = {{N, 95006}, {NE, 95009}, {SE, 95014}, {S, 95016}, {SW, 95013}, {NW, 95008}};
constexpr CellExit kExits12[] = {{N, 95007}, {NE, 95010}, {SE, 95015}, {S, 95017}, {SW, 95014}, {NW, 95009}};
constexpr CellExit kExits13[] = {{N, 95008}, {NE, 95011}, {SE, 95016}};
constexpr CellExit kExits14[] = {{N, 95009}, {NE, 95012}, {SE, 95017}, {S, 95018}, {SW, 95016}, {NW, 95011}};
constexpr CellExit kExits15[] = {{N, 95010}, {SW, 95017}, {NW, 95012}};
constexpr CellExit kExits16[] = {{N, 95011}, {NE, 95014}, {SE, 95018}, {NW, 95013}};
constexpr CellExit kExits17[] = {{N, 95012}, {NE, 95015}, {SW, 95018}, {NW, 95014}};
// This is the start cell (firstCell), at the bottom of the grid. It has only northward exits, so a
// run climbs toward 95000.
constexpr CellExit kExits18[] = {{N, 95014}, {NE, 95017}, {NW, 95016}};

// Rows are in cell order, so row NN is cell 950NN. The sight lists, kGunmen, kHidden and kClosed
// all use these row indices. Rows 3, 8, 12, 13, 15, 17 and 18 name only a backdrop and have no
// gunman views or sounds; they are the same set as kClosed.
constexpr CellRow kCells[] = {
    {.cell = 95000, .backdrop = 95165, .gunmanViews = {95065, 95067}, .deathSounds = {95019, 95020},
     .fallSounds = {95005, 95006}, .exits = kExits00},
    {.cell = 95001, .backdrop = 95175, .gunmanViews = {95075, 95076}, .deathSounds = {95021, 95022},
     .fallSounds = {95007, 95008}, .exits = kExits01},
    {.cell = 95002, .backdrop = 95175, .gunmanViews = {95075, 95076}, .deathSounds = {95023, 95024},
     .fallSounds = {95009, 95010}, .exits = kExits02},
    {.cell = 95003, .backdrop = 95192, .exits = kExits03},
    {.cell = 95004, .backdrop = 95130, .gunmanViews = {95032, 95031}, .deathSounds = {95025, 95026},
     .fallSounds = {95011, 95012}, .exits = kExits04},
    {.cell = 95005, .backdrop = 95155, .gunmanViews = {95056, 95055}, .deathSounds = {95019, 95020},
     .fallSounds = {95005, 95006}, .exits = kExits05},
    {.cell = 95006, .backdrop = 95135, .gunmanViews = {95035, 95036}, .deathSounds = {95021, 95022},
     .fallSounds = {95007, 95008}, .exits = kExits06},
    {.cell = 95007, .backdrop = 95170, .gunmanViews = {95073, 95071}, .deathSounds = {95023, 95024},
     .fallSounds = {95009, 95010}, .exits = kExits07},
    {.cell = 95008, .backdrop = 95196, .exits = kExits08},
    {.cell = 95009, .backdrop = 95165, .gunmanViews = {95067, 95066}, .deathSounds = {95025, 95026},
     .fallSounds = {95011, 95012}, .exits = kExits09},
    {.cell = 95010, .backdrop = 95310, .gunmanViews = {95311, 95312}, .deathSounds = {95019, 95020},
     .fallSounds = {95005, 95006}, .exits = kExits10},
    {.cell = 95011, .backdrop = 95155, .gunmanViews = {95057, 95056}, .deathSounds = {95021, 95022},
     .fallSounds = {95007, 95008}, .exits = kExits11},
    {.cell = 95012, .backdrop = 95194, .exits = kExits12},
    {.cell = 95013, .backdrop = 95195, .exits = kExits13},
    {.cell = 95014, .backdrop = 95140, .gunmanViews = {95040, 95041}, .deathSounds = {95023, 95024},
     .fallSounds = {95009, 95010}, .exits = kExits14},
    {.cell = 95015, .backdrop = 95191, .exits = kExits15},
    {.cell = 95016, .backdrop = 95315, .gunmanViews = {95316, 95318}, .deathSounds = {95025, 95026},
     .fallSounds = {95011, 95012}, .exits = kExits16},
    {.cell = 95017, .backdrop = 95190, .exits = kExits17},
    {.cell = 95018, .backdrop = 95193, .exits = kExits18},
};

// The first number of each entry is a kCells row; rows 1 and 9 both carry gunman views.
constexpr StartEntry kGunmen[] = {{1, 1}, {9, 1}};
// Row 10 also has gunman views.
constexpr StartEntry kHidden[] = {{10, 1}};
// These are exactly the rows without gunman views. If views are added to a row or taken from one,
// update this list too.
constexpr int kClosed[] = {3, 8, 12, 13, 15, 17, 18};

}  // namespace

// No row here sets atEntry, atExit or instead, and no exit has a function, so every move goes to
// the target as written.
const GridTable grid95000{.base = GRID_95000,
                          .firstCell = 95018,
                          .cells = kCells,
                          .sightLists = grid_data::streetSightLists,
                          .gunmen = kGunmen,
                          .hidden = kHidden,
                          .closed = kClosed,
                          .makeIntro = makeWpScript};

}  // namespace action
