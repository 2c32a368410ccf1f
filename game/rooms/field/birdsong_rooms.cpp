// Birdsong's building from outside, the black screen on the way in, the
// apartment door and its lock. The first visit goes straight into the
// apartment; later ones go through the door, which opens on the lock pick.
#include "dvelt/res/advres.h"
#include "game/framework/sound/ambient.h"
#include "game/framework/story/flags.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/interface/invent.h"
#include "game/framework/game/main_game.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/sound/sound_step.h"
#include "game/framework/rooms/step_script.h"
#include "game/rooms/field/field_logic.h"
#include "game/rooms/field/field_rooms.h"

namespace {

constexpr int SOUND_KNOCK = 56100;
constexpr int SOUND_PICK = 36011;

bool apartmentVisited() { return flagTest(FLAG_APARTMENT_VISITED) != 0; }

// No door is offered before the apartment's first visit.
void setNoDoorFlag() {
    if (!apartmentVisited()) flagSet(FLAG_NO_DOOR);
    else flagClear(FLAG_NO_DOOR);
}

// The door rooms each own their door sound: the next room is built before
// the last one goes, so a shared one would be disposed under its new owner.
class DoorRoom : public KitRoom {
public:
    using KitRoom::KitRoom;
    ~DoorRoom() override {
        if (Sound* s = doorSound.get()) s->dispose();
    }
    ObjectRef<Sound> doorSound;
};

Sound* doorSoundOf(Room* room) {
    auto* door = dynamic_cast<DoorRoom*>(room);
    if (!door) return nullptr;
    if (!door->doorSound) door->doorSound = new Sound;
    return door->doorSound.get();
}

// ---------------------------------------------------------------- scripts

// When ambientSound already plays the knock (or cannot play it) the script
// goes on at the end of the tick instead of waiting for an end that never comes.
void knockOnTheWay(StepScript& s) { playSoundThenCue(ambientSound, SOUND_KNOCK, &s); }

constexpr Step kToTheDoor{.clearFlag = FLAG_NO_DOOR, .end = StepEnd::SwitchRoom, .file = "Rm56100"};
constexpr Step kKnockOnTheWay{.setFlag = FLAG_NO_DOOR, .run = knockOnTheWay};
constexpr Step kBlackScreenSteps[] = {
    step::ifFlag(FLAG_APARTMENT_VISITED, kToTheDoor, kKnockOnTheWay),
    step::wait(2),
    step::switchRoom("Rm57000"),
};

// Picking while the rattle plays: the pick's sound is refused, and the
// script goes on without it.
void pickTheLock(StepScript& s) { playSoundThenCue(doorSoundOf(s.room()), SOUND_PICK, &s); }

constexpr Step kPickLockSteps[] = {
    step::call(pickTheLock),
    {.setFlag = FLAG_BIRDSONG_LOCK_PICKED, .end = StepEnd::SwitchRoom, .file = "Rm57000"},
};

constexpr ScriptTable kBlackScreenScript{"EnterBlackScreenScript56001", kBlackScreenSteps};
constexpr ScriptTable kLockScripts[] = {{"PickLockScript56100", kPickLockSteps}};

// ---------------------------------------------------------------- features

void leaveTheDoor(Feature&, int) { invent->releaseHeld(); }

void knock(Feature&, int) {
    if (Sound* door = doorSoundOf(currentRoom)) {
        door->stop();
        door->playNumberFor(SOUND_KNOCK, nullptr);
    }
}

int theLock(Feature&, int) {
    Sound* door = doorSoundOf(currentRoom);
    LockOutcome outcome = lockClick(heldItemVerb, door ? door->number : -1, door && door->isPlaying());
    switch (outcome) {
    case LockOutcome::Pick:
        flagSet(FLAG_NO_DOOR);
        invent->releaseHeld();
        gameObject->blockInput();
        if (currentRoom) currentRoom->attachScript(new StepScript(kLockScripts[0]));
        break;
    case LockOutcome::Rattle:
        if (door) {
            door->number = SOUND_RATTLE;
            door->play();   // refused while it plays another sound
        }
        break;
    case LockOutcome::StillRattling: break;
    }
    return lockClickTaken(outcome) ? 1 : 0;
}

constexpr ExitRow kNorthFirst{.name = "NorthExit56000", .rect = {140, 40, 172, 316}, .cursor = KitCursor::North,
                              .to = "Rm56001"};
constexpr ExitRow kNorthVisited{.name = "NorthExit56000", .rect = {214, 134, 71, 161}, .cursor = KitCursor::North,
                                .to = "Rm56001"};
constexpr ExitRow kExits56000[] = {kNorthFirst, {.name = "SouthExit56000", .base = ExitBase::South}};

constexpr ExitRow kExits56100[] = {{.name = "SouthExit56100", .base = ExitBase::South}};
constexpr FeatureRow kDoor56100[] = {
    {.name = "Doorknob56100", .rect = {300, 275, 71, 61}, .to = "Rm56101", .act = leaveTheDoor},
    {.name = "KnockDoor56100", .rect = {162, 72, 186, 174}, .act = knock},
};

constexpr FeatureRow kLock56101[] = {
    {.name = "OpenBSLock56101", .rect = {211, 205, 55, 90}, .verbs = {VERB_NORMAL, ANY_VERB}, .answer = theLock},
};
constexpr ExitRow kExits56101[] = {
    {.name = "SouthExit56101", .base = ExitBase::South, .to = "Rm56100"},
    {.name = "WestExit56101", .rect = WEST_EXIT_RECT, .cursor = KitCursor::West, .to = "Rm56100"},
    {.name = "EastExit56101", .rect = EAST_EXIT_RECT, .cursor = KitCursor::East, .to = "Rm56100"},
};

// ---------------------------------------------------------------- rooms

// The way north shows whether the apartment has been seen; the door's
// pictures are made ready.
void northExitNow() { kitAddExit(apartmentVisited() ? kNorthVisited : kNorthFirst); }
void westExit() { kitAddExit(kExits56000[1]); }
void readyTheDoor() {
    resGet(56100, RES_PIC);
    resGet(56120, RES_PIC);
}
constexpr EntryStep kEntry56000[] = {KitStep::Picture,    KitStep::RoomInit,   northExitNow, westExit,
                                     KitStep::BarEntered, KitStep::ControlsOn, readyTheDoor};

class Rm56001 : public KitRoom {
public:
    Rm56001() : KitRoom(kRm56001Table) {}
    ~Rm56001() override {
        if (ambientSound) ambientSound->stop();
    }
};
// The controls stay off: the script hands over to the next room.
void pictureUntilVisited(KitRoom& room) {
    if (!apartmentVisited()) room.drawPic(room.table().picture);
}
constexpr EntryStep kEntry56001[] = {pictureUntilVisited, KitStep::RoomInit, KitStep::BarEntered, KitStep::Entry};

void makeDoorSound(KitRoom& room) { doorSoundOf(&room); }
// The door's feature is there until the door is gone.
void doorUntilGone(KitRoom& room) {
    setNoDoorFlag();
    if (flagTest(FLAG_NO_DOOR)) return;
    for (const FeatureRow& row : room.table().features) kitAddFeature(row);
}
constexpr EntryStep kEntry56100[] = {KitStep::Picture,    KitStep::RoomInit, KitStep::BarEntered,
                                     KitStep::ControlsOn, KitStep::Exits,    makeDoorSound,
                                     doorUntilGone};
constexpr EntryStep kEntry56101[] = {KitStep::Picture,    KitStep::RoomInit,   makeDoorSound,
                                     KitStep::BarEntered, KitStep::ControlsOn, KitStep::Build};

} // namespace

constexpr LaterRow kLater56000[] = {{.exit = &kNorthVisited, .when = "once the apartment is seen"}};
const RoomTable kRm56000Table{.name = "Rm56000", .picture = 56000, .exits = kExits56000, .steps = kEntry56000,
                              .later = kLater56000};
const RoomTable kRm56001Table{.name = "Rm56001", .picture = 56300, .entry = &kBlackScreenScript, .steps = kEntry56001};
const RoomTable kRm56100Table{.name = "Rm56100", .picture = 56100, .exits = kExits56100, .features = kDoor56100,
                              .steps = kEntry56100};
const RoomTable kRm56101Table{.name = "Rm56101", .picture = 56120, .exits = kExits56101, .features = kLock56101,
                              .order = KitOrder::FeaturesFirst, .scripts = kLockScripts, .steps = kEntry56101};

const ExitRow& northExit56000(bool apartmentWasVisited) { return apartmentWasVisited ? kNorthVisited : kNorthFirst; }

Room* makeRm56000() { return new KitRoom(kRm56000Table); }
Room* makeRm56001() { return new Rm56001; }
Room* makeRm56100() { return new DoorRoom(kRm56100Table); }
Room* makeRm56101() { return new DoorRoom(kRm56101Table); }
