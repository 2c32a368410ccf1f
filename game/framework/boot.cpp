#include "game/framework/boot.h"

#include "dvelt/shell/dirvelt.h"
#include "game/framework/flags.h"
#include "game/framework/game.h"
#include "game/framework/list.h"
#include "game/framework/startup_boot.h"
#include "game/framework/user.h"
#include "platform/settings.h"

namespace {

bool booted = false;
FirstRoomFactory firstRoomFactory = nullptr;
long quitAfterTicks = 0;
bool bootPlainGame = false;
long ticksRun = 0;

// Stand-in for the start menu until the start-up work provides it: an empty
// scene that only hands the controls back, as every room's init does.
class StandInFirstRoom : public Room {
public:
    StandInFirstRoom() { name = "Rm0"; }
    void init() override {
        Room::init();
        if (gameObject) gameObject->unblockInput();
    }
};

Room* makeStandInFirstRoom() { return new StandInFirstRoom; }

// The game object until the start-up work builds its own: start switches to
// the first room with input blocked, as every room change does.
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

void gameSetFirstRoom(FirstRoomFactory factory) { firstRoomFactory = factory; }

Room* gameMakeFirstRoom() {
    if (firstRoomFactory) return firstRoomFactory();
    Room* startMenu = startupMakeStartMenu();   // "Rm60500" from the room registry
    return startMenu ? startMenu : makeStandInFirstRoom();
}

void gameSetQuitAfterTicks(long ticks) {
    quitAfterTicks = ticks;
    ticksRun = 0;
}

long gameTicksRun() { return ticksRun; }

bool gameBooted() { return booted; }

void gameBootObjects() {
    if (booted) return;
    gameResetGlobals();
    if (bootPlainGame) new BootGame;   // sets gameObject
    else startupBootGame();            // the MainGame (sets gameObject) and the key filter
    storyFlags = new Flag;
    new User;       // sets currentUser
    deathList = new DeathList;
    cueList = new CueList;
    booted = true;
}

void gameShutdownObjects() {
    if (!booted) return;
    // Whatever still waits for the end of a tick goes with the lists.
    quitting = 1;
    objFlushDeferred();
    objClear(cueList);
    objClear(deathList);
    objClear(currentUser);
    objClear(storyFlags);
    objClear(gameObject);
    objFlushDeferred();
    booted = false;
    gameResetGlobals();
}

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
    return e;
}

int quorvaneRun(platform::Platform& p) {
    gameBootObjects();
    appSetGameEntries(gameEntries());
    gameSetQuitAfterTicks(p.settings ? p.settings->getInt("QUORVANE_QUIT_AFTER", 0) : 0);
    int exitValue = appMain(p);
    gameShutdownObjects();
    appSetGameEntries(GameEntries{});
    quitAfterTicks = 0;   // the count stays readable after the run
    return exitValue;
}
