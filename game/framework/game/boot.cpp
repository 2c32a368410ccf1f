#include "game/framework/game/boot.h"

#include "dvelt/shell/dirvelt.h"
#include "game/framework/game/game.h"
#include "game/framework/input/key_filter.h"
#include "game/framework/game/main_game.h"
#include "game/framework/rooms/room_registry.h"

namespace {

FirstRoomFactory firstRoomFactory = nullptr;
long quitAfterTicks = 0;
bool bootPlainGame = false;
long ticksRun = 0;

// The first room while no start menu is registered: an empty scene that only
// hands the controls back, as every room's init does.
class StandInFirstRoom : public Room {
public:
    StandInFirstRoom() { name = "Rm0"; }
    void init() override {
        Room::init();
        if (gameObject) gameObject->unblockInput();
    }
};

Room* makeStandInFirstRoom() { return new StandInFirstRoom; }

// The plain game of the object-core tests: start switches to the first room
// with input blocked, as every room change does.
class BootGame : public Game {
public:
    void start() override {
        blockInput();
        switchRoom(gameMakeFirstRoom());
    }
};

void countedGameTick(EventRecord* event) {
    gameTick(event);
    ++ticksRun;
    if (quitAfterTicks > 0 && ticksRun == quitAfterTicks) appRequestQuit();
}

} // namespace

void gameBootPlainGame(bool plain) { bootPlainGame = plain; }
bool gameBootsPlainGame() { return bootPlainGame; }

void gameMakeGameObject() {
    gameResetGlobals();
    if (bootPlainGame) {
        new BootGame;   // sets gameObject
        return;
    }
    normalCursor = nullptr;
    installDir.clear();
    soundOption = 0;
    systemMenuAllowed = 1;
    nextSkipTime = 0;
    new MainGame;   // sets gameObject
}

void gameSetFirstRoom(FirstRoomFactory factory) { firstRoomFactory = factory; }

Room* gameMakeFirstRoom() {
    if (firstRoomFactory) return firstRoomFactory();
    Room* startMenu = buildRoomNamed("Rm60500");
    return startMenu ? startMenu : makeStandInFirstRoom();
}

void gameSetQuitAfterTicks(long ticks) {
    quitAfterTicks = ticks;
    ticksRun = 0;
}

void gameEndQuitAfter() { quitAfterTicks = 0; }

long gameTicksRun() { return ticksRun; }

GameEntries gameEntries() {
    GameEntries e;
    e.startGame = startGame;
    e.gameTick = countedGameTick;
    e.onLeftButtonDown = onLeftButtonDown;
    e.onLeftButtonUp = onLeftButtonUp;
    e.onRightButtonDown = onRightButtonDown;
    e.onRightButtonUp = onRightButtonUp;
    e.onMiddleButtonUp = onMiddleButtonUp;
    e.onKeyDown = onKeyDown;
    e.promptForDisc = promptForDisc;
    e.onCloseWindow = onCloseWindow;
    return e;
}
