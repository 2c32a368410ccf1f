#include "game/framework/startup_boot.h"

#include "game/framework/interface_services.h"
#include "game/framework/key_filter.h"
#include "game/framework/main_game.h"
#include "game/framework/movie.h"
#include "game/framework/room_registry.h"
#include "game/framework/services.h"
#include "game/framework/startup_hooks.h"

void startupBootGame() {
    installStandInServices();
    installStartupStandIns();
    registerStandInRooms();
    normalCursor = nullptr;
    installDir.clear();
    soundOption = 0;
    systemMenuAllowed = 1;
    nextSkipTime = 0;
    new MainGame;   // sets gameObject
    interfaceBootObjects();   // cursors, inventory, close-up, the bar's sound
    movieBootObjects();       // gameMovie, the ambient track, the conversation's input
    keyFilter = new KeyFilter;
}

Room* startupMakeStartMenu() { return buildRoomNamed("Rm60500"); }
