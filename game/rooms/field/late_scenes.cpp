// Tunisia and Vilnius: short scene rooms that play their movie and hand the
// player on, Tunisia after its autosave to the street grid, Vilnius back to
// the map.
#include "game/framework/flags.h"
#include "game/framework/game.h"
#include "game/framework/intrface.h"
#include "game/framework/movie.h"
#include "game/framework/room_kit.h"
#include "game/framework/save_game.h"
#include "game/framework/services.h"
#include "game/rooms/field/red_square.h"

namespace {

// ---------------------------------------------------------------- Tunisia

constexpr int kTunisiaRegion = 19;
constexpr int kTunisiaReached = 181;
constexpr int kShootingArmed = 410;
constexpr const char* kTunisiaMovie = "93002.avi";

constexpr Step kEnter1070Steps[] = {
    step::wait(2),
    step::movie(kTunisiaMovie, MOVIE_DOUBLE_CLOSE),
    {.setFlag = kShootingArmed, .end = StepEnd::SwitchRoom, .file = "95309"},
};
constexpr ScriptTable kEnter1070{"EnterScript1070", kEnter1070Steps};

const RoomTable kRm1070Table{.name = "Rm1070", .entry = &kEnter1070};

// No picture; the autosave is written during a restore too (without its box).
class Rm1070 : public KitRoom {
public:
    Rm1070() : KitRoom(kRm1070Table) {}
    // Left while its movie plays (a restore, a jump to another room): the
    // movie goes without cueing the script that went with the room.
    ~Rm1070() override {
        if (gameMovie && gameMovie->playing && gameMovie->movieName == kTunisiaMovie) gameMovieStopSilently();
    }

    void init() override {
        Room::init();
        if (restoring) SaveGame::save("Tunisia.sgm");
        else fieldAutosave("Autosaving in Tunisia", "Tunisia.sgm");
        MapRegion = kTunisiaRegion;
        if (storyFlags) storyFlags->set(kTunisiaReached);
        if (interfaceBar) interfaceBar->disable();
        attachScript(makeEntryScript());
    }
};

// ---------------------------------------------------------------- Vilnius

constexpr int kVilniusSeen = 163;

// Seen before (a restore, or the map's button again): straight on to the
// map rather than leaving the player on the picture with the controls off.
constexpr Step kPlayVilnius = {.setFlag = kVilniusSeen, .end = StepEnd::Movie, .file = "53000.avi",
                               .mode = MOVIE_DOUBLE_CLOSE, .restore = 1};
constexpr Step kEnter53000Steps[] = {
    step::ifFlag(kVilniusSeen, step::switchRoom("Rm1000"), kPlayVilnius),
    step::switchRoom("Rm1000"),
};
constexpr ScriptTable kEnter53000{"EnterScript53000", kEnter53000Steps};

const RoomTable kRm53000Table{.name = "Rm53000", .picture = 1, .entry = &kEnter53000};

}  // namespace

Room* makeRm1070() { return new Rm1070; }
Room* makeRm53000() { return new KitRoom(kRm53000Table); }
