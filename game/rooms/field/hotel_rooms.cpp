// The hotel in Heidelberg. The conversation with Onyx is held once; it ends
// on the map or in her hotel room. From there the closet (a door sound
// each way) hides the handcuffs; carried back, they let the player cuff
// Onyx, which ends the visit.
#include "game/rooms/field/hotel_rooms.h"

#include <cstring>

#include "dvelt/res/advres.h"
#include "game/framework/sound/ambient.h"
#include "game/framework/input/cursor.h"
#include "game/framework/story/flags.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/rooms/step_script.h"

namespace {

// The one movie file for the talk's opening segment, the handcuffing segment and the conversation
// table.
constexpr const char* kMovie = "69001.avi";
constexpr int kHotelAmbience = 69000;
constexpr int kCuffsView = 69110;

// Lets closetClick write each flag the rule returns back as it stands, clearing as well as
// setting.
void setFlagTo(int flag, bool on) {
    if (on) flagSet(flag);
    else flagClear(flag);
}

void stopAmbienceAndMusic() {
    if (ambientSound) ambientSound->stop();
    if (gameMusic) gameMusic->stop();
}

// ---------------------------------------------------------------- the conversation

enum : int8_t { H1, H2, H3, H4, H5, H6, H7, H8, H9 };
enum : int8_t { LINE_0, LINE_2, LINE_3, LINE_4, LINE_5, LINE_7, LINE_9_H6, LINE_9_H7, DIALOG_FLAG, LINE_11 };

// One row per Dialog, indexed by the H enum, so the rows must stay in the order H1 to H9.
constexpr DialogRow kHotelDialogs[] = {
    {.first = 0, .last = 386},     {.first = 390, .last = 469},   {.first = 480, .last = 564},
    {.first = 690, .last = 792},   {.first = 795, .last = 917},   {.first = 930, .last = 1163},
    {.first = 1170, .last = 1386}, {.first = 1395, .last = 1458}, {.first = 1470, .last = 1726},
};
// Line 9 leads on from H6 and from H7 to different answers: two choices.
// The two last lines are one choice each, on both H8 and H9.
constexpr ChoiceRow kHotelChoices[] = {
    {.on = {H1, -1, -1, -1}, .line = 0, .next = H2},
    {.on = {H2, -1, -1, -1}, .line = 2, .next = H3},
    {.on = {H3, -1, -1, -1}, .line = 3, .next = H5},
    {.on = {H3, -1, -1, -1}, .line = 4, .next = H4},
    {.on = {H4, -1, -1, -1}, .line = 5, .next = H6},
    {.on = {H5, -1, -1, -1}, .line = 7, .next = H7},
    {.on = {H6, -1, -1, -1}, .line = 9, .next = H8},
    {.on = {H7, -1, -1, -1}, .line = 9, .next = H9},
    {.on = {H8, H9, -1, -1}, .line = 10, .setFlag = FLAG_HOTEL_TALK_TO_MAP, .name = "DialogFlag"},
    {.on = {H8, H9, -1, -1}, .line = 11},
};

// ---------------------------------------------------------------- scripts

void markTalkLive(StepScript&) { flagSet(FLAG_HOTEL_TALK_LIVE); }
void startTalk(StepScript& s) { kitStartConversation(kHotelConversation, &s); }
// The talk's movie stops without cueing anybody.
void stopTalkMovie(StepScript&) {
    if (gameMovie) {
        gameMovie->client = nullptr;
        gameMovie->stop();
    }
}
// The bar comes back here only on the way to the map. The hotel-room branch leaves it off, and
// that room's own BarOn entry step turns it on.
void stopTalkMovieForTheMap(StepScript& s) {
    stopTalkMovie(s);
    if (interfaceBar) interfaceBar->enable();
}
void freeTheSound(StepScript& s) { s.freeSound(); }
// Runs as the cuffing sound starts, so that sound plays over no ambience or music.
void silence(StepScript&) { stopAmbienceAndMusic(); }
void barBack(StepScript&) {
    if (interfaceBar) interfaceBar->enable();
}

// The ifFlag's other branch. A talk that ended without the DialogFlag row leaves the map flag
// clear and leads to the hotel room.
constexpr Step kToTheHotelRoom{.run = stopTalkMovie, .end = StepEnd::SwitchRoom, .file = "Rm69002"};
constexpr Step kTalkSteps[] = {
    {.end = StepEnd::Cycles, .count = 2},
    {.setFlag = FLAG_HOTEL_TALK_BEGUN, .run = markTalkLive, .end = StepEnd::Movie, .file = kMovie, .first = 0,
     .last = 375, .mode = MOVIE_DOUBLE_KEEP_OPEN},
    step::call(startTalk),
    step::ifFlag(FLAG_HOTEL_TALK_TO_MAP, {.run = stopTalkMovieForTheMap, .end = StepEnd::SwitchRoom, .file = "Rm1000"},
                 kToTheHotelRoom),
};
// The cuffing sound is freed only once the closing segment starts. Controls and the bar come back
// on the same step that switches to Rm1000.
constexpr Step kCuffingSteps[] = {
    {.run = silence, .end = StepEnd::Sound, .count = 69017},
    {.end = StepEnd::Cycles, .count = 2},
    {.run = freeTheSound, .end = StepEnd::Movie, .file = kMovie, .first = 2115, .last = 2285,
     .mode = MOVIE_DOUBLE_CLOSE},
    {.end = StepEnd::Cycles, .count = 2},
    {.controlsOn = true, .run = barBack, .end = StepEnd::SwitchRoom, .file = "Rm1000"},
};
// A closet door: its sound, then the other closet room.
constexpr Step kOpenSteps[] = {
    {.setFlag = FLAG_CLOSET_DOOR_SOUND, .end = StepEnd::Sound, .count = 69011},
    {.end = StepEnd::Cycles, .count = 2},
    {.clearFlag = FLAG_CLOSET_DOOR_SOUND, .run = freeTheSound, .end = StepEnd::SwitchRoom, .file = "Rm69101"},
};
// Mirrors kOpenSteps. The door-sound flag stays set through the sound and the two cycles and is
// cleared only on the step that switches rooms, so closetRule sees it for the whole door.
constexpr Step kCloseSteps[] = {
    {.setFlag = FLAG_CLOSET_DOOR_SOUND, .end = StepEnd::Sound, .count = 69013},
    {.end = StepEnd::Cycles, .count = 2},
    {.clearFlag = FLAG_CLOSET_DOOR_SOUND, .run = freeTheSound, .end = StepEnd::SwitchRoom, .file = "Rm69100"},
};
// Stays attached to the room, idle, once the handcuffs are carried.
constexpr Step kCuffSoundSteps[] = {
    {.setFlag = FLAG_CUFF_SOUND, .end = StepEnd::Sound, .count = 69016},
    {.end = StepEnd::Cycles, .count = 2},
    {.setFlag = FLAG_CUFFS_CARRIED, .clearFlag = FLAG_CUFF_SOUND, .run = freeTheSound},
};

// Positions in kHotelScripts. The room tables' entry pointers and subspans depend on them, so both
// lists must keep the same order.
enum : uint8_t { TALK_SCRIPT, CUFFING_SCRIPT, OPEN_SCRIPT, CLOSE_SCRIPT, CUFF_SOUND_SCRIPT };
// attachScriptNamed finds these by name with strcmp, so the script names in closetRule's outcomes
// must match them exactly.
constexpr ScriptTable kHotelScripts[] = {
    {"EnterScript69000", kTalkSteps},     {"OnyxScript69000", kCuffingSteps},
    {"ClosetOpen69100", kOpenSteps},      {"ClosetClose69100", kCloseSteps},
    {"HandcuffSound69100", kCuffSoundSteps},
};

// With no room, a null name (an outcome without a script) or a name not in the table, nothing is
// attached. Each match attaches a new StepScript.
void attachScriptNamed(const char* scriptName) {
    if (!currentRoom || !scriptName) return;
    for (const ScriptTable& table : kHotelScripts)
        if (std::strcmp(table.name, scriptName) == 0) {
            currentRoom->attachScript(new StepScript(table));
            return;
        }
}

// ---------------------------------------------------------------- the closet

// The rule's outcome put into effect: the flags, then the script or the room.
int closetClick(ClosetObject object) {
    // All four flags are written back, changed or not, before the script and the room switch. The
    // next room's entry then reads the new state; the open closet's picture, for instance, comes
    // from closetFlagsNow. A taken of 0 lets the click go on to what lies below.
    const ClosetOutcome out = closetRule(object, closetFlagsNow());
    setFlagTo(FLAG_CLOSET_OPEN, out.after.open);
    setFlagTo(FLAG_CUFFS_TAKEN, out.after.cuffsTaken);
    setFlagTo(FLAG_CUFF_SOUND, out.after.cuffSound);
    setFlagTo(FLAG_CLOSET_DOOR_SOUND, out.after.doorSound);
    attachScriptNamed(out.script);
    if (out.room) kitSwitchRoom(out.room);
    return out.taken;
}

// Each instantiation gives an exit or feature row a plain function pointer that carries its
// ClosetObject. The Feature and int arguments are ignored.
template <ClosetObject object>
int closetExit() {
    return closetClick(object);
}
template <ClosetObject object>
int closetFeature(Feature&, int) {
    return closetClick(object);
}

// The handcuffs carried at the bottom of the screen: they take the plain
// click and do nothing, and light no cursor.
void nothing(Feature&, int) {}
// Shares kCuffsView with the cuff cursor.
constexpr ViewRow kCarriedCuffs{.name = "Cuffs69000", .view = kCuffsView, .x = 239, .y = 420,
                                .verbs = {VERB_NORMAL}, .act = nothing, .quiet = true};

// The rule's flags and script apply first. The carried view is then added and the shelf view
// disposes itself, so it can't be clicked a second time. closetClick's return value is not used.
void takeTheCuffs(Feature& cuffs, int) {
    closetClick(ClosetObject::Handcuffs69100);
    kitAddView(kCarriedCuffs);
    cuffs.dispose();
}
// Whether this view is built depends on FLAG_CUFFS_CARRIED, which only the last step of the
// handcuffs' sound script sets.
constexpr ViewRow kShelfCuffs{.name = "Handcuffs69100", .view = 69150, .x = 183, .y = 286, .opaque = true,
                              .verbs = {VERB_NORMAL}, .act = takeTheCuffs};

// ---------------------------------------------------------------- exits and features

void leaveHeidelberg() {
    // The exit row names no room; this stops ambience and music and gives input back.
    stopAmbienceAndMusic();
    if (gameObject) gameObject->unblockInput();
}
// Asks the rule only where the west exit leads. The outcome's flags and script are not applied
// here, so the destination follows the current closet flags without changing them.
const char* toTheCloset() { return closetRule(ClosetObject::WestExit69000, closetFlagsNow()).room; }

constexpr ExitRow kExits69002[] = {
    {.name = "EastExit69000", .rect = EAST_EXIT_RECT, .cursor = KitCursor::East, .to = "Rm69200"},
    {.name = "WestExit69000", .rect = WEST_EXIT_RECT, .cursor = KitCursor::West, .leadsTo = toTheCloset},
    {.name = "SouthExit69000", .base = ExitBase::South, .act = leaveHeidelberg},
};
// Added only by onyxCuffedHere, so Onyx can be clicked only while the handcuffs are carried. Her
// cursor comes from cuffCursor.
constexpr FeatureRow kOnyx{.name = "Onyx69000", .rect = {90, 100, 360, 270}, .to = "Rm69003", .ownCursor = cuffCursor};

// No fixed destination: the answer runs the rule, and closetClick switches rooms itself.
constexpr ExitRow kExits69100[] = {{.name = "EastExit69100", .rect = EAST_EXIT_RECT, .cursor = KitCursor::East,
                                    .to = nullptr, .answer = closetExit<ClosetObject::EastExit69100>}};
constexpr FeatureRow kFeatures69100[] = {
    {.name = "Closet69100", .rect = {177, 97, 248, 303}, .answer = closetFeature<ClosetObject::Closet69100>}};

constexpr ExitRow kExits69101[] = {{.name = "EastExit69101", .rect = EAST_EXIT_RECT, .cursor = KitCursor::East,
                                    .to = nullptr, .answer = closetExit<ClosetObject::EastExit69101>}};
// Both doors and the inside go through the same rule with their own objects.
constexpr FeatureRow kFeatures69101[] = {
    {.name = "LeftClosetDoor69101", .rect = {93, 63, 104, 333},
     .answer = closetFeature<ClosetObject::LeftClosetDoor69101>},
    {.name = "RightClosetDoor69101", .rect = {416, 75, 77, 328},
     .answer = closetFeature<ClosetObject::RightClosetDoor69101>},
    {.name = "Closet69101", .rect = {136, 200, 200, 220}, .answer = closetFeature<ClosetObject::Closet69101>},
};

constexpr ExitRow kExits69102[] = {{.name = "SouthExit69102", .base = ExitBase::South, .to = nullptr,
                                    .answer = closetExit<ClosetObject::SouthExit69102>}};

constexpr CloseUpTable kCardInset{.name = "CardInset69200", .view = 69240, .rect = {0, 15, 512, 385}};
constexpr ExitRow kExits69200[] = {
    {.name = "WestExit69200", .rect = WEST_EXIT_RECT, .cursor = KitCursor::West, .to = "Rm69002"}};
constexpr FeatureRow kFeatures69200[] = {{.name = "Card69200", .rect = {53, 247, 81, 43}, .closeUp = &kCardInset}};

// ---------------------------------------------------------------- rooms

// A saved game taken while a closet sound played is restored with the
// sound's flag set, which would refuse every way out of the closet for good:
// entered by a restore, a room here starts with no sound playing.
void forgetClosetSoundsOnRestore() {
    if (!restoring) return;
    flagClear(FLAG_CLOSET_DOOR_SOUND);
    flagClear(FLAG_CUFF_SOUND);
}

// The conversation room: the last picture stays until the movie covers it;
// the bar is off and the talk runs.
class Rm69000 : public KitRoom {
public:
    // Stops only the ambience; the music goes on into the talk.
    Rm69000() : KitRoom(kRm69000Table) {
        if (ambientSound) ambientSound->stop();
    }
    // The talk that exists goes, however the room is left.
    ~Rm69000() override { kitDisposeConversation(kHotelConversation); }
};
constexpr EntryStep kEntry69000[] = {forgetClosetSoundsOnRestore, KitStep::RoomInit, KitStep::BarOff,
                                     KitStep::ControlsOn, KitStep::Entry};

// Runs last, after Build, so Onyx and the carried handcuffs are added over what the table built.
void onyxCuffedHere() {
    if (!flagOn(FLAG_CUFFS_CARRIED)) return;
    kitAddFeature(kOnyx);
    kitAddView(kCarriedCuffs);
}
constexpr EntryStep kEntry69002[] = {forgetClosetSoundsOnRestore, KitStep::Picture, KitStep::RoomInit,
                                     KitStep::BarOn,  KitStep::ControlsOn, KitStep::Ambience,
                                     KitStep::Build,  onyxCuffedHere};

void onyxCuffed() { flagSet(FLAG_ONYX_CUFFED); }
// No forgetClosetSoundsOnRestore step; this room is registered as not restorable.
constexpr EntryStep kEntry69003[] = {KitStep::RoomInit, KitStep::BarOff, onyxCuffed, KitStep::Entry};

// A closet room or the card's: the kit's entry with the carried handcuffs.
constexpr EntryStep kClosetEntry[] = {forgetClosetSoundsOnRestore, KitStep::Picture,    KitStep::RoomInit,
                                      KitStep::Build,              KitStep::BarEntered, KitStep::ControlsOn};
// The base for Rm69100, Rm69101 and Rm69200, and for Rm69102.
class ClosetRoom : public KitRoom {
public:
    explicit ClosetRoom(const RoomTable& table) : KitRoom(table) {}

protected:
    // The carried view is added after the kit's build, on top of the table's rows.
    void build() override {
        KitRoom::build();
        if (flagOn(FLAG_CUFFS_CARRIED)) kitAddView(kCarriedCuffs);
    }
};

// Runs first in the closed closet's entry, so the open closet's picture is fetched before a door
// sends the player there.
void readyTheOpenCloset() { resGet(69101, RES_PIC); }
constexpr EntryStep kEntry69100[] = {readyTheOpenCloset, forgetClosetSoundsOnRestore, KitStep::Picture,
                                     KitStep::RoomInit,  KitStep::Build,              KitStep::BarEntered,
                                     KitStep::ControlsOn};

// The open closet's picture follows the handcuffs.
void openClosetPictureNow(KitRoom& room) { room.drawPic(openClosetPicture(closetFlagsNow())); }
// openClosetPictureNow stands in for KitStep::Picture, so the picture depends on whether the
// handcuffs were taken.
constexpr EntryStep kEntry69101[] = {forgetClosetSoundsOnRestore, openClosetPictureNow, KitStep::RoomInit,
                                     KitStep::Build,              KitStep::BarEntered,  KitStep::ControlsOn};

// Until they are carried, the handcuffs are on their shelf.
class Rm69102 : public ClosetRoom {
public:
    Rm69102() : ClosetRoom(kRm69102Table) {}

protected:
    // ClosetRoom::build adds the carried view when the flag is on, and this adds the shelf view
    // when it is off. The same flag decides both, so exactly one of the two appears.
    void build() override {
        ClosetRoom::build();
        if (!flagOn(FLAG_CUFFS_CARRIED)) kitAddView(kShelfCuffs);
    }
};

Room* makeRm69000() { return new Rm69000; }
Room* makeRm69002() { return new KitRoom(kRm69002Table); }
Room* makeRm69003() { return new KitRoom(kRm69003Table); }
Room* makeRm69100() { return new ClosetRoom(kRm69100Table); }
Room* makeRm69101() { return new ClosetRoom(kRm69101Table); }
Room* makeRm69102() { return new Rm69102; }
Room* makeRm69200() { return new ClosetRoom(kRm69200Table); }

// Registered by hotelRoomsBoot. Rm69003 alone is marked not restorable.
constexpr RoomRow kHotelRooms[] = {
    {.name = "Rm69000", .make = makeRm69000, .table = &kRm69000Table, .about = "the talk with Onyx at her hotel"},
    {.name = "Rm69002", .make = makeRm69002, .table = &kRm69002Table, .about = "the hotel room"},
    {.name = "Rm69003", .make = makeRm69003, .table = &kRm69003Table, .restorable = false,
     .about = "the handcuffing scene that ends the visit"},
    {.name = "Rm69100", .make = makeRm69100, .table = &kRm69100Table, .about = "the closet, closed"},
    {.name = "Rm69101", .make = makeRm69101, .table = &kRm69101Table, .about = "the closet, open"},
    {.name = "Rm69102", .make = makeRm69102, .table = &kRm69102Table,
     .about = "the closet from inside: the handcuffs' shelf"},
    {.name = "Rm69200", .make = makeRm69200, .table = &kRm69200Table, .about = "the card close-up"},
};

// Made by cuffCursor and dropped by hotelRoomsShutdown.
VeltCursor* theCuffCursor = nullptr;

} // namespace

// Its liveFlag is the same flag that markTalkLive sets in the talk's second step.
const ConversationTable kHotelConversation{.movie = kMovie, .messages = 69000, .dialogs = kHotelDialogs,
                                           .choices = kHotelChoices, .liveFlag = FLAG_HOTEL_TALK_LIVE};

// No picture: the previous room's picture stays until the talk's movie covers it.
const RoomTable kRm69000Table{.name = "Rm69000", .entry = &kHotelScripts[TALK_SCRIPT], .steps = kEntry69000};
constexpr LaterRow kLater69002[] = {{.feature = &kOnyx, .when = "with the handcuffs carried"}};
const RoomTable kRm69002Table{.name = "Rm69002", .picture = 69002, .ambience = kHotelAmbience, .exits = kExits69002,
                              .steps = kEntry69002, .later = kLater69002};
const RoomTable kRm69003Table{.name = "Rm69003", .entry = &kHotelScripts[CUFFING_SCRIPT], .steps = kEntry69003};
// Each closet room offers just its own one script, a one-entry subspan taken at its enum position.
const RoomTable kRm69100Table{.name = "Rm69100", .picture = 69100, .exits = kExits69100, .features = kFeatures69100,
                              .scripts = std::span(kHotelScripts).subspan(OPEN_SCRIPT, 1), .steps = kEntry69100};
const RoomTable kRm69101Table{.name = "Rm69101", .picture = 69101, .exits = kExits69101, .features = kFeatures69101,
                              .scripts = std::span(kHotelScripts).subspan(CLOSE_SCRIPT, 1), .steps = kEntry69101};
const RoomTable kRm69102Table{.name = "Rm69102", .picture = 69140, .exits = kExits69102,
                              .scripts = std::span(kHotelScripts).subspan(CUFF_SOUND_SCRIPT, 1), .steps = kClosetEntry};
const RoomTable kRm69200Table{.name = "Rm69200", .picture = 69200, .exits = kExits69200, .features = kFeatures69200,
                              .steps = kClosetEntry};

Cursor* cuffCursor() {
    // Made on the first call; every later call returns the same cursor until shutdown.
    if (!theCuffCursor) theCuffCursor = makeRoomCursor("CuffCurosr", kCuffsView);
    return theCuffCursor;
}

// Reads the four story flags that closetClick writes back, in ClosetFlags order.
ClosetFlags closetFlagsNow() {
    return {.open = flagOn(FLAG_CLOSET_OPEN), .cuffsTaken = flagOn(FLAG_CUFFS_TAKEN),
            .cuffSound = flagOn(FLAG_CUFF_SOUND), .doorSound = flagOn(FLAG_CLOSET_DOOR_SOUND)};
}

void hotelRoomsBoot() { registerRooms(kHotelRooms); }

void hotelRoomsShutdown() {
    dropRoomCursor(theCuffCursor);
}

// The vector is built once, on the first call. The returned span points into it for the rest of
// the run.
std::span<const RoomTable* const> hotelRoomTables() {
    static const std::vector<const RoomTable*> tables = roomTablesOf(kHotelRooms);
    return tables;
}
std::span<const RoomRow> hotelRoomRows() { return kHotelRooms; }
std::span<const ScriptTable> hotelScripts() { return kHotelScripts; }
