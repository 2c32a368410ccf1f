/*
 * Builds a room from a saved name once the registry approves it, and runs the quit room, whose
 * script asks about saving and then asks the application to quit. Script94000 goes from state 0,
 * the question and optional save, to state 1, the quit. A No answer calls cue at once, and a Yes
 * waits kQuitDelayTicks first.
 */
#include "game/framework/saves/room_factory.h"

#include "dvelt/gfx/cursor.h"
#include "dvelt/res/winio.h"
#include "dvelt/shell/apperror.h"
#include "dvelt/shell/dirvelt.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/saves/save_game.h"
#include "game/framework/input/user.h"

namespace {

constexpr int kQuitDelayTicks = 30;

} // namespace

bool canMakeRoomByName(const std::string& name) {
    return isRoomRestorable(name) && findRoomFactory(name) != nullptr;
}

Room* makeRoomByName(const std::string& name) {
    // buildRoomNamed runs only when both registry tests pass.
    Room* room = canMakeRoomByName(name) ? buildRoomNamed(name) : nullptr;
    if (!room) {
        errInfo("Error: Corrupted save game");
        return nullptr;
    }
    // Without a gameObject the room is still built and returned, but the game does not switch to
    // it.
    if (gameObject) gameObject->switchRoom(room);
    return room;
}

// ---------------------------------------------------------------- QuitRoom

QuitRoom::QuitRoom() {
    if (currentRoom) name = currentRoom->name;
}

void QuitRoom::init() {
    Room::init();
    if (interfaceBar) interfaceBar->disable();
    attachScript(new Script94000);
}

Script94000::Script94000() { name = "Script94000"; }

void Script94000::enterState(int) {
    switch (state) {
    case 0:
        if (currentUser) currentUser->setControls(0);
        curUseSystemCursor(CUR_ARROW);
        if (!errAskYesNo("Leaving Quorvane", "Do you wish to Save before quitting?")) {
            cue();
            return;
        }
        if (!SaveGame::savingAllowedHere()) {
            SaveGame::refuseSaving();
        } else {
            ioSaveDialog("sgm");
            std::string chosen = ioSaveName();
            if (!chosen.empty()) SaveGame::save(chosen);
        }
        ticks = kQuitDelayTicks;
        break;
    case 1:
        quitting = 1;
        appRequestQuit();
        break;
    default: break;
    }
}
