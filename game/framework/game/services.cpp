#include "game/framework/game/services.h"

#include <string>
#include <vector>

#include "game/framework/rooms/room_registry.h"

GameServices gameServices{};
Object* currentGun = nullptr;
int16_t MapRegion = 0;
int16_t MapVariant = 0;
int16_t mapEnterBlank = 1;
MapSong mapSong;

bool isMapRegion(int code) { return (code >= 2 && code <= 10) || (code >= 12 && code <= 14) || code == 19; }

namespace {

std::vector<std::string>& calls() {
    static std::vector<std::string> list;
    return list;
}

void note(std::string what) { noteStandInCall(std::move(what)); }

// Without the home-front rooms (the framework's own tests) the game-over room
// is the registered "Rm60000" stand-in, which keeps its reason; the
// home-front rooms' boot installs the real room instead.
Room* standInGameOver(int reason) {
    note("gameOver " + std::to_string(reason));
    return makeGameOverStandIn(reason);
}

void standInMapBuildRegion(Room*, int region) { note("mapBuildRegion " + std::to_string(region)); }
Object* standInYing() {
    note("yingInterrogation");
    return nullptr;
}

bool standInToolBusy() { return false; }

} // namespace

void installStandInServices() {
    gameServices.makeGameOverRoom = standInGameOver;
    gameServices.mapBuildRegion = standInMapBuildRegion;
    gameServices.makeYingInterrogation = standInYing;
    gameServices.toolScreenBusy = standInToolBusy;
    currentGun = nullptr;
    MapRegion = 0;
    MapVariant = 0;
    mapEnterBlank = 1;   // a run's first map entry blanks whatever was on screen
    mapSong = MapSong{};
}

void noteStandInCall(std::string what) { calls().push_back(std::move(what)); }

const char* standInServiceCall(int index) {
    if (index < 0 || index >= static_cast<int>(calls().size())) return nullptr;
    return calls()[static_cast<size_t>(index)].c_str();
}
int standInServiceCallCount() { return static_cast<int>(calls().size()); }
void standInServiceCallsClear() { calls().clear(); }
