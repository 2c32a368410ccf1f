// The four grids as data: every exit leads where the map says, the closed
// cells and sight lists fit the engine's rules, and the cells are rooms a
// saved game cannot name.
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game/action/grid_cell.h"
#include "game/framework/rooms/room_registry.h"
#include "tools/mkdata/shoot_demo.h"

namespace action {
namespace {

// The four grid tables every test walks. Each table's base is the number of its first cell, so row
// i of a grid is room base + i.
const GridTable* const kGrids[] = {&grid95000, &grid95100, &grid95200, &grid95300};

// Moves one cell on the map. North and South change the row by 2, while each diagonal changes the
// row by 1 and the column by 1, so rows interleave. For example, from (4,3) North gives (2,3) and
// NorthEast gives (3,4). A direction outside the six returns p unchanged.
MapPos step(MapPos p, Dir d) {
    switch (d) {
    case Dir::North: return {p.row - 2, p.col};
    case Dir::South: return {p.row + 2, p.col};
    case Dir::NorthEast: return {p.row - 1, p.col + 1};
    case Dir::NorthWest: return {p.row - 1, p.col - 1};
    case Dir::SouthEast: return {p.row + 1, p.col + 1};
    case Dir::SouthWest: return {p.row + 1, p.col - 1};
    }
    return p;
}

// Gives the reverse of each of the six directions, used to find the exit that should lead back.
// Any other value comes back as itself.
Dir opposite(Dir d) {
    switch (d) {
    case Dir::North: return Dir::South;
    case Dir::South: return Dir::North;
    case Dir::NorthEast: return Dir::SouthWest;
    case Dir::SouthWest: return Dir::NorthEast;
    case Dir::NorthWest: return Dir::SouthEast;
    case Dir::SouthEast: return Dir::NorthWest;
    }
    return d;
}

// Returns -1 for a position outside MAP_ROWS × MAP_COLS, and otherwise the grid-relative cell that
// cellAt reports for that map index. The tests read -1 as "off the map".
int cellThere(MapPos p) {
    if (p.row < 0 || p.row >= MAP_ROWS || p.col < 0 || p.col >= MAP_COLS) return -1;
    return cellAt(posIndex(p.row, p.col));
}

// Takes an absolute cell number and subtracts the base to get the row, so the cell must belong to
// g. Returns the first exit facing d, or nullptr if the cell has none that way.
const CellExit* exitOf(const GridTable& g, int cell, Dir d) {
    for (const CellExit& e : g.cells[cell - g.base].exits)
        if (e.dir == d) return &e;
    return nullptr;
}

// For each grid, rows must be numbered consecutively from base, and no direction may repeat within
// a cell. An END exit must point off the map and carry no condition. Any other exit must reach the
// cell the map puts in that direction, and that cell must have the opposite exit pointing back.
TEST(GridData, ExitsLeadToTheMapNeighbourBothWaysAndEndOnlyOffTheMap) {
    // The only cells of grid 95200 that an exit may guard with a condition. Only 95309 may be
    // guarded in grid 95300.
    const std::set<int> targetPath = {95201, 95203, 95204, 95206, 95209};
    for (const GridTable* g : kGrids) {
        SCOPED_TRACE(g->base);
        ASSERT_EQ(g->cells.size(), static_cast<size_t>(CELL_COUNT));
        for (int i = 0; i < CELL_COUNT; ++i) {
            const CellRow& row = g->cells[i];
            ASSERT_EQ(row.cell, g->base + i);
            std::set<Dir> seen;
            for (const CellExit& e : row.exits) {
                SCOPED_TRACE(row.cell);
                EXPECT_TRUE(seen.insert(e.dir).second) << "one exit per direction";
                // The neighbour's grid-relative index, found by stepping from this row's map
                // position. It is -1 when the step leaves the map.
                const int there = cellThere(step(cellPos[i], e.dir));
                if (e.to == EXIT_END) {
                    EXPECT_EQ(there, -1) << "an END exit where a cell is";
                    EXPECT_EQ(e.condition, nullptr);
                    continue;
                }
                // e.to is an absolute room number while there is relative, so base is added. For
                // example, base 95200 with there = 4 expects 95204.
                EXPECT_EQ(e.to, g->base + there);
                const CellExit* back = exitOf(*g, e.to, opposite(e.dir));
                ASSERT_NE(back, nullptr) << "no way back from " << e.to;
                EXPECT_EQ(back->to, row.cell);
                if (e.condition) {
                    // A condition passes only on an exit into one of the listed 95200 cells or
                    // into 95309. The same kind of exit into 95104 fails.
                    const bool targetCell = g->base == GRID_95200 && targetPath.count(e.to) == 1;
                    EXPECT_TRUE(targetCell || e.to == 95309) << "a condition into " << e.to;
                }
            }
        }
    }
}

// This is the converse of the check above. Every exit, from any cell, that leads into a guarded
// cell must carry a condition, so no path enters one unguarded.
TEST(GridData, EveryWayIntoAConditionalCellCarriesItsCondition) {
    // Each exit into a target cell of 95200 and into 95309 decides at the click.
    for (const GridTable* g : {&grid95200, &grid95300}) {
        const std::set<int> guarded =
            g->base == GRID_95200 ? std::set<int>{95201, 95203, 95204, 95206, 95209} : std::set<int>{95309};
        for (const CellRow& row : g->cells)
            for (const CellExit& e : row.exits)
                if (guarded.count(e.to)) {
                    EXPECT_NE(e.condition, nullptr) << row.cell << " to " << e.to;
                }
    }
}

// Outside the refinery grid, the closed list must equal the cells with no gunman view. In every
// grid, a cell has a gunman exactly when its first death sound and first fall sound are set.
TEST(GridData, ClosedCellsAreTheCellsWithoutGunmen) {
    for (const GridTable* g : kGrids) {
        SCOPED_TRACE(g->base);
        std::set<int> viewless;
        for (int i = 0; i < CELL_COUNT; ++i)
            if (g->cells[i].gunmanViews[0] == 0 && g->cells[i].gunmanViews[1] == 0) viewless.insert(i);
        // Compared as sets, so the order of and any repeats in g->closed do not matter.
        const std::set<int> closed(g->closed.begin(), g->closed.end());
        if (g->base == GRID_95200)
            EXPECT_EQ(closed, (std::set<int>{4, 6, 7, 10, 11, 12, 14})) << "the refinery keeps its own list";
        else
            EXPECT_EQ(closed, viewless);
        for (int i = 0; i < CELL_COUNT; ++i) {
            const CellRow& r = g->cells[i];
            const bool views = r.gunmanViews[0] || r.gunmanViews[1];
            // Checks both ways: a gunman without a death sound fails, and so does a death sound in
            // a cell without a gunman.
            EXPECT_EQ(views, r.deathSounds[0] != 0) << r.cell << ": a gunman needs a death sound";
            EXPECT_EQ(views, r.fallSounds[0] != 0) << r.cell << ": and a fall sound";
        }
    }
}

// Each cell's sight list holds SIGHT_SLOTS entries, and 0 ends it. Only 95200 may have no lists at
// all.
TEST(GridData, SightListsNameOtherCellsWithNoGap) {
    for (const GridTable* g : kGrids) {
        SCOPED_TRACE(g->base);
        if (!g->sightLists) {
            EXPECT_EQ(g->base, GRID_95200) << "only the refinery sees nothing from afar";
            continue;
        }
        for (int c = 0; c < CELL_COUNT; ++c) {
            bool ended = false;
            for (int i = 0; i < SIGHT_SLOTS; ++i) {
                const int32_t from = g->sightLists[c][i];
                // Zeros may only trail. [3,5,0,0] passes, while [3,0,5] fails at the 5.
                if (from == 0) {
                    ended = true;
                    continue;
                }
                EXPECT_FALSE(ended) << "cell " << c << ": a 0 inside the list";
                // Cell 0 can never be listed, because 0 is the terminator. A cell also may not
                // list itself.
                EXPECT_TRUE(from >= 1 && from < CELL_COUNT && from != c) << "cell " << c << " seen from " << from;
            }
        }
    }
}

// The demo data gives every number a run names real loops and lengths: a
// made-up view has one loop, so no gunman could shoot or fall.
TEST(GridData, EveryViewAndSoundOfTheGridsIsInTheDemoCatalogue) {
    using quorvane::mkdata::shootDemoHasSound;
    using quorvane::mkdata::shootDemoHasView;
    // The backdrop is always checked. Gunman views and sounds are checked only when they are
    // non-zero, since 0 marks an empty slot.
    for (const GridTable* g : kGrids)
        for (const CellRow& r : g->cells) {
            EXPECT_TRUE(shootDemoHasView(r.backdrop)) << r.cell << " backdrop " << r.backdrop;
            for (int v : r.gunmanViews)
                if (v) {
                    EXPECT_TRUE(shootDemoHasView(v)) << r.cell << " gunman " << v;
                }
            for (int n : {r.deathSounds[0], r.deathSounds[1], r.fallSounds[0], r.fallSounds[1]})
                if (n) {
                    EXPECT_TRUE(shootDemoHasSound(n)) << r.cell << " sound " << n;
                }
        }
    // Numbers the grid tables do not hold must be in the catalogue as well.
    for (int v : {902, 615, 619, 621, 622, 623, 95299, 95199}) EXPECT_TRUE(shootDemoHasView(v)) << v;
    for (int n : {95000, 95001, 95002, 95003, 95034, 95100, 10010}) EXPECT_TRUE(shootDemoHasSound(n)) << n;
}

// The room registry is shared state. Clearing it before and after makes the count exact and keeps
// these rooms out of later tests.
TEST(GridData, AllSeventySixCellsAreRoomsASaveCannotName) {
    clearRoomRegistry();
    registerShootGrids();
    for (const GridTable* g : kGrids)
        for (int i = 0; i < CELL_COUNT; ++i) {
            // Rooms are registered under the decimal cell number, for example "95203".
            const std::string name = std::to_string(g->base + i);
            EXPECT_TRUE(isRoomRegistered(name)) << name;
            EXPECT_FALSE(isRoomRestorable(name)) << name;
        }
    EXPECT_EQ(registeredRoomCount(), 4 * CELL_COUNT);
    clearRoomRegistry();
}

}  // namespace
}  // namespace action
