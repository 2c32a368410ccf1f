// Stand-ins for the start menu and the game-over room. The home-front rooms
// replace them (registerRoom with the same names, gameServices.makeGameOverRoom)
// when they are built; until then the game can start, end a story line and
// be driven by tests.
#include "dvelt/dirvelt.h"
#include "game/framework/game.h"
#include "game/framework/room_registry.h"

namespace {

// "Rm60500": the start and end menu. Saving is off while it is up; the
// player gets controls back at once.
class StartMenuStandIn : public Room {
public:
    StartMenuStandIn() { name = "Rm60500"; }
    void init() override {
        Room::init();
        appEnableSave(0);
        if (gameObject) gameObject->unblockInput();
    }
};

// "Rm60000": the game-over room; it keeps its reason.
class GameOverStandIn : public Room {
public:
    explicit GameOverStandIn(int why) : reason(why) { name = "Rm60000"; }
    void init() override {
        Room::init();
        if (gameObject) gameObject->unblockInput();
    }
    int reason;
};

Room* makeStartMenu() { return new StartMenuStandIn; }
Room* makeGameOverNoReason() { return new GameOverStandIn(0); }

} // namespace

Room* makeGameOverStandIn(int reason) { return new GameOverStandIn(reason); }

int gameOverStandInReason(const Room* room) {
    auto* r = dynamic_cast<const GameOverStandIn*>(room);
    return r ? r->reason : -1;
}

void registerStandInRooms() {
    registerRoom("Rm60500", makeStartMenu);
    registerRoom("Rm60000", makeGameOverNoReason);
}
