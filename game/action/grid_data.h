#pragma once
// What the four grid tables are written with: short direction names, the
// conditions of their exits and the sight lists the two street grids share.
#include "game/action/grid_cell.h"

namespace action::grid_data {

inline constexpr Dir N = Dir::North;
inline constexpr Dir NE = Dir::NorthEast;
inline constexpr Dir NW = Dir::NorthWest;
inline constexpr Dir S = Dir::South;
inline constexpr Dir SE = Dir::SouthEast;
inline constexpr Dir SW = Dir::SouthWest;
inline constexpr int END = EXIT_END;

// An exit into the cell the target stands in catches it: flag 411, the end.
int targetThere(int to);
// Once the squads are cleared, an exit into the first cell ends the run.
int goalEnds(int to);

// The cells each cell is seen from, in the 95000 and 95100 grids.
extern const int32_t streetSightLists[CELL_COUNT][SIGHT_SLOTS];

}  // namespace action::grid_data
