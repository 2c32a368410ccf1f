// Stand-ins for the start menu and the game-over room. The home-front rooms'
// boot replaces them (registerRoom with the same names,
// gameServices.makeGameOverRoom); a framework built without those rooms, as
// its own tests are, can still start, end a story line and be driven.
#include "dvelt/res/advres.h"
#include "dvelt/shell/dirvelt.h"
#include "game/framework/views/cycle.h"
#include "game/framework/game/game.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/views/view.h"

namespace {

// The start menu's picture and view.
constexpr int kStartMenuPicture = 60500;
constexpr int kStartMenuView = 60500;

// Spinning markers over the demo's start picture: where, which loop, and
// how many ticks each cel stays up.
struct Marker {
    int x, y, loop, speed;
};
constexpr Marker kMarkers[] = {
    {.x = 128, .y = 240, .loop = 0, .speed = 6},
    {.x = 256, .y = 200, .loop = 1, .speed = 8},
    {.x = 384, .y = 280, .loop = 2, .speed = 5},
};

// "Rm60500": the start and end menu. Saving is off while it is up; the
// player gets controls back at once. On the demo data it shows the start
// picture with a few spinning markers, so a window shows the engine at
// work; without data (most tests) there is no picture to show and it stays
// a bare room.
class StartMenuStandIn : public Room {
public:
    StartMenuStandIn() { name = "Rm60500"; }
    void init() override {
        Room::init();
        appEnableSave(0);
        if (resPlaceholdersOn()) showDemoScene();
        if (gameObject) gameObject->unblockInput();
    }

private:
    void showDemoScene() {
        drawPic(kStartMenuPicture);
        for (const Marker& m : kMarkers) {
            // The cast owns the props from here on.
            auto* marker = new Prop;
            marker->view = kStartMenuView;
            marker->cycleSpeed = m.speed;
            marker->init(m.x, m.y);
            if (m.loop < marker->loopCount()) marker->setLoop(m.loop);
            marker->attachCycler(new Forward(marker));
        }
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
    registerRoom("Rm60500", makeStartMenu, true);
    registerRoom("Rm60000", makeGameOverNoReason, true);
}
