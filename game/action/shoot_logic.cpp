/*
 * Runs the enemy side of a shooting run as plain functions over the shared ShootState, the story
 * flags and gameRandom. startRun resets ammunition and lives and, in the patrol grids (95200 and
 * up), builds the squads. checkCell decides at each cell's start whether a fight, the watch or the
 * intro comes next. Each watch turn first charges a spotted player a life, then moves the gunmen:
 * crowd drift in the lower grids, fixed squad routes in the patrol grids. It then starts a fight
 * if gunmen stand on the player's position, or else looks for sightings. routeEnd sets the end
 * flags and picks the next room.
 */
#include "game/action/shoot_logic.h"

#include "game/framework/story/flags.h"
#include "game/framework/objects/random.h"
#include "game/framework/story/story_flags.h"

namespace action {
namespace {

// True for 95200, 95300 and any higher base; these grids move squads instead of a drifting crowd,
// and they start runs with 2 lives and 2 magazines.
bool patrolGrid(const ShootState& s) { return s.gridBase >= GRID_95200; }

// One squad's route as cell indexes into cellPos, one for each of the SQUAD_STEPS steps.
struct Route { int cells[SQUAD_STEPS]; };
// Patrol routes as cell indexes for steps 0 to 5; the last three only in 95300.
constexpr Route squadRoutes[SQUAD_SLOTS] = {
    {{3, 1, 0, 2, 0, 1}},      {{5, 10, 15, 17, 15, 10}}, {{8, 13, 16, 18, 16, 13}},
    {{1, 3, 1, 1, 1, 3}},      {{10, 15, 10, 10, 10, 15}}, {{16, 16, 13, 16, 13, 16}},
};

// Positions that get 2 hidden gunmen when a won 95200 run is entered again.
constexpr int reentryHidden[] = {10, 14, 34, 36};

// Gives an unmarked cell the unseen loop 11 and leaves a seen marker (10) as it is, so a later
// pass never downgrades a sighting.
void ensureMarker(ShootState& s, int c) {
    if (s.markerLoop[c] == 0) s.markerLoop[c] = 11;
}

// Directions: 1 up, 2 up-left, 3 up-right, 4 down, 5 down-left, 6 down-right.
bool step(int dir, int row, int col, int& tr, int& tc) {
    // Directions 1 to 3 move one row up and 4 to 6 one row down; a step off the top or bottom row
    // fails.
    const bool up = dir <= 3;
    if (up ? row <= 0 : row >= MAP_ROWS - 1) return false;
    const bool left = dir == 2 || dir == 5;
    const bool right = dir == 3 || dir == 6;
    if (left && col <= 0) return false;
    if (right && col >= MAP_COLS - 1) return false;
    tr = row + (up ? -1 : 1);
    // Directions 1 and 4 keep the column. For example, direction 5 from (4,1) gives (5,0), and
    // from (4,0) it fails at the left edge.
    tc = col + (left ? -1 : right ? 1 : 0);
    return true;
}

// The directions each class relative to the player tries, in order (0 ends).
constexpr int classDirections[9][4] = {
    {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 1, 3, 5}, {3, 1, 2, 6}, {2, 5, 1, 4},
    {3, 6, 1, 4}, {4, 5, 6, 0}, {5, 4, 6, 2}, {6, 4, 5, 3},
};

// Classifies a gunman by where he stands relative to the player: 0 on him, 4 or 5 above or below
// in his column, 6 in his row, 2 or 3 above or below to the right, 7 or 8 to the left. Classes 0
// and 1 list no directions, so a group on the player's position never moves; class 1 is never
// returned. Example: gunman (2,4), player (6,2) gives class 2, which tries up-left, up, up-right,
// down-left.
int relativeClass(int r, int c, int pr, int pc) {
    if (r == pr && c == pc) return 0;
    if (c == pc) return r < pr ? 4 : 5;
    if (r == pr) return 6;
    if (c > pc) return r < pr ? 2 : 3;
    return r < pr ? 7 : 8;
}

// A target must be a cell that holds 0 or 1 gunmen (plain or alerted) at the start of the turn,
// and this turn's arrivals there must still be below 2 or exactly 100 or 101.
bool accepts(const ShootState& s, const int32_t* delta, int t) {
    if (cellAt(t) < 0) return false;
    const int32_t n = s.gunmenCount[t];
    if (n == CLOSED || !(n == 0 || n == 1 || n == 100 || n == 101)) return false;
    return delta[t] < 2 || delta[t] == 100 || delta[t] == 101;
}

// Moves the gunmen of the lower grids. While reinforceSwitch is set, every third call adds one
// gunman at cell 0 or cell 2, picked by bit 1 of a random draw.
void moveCrowd(ShootState& s, int pr, int pc) {
    if (s.reinforceSwitch) {
        ++s.reinforceCounter;
        if (s.reinforceCounter % 3 == 0) {
            const int cell = (gameRandom() & 2) ? 2 : 0;
            int32_t& n = s.countAt(cellPos[cell].row, cellPos[cell].col);
            if (n != CLOSED) n += 1;   // a closed position never holds gunmen
        }
    }
    // Changes are gathered here and applied only at the end, so every group moves from the
    // start-of-turn picture and not from positions other groups already changed.
    int32_t delta[MAP_POSITIONS] = {};
    for (int row = 0; row < MAP_ROWS; ++row) {
        for (int col = 0; col < MAP_COLS; ++col) {
            const int k = posIndex(row, col);
            int32_t b = s.gunmenCount[k];
            if (b == CLOSED) {
                delta[k] = 0;
                continue;
            }
            // The whole group leaves its position. If no direction accepts it, the group is gone
            // from the map.
            delta[k] -= b;
            if (b > ALERTED) {   // one seen gunman stays behind
                delta[k] += 1;
                // An alerted group leaves one gunman behind and still sends its plain count on:
                // 101 keeps 1 and sends 1, and 102 keeps 1 and sends 2.
                b = ((b - 1) % 100) + 1;
            }
            const int cls = relativeClass(row, col, pr, pc);
            for (int i = 0; i < 4 && classDirections[cls][i] != 0; ++i) {
                int tr = 0, tc = 0;
                if (!step(classDirections[cls][i], row, col, tr, tc)) continue;
                const int t = posIndex(tr, tc);
                if (!accepts(s, delta, t)) continue;
                delta[t] += b;
                // Arrivals are capped at 2 and the surplus above one returns home. Example: 1
                // already arrived and a group of 2 comes, so the target ends at 2 and the source
                // gets 1 back.
                if (delta[t] > 2) {
                    delta[k] += b - 1;
                    delta[t] = 2;
                }
                break;
            }
        }
    }
    for (int k = 0; k < MAP_POSITIONS; ++k) s.gunmenCount[k] += delta[k];
}

// Advances every active squad one step along its route, wrapping from step 5 to 0. Each squad
// stands 2 strong at its new position, unless the player is at its old one: then it stays there
// and drops out.
MoveOutcome movePatrols(ShootState& s, Flag& flags, int pr, int pc) {
    MoveOutcome out;
    // Every count is wiped first, CLOSED marks included, so only squad positions hold gunmen after
    // the turn.
    for (int32_t& n : s.gunmenCount) n = 0;
    const int old = s.squadStep;
    s.squadStep = (old + 1) % SQUAD_STEPS;
    for (Squad& q : s.squads) {
        if (!q.present || !q.active) continue;
        if (q.row[old] == pr && q.col[old] == pc) {   // the player walked into it
            s.countAt(pr, pc) = 2;
            q.active = false;
        } else {
            s.countAt(q.row[s.squadStep], q.col[s.squadStep]) = 2;
        }
    }
    if (s.gridBase == GRID_95300 && !anySquadActive(s) && !flags.test(FLAG_SEQUENCE_GOAL)) {
        flags.set(FLAG_SEQUENCE_GOAL);
        // In 95300 the goal is reached once no squad is active. It is reported only once, when the
        // flag is first set, and no marker is reported while the player stands in row 4 or column
        // 2.
        out.goalMarkerAdded = !(pr == 4 || pc == 2);
    }
    if (s.gridBase == GRID_95200 && flags.test(FLAG_SEQUENCE_FIGHT_BEGUN)) {
        // The target walks once per turn after the fight has begun. At 0 it stays 0, but
        // targetMoved is still reported.
        s.targetCell = nextTargetCell(s.targetCell);
        out.targetMoved = true;
    }
    return out;
}

}  // namespace

// Subtracts 100 while the count lies above 100 and below CLOSED: 102 gives 2 and 205 gives 5,
// while 100 and CLOSED stay as they are.
int32_t stripAlert(int32_t count) {
    while (count > ALERTED && count < CLOSED) count -= ALERTED;
    return count;
}

// Resets all SQUAD_SLOTS slots, so no slot counts as present afterwards.
void clearSquads(ShootState& s) {
    for (Squad& q : s.squads) q = Squad{};
}

bool anySquadActive(const ShootState& s) {
    for (const Squad& q : s.squads)
        if (q.present && q.active) return true;
    return false;
}

// Matches each squad's position at the current squadStep only, not its other route steps.
void deactivateSquadsAt(ShootState& s, int row, int col) {
    for (Squad& q : s.squads)
        if (q.present && q.active && q.row[s.squadStep] == row && q.col[s.squadStep] == col)
            q.active = false;
}

// Builds 6 squads in 95300 and 3 otherwise. Example: squad 0 starts at cell 3, which is position
// (2,0), with 2 gunmen.
void makeSquads(ShootState& s) {
    clearSquads(s);
    const int count = s.gridBase == GRID_95300 ? 6 : 3;
    for (int i = 0; i < count; ++i) {
        Squad& q = s.squads[i];
        q.present = true;
        q.active = true;
        for (int st = 0; st < SQUAD_STEPS; ++st) {
            q.row[st] = cellPos[squadRoutes[i].cells[st]].row;
            q.col[st] = cellPos[squadRoutes[i].cells[st]].col;
        }
        s.countAt(q.row[0], q.col[0]) = 2;
    }
}

// Lives are 5 below 95200 and 2 in the patrol grids; playerHit kills only below zero, so these
// runs take 6 and 3 hits.
void startRun(ShootState& s, Flag& flags) {
    s.savedShots = 16;
    s.savedMags = patrolGrid(s) ? 2 : 1;
    s.savedEmpty = 0;
    s.moveCounter = 0;
    s.squadStep = 0;
    s.panelSwitch = 0;
    if (!patrolGrid(s)) {
        s.lives = 5;
        return;
    }
    s.lives = 2;
    // Re-entry after the goal keeps the earlier squads and target. It restores the active squads
    // at their current step and places 2 hidden gunmen at each reentryHidden position.
    if (flags.test(FLAG_SEQUENCE_GOAL)) {
        for (const Squad& q : s.squads)
            if (q.present && q.active) s.countAt(q.row[s.squadStep], q.col[s.squadStep]) = 2;
        for (int k : reentryHidden) s.hiddenGunmen[k] = 2;
        return;
    }
    s.targetCell = 95209;
    makeSquads(s);
}

// For every cell position with gunmen or hidden gunmen, scans that cell's sight list (cell
// indexes, ended by 0) for the player's cell index. A player in cell index 0 can never match,
// because 0 ends a list.
SightingOutcome markSightings(ShootState& s, Flag& flags) {
    SightingOutcome out;
    const int me = s.playerCellIndex();
    for (int k = 0; k < MAP_POSITIONS; ++k) {
        const int c = cellAt(k);
        if (c < 0) continue;
        const int32_t n = s.gunmenCount[k];
        if (n != 0 && n != CLOSED) {
            ensureMarker(s, c);
            for (int i = 0; i < SIGHT_SLOTS && s.sightLists[c][i] != 0; ++i) {
                if (s.sightLists[c][i] != me) continue;
                ++out.sightings;
                // Alerts a group only once, since 100 is added only below ALERTED. The cell's
                // marker becomes the seen loop 10.
                if (s.gunmenCount[k] < ALERTED) s.gunmenCount[k] += ALERTED;
                s.markerLoop[c] = 10;
                break;
            }
        }
        if (s.hiddenGunmen[k] != 0) {   // seen, never alerted
            ensureMarker(s, c);
            // Hidden gunmen are never alerted. This loop has no break, so each matching list entry
            // counts as a further sighting.
            for (int i = 0; i < SIGHT_SLOTS && s.sightLists[c][i] != 0; ++i) {
                if (s.sightLists[c][i] != me) continue;
                ++out.sightings;
                s.markerLoop[c] = 10;
            }
        }
    }
    // No alert and no spotting happen while a run is starting. Each sighting gets one random draw,
    // and the player is given away on the first draw whose bits 0 and 2 are both clear.
    if (out.sightings > 0 && !flags.test(FLAG_SEQUENCE_STARTING)) {
        out.alertLight = true;
        for (int i = 0; i < out.sightings; ++i) {
            if ((gameRandom() & 5) == 0) {
                s.spotted = 1;
                out.spottedNow = true;
                break;
            }
        }
    }
    return out;
}

// Resets moveCounter, then does nothing while a run is starting or a fight is on. After the move
// it resyncs markers: positions with 1 to 999 gunmen get one, and empty or closed positions
// without hidden gunmen lose theirs.
MoveOutcome moveGunmen(ShootState& s, Flag& flags, int pr, int pc) {
    MoveOutcome out;
    s.moveCounter = 0;
    if (flags.test(FLAG_SEQUENCE_STARTING) || s.fightActive) return out;
    if (patrolGrid(s))
        out = movePatrols(s, flags, pr, pc);
    else
        moveCrowd(s, pr, pc);
    for (int k = 0; k < MAP_POSITIONS; ++k) {
        const int c = cellAt(k);
        if (c < 0) continue;
        const int32_t n = s.gunmenCount[k];
        if (n >= 1 && n <= 999)
            ensureMarker(s, c);
        else if ((n == 0 || n == CLOSED) && s.hiddenGunmen[k] == 0)
            s.markerLoop[c] = 0;
    }
    return out;
}

// The target walks 95209, 95204, 95206, 95201, 95203, then 0. Any other value, 0 included, comes
// back unchanged.
int nextTargetCell(int cell) {
    switch (cell) {
    case 95209: return 95204;
    case 95204: return 95206;
    case 95206: return 95201;
    case 95201: return 95203;
    case 95203: return 0;
    default: return cell;
    }
}

// Clamps the count to 2; for example, 3 left after a hidden merge becomes 2. Squads standing here
// drop out in grids above 95100, and 95200 records that the fight has begun.
void beginFight(ShootState& s, Flag& flags, int row, int col) {
    int32_t& n = s.countAt(row, col);
    s.fightActive = 1;
    if (n > 2) n = 2;
    if (s.gridBase > GRID_95100) deactivateSquadsAt(s, row, col);
    if (s.gridBase == GRID_95200) flags.set(FLAG_SEQUENCE_FIGHT_BEGUN);
}

// Runs at each cell's start. Hidden gunmen merge into the count before alert marks are stripped:
// 101 with 2 hidden gives 103, then 3, and beginFight makes it 2.
CellStart checkCell(ShootState& s, Flag& flags, int row, int col) {
    int32_t& n = s.countAt(row, col);
    int32_t& hidden = s.hiddenAt(row, col);
    const bool starting = flags.test(FLAG_SEQUENCE_STARTING);
    const bool hasViews = s.cellGunmanViews[0] != 0 || s.cellGunmanViews[1] != 0;
    if (hasViews && n < CLOSED && (n != 0 || hidden != 0)) {
        n += hidden;
        hidden = 0;
        n = stripAlert(n);
        // fightActive is set even when the intro holds, which keeps moveGunmen idle until the
        // watch clears it.
        s.fightActive = 1;
        if (starting && s.gridBase != GRID_95200) return CellStart::IntroHolds;
        // In 95200 the first occupied cell of a starting run only sets the fight flag and holds. A
        // later one, with the flag already set, fights at once.
        if (starting && !flags.test(FLAG_SEQUENCE_FIGHT_BEGUN)) {
            flags.set(FLAG_SEQUENCE_FIGHT_BEGUN);
            return CellStart::IntroHolds;
        }
        beginFight(s, flags, row, col);
        return CellStart::Fight;
    }
    if (starting && !(s.gridBase == GRID_95200 && flags.test(FLAG_SEQUENCE_FIGHT_BEGUN)))
        return CellStart::IntroHolds;
    // A cell without gunman views becomes CLOSED, so accepts never lets gunmen move into it.
    if (!hasViews) n = CLOSED;
    return CellStart::Watch;
}

// Lives count down past zero: 2 lives give 1, then 0, then -1, which sets FLAG_SEQUENCE_LOST.
bool playerHit(ShootState& s, Flag& flags) {
    s.lives -= 1;
    if (s.lives >= 0) return false;
    flags.set(FLAG_SEQUENCE_LOST);
    return true;
}

// fightActive is cleared first, or moveGunmen would refuse to move. A spotted player pays a life
// before anything moves; this function does not clear spotted.
WatchOutcome watchTurn(ShootState& s, Flag& flags) {
    WatchOutcome out;
    s.fightActive = 0;
    if (s.spotted) {
        out.hitBySpotting = true;
        if (playerHit(s, flags)) {
            out.turn = WatchTurn::Dead;
            return out;
        }
    }
    out.moves = moveGunmen(s, flags, s.currentRow, s.currentCol);
    int32_t& n = s.countAt(s.currentRow, s.currentCol);
    // Alert marks at the player's position are stripped before the test, so 100 (alerted, none
    // left) counts as empty.
    n = stripAlert(n);
    if (n != 0 && n < CLOSED) {
        beginFight(s, flags, s.currentRow, s.currentCol);
        out.turn = WatchTurn::Fight;
        return out;
    }
    // Sightings are checked only on turns with no fight.
    out.sightings = markSightings(s, flags);
    out.turn = WatchTurn::Quiet;
    return out;
}

// Writes the clamp back into the state as well as returning it. Example: a count of 2 in a cell
// whose second gunman view is 0 becomes 1.
int32_t clampFightCount(ShootState& s) {
    int32_t& n = s.countAt(s.currentRow, s.currentCol);
    if (s.cellGunmanViews[0] == 0 && s.cellGunmanViews[1] == 0) n = 0;
    if (n < 0) n = 0;
    if (n > 2) n = 2;
    if (n > 1 && s.cellGunmanViews[1] == 0) n = 1;
    return n;
}

// The clock is minutes, tens of seconds and seconds, with borrowing: 1:00 becomes 0:59. At 0:00
// the wrap-around resets every digit to 0, so each later tick keeps returning true.
bool clockTick(ShootState& s) {
    if (s.clockUnits > 0) {
        --s.clockUnits;
    } else {
        s.clockUnits = 9;
        if (s.clockTens > 0) {
            --s.clockTens;
        } else {
            s.clockTens = 5;
            if (s.clockMinutes > 0) {
                --s.clockMinutes;
            } else {
                s.clockMinutes = s.clockTens = s.clockUnits = 0;
            }
        }
    }
    return s.clockMinutes == 0 && s.clockTens == 0 && s.clockUnits == 0;
}

// Maps x onto 7 bands. For example, x = 200 falls at or below 205 and gives loop 2, while any x
// above 473 gives 6.
int gunLoopForX(int x) {
    constexpr int limits[] = {25, 115, 205, 295, 385, 473};
    int loop = 0;
    for (int limit : limits) {
        if (x <= limit) return loop;
        ++loop;
    }
    return loop;
}

// Offsets the cell's mini-map point 2 pixels toward column 2 and 2 up. Example: (2,0) is cell 3 at
// (344,412) and gives (346,410). A position that is not a cell starts from (0,0).
MapPoint positionMarkerPoint(int row, int col) {
    const int c = cellAt(posIndex(row, col));
    const MapPoint p = c >= 0 ? cellMapXY[c] : MapPoint{0, 0};
    const int dx = col < 2 ? 2 : col > 2 ? -2 : 0;
    return MapPoint{static_cast<int16_t>(p.x + dx), static_cast<int16_t>(p.y - 2)};
}

// The points equal cellMapXY for cells 1, 3, 4, 6 and 9, the grid cells named by targetCell. The
// target 0 has no point.
bool goalPointFor(int targetCell, MapPoint& out) {
    switch (targetCell) {
    case 95201: out = {362, 405}; return true;
    case 95203: out = {344, 412}; return true;
    case 95204: out = {381, 412}; return true;
    case 95206: out = {362, 420}; return true;
    case 95209: out = {381, 428}; return true;
    default: return false;
    }
}

// Every end clears the fight and turns reinforcements on. A lost patrol run drops its squads.
EndRoute routeEnd(ShootState& s, Flag& flags) {
    EndRoute r;
    s.fightActive = 0;
    s.reinforceSwitch = 1;
    const bool failed = flags.test(FLAG_SEQUENCE_LOST);
    if (patrolGrid(s) && failed) clearSquads(s);
    const int cell = s.currentCell;
    // The clocked grid 95000 sets the late flag when less than 3 minutes are left; both lower
    // grids go to room 7000.
    if (cell < GRID_95100) {
        if (s.clockMinutes < 3) flags.set(FLAG_SEQUENCE_LATE);
        r.room = 7000;
        return r;
    }
    if (cell < GRID_95200) {
        r.room = 7000;
        return r;
    }
    // From here on, the starting flag is left set for the next run's first cell.
    flags.set(FLAG_SEQUENCE_STARTING);
    if (cell >= GRID_95300) {
        r.room = failed ? 60000 : 93000;
        r.gameOverReason = failed ? 3 : 0;
        return r;
    }
    if (failed) {
        r.room = 60000;
        r.gameOverReason = 3;
        return r;
    }
    const bool fight = flags.test(FLAG_SEQUENCE_FIGHT_BEGUN);
    const bool goal = flags.test(FLAG_SEQUENCE_GOAL);
    // Without a fight, the goal sends the player to 93500 and marks the fight as begun, so the
    // next end takes the later branches.
    if (!fight) {
        if (goal) flags.set(FLAG_SEQUENCE_FIGHT_BEGUN);
        r.room = goal ? 93500 : 1000;
        return r;
    }
    // A fight with the goal reached but the target still walking goes back to 93500. Only a target
    // at 0, or no goal at all, finishes the chase with a mail.
    if (goal && s.targetCell != 0) {
        r.room = 93500;
        return r;
    }
    if (goal) flags.set(FLAG_PLOT_FOILED);
    r.mail = goal ? EndMail::Saved : EndMail::Lost;
    clearSquads(s);
    flags.clear(FLAG_HEIDELBERG_ON_MAP);
    r.mapRegion6 = true;
    r.room = 1000;
    return r;
}

}  // namespace action
