/*
 * Turns the shooting grids' tables into rooms. registerGrid stores a table in one of four slots
 * and registers one factory per cell, and each factory builds a GridCell named by its number as
 * text. When a cell room initialises, it looks up its grid and row, paints the backdrop and builds
 * one exit feature per row exit. It also copies the row's gunman views and sounds into the shared
 * shootState, prepares a run or re-entry while the starting flag is set, and passes the cell's map
 * position to startShootout. An exit leaves through the row's atExit hook, then leaveShootCell,
 * then the exit's condition, and switches to the next cell or ends the run; tables must be
 * registered before any cell is built, since every lookup goes through the slots.
 */
#include "game/action/grid_cell.h"

#include <string>
#include <utility>

#include "dvelt/res/advres.h"
#include "game/action/shoot_engine.h"
#include "game/action/shoot_panel.h"
#include "game/framework/input/cursor.h"
#include "game/framework/views/feature.h"
#include "game/framework/story/flags.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/game/main_game.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/sound/sound_step.h"
#include "game/framework/views/view.h"

namespace action {
namespace {

// One registered table per grid slot. A slot stays null until registerGrid fills it, and until
// then gridOf and rowOf answer null for its cells.
const GridTable* grids[4] = {};

int gridSlot(int base) { return (base - GRID_95000) / 100; }

// Drops the cell's last two digits to get the base (95118 becomes 95100), then scans that table's
// rows. Null when the grid is unregistered or has no row for the cell.
const CellRow* rowOf(int cell) {
    const GridTable* g = gridOf(cell / 100 * 100);
    if (!g) return nullptr;
    for (const CellRow& r : g->cells)
        if (r.cell == cell) return &r;
    return nullptr;
}

// Where an exit of one direction sits on screen: its hotspot rectangle, the loop of its arrow in
// view 615, and the arrow's position.
struct ExitShape {
    const char* name;
    KitRect rect;
    int arrowLoop;
    MapPoint arrow;
};
// Indexed by static_cast<int>(Dir), so the rows must keep the enum's order: North, NorthEast,
// NorthWest, South, SouthEast, SouthWest.
constexpr ExitShape kShapes[] = {
    {"NorthExit", {100, 16, 300, 100}, 0, {244, 10}},
    {"NorthEastExit", {411, 16, 100, 150}, 1, {487, 14}},
    {"NorthWestExit", {0, 16, 100, 150}, 2, {2, 12}},
    {"SouthExit", {100, 300, 300, 100}, 3, {243, 380}},
    {"SouthEastExit", {411, 250, 100, 150}, 4, {488, 378}},
    {"SouthWestExit", {0, 250, 100, 150}, 5, {1, 376}},
};

// The pointer shown over an exit of direction d. The final null is reached only for a value
// outside the enumeration.
Cursor* cursorOf(Dir d) {
    switch (d) {
    case Dir::North: return northCursor;
    case Dir::NorthEast: return NortheastCursor;
    case Dir::NorthWest: return NorthwestCursor;
    case Dir::South: return SouthCursor;
    case Dir::SouthEast: return SoutheastCursor;
    case Dir::SouthWest: return SouthwestCursor;
    }
    return nullptr;
}

// The arrow of an exit: shown while the cell is quiet.
class ShootArrow : public View {
public:
    // Starts hidden; doit reveals it once no fight is active.
    ShootArrow(int arrowLoop, MapPoint at) {
        name = "ShootArrow";
        view = 615;
        loop = arrowLoop;
        cel = 1;
        init(at.x, at.y);
        hide();
    }
    void doit() override {
        // Bit 0 of flags is read as the hidden state, so show and hide are called only on a
        // change; the arrow is visible exactly while no fight runs.
        const bool hidden = (flags & 1u) != 0;
        if (!shootState->fightActive && hidden) show();
        if (shootState->fightActive && !hidden) hide();
        View::doit();
    }
};

// A hotspot that takes the gun verb and leads out of the cell in its row's direction. It keeps a
// reference to its CellExit, so the grid table must outlive the exit.
class ShootExit : public ExitFeature {
public:
    ShootExit(const CellExit& row, int base) : row_(row) {
        const ExitShape& shape = kShapes[static_cast<int>(row.dir)];
        name = shape.name;
        addVerb(VERB_GUN);
        KitRect r = shape.rect;
        // Grid 95100 narrows its south and south-west hotspots; every other grid uses the shape's
        // rectangle unchanged.
        if (base == GRID_95100 && row.dir == Dir::South) r = {145, 300, 255, 100};
        if (base == GRID_95100 && row.dir == Dir::SouthWest) r = {0, 250, 90, 150};
        setRect(r.x, r.y, r.w, r.h);
        arrow_ = new ShootArrow(shape.arrowLoop, shape.arrow);
    }
    void highlight() override {
        // The direction cursor appears only outside a fight, and only when a game object exists.
        if (!shootState->fightActive && gameObject) gameObject->setGameCursor(cursorOf(row_.dir));
    }
    // Returns 0 and does nothing while a fight runs. Otherwise the current cell's atExit hook runs
    // first, then leaveShootCell, and only then does the condition pick the destination, so the
    // condition sees whatever those two changed.
    int actOnVerb(int) override {
        if (shootState->fightActive) return 0;
        if (auto* cell = dynamic_cast<GridCell*>(currentRoom)) cell->leaving();
        leaveShootCell();
        const int to = row_.condition ? row_.condition(row_.to) : row_.to;
        if (to == EXIT_END)
            endShootout();
        else
            kitSwitchRoom(std::to_string(to).c_str());
        return 1;
    }

private:
    const CellExit& row_;
    ObjectRef<View> arrow_;
};

// The direction exits, one class each, all alike but for their direction.
template <Dir D>
class DirectionExit : public ShootExit {
public:
    // The direction parameter only makes distinct classes; shape and behaviour still come from
    // row.dir.
    DirectionExit(const CellExit& row, int base) : ShootExit(row, base) {}
};

Feature* makeExit(const CellExit& row, int base) {
    switch (row.dir) {
    case Dir::North: return new DirectionExit<Dir::North>(row, base);
    case Dir::NorthEast: return new DirectionExit<Dir::NorthEast>(row, base);
    case Dir::NorthWest: return new DirectionExit<Dir::NorthWest>(row, base);
    case Dir::South: return new DirectionExit<Dir::South>(row, base);
    case Dir::SouthEast: return new DirectionExit<Dir::SouthEast>(row, base);
    case Dir::SouthWest: return new DirectionExit<Dir::SouthWest>(row, base);
    }
    return nullptr;
}

// A factory per cell number: the registry's factories take no argument.
template <int Cell>
Room* makeCell() {
    // Registry factories take no argument, so the cell number is fixed as a template parameter.
    return new GridCell(Cell);
}
// Expands I = 0..CELL_COUNT-1 into makeCell<Base + I>, so entry i builds cell Base + i; entry 18
// of the GRID_95000 row builds cell GRID_95000 + 18.
template <int Base, int... I>
constexpr std::array<RoomFactory, CELL_COUNT> factoriesOf(std::integer_sequence<int, I...>) {
    return {{&makeCell<Base + I>...}};
}
// Row k must belong to the base whose gridSlot is k, because registerGrid indexes this array by
// that slot.
constexpr std::array<RoomFactory, CELL_COUNT> kFactories[4] = {
    factoriesOf<GRID_95000>(std::make_integer_sequence<int, CELL_COUNT>{}),
    factoriesOf<GRID_95100>(std::make_integer_sequence<int, CELL_COUNT>{}),
    factoriesOf<GRID_95200>(std::make_integer_sequence<int, CELL_COUNT>{}),
    factoriesOf<GRID_95300>(std::make_integer_sequence<int, CELL_COUNT>{}),
};

// ---------------------------------------------------------------- intro scripts

class IntroScript : public Script {
public:
    // Keeps a reference to its spec; the INTRO_ specs are constexpr globals, so the reference
    // stays valid.
    explicit IntroScript(const IntroSpec& spec) : spec_(spec) { name = spec.name; }
    // State 0 plays the first streamed sound and state 1 the second sound when the spec has one;
    // the last state (2 with a second sound, otherwise 1) finishes. Without FLAG_SEQUENCE_STARTING
    // each state cues straight on, so only the finishing work runs. With INTRO_95200, state 0
    // streams 95200, state 1 starts song 95200 and streams 95205, and state 2 unblocks input;
    // specs without a second sound start their song in the finishing state.
    void enterState(int) override {
        const bool starting = flagTest(FLAG_SEQUENCE_STARTING);
        const int last = spec_.secondSound ? 2 : 1;
        if (state == 0) {
            if (!starting) return cue();
            // Input stays blocked from here until the finishing state unblocks it.
            gameObject->blockInput();
            seqSound->skippable = 1;
            // The sound step goes on when the sound cannot play.
            playSoundThenCue(seqSound, spec_.firstSound, this, SoundFrom::Stream);
            return;
        }
        if (state == 1 && spec_.secondSound) {
            if (!starting) return cue();
            playSong();
            playSoundThenCue(seqSound, spec_.secondSound, this, SoundFrom::Stream);
            return;
        }
        if (state != last) return;
        if (starting) {
            if (!spec_.secondSound) playSong();
            gameObject->unblockInput();
            // For clocked specs, the sequence timer is made before the starting flag is cleared
            // and the clock script is started after it.
            if (spec_.clock) makeSequenceTimer();
            flagClear(FLAG_SEQUENCE_STARTING);
            if (spec_.clock) startClockScript();
        }
        seqSound->skippable = 0;
        // The waiting script goes on whichever room is current, not on this script's client.
        if (currentRoom) currentRoom->attachScript(makeWaitingScript());
    }

private:
    void playSong() {
        if (!gameMusic) return;
        gameMusic->loops = 0;   // endless
        gameMusic->playNumber(spec_.song);
    }
    const IntroSpec& spec_;
};


class CrisisScript : public Script {
public:
    CrisisScript() { name = "crisisscript"; }
    // State 0 waits one tick; state 1 detaches the client's script and ends the shootout.
    void enterState(int) override {
        if (state == 0) {
            ticks = 1;
        } else if (state == 1) {
            if (Object* c = client.get()) c->attachScript(nullptr);
            endShootout();
        }
    }
};

}  // namespace

Script* makeWpScript() { return new IntroScript(INTRO_95000); }
Script* makeCoScript() { return new IntroScript(INTRO_95100); }
Script* makeRefScript() { return new IntroScript(INTRO_95200); }
Script* makeTunisiaScript() { return new IntroScript(INTRO_95300); }
Script* makeCrisisScript() { return new CrisisScript; }

// Rejects a base outside the four slots or not a multiple of 100. A second table with the same
// base replaces the slot's pointer and registers the same room names again with the same
// factories.
void registerGrid(const GridTable& grid) {
    const int slot = gridSlot(grid.base);
    if (slot < 0 || slot >= 4 || grid.base % 100 != 0) return;
    grids[slot] = &grid;
    for (int i = 0; i < CELL_COUNT; ++i)
        registerRoom(std::to_string(grid.base + i), kFactories[slot][i], false);
}

// Same checks as registerGrid, so a base that could never be registered gives null instead of
// reading outside the array.
const GridTable* gridOf(int base) {
    const int slot = gridSlot(base);
    return slot >= 0 && slot < 4 && base % 100 == 0 ? grids[slot] : nullptr;
}

GridCell::GridCell(int number) : cellNumber(number) { name = std::to_string(number); }

GridCell::~GridCell() {
    if (Object* o = owned.get()) o->dispose();
    // Replaced by a room that is no cell while the run goes on: a restore.
    // (Cells are replaced with currentRoom cleared, or, when deleted after
    // the tick, by the next cell.)
    if (restoring || (currentRoom && !dynamic_cast<GridCell*>(currentRoom))) abandonShootout();
}

void GridCell::leaving() {
    const CellRow* row = rowOf(cellNumber);
    if (row && row->atExit) row->atExit(*this);
}

// The enemy tables of a run's start: sight lists, gunmen, hidden gunmen and
// the closed positions.
void GridCell::fillTables(const GridTable& g) {
    // Order matters: counts are zeroed, gunmen and hidden gunmen are written, and closed cells are
    // set to CLOSED last, so a cell listed both as a gunman start and as closed ends closed. A
    // table without sight lists leaves every slot 0.
    ShootState& s = *shootState;
    for (int c = 0; c < CELL_COUNT; ++c)
        for (int i = 0; i < SIGHT_SLOTS; ++i) s.sightLists[c][i] = g.sightLists ? g.sightLists[c][i] : 0;
    for (int k = 0; k < MAP_POSITIONS; ++k) s.gunmenCount[k] = s.hiddenGunmen[k] = 0;
    for (const StartEntry& e : g.gunmen) s.countAt(cellPos[e.cell].row, cellPos[e.cell].col) = e.count;
    for (const StartEntry& e : g.hidden) s.hiddenAt(cellPos[e.cell].row, cellPos[e.cell].col) = e.count;
    for (int c : g.closed) s.countAt(cellPos[c].row, cellPos[c].col) = CLOSED;
}

// Starts a run from its first cell: marks the run live, disables the interface bar, makes the gun
// cursor the normal one, and clears the grid's story flags.
void GridCell::prepareRun(const GridTable& g) {
    ShootState& s = *shootState;
    s.runLive = true;
    if (interfaceBar) interfaceBar->disable();
    normalCursor = gunCursor;
    s.gridBase = g.base;
    // 95000 clears lost and late; 95200 also clears fight-begun and falls through; every other
    // base clears goal and lost.
    switch (g.base) {
    case GRID_95000: flagClear(FLAG_SEQUENCE_LOST); flagClear(FLAG_SEQUENCE_LATE); break;
    case GRID_95200: flagClear(FLAG_SEQUENCE_FIGHT_BEGUN); [[fallthrough]];
    default: flagClear(FLAG_SEQUENCE_GOAL); flagClear(FLAG_SEQUENCE_LOST); break;
    }
    fillTables(g);
    // Only grids whose base is below GRID_95200 get a clock; the others reset reinforceSwitch
    // instead.
    if (g.base < GRID_95200) {
        makeClock();
        // The second grid shows its clock from the start: the intro starts
        // the clock on this carrier rather than making another.
        if (g.base == GRID_95100) makeSequenceTimer();
    } else {
        s.reinforceSwitch = 0;
    }
}

// Back from the confrontation into the target's cell: the second half of a
// run picks up without an intro and without touching the story flags.
void GridCell::prepareReentry(const GridTable& g) {
    // Unlike prepareRun, it clears the target cell, makes no clock, and restarts music by playing
    // the number equal to the grid's base.
    ShootState& s = *shootState;
    s.runLive = true;
    s.targetCell = 0;
    if (interfaceBar) interfaceBar->disable();
    s.gridBase = g.base;
    normalCursor = gunCursor;
    fillTables(g);
    s.reinforceSwitch = 0;
    if (gameMusic) gameMusic->playNumber(g.base);
}

void GridCell::init() {
    // Without a table or row, the cell returns before Room::init and builds nothing.
    const GridTable* g = gridOf(cellNumber / 100 * 100);
    const CellRow* row = rowOf(cellNumber);
    if (!g || !row) return;
    ShootState& s = *shootState;
    const bool first = cellNumber == g->firstCell;
    const bool starting = flagTest(FLAG_SEQUENCE_STARTING) != 0;
    // A re-entry cell picks up a run only while the starting flag is set.
    const bool reentering = row->reentry && starting;
    if (row->atEntry) row->atEntry(*this);
    // Start-of-sequence cells, whether first or re-entry, clear to black and lock resource 623;
    // only the first cell resets lives to 5.
    if ((first || reentering) && starting) {
        drawPic(PICTURE_BLACK);
        resGet(623, 0);
        resLock(623, 0);
        if (first) s.lives = 5;
    }
    // The backdrop paints the gauge in the clocked grids (the base is known
    // from the table even before a first cell has set it).
    s.gridBase = g->base;
    paintBackdrop(row->backdrop);
    // Grid 95100 skips Room::init; every other grid runs it after the backdrop.
    if (g->base != GRID_95100) Room::init();
    gameObject->unblockInput();
    s.currentCell = cellNumber;
    for (const CellExit& e : row->exits) makeExit(e, g->base);
    // Grid 95300 prepares its run further down, after the cell's views and sounds are copied; the
    // other grids do it here.
    if (first && starting && g->base != GRID_95300) prepareRun(*g);
    if (reentering) prepareReentry(*g);
    s.cellGunmanViews[0] = row->gunmanViews[0];
    s.cellGunmanViews[1] = row->gunmanViews[1];
    // Only two gunman views come from the row; slots 2 and 3 are cleared for each cell.
    s.cellGunmanViews[2] = s.cellGunmanViews[3] = 0;
    for (int i = 0; i < 2; ++i) {
        s.cellDeathSounds[i] = row->deathSounds[i];
        s.cellFallSounds[i] = row->fallSounds[i];
    }
    if (first && starting && g->base == GRID_95300) prepareRun(*g);
    // An instead hook that returns true takes over the whole start: no shootout starts, a re-entry
    // cell keeps the starting flag, and no intro is attached.
    if (row->instead && row->instead(*this)) return;
    // index runs 0..CELL_COUNT-1 and selects the cell's map row and column in cellPos.
    const int index = cellNumber - g->base;
    startShootout(cellPos[index].row, cellPos[index].col);
    // The re-entry cells clear the starting flag at the very end, whatever happened.
    if (row->reentry) flagClear(FLAG_SEQUENCE_STARTING);
    // A run that ended in startShootout has switched rooms: this room is
    // on its way out and nothing more may touch it.
    if (currentRoom != this) return;
    // Attached on every visit to the first cell; when the starting flag is clear, the intro cues
    // straight through to its finishing state.
    if (first && g->makeIntro) attachScript(g->makeIntro());
}

// Fills all four slots; it must run before any cell room is built.
void registerShootGrids() {
    registerGrid(grid95000);
    registerGrid(grid95100);
    registerGrid(grid95200);
    registerGrid(grid95300);
}

}  // namespace action
