#include "game/framework/startup_hooks.h"

#include "dvelt/shell/dirvelt.h"
#include "game/framework/game.h"

StartupHooks startupHooks{};

namespace {

Object* none() { return nullptr; }
bool noMovie() { return false; }
std::string noMovieName() { return {}; }
void nothing() {}
void noSave(const std::string&) {}
Room* noRestore(const std::string&) { return nullptr; }

// Until the quit dialog exists, Quit ends the game at once. Like the real
// quit room it carries the name of the room the player left, so a save
// taken there would name that room.
class QuitRoomStandIn : public Room {
public:
    QuitRoomStandIn() {
        if (currentRoom) name = currentRoom->name;
    }
    void init() override {
        Room::init();
        quitting = 1;
        appRequestQuit();
    }
};

Room* makeQuitRoomStandIn() { return new QuitRoomStandIn; }

} // namespace

void installStartupStandIns() {
    startupHooks.conversation = none;
    startupHooks.movieSkippable = noMovie;
    startupHooks.movieFileName = noMovieName;
    startupHooks.stopMovie = nothing;
    startupHooks.saveGame = noSave;
    startupHooks.makeRestoreRoom = noRestore;
    startupHooks.makeQuitRoom = makeQuitRoomStandIn;
    startupHooks.stopEverythingForQuit = nothing;
}
