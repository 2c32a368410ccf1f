/*
 * Holds the fixed cell tables and the lifetime of the single state object. The 19 cells sit on
 * alternating columns of the 9 by 5 map, and cellPos and cellMapXY share their index.
 */
#include "game/action/shoot_state.h"

namespace action {

const std::array<MapPos, CELL_COUNT> cellPos = {{
    {0, 2}, {1, 1}, {1, 3}, {2, 0}, {2, 2}, {2, 4}, {3, 1}, {3, 3}, {4, 0}, {4, 2},
    {4, 4}, {5, 1}, {5, 3}, {6, 0}, {6, 2}, {6, 4}, {7, 1}, {7, 3}, {8, 2},
}};

const std::array<MapPoint, CELL_COUNT> cellMapXY = {{
    {381, 396}, {362, 405}, {399, 405}, {344, 412}, {381, 412}, {414, 412}, {362, 420},
    {399, 420}, {344, 428}, {381, 428}, {414, 428}, {362, 436}, {399, 436}, {344, 444},
    {381, 444}, {414, 444}, {362, 452}, {399, 452}, {381, 460},
}};

// Linear search of cellPos. Example: k = 10 is (2,0), which is cell 3; k = 11 is (2,1), which is
// no cell and gives -1.
int cellAt(int k) {
    if (k < 0 || k >= MAP_POSITIONS) return -1;
    for (int c = 0; c < CELL_COUNT; ++c)
        if (posIndex(cellPos[c].row, cellPos[c].col) == k) return c;
    return -1;
}

ShootState* shootState = nullptr;

// Deleting first means a repeated boot starts from a fresh state rather than leaking the old one.
void shootBoot() {
    delete shootState;
    shootState = new ShootState;
}

void shootShutdown() {
    delete shootState;
    shootState = nullptr;
}

}  // namespace action
