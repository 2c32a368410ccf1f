// London: the street (the world map's spot) and Blake's front door. The
// first ring of a visit is answered after a pause and opens the way into the
// house; later rings get a shorter answer. Once the talk with Blake is over
// nobody answers. While the bell or an answer plays, the door's exits are dead.
#include "dvelt/gfx/cursor.h"
#include "dvelt/res/advres.h"
#include "game/framework/story/flags.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/game/main_game.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/rooms/step_script.h"
#include "game/rooms/field/house_rooms.h"

namespace {

// Sound number that the bell step waits on through its StepEnd::Sound count; the first answer
// plays SOUND_FIRST_ANSWER, and repeated answers take theirs from repeatedAnswerSound.
constexpr int SOUND_DOORBELL = 1091;
constexpr int SOUND_FIRST_ANSWER = 1092;

// The door's state for the whole run, shared by the scripts, the bell's handler, the exits' closed
// hook and the tests. londonWordsReset puts it back to a default DoorWords at boot.
DoorWords door;

// The closed hook of both front-door exits, so they are dead for as long as doorBusy reports the
// door busy.
bool doorIsBusy() { return doorBusy(door); }

// ---------------------------------------------------------------- scripts

void bellRings(StepScript&) { door.bellRinging = true; }
// Frees the bell's sound before the flag drops and the script disposes itself, so a ring cut short
// leaves no sound held.
void bellStops(StepScript& s) {
    s.freeSound();
    door.bellRinging = false;
}
constexpr Step kDoorbellSteps[] = {
    {.run = bellRings, .end = StepEnd::Sound, .count = SOUND_DOORBELL},
    {.run = bellStops, .end = StepEnd::Dispose},
};

// Shared by both answer scripts: helloRunning keeps the exits dead from the first pause until the
// answer's last step.
void answerBegins(StepScript&) { door.helloRunning = true; }
// doorAnswered lets frontDoorRows add the east exit when the room is next entered; entering the
// street clears it again.
void firstAnswerOver(StepScript&) {
    door.helloRunning = false;
    door.doorAnswered = true;
}
// The first answer: a 100-cycle pause, the answer's sound, then the door is marked answered.
constexpr Step kHelloSteps[] = {
    {.run = answerBegins, .end = StepEnd::Cycles, .count = 100},
    step::sound(SOUND_FIRST_ANSWER),
    {.run = firstAnswerOver, .end = StepEnd::Dispose},
};

// helloRepeated is read before it is set, so the first repeated answer gets
// repeatedAnswerSound(false) and every later one gets repeatedAnswerSound(true).
void repeatedAnswer(StepScript& s) {
    const int sound = repeatedAnswerSound(door.helloRepeated);
    door.helloRepeated = true;
    s.playSound(sound);
}
void answerOver(StepScript&) { door.helloRunning = false; }
// Later answers wait 40 cycles instead of 100 and never touch doorAnswered.
constexpr Step kISaidHelloSteps[] = {
    {.run = answerBegins, .end = StepEnd::Cycles, .count = 40},
    step::call(repeatedAnswer),
    {.run = answerOver, .end = StepEnd::Dispose},
};

// ringTheBell and the exported tables below pick these by index, so their order must stay as it
// is.
constexpr ScriptTable kLondonScripts[] = {
    {"DoorbellScript1091", kDoorbellSteps},
    {"HelloScript1091", kHelloSteps},
    {"ISaidHelloScript1091", kISaidHelloSteps},
};

// ---------------------------------------------------------------- tables

constexpr ExitRow kExits1090[] = {
    {.name = "NorthExit1090", .rect = {220, 145, 40, 95}, .cursor = KitCursor::North, .to = "Rm1091"},
    {.name = "SouthExit1090", .to = "Rm1000"},
};

constexpr ExitRow kSouthExit1091{.name = "SouthExit1091", .to = "Rm1090", .closed = doorIsBusy};
constexpr ExitRow kEastExit1091{.name = "EastExit1091", .rect = {400, 0, 111, 360}, .cursor = KitCursor::East,
                                .to = "Rm80000", .closed = doorIsBusy};
constexpr ExitRow kExits1091[] = {kSouthExit1091, kEastExit1091};

// Example: a first ring before the talk with Blake is over gives a ring and a First answer. The
// bell script goes on the feature, the hello script on the room, and the east exit is added at
// once. With no answer, or no current room, only the ring happens. Every path returns 1.
int ringTheBell(Feature& bell, int) {
    const BellOutcome outcome = ringBell(door, flagTest(FLAG_BLAKE_TALK_OVER) != 0);
    if (outcome.ring) bell.attachScript(new StepScript(kLondonScripts[0]));
    if (outcome.answer == DoorAnswer::None || !currentRoom) return 1;
    currentRoom->attachScript(
        new StepScript(outcome.answer == DoorAnswer::First ? kLondonScripts[1] : kLondonScripts[2]));
    if (outcome.eastExitNow) kitAddExit(kEastExit1091);   // inert while the answer plays
    return 1;
}
constexpr FeatureRow kFeatures1091[] = {
    {.name = "DoorBell_1091", .rect = {115, 36, 200, 270}, .answer = ringTheBell},
};

// ---------------------------------------------------------------- rooms

void patioAhead() { resGet(80000, RES_PIC); }
// Runs on each entry to the street, so the first ring of every visit gets the long answer again.
void doorNotAnswered() { door.doorAnswered = false; }
constexpr EntryStep kEntry1090[] = {KitStep::Picture,    KitStep::RoomInit, KitStep::WaitCursor, patioAhead,
                                    KitStep::ControlsOn, KitStep::Build,    doorNotAnswered,     KitStep::BarEntered,
                                    KitStep::ControlsOn, KitStep::Ambience};

// A ring or an answer cut off (a restore) must not leave the door busy, its
// exits dead, for the rest of the run.
void doorQuiet() {
    // Runs before anything else on entry, so the exits built next are not closed by flags left
    // over from an earlier visit.
    door.bellRinging = false;
    door.helloRunning = false;
}
// The way in opens once the door has been answered.
void frontDoorRows() {
    // kEntry1091 has no Build step, so the room's rows come from here. The east exit is added only
    // once the door has been answered; otherwise ringTheBell adds it later.
    kitAddExit(kSouthExit1091);
    kitAddFeature(kFeatures1091[0]);
    if (door.doorAnswered) kitAddExit(kEastExit1091);
}
constexpr EntryStep kEntry1091[] = {doorQuiet,           KitStep::Picture,   KitStep::RoomInit,
                                    frontDoorRows,       KitStep::BarEntered, KitStep::ControlsOn};

// Registered at boot. houseRoomTables derives its list from the same rows.
constexpr RoomRow kHouseRooms[] = {
    {.name = "Rm1090", .make = makeRm1090, .table = &kRm1090Table, .about = "a London street"},
    {.name = "Rm1091", .make = makeRm1091, .table = &kRm1091Table,
     .about = "the front door of Blake's house: the bell"},
    {.name = "Rm80000", .make = makeRm80000, .table = &kRm80000Table, .about = "Blake's house: the patio"},
    {.name = "Rm80100", .make = makeRm80100, .table = &kRm80100Table, .about = "Blake's house: a room"},
    {.name = "Rm80200", .make = makeRm80200, .table = &kRm80200Table, .about = "Blake's house: the study"},
};

} // namespace

// The header's names for the three door scripts, copied from kLondonScripts by index.
const ScriptTable kDoorbellScript1091 = kLondonScripts[0];
const ScriptTable kHelloScript1091 = kLondonScripts[1];
const ScriptTable kISaidHelloScript1091 = kLondonScripts[2];

const RoomTable kRm1090Table{.name = "Rm1090", .picture = 1090, .ambience = 1090, .exits = kExits1090,
                             .steps = kEntry1090};
// The east exit is not built on entry; this row records when it is added.
constexpr LaterRow kLater1091[] = {{.exit = &kEastExit1091, .when = "once the door is answered"}};
const RoomTable kRm1091Table{.name = "Rm1091", .picture = 1091, .exits = kExits1091, .features = kFeatures1091,
                             .scripts = kLondonScripts, .steps = kEntry1091, .later = kLater1091};

const DoorWords& londonDoorWords() { return door; }
void londonWordsReset() { door = DoorWords{}; }

// The words are reset before the rooms are registered, so a new game in the same run starts from
// clean state.
void houseRoomsBoot() {
    londonWordsReset();
    houseWordsReset();
    registerRooms(kHouseRooms);
}
void houseRoomsShutdown() { houseTrackerShutdown(); }

std::span<const RoomTable* const> houseRoomTables() {
    // Built once, on the first call; the returned span points into this static and stays valid for
    // the rest of the run.
    static const std::vector<const RoomTable*> tables = roomTablesOf(kHouseRooms);
    return tables;
}
std::span<const RoomRow> houseRoomRows() { return kHouseRooms; }

Room* makeRm1090() { return new KitRoom(kRm1090Table); }
Room* makeRm1091() { return new KitRoom(kRm1091Table); }
