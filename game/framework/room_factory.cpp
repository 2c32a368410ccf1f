/*
 * Rebuilds the room a saved game names, accepting only names in a fixed list that also have a
 * registered factory, and switches the game to it. Any other name is reported as a corrupted save.
 * QuitRoom attaches Script94000, which offers to save in state 0 and then quits the application in
 * state 1.
 */
#include "game/framework/room_factory.h"

#include "dvelt/gfx/cursor.h"
#include "dvelt/res/winio.h"
#include "dvelt/shell/apperror.h"
#include "dvelt/shell/dirvelt.h"
#include "game/framework/intrface.h"
#include "game/framework/room_registry.h"
#include "game/framework/save_game.h"
#include "game/framework/user.h"

namespace {

// Compared in this order; the first equal name wins. Each names the room
// registered under it ("Rm1" the developer travel room, "Rm60000" the
// game-over room without a reason, "Rm96200" its own suite room).
constexpr const char* kRestorableRooms[] = {
    "Rm1",     "Rm1070",  "Rm1075",  "Rm1090",  "Rm1091",  "Rm1000",  "Rm1270",  "Rm2000",  "Rm2001",
    "Rm5000",  "Rm5100",  "Rm5200",  "Rm7000",  "Rm10000", "Rm10100", "Rm10200", "Rm12000", "Rm18000",
    "Rm24000", "Rm24100", "Rm27000", "Rm27100", "Rm27200", "Rm26000", "Rm26100", "Rm36000", "Rm37000",
    "Rm38000", "Rm35000", "Rm25000", "Rm25100", "Rm50000", "Rm50001", "Rm50100", "Rm50200", "Rm50300",
    "Rm53000", "Rm56000", "Rm56001", "Rm57000", "Rm60000", "Rm60500", "Rm48000", "Rm48200", "Rm48300",
    "Rm69002", "Rm69000", "Rm69100", "Rm69101", "Rm69102", "Rm69200", "Rm23000", "Rm23001", "Rm23100",
    "Rm93000", "Rm32000", "Rm41500", "Rm35200", "Rm37200", "Rm37300", "Rm36400", "Rm36500", "Rm48400",
    "Rm48500", "Rm57100", "Rm36600", "Rm36700", "Rm35100", "Rm32100", "Rm32200", "Rm32300", "Rm35400",
    "Rm36100", "Rm36200", "Rm36300", "Rm36301", "Rm36302", "Rm36303", "Rm56100", "Rm56101", "Rm35500",
    "Rm35600", "Rm35700", "Rm79000", "Rm80000", "Rm80100", "Rm80200", "Rm96000", "Rm96100", "Rm96200",
    "Rm96300", "Rm41100", "Rm41200", "Rm41300", "Rm41400", "Rm90000", "Rm90001", "Rm91000", "Rm93010",
    "Rm93020", "Rm35300", "Rm35001", "Rm35002", "Rm38100", "Rm38200", "Rm38300", "Rm38400", "Rm38500",
};

// Ticks between the save and the quit request in state 0.
constexpr int kQuitDelayTicks = 30;

} // namespace

// A linear scan over the fixed list.
bool isRestorableRoomName(const std::string& name) {
    for (const char* listed : kRestorableRooms)
        if (name == listed) return true;
    return false;
}

int restorableRoomCount() { return static_cast<int>(std::size(kRestorableRooms)); }

// An index outside 0..count-1 gives null.
const char* restorableRoomName(int index) {
    return index >= 0 && index < restorableRoomCount() ? kRestorableRooms[index] : nullptr;
}

// A listed name without a registered factory cannot be built, and neither can a registered name
// missing from the list.
bool canMakeRoomByName(const std::string& name) {
    return isRestorableRoomName(name) && findRoomFactory(name) != nullptr;
}

Room* makeRoomByName(const std::string& name) {
    Room* room = canMakeRoomByName(name) ? buildRoomNamed(name) : nullptr;
    if (!room) {
        errInfo("Error: Corrupted save game");
        return nullptr;
    }
    // The room is returned even when there is no game object to switch to it.
    if (gameObject) gameObject->switchRoom(room);
    return room;
}

// ---------------------------------------------------------------- QuitRoom

QuitRoom::QuitRoom() {
    // Takes the name of the room on screen when built, before any switch to it.
    if (currentRoom) name = currentRoom->name;
}

void QuitRoom::init() {
    Room::init();
    if (interfaceBar) interfaceBar->disable();
    attachScript(new Script94000);
}

Script94000::Script94000() { name = "Script94000"; }

// The switch is on the new state, so attach runs case 0 and the next cue runs case 1.
void Script94000::enterState(int) {
    switch (state) {
    case 0:
        if (currentUser) currentUser->setControls(0);
        curUseSystemCursor(0);   // the arrow
        // Answering no cues at once: state becomes 1 inside this step and the quit is requested
        // with no save and no delay.
        if (!errAskYesNo("Leaving Quorvane", "Do you wish to Save before quitting?")) {
            cue();
            return;
        }
        // Where saving is refused, the quit still follows after the delay.
        if (!SaveGame::savingAllowedHere()) {
            SaveGame::refuseSaving();
        } else {
            ioSaveDialog("sgm");
            std::string chosen = ioSaveName();
            // An empty name saves nothing.
            if (!chosen.empty()) SaveGame::save(chosen);
        }
        // Once these ticks have run out, doit cues the script into case 1.
        ticks = kQuitDelayTicks;
        break;
    case 1:
        quitting = 1;
        appRequestQuit();
        break;
    default: break;
    }
}
