// The stake-out site. The first arrival plays the player being knocked
// down and leaves him on a black screen; from there he gets up (a movie) or
// walks straight to the site. Taking the chip out of the camera gives the
// video camera; leaving the site without it brings a reminder.
#include "game/rooms/field/stakeout_rooms.h"

#include "dvelt/gfx/cursor.h"
#include "dvelt/res/advres.h"
#include "game/framework/sound/ambient.h"
#include "game/framework/story/flags.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/interface/invent.h"
#include "game/framework/game/main_game.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_music.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/hypertext/mail.h"

namespace {

// One movie holds the opening, 0 to 307, and the getting up, 308 to 450.
constexpr const char* kMovie = "50000.avi";
// Serves both as the site's picture and as its ambience.
constexpr int kSite = 50000;
constexpr int kBlackScreen = 50001;
constexpr int kChipSound = 50011;
constexpr int ITEM_VIDEOCAMERA = 12;


// ---------------------------------------------------------------- scripts

void stunned(StepScript&) { VideoMail::sendLater("Stunned: Vavurode, Dodazi J.", "50001.avi", 0, 60); }
// After the opening, the controls come back, a video mail is queued and the player lands on the
// black screen of Rm50300.
constexpr Step kEnterSteps[] = {
    step::range(kMovie, 0, 307, MOVIE_DOUBLE_CLOSE),
    {.controlsOn = true, .run = stunned, .end = StepEnd::SwitchRoom, .file = "Rm50300"},
};
// Getting up plays the rest of the movie and then enters the site. There, openingScene returns no
// script, because Rm50300's entry has already set the opening flag.
constexpr Step kGetUpSteps[] = {step::range(kMovie, 308, 450, MOVIE_DOUBLE_CLOSE), step::switchRoom("Rm50000")};
// openingScene takes index 0 and getUp index 1, so the order is fixed.
constexpr ScriptTable kStakeoutScripts[] = {
    {"EnterScript50000", kEnterSteps},
    {"EnterBlackScreenScript50300", kGetUpSteps},
};

// ---------------------------------------------------------------- exits and features

void leaveTheSite() {
    if (ambientSound) ambientSound->stop();
    if (gameMusic) gameMusic->stop();
    // Leaving by this exit always ends the errand. The reminder mail is queued only while
    // FLAG_CAMERA_CHIP_TAKEN is still clear.
    flagClear(FLAG_STAKEOUT_ERRAND);
    if (stakeoutRemindsOfCamera(flagOn(FLAG_CAMERA_CHIP_TAKEN)))
        VideoMail::sendLater("Check out the camera: Ziduzu, Rurova A.", "50002.avi", 0, 10);
}
// Rm50200's exit ends the errand without the camera check.
void errandDone() { flagClear(FLAG_STAKEOUT_ERRAND); }
void getUp() {
    // The north exit has no destination; this script plays the getting up in Rm50300 and switches
    // to the site itself.
    if (currentRoom) currentRoom->attachScript(new StepScript(kStakeoutScripts[1]));
}

// The flag is set before the switch so that a later leaveTheSite sees the chip as taken. The sound
// was fetched by Rm50001's entry step.
void takeTheChip(Feature&, int) {
    kitPlayAlert(kChipSound);
    flagSet(FLAG_CAMERA_CHIP_TAKEN);
    if (invent) invent->add(ITEM_VIDEOCAMERA);
    kitSwitchRoom("Rm50100");
}

// The close-ups keep their own rectangle and take no click on the picture.
constexpr KitRect kCloseUpRect{0, 15, 512, 385};
constexpr CloseUpTable kBlanketInset{.name = "BlanketInset50000", .view = 50040, .rect = kCloseUpRect};
constexpr CloseUpTable kGarbageInset{.name = "GarbageInset50000", .view = 50060, .rect = kCloseUpRect};
constexpr CloseUpTable kJunkyWallInset{.name = "JunkyWallInset50000", .view = 50080, .rect = kCloseUpRect};

// None of the cursors here plays.
constexpr ExitRow kExits50000[] = {
    {.name = "SouthExit50000", .base = ExitBase::South, .still = true, .act = leaveTheSite}};
// The camera must stay first: Rm50200 reuses this list from index 1, so it gets the three
// close-ups without the camera.
constexpr FeatureRow kFeatures50000[] = {
    {.name = "BloodyCamera50000", .rect = {199, 276, 144, 89}, .cursor = KitCursor::North, .still = true,
     .to = "Rm50001"},
    {.name = "Blanket50000", .rect = {370, 325, 117, 42}, .closeUp = &kBlanketInset},
    {.name = "Garbage50000", .rect = {321, 245, 158, 65}, .closeUp = &kGarbageInset},
    {.name = "JunkyWall50000", .rect = {427, 107, 74, 85}, .closeUp = &kJunkyWallInset},
};
constexpr ExitRow kExits50001[] = {
    {.name = "SouthExit50001", .base = ExitBase::South, .still = true, .to = "Rm50000"}};
constexpr ViewRow kViews50001[] = {
    {.name = "CameraChip50001", .view = 50035, .x = 13, .y = 108, .opaque = true, .verbs = {VERB_NORMAL},
     .act = takeTheChip},
};
constexpr ExitRow kExits50100[] = {
    {.name = "SouthExit50100", .base = ExitBase::South, .still = true, .to = "Rm50200"}};
constexpr ExitRow kExits50200[] = {
    {.name = "SouthExit50200", .base = ExitBase::South, .still = true, .act = errandDone}};
constexpr ExitRow kExits50300[] = {
    {.name = "SouthExit50300", .base = ExitBase::South, .still = true, .to = "Rm50000"},
    {.name = "NorthExit50300", .rect = {142, 54, 353, 277}, .cursor = KitCursor::North, .still = true,
     .to = nullptr, .act = getUp},
};

// ---------------------------------------------------------------- rooms

// The site: at once once the opening has been seen; on the first arrival
// the opening movie with the wait cursor and no controls.
const ScriptTable* openingScene() {
    if (flagOn(FLAG_STAKEOUT_OPENING_SEEN)) return nullptr;
    // The wait cursor and the black screen's picture are readied only on the first arrival, before
    // the opening script is returned.
    curUseSystemCursor(CUR_WAIT);
    resGet(kBlackScreen, RES_PIC);
    return &kStakeoutScripts[0];
}
// Scene comes before Picture, so the opening script is chosen before the site's picture is drawn.
constexpr EntryStep kEntry50000[] = {KitStep::RoomInit, KitStep::Build,      KitStep::BarEntered, KitStep::Scene,
                                     KitStep::Picture,  KitStep::ControlsOn, KitStep::Ambience};

// Fetches the chip's sound while the camera is shown, before takeTheChip plays it.
void readyTheChipSound() { resGet(kChipSound, RES_SOUND); }
constexpr EntryStep kEntry50001[] = {KitStep::Picture,    KitStep::RoomInit,   KitStep::Build,
                                     KitStep::BarEntered, KitStep::ControlsOn, readyTheChipSound};

// Set on reaching the black screen, so every later entry of the site, by either exit of Rm50300,
// skips the opening.
void openingSeen() { flagSet(FLAG_STAKEOUT_OPENING_SEEN); }
constexpr EntryStep kEntry50300[] = {KitStep::Picture,    KitStep::RoomInit,   KitStep::Build,
                                     KitStep::BarEntered, KitStep::ControlsOn, openingSeen};

Room* makeRm50000() { return new KitRoom(kRm50000Table); }
Room* makeRm50001() { return new KitRoom(kRm50001Table); }
Room* makeRm50100() { return new KitRoom(kRm50100Table); }
Room* makeRm50200() { return new KitRoom(kRm50200Table); }
Room* makeRm50300() { return new KitRoom(kRm50300Table); }

// The names must match the strings the exits and scripts switch to.
constexpr RoomRow kStakeoutRooms[] = {
    {.name = "Rm50000", .make = makeRm50000, .table = &kRm50000Table,
     .about = "the stake-out site (its opening movie on the first arrival)"},
    {.name = "Rm50001", .make = makeRm50001, .table = &kRm50001Table, .about = "the camera chip up close"},
    {.name = "Rm50100", .make = makeRm50100, .table = &kRm50100Table, .about = "a bare view of the site"},
    {.name = "Rm50200", .make = makeRm50200, .table = &kRm50200Table,
     .about = "the site seen again, with the same close-ups"},
    {.name = "Rm50300", .make = makeRm50300, .table = &kRm50300Table,
     .about = "the black screen of the opening movie"},
};

} // namespace

// openingScene decides on each entry whether the opening script runs.
const RoomTable kRm50000Table{.name = "Rm50000", .picture = kSite, .ambience = kSite, .exits = kExits50000,
                              .features = kFeatures50000, .scripts = kStakeoutScripts, .steps = kEntry50000,
                              .scene = openingScene};
const RoomTable kRm50001Table{.name = "Rm50001", .picture = 50020, .exits = kExits50001, .views = kViews50001,
                              .steps = kEntry50001};
const RoomTable kRm50100Table{.name = "Rm50100", .picture = 50025, .exits = kExits50100};
// The site seen again: the same close-ups as on the site.
const RoomTable kRm50200Table{.name = "Rm50200", .picture = 50100, .exits = kExits50200,
                              .features = std::span<const FeatureRow>(kFeatures50000).subspan(1)};
// The black screen has two ways out: south, straight to the site, and north, through the
// getting-up movie.
const RoomTable kRm50300Table{.name = "Rm50300", .picture = kBlackScreen, .exits = kExits50300, .steps = kEntry50300};

void stakeoutRoomsBoot() { registerRooms(kStakeoutRooms); }
// Built once on the first call and kept for the program's life, so the span stays valid.
std::span<const RoomTable* const> stakeoutRoomTables() {
    static const std::vector<const RoomTable*> tables = roomTablesOf(kStakeoutRooms);
    return tables;
}
std::span<const RoomRow> stakeoutRoomRows() { return kStakeoutRooms; }
