// The second street grid: a beeping device in cell 95104 to find and click
// before the clock runs out. Its beep is heard in the six cells around it.
#include "game/action/grid_data.h"

#include "game/framework/input/cursor.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/main_game.h"
#include "game/framework/objects/script.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/sound/sound_step.h"
#include "game/framework/views/view.h"

namespace action {
namespace {

using namespace grid_data;

// The device's own beep and the neighbouring cells' loop both play this number, so the beep sounds
// the same wherever it is heard.
constexpr int kBeep = 95100;

// One beep, a second of quiet, and again.
class BleepScript : public Script {
public:
    // The Sound belongs to the device. Each generation of this script holds a reference to it but
    // never disposes it.
    explicit BleepScript(Sound* sound) : sound_(sound) { name = "bleepscript"; }
    void enterState(int) override {
        // If client is null the state is ignored. The cast assumes that any client is a View.
        auto* device = static_cast<View*>(client.get());
        if (!device) return;
        switch (state) {
        case 0:
            device->setCel(0);
            // This script is passed along so that the end of the beep can cue it into state 1.
            playSoundThenCue(sound_, kBeep, this);
            return;
        case 1:
            device->setCel(1);
            // This is a one-second wait before state 2.
            seconds = 1;
            return;
        // A fresh script on the same sound restarts the cycle at state 0, so the beep repeats
        // until the device's script is taken off.
        case 2: device->attachScript(new BleepScript(sound_)); return;
        default: return;
        }
    }

private:
    ObjectRef<Sound> sound_;
};

// placeDevice creates this in cell 95104 and stores it in that cell's owned field. Verb 2 is the
// one that finds it.
class BleepDevice : public View {
public:
    explicit BleepDevice(GridCell& cell) : cell_(&cell) {
        name = "BleepDevice";
        view = 95199;
        init(100, 338);
        setPriority(98);
        addVerb(2);
        // One sound serves every script generation. Either the destructor or actOnVerb disposes
        // it.
        sound_ = new Sound;
        attachScript(new BleepScript(sound_));
    }
    ~BleepDevice() override {
        // This only runs while a sound is still held. actOnVerb clears sound_ first, so a found
        // device does not dispose its sound a second time.
        if (Sound* s = sound_.get()) s->dispose();
    }
    // The link cursor shows over it, even in a fight.
    void highlight() override {
        if (gameObject) gameObject->setGameCursor(hyperCursor);
    }
    // Found: the goal is reached whatever the fight is doing.
    int actOnVerb(int) override {
        // The script is detached first so it cannot start another beep cycle on a sound that is
        // about to go.
        attachScript(nullptr);
        if (Sound* s = sound_.get()) {
            // The sound is unhooked from its client before it is disposed.
            s->client = nullptr;
            s->dispose();
        }
        sound_ = nullptr;
        // Clearing the cell's link means eraseDevice finds nothing to stamp and the cell keeps no
        // disposed object.
        if (GridCell* cell = cell_.get()) cell->owned = nullptr;
        // placeDevice and beepNearby both test this flag, so on later visits neither the device
        // nor the beep returns.
        storyFlags->set(FLAG_SEQUENCE_GOAL);
        dispose();
        return 1;
    }

private:
    ObjectRef<GridCell> cell_;
    ObjectRef<Sound> sound_;
};

// The endless beep of a neighbouring cell, until the device is found.
void beepNearby(GridCell& cell) {
    // Once the goal is reached, the neighbouring cells stay quiet.
    if (storyFlags->test(FLAG_SEQUENCE_GOAL)) return;
    auto* beep = new Sound;
    beep->number = kBeep;
    beep->loops = 0;
    beep->play();
    // The cell holds the loop as its owned object. This hook runs on entry to 95100, 95101, 95102,
    // 95106, 95107 and 95109, which are the six cells kExits04 leads to from 95104.
    cell.owned = beep;
}

void placeDevice(GridCell& cell) {
    if (storyFlags->test(FLAG_SEQUENCE_GOAL)) return;
    // The device keeps a reference back to this cell so that finding it can clear owned.
    cell.owned = new BleepDevice(cell);
}

// The device stays in the picture the player leaves.
void eraseDevice(GridCell& cell) {
    // The dynamic_cast skips an owned object that is null or not a View, as after the device has
    // been found.
    if (auto* device = dynamic_cast<View*>(cell.owned.get())) device->stamp();
}

// Back in the first cell after the goal, outside a new run: the run ends
// without a fight.
bool crisisAfterGoal(GridCell& cell) {
    // It returns false, leaving the usual entry, unless FLAG_SEQUENCE_GOAL is set and
    // FLAG_SEQUENCE_STARTING is clear.
    if (!storyFlags->test(FLAG_SEQUENCE_GOAL) || storyFlags->test(FLAG_SEQUENCE_STARTING)) return false;
    cell.attachScript(makeCrisisScript());
    return true;
}

// This is the same layout as grid 95000 without the north END exit; no exit in this table targets
// END.
constexpr CellExit kExits00[] = {{SE, 95102}, {S, 95104}, {SW, 95101}};
constexpr CellExit kExits01[] = {{NE, 95100}, {SE, 95104}, {S, 95106}, {SW, 95103}};
constexpr CellExit kExits02[] = {{SE, 95105}, {S, 95107}, {SW, 95104}, {NW, 95100}};
constexpr CellExit kExits03[] = {{NE, 95101}, {SE, 95106}, {S, 95108}};
constexpr CellExit kExits04[] = {{N, 95100}, {NE, 95102}, {SE, 95107}, {S, 95109}, {SW, 95106}, {NW, 95101}};
constexpr CellExit kExits05[] = {{S, 95110}, {SW, 95107}, {NW, 95102}};
constexpr CellExit kExits06[] = {{N, 95101}, {NE, 95104}, {SE, 95109}, {S, 95111}, {SW, 95108}, {NW, 95103}};
constexpr CellExit kExits07[] = {{N, 95102}, {NE, 95105}, {SE, 95110}, {S, 95112}, {SW, 95109}, {NW, 95104}};
constexpr CellExit kExits08[] = {{N, 95103}, {NE, 95106}, {SE, 95111}, {S, 95113}};
constexpr CellExit kExits09[] = {{N, 95104}, {NE, 95107}, {SE, 95112}, {S, 95114}, {SW, 95111}, {NW, 95106}};
constexpr CellExit kExits10[] = {{N, 95105}, {S, 95115}, {SW, 95112}, {NW, 95107}};
constexpr CellExit kExits11[] = {{N, 95106}, {NE, 95109}, {SE, 95114}, {S, 95116}, {SW, 95113}, {NW, 95108}};
constexpr CellExit kExits12[] = {{N, 95107}, {NE, 95110}, {SE, 95115}, {S, 95117}, {SW, 95114}, {NW, 95109}};
constexpr CellExit kExits13[] = {{N, 95108}, {NE, 95111}, {SE, 95116}};
constexpr CellExit kExits14[] = {{N, 95109}, {NE, 95112}, {SE, 95117}, {S, 95118}, {SW, 95116}, {NW, 95111}};
constexpr CellExit kExits15[] = {{N, 95110}, {SW, 95117}, {NW, 95112}};
constexpr CellExit kExits16[] = {{N, 95111}, {NE, 95114}, {SE, 95118}, {NW, 95113}};
constexpr CellExit kExits17[] = {{N, 95112}, {NE, 95115}, {SW, 95118}, {NW, 95114}};
constexpr CellExit kExits18[] = {{N, 95114}, {NE, 95117}, {NW, 95116}};

// Cells run from 95100 to 95118 in row order. The atEntry and atExit hooks receive the cell's
// GridCell, and only 95118 sets instead.
constexpr CellRow kCells[] = {
    {.cell = 95100, .backdrop = 95165, .gunmanViews = {95065, 95066}, .deathSounds = {95025, 95026},
     .fallSounds = {95011, 95012}, .exits = kExits00,
     .atEntry = beepNearby},
    {.cell = 95101, .backdrop = 95175, .gunmanViews = {95075, 95076}, .deathSounds = {95019, 95020},
     .fallSounds = {95005, 95006}, .exits = kExits01,
     .atEntry = beepNearby},
    {.cell = 95102, .backdrop = 95175, .gunmanViews = {95075, 95076}, .deathSounds = {95021, 95022},
     .fallSounds = {95007, 95008}, .exits = kExits02,
     .atEntry = beepNearby},
    {.cell = 95103, .backdrop = 95192, .exits = kExits03},
    {.cell = 95104, .backdrop = 95130, .gunmanViews = {95032, 95031}, .deathSounds = {95023, 95024},
     .fallSounds = {95009, 95010}, .exits = kExits04,
     .atEntry = placeDevice, .atExit = eraseDevice},
    {.cell = 95105, .backdrop = 95155, .gunmanViews = {95055, 95056}, .deathSounds = {95025, 95026},
     .fallSounds = {95011, 95012}, .exits = kExits05},
    {.cell = 95106, .backdrop = 95135, .gunmanViews = {95035, 95036}, .deathSounds = {95019, 95020},
     .fallSounds = {95005, 95006}, .exits = kExits06,
     .atEntry = beepNearby},
    {.cell = 95107, .backdrop = 95170, .gunmanViews = {95072, 95071}, .deathSounds = {95021, 95022},
     .fallSounds = {95007, 95008}, .exits = kExits07,
     .atEntry = beepNearby},
    {.cell = 95108, .backdrop = 95196, .exits = kExits08},
    {.cell = 95109, .backdrop = 95165, .gunmanViews = {95067, 95066}, .deathSounds = {95025, 95026},
     .fallSounds = {95011, 95012}, .exits = kExits09,
     .atEntry = beepNearby},
    {.cell = 95110, .backdrop = 95310, .gunmanViews = {95311, 95312}, .deathSounds = {95025, 95026},
     .fallSounds = {95011, 95012}, .exits = kExits10},
    {.cell = 95111, .backdrop = 95155, .gunmanViews = {95057, 95056}, .deathSounds = {95019, 95020},
     .fallSounds = {95005, 95006}, .exits = kExits11},
    {.cell = 95112, .backdrop = 95194, .exits = kExits12},
    {.cell = 95113, .backdrop = 95195, .exits = kExits13},
    {.cell = 95114, .backdrop = 95140, .gunmanViews = {95040, 95041}, .deathSounds = {95021, 95022},
     .fallSounds = {95007, 95008}, .exits = kExits14},
    {.cell = 95115, .backdrop = 95191, .exits = kExits15},
    {.cell = 95116, .backdrop = 95315, .gunmanViews = {95316, 95318}, .deathSounds = {95023, 95024},
     .fallSounds = {95009, 95010}, .exits = kExits16},
    {.cell = 95117, .backdrop = 95190, .exits = kExits17},
    {.cell = 95118, .backdrop = 95193, .exits = kExits18, .instead = crisisAfterGoal},
};

// Row 0 takes the place of grid 95000's row 1 as a gunman start; both rows have gunman views.
constexpr StartEntry kGunmen[] = {{0, 1}, {9, 1}};
constexpr StartEntry kHidden[] = {{10, 1}};
// As in grid 95000, these are the rows without gunman views.
constexpr int kClosed[] = {3, 8, 12, 13, 15, 17, 18};

}  // namespace

// This grid shares grid 95000's sight lists and uses the same bottom cell, row 18, as its start.
const GridTable grid95100{.base = GRID_95100,
                          .firstCell = 95118,
                          .cells = kCells,
                          .sightLists = grid_data::streetSightLists,
                          .gunmen = kGunmen,
                          .hidden = kHidden,
                          .closed = kClosed,
                          .makeIntro = makeCoScript};

}  // namespace action
