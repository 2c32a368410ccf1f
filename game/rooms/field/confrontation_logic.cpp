/*
 * Picks Blake's death movie from the stretch flags and checks a shoot-out target cell against the
 * five re-entry cells.
 */
#include "game/rooms/field/confrontation_logic.h"

#include <initializer_list>

DeathMovie deathMovie(bool secondStretch, bool thirdStretch) {
    // The third stretch wins when both flags are set.
    if (thirdStretch) return {"93013.avi", 30};
    if (secondStretch) return {"93012.avi", 42};
    return {"93011.avi", 44};
}

int reentryCell(int targetCell) {
    // For example, 95204 returns itself, while the unlisted 95205 returns 0.
    for (int cell : {95201, 95203, 95204, 95206, 95209})
        if (cell == targetCell) return cell;
    return 0;
}
