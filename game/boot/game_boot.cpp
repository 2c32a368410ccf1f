#include "game/boot/game_boot.h"

#include "dvelt/shell/dirvelt.h"
#include "game/action/grid_cell.h"
#include "game/action/shoot_engine.h"
#include "game/action/shoot_state.h"
#include "game/action/ying_interrogation.h"
#include "game/action/target_watch.h"
#include "game/framework/conversations/dialog.h"
#include "game/framework/game/boot.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/interface_services.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/input/key_filter.h"
#include "game/framework/objects/list.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/game/ovelink.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/game/services.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/browser.h"
#include "game/framework/hypertext/hyper_objects.h"
#include "game/framework/hypertext/phone_keypad.h"
#include "game/framework/hypertext/mail_page.h"
#include "game/framework/hypertext/reports.h"
#include "game/rooms/field/field_rooms.h"
#include "game/rooms/field/heli_rooms.h"
#include "game/rooms/field/house_rooms.h"
#include "game/rooms/field/hotel_rooms.h"
#include "game/rooms/field/onyx_rooms.h"
#include "game/rooms/field/stakeout_rooms.h"
#include "game/rooms/home/home_rooms.h"
#include "game/tools/cipher.h"
#include "game/tools/image_puzzles.h"
#include "game/tools/knee_viewer.h"
#include "game/tools/onyx_search.h"
#include "game/tools/sndanal.h"
#include "game/tools/map_tool.h"
#include "game/tools/photo_doc.h"
#include "game/tools/kat.h"
#include "game/tools/match.h"
#include "platform/settings.h"

namespace {

// Steps marked GameOnly are left out when a test boots the object core
// alone; Content steps also when the content is left out.
enum class Boots { Always, GameOnly, Content };

struct BootStep {
    const char* name;
    void (*start)();   // null: nothing to do at start
    void (*stop)();    // null: nothing to do at the end
    Boots boots;
};

void installStandIns() {
    installStandInServices();
    registerStandInRooms();
}

void stopGameObject() { objClear(gameObject); }
void clearScene() {
    if (gameObject) gameObject->clearScene();
}
void startKeyFilter() { keyFilter = new KeyFilter; }
void stopKeyFilter() { objClear(keyFilter); }
void startFlags() { storyFlags = new Flag; }
void stopFlags() { objClear(storyFlags); }
void startUser() { new User; }   // sets currentUser
void stopUser() { objClear(currentUser); }
void startDeathList() { deathList = new DeathList; }
void stopDeathList() { objClear(deathList); }
void startCueList() { cueList = new CueList; }
void stopCueList() { objClear(cueList); }

// What starts with the game, in order; the end stops it in reverse. A later
// area adds its row under its layer's heading.
constexpr BootStep kBootSteps[] = {
    {"stand-ins", installStandIns, nullptr, Boots::GameOnly},   // hooks, services, stand-in rooms
    {"game object", gameMakeGameObject, stopGameObject, Boots::Always},
    {"interface", interfaceBootObjects, interfaceShutdownObjects, Boots::GameOnly},
    // The room and the lists go before the interface objects they show.
    {"scene", nullptr, clearScene, Boots::Always},
    {"online", nullptr, ovelinkUnload, Boots::GameOnly},
    {"movie", movieBootObjects, movieShutdownObjects, Boots::GameOnly},
    {"conversations", conversationReset, nullptr, Boots::GameOnly},
    {"key filter", startKeyFilter, stopKeyFilter, Boots::GameOnly},
    {"held resources", nullptr, releaseHeldResources, Boots::GameOnly},
    {"story flags", startFlags, stopFlags, Boots::Always},
    {"user", startUser, stopUser, Boots::Always},
    {"deathList", startDeathList, stopDeathList, Boots::Always},
    {"cueList", startCueList, stopCueList, Boots::Always},
    // A host still open at the end goes first, without its closing rules.
    {"tool host", toolHostResetGlobals, toolHostShutdown, Boots::Always},

    // hypertext and mail
    {"pages", hypertextBootObjects, hypertextShutdownObjects, Boots::GameOnly},   // the link cursor
    {"browser", browserBoot, reportsResetGlobals, Boots::GameOnly},   // screens, reports
    {"phone", phoneBoot, nullptr, Boots::GameOnly},                   // the keypad's words and stand-in
    {"mail page", mailPageBoot, mailPageResetGlobals, Boots::GameOnly},

    // tools
    {"cipher tool", cipherBoot, nullptr, Boots::GameOnly},   // its screen goes with the host
    {"image tool", imageToolsBoot, imageToolResetGlobals, Boots::GameOnly},
    {"footage viewer", kneeViewerBoot, kneeViewerResetGlobals, Boots::GameOnly},
    {"records search", onyxSearchBoot, onyxSearchResetGlobals, Boots::GameOnly},
    {"sound analysis", soundAnalysisBoot, soundAnalysisResetGlobals, Boots::GameOnly},
    {"map tool", mapToolBoot, mapToolResetGlobals, Boots::GameOnly},
    {"photo doctoring", photoDocBoot, photoDocResetGlobals, Boots::GameOnly},
    {"trajectory tool", katBoot, katResetGlobals, Boots::GameOnly},
    {"face tool", matchBoot, matchResetGlobals, Boots::GameOnly},

    // action sequences
    {"shooting sequences", action::shootBoot, action::shootShutdown, Boots::Always},
    {"sequence sound", action::shootEngineBoot, action::shootEngineShutdown, Boots::Always},
    {"interrogation", action::yingBoot, nullptr, Boots::GameOnly},   // answer rotation, the screen's maker
    {"target watch", action::targetWatchBoot, nullptr, Boots::GameOnly},   // its screen goes with the host

    // rooms
    {"home rooms", homeRoomsBoot, nullptr, Boots::Content},
    {"field rooms", fieldRoomsBoot, nullptr, Boots::Content},
    {"helicopter", heliRoomsBoot, heliRoomsShutdown, Boots::Content},   // its cursors, the exit word
    {"shooting grids", action::registerShootGrids, nullptr, Boots::Content},
    {"London and Blake's house", houseRoomsBoot, houseRoomsShutdown, Boots::Content},
    {"stake-out site", stakeoutRoomsBoot, nullptr, Boots::Content},
    {"Onyx scenes", onyxRoomsBoot, nullptr, Boots::Content},
    {"hotel in Heidelberg", hotelRoomsBoot, hotelRoomsShutdown, Boots::Content},
};

constexpr int kStepCount = static_cast<int>(sizeof kBootSteps / sizeof kBootSteps[0]);

bool booted = false;
bool bootedPlain = false;
bool bootContent = false;
bool bootedContent = false;

bool runs(const BootStep& step) {
    if (step.boots == Boots::Always) return true;
    return !bootedPlain && (step.boots == Boots::GameOnly || bootedContent);
}

} // namespace

bool gameBooted() { return booted; }

std::vector<RoomRow> gameRoomRows() {
    std::vector<RoomRow> rows;
    for (std::span<const RoomRow> area : {homeRoomRows(), fieldRoomRows(), houseRoomRows(), stakeoutRoomRows(),
                                          onyxRoomRows(), hotelRoomRows()})
        rows.insert(rows.end(), area.begin(), area.end());
    return rows;
}

void gameBootContent(bool on) { bootContent = on; }

void gameBootObjects() {
    if (booted) return;
    bootedPlain = gameBootsPlainGame();
    bootedContent = bootContent;
    for (const BootStep& step : kBootSteps)
        if (step.start && runs(step)) step.start();
    booted = true;
}

void gameShutdownObjects() {
    if (!booted) return;
    // Whatever still waits for the end of a tick goes with the lists.
    quitting = 1;
    objFlushDeferred();
    for (int i = kStepCount - 1; i >= 0; --i)
        if (kBootSteps[i].stop && runs(kBootSteps[i])) kBootSteps[i].stop();
    objFlushDeferred();
    booted = false;
    gameResetGlobals();
}

int quorvaneRun(platform::Platform& p) {
    gameBootObjects();
    appSetGameEntries(gameEntries());
    gameSetQuitAfterTicks(p.settings ? p.settings->getInt("QUORVANE_QUIT_AFTER", 0) : 0);
    int exitValue = appMain(p);
    gameShutdownObjects();
    appSetGameEntries(GameEntries{});
    gameEndQuitAfter();
    return exitValue;
}
