// The Procat crew's van: outside, the two views inside where the crew waits
// for the payments folder, the inside after the hand-over with the needle
// pack, and the way out. Inside the van the folder hole is the only way on.
#include "dvelt/gfx/cursor.h"
#include "dvelt/res/advres.h"
#include "game/framework/sound/ambient.h"
#include "game/framework/story/flags.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/interface/invent.h"
#include "game/framework/game/main_game.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_music.h"
#include "game/framework/game/services.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/sound/sound_step.h"
#include "game/framework/rooms/step_script.h"
#include "game/rooms/field/field_logic.h"
#include "game/rooms/field/field_rooms.h"

namespace {

constexpr int ITEM_FOLDER = 7;
constexpr int ITEM_NEEDLE_PACK = 3;
constexpr int VIEW_PACK_CLOSE_UP = 38160;
constexpr int REGION_VAN = 14;

// The crew's voices play on the van sound. A restore may delete it with the
// other sounds, and a saved game may enter the inside without the outside:
// the weak reference notices, and the rooms inside make it when it is missing.
ObjectRef<Sound> vanSoundRef;

Sound* vanSound() {
    if (!vanSoundRef) vanSoundRef = new Sound;
    return vanSoundRef.get();
}
void stopVanSound() {
    if (Sound* s = vanSoundRef.get()) s->stop();
}
void disposeVanSound() {
    if (Sound* s = vanSoundRef.get()) s->dispose();
    vanSoundRef = nullptr;
}
// A van room that is left lets an idle van sound go. One still speaking is
// kept: the room may be deleted after the next one has started a line on it.
void disposeIdleVanSound() {
    if (Sound* s = vanSoundRef.get(); s && !s->isPlaying()) disposeVanSound();
}
void speak(StepScript& s, int line) { playSoundThenCue(vanSound(), line, &s, SoundFrom::Stream); }

// ---------------------------------------------------------------- scripts

void demand(StepScript& s) {
    stopVanSound();
    speak(s, 38002);
}
void toSecondView(StepScript&) { resGet(38200, RES_PIC); }

constexpr Step kWaitWithTheHole{};   // the demand has been played: the player stays here
constexpr Step kDemand{.setFlag = FLAG_DEMANDED, .run = demand};
constexpr Step kHandOverSteps[] = {
    step::ifFlag(FLAG_DEMANDED, kWaitWithTheHole, kDemand),
    step::wait(2),
    {.block = true, .run = toSecondView, .end = StepEnd::SwitchRoom, .file = "Rm38200"},
};

void crewQuiet(StepScript&) {
    if (ambientSound) ambientSound->stop();
    stopVanSound();
}
void crewLine1(StepScript& s) { speak(s, 38005); }
void crewLine2(StepScript& s) { speak(s, 38006); }
void vanQuiet(StepScript&) { stopVanSound(); }

constexpr Step kProcatTeamSteps[] = {
    {.block = true, .run = crewQuiet, .end = StepEnd::Ticks, .count = 2},
    step::call(crewLine1),
    step::wait(2),
    step::call(crewLine2),
    step::wait(2),
    {.run = vanQuiet, .end = StepEnd::SwitchRoom, .file = "Rm38300"},
};

void wrongItemLine(StepScript& s) {
    stopVanSound();
    speak(s, 38004);
}
void crewShoots(StepScript&) {
    stopVanSound();
    gameOver(GAME_OVER_DEAD);
}

// The line plays once; should it have played already, the movie and the end
// still follow (the controls are off by now).
constexpr Step kTheLineAgain = {.end = StepEnd::CueSelf};
constexpr Step kWrongItemLine{.setFlag = FLAG_WRONG_ITEM_LINE, .run = wrongItemLine};
constexpr Step kStupidRaduzSteps[] = {
    step::ifFlag(FLAG_WRONG_ITEM_LINE, kTheLineAgain, kWrongItemLine),
    step::range("38100.avi", 0, 100, MOVIE_DOUBLE_CLOSE),
    step::wait(2),
    step::call(crewShoots),
};

constexpr ScriptTable kHandOverScript{"HandOverFileScript38100", kHandOverSteps};
constexpr ScriptTable kVanScripts[] = {
    {"ProcatTeamScript38100", kProcatTeamSteps},
    {"StupidRaduzScript38100", kStupidRaduzSteps},
};

// ---------------------------------------------------------------- features

void intoTheVan(Feature&, int) {
    MapRegion = REGION_VAN;
    curUseSystemCursor(CUR_WAIT);
    resGet(38000, RES_SOUND);
}

// Every click on the hole is taken: the folder goes through, anything else
// (or nothing) is an insult the crew answers.
void theHole(Feature&, int) {
    switch (folderHole(heldItemVerb, flagTest(FLAG_FOLDER_GIVEN) != 0)) {
    case HoleOutcome::Nothing: return;
    case HoleOutcome::WrongItem: {
        invent->releaseHeld();
        gameObject->blockInput();
        auto* shot = new StepScript(kVanScripts[1]);
        if (currentRoom) currentRoom->attachScript(shot);
        beginEnding(shot);   // the insult: the crew shoots
        return;
    }
    case HoleOutcome::HandOver:
        stopVanSound();
        invent->releaseHeld();
        flagSet(FLAG_FOLDER_GIVEN);
        invent->remove(ITEM_FOLDER);
        gameObject->blockInput();
        if (currentRoom) currentRoom->attachScript(new StepScript(kVanScripts[0]));
        return;
    }
}

constexpr KitRect kHoleRect{146, 93, 195, 135};
constexpr KitRect kVanDoorRect{74, 66, 369, 231};

constexpr FeatureRow kOutside[] = {
    {.name = "InsideVan38000", .rect = kVanDoorRect, .cursor = KitCursor::North, .still = true, .to = "Rm38100", .act = intoTheVan},
};
constexpr FeatureRow kHole38100[] = {
    {.name = "FolderHole38100", .rect = kHoleRect, .verbs = {VERB_NORMAL, ANY_VERB}, .act = theHole},
};
constexpr FeatureRow kHole38200[] = {
    {.name = "VanHole38100", .rect = kHoleRect, .verbs = {VERB_NORMAL, ANY_VERB}, .act = theHole},
};

void takeThePack(Feature& view, int) {
    flagSet(FLAG_PACK_TAKEN);
    resUnlock(VIEW_PACK_CLOSE_UP, RES_VIEW);
    invent->add(ITEM_NEEDLE_PACK);
    if (invItem* pack = invent->item(ITEM_NEEDLE_PACK)) pack->hold();
    kitOpenCloseUp(kPackCloseUp38300);
    view.dispose();
}

constexpr ViewRow kPack[] = {
    {.name = "PegBullet38300", .view = 38120, .x = 200, .y = 190, .verbs = {VERB_NORMAL}, .act = takeThePack},
};

constexpr ExitRow kExits38300[] = {{.name = "SouthExit38300", .base = ExitBase::South, .to = "Rm38400"}};

void quietOutside() {
    if (ambientSound) ambientSound->stop();
}
constexpr ExitRow kExits38400[] = {
    {.name = "SouthExit38400", .base = ExitBase::South, .to = "Rm1000", .act = quietOutside},
    {.name = "NorthExit38400", .rect = kVanDoorRect, .cursor = KitCursor::North, .to = "Rm38300"},
};

// ---------------------------------------------------------------- rooms

class Rm38000 : public KitRoom {
public:
    Rm38000() : KitRoom(kRm38000Table) {}
    ~Rm38000() override { disposeIdleVanSound(); }
};
void newVanSound() {
    disposeVanSound();   // a new one on every entry
    vanSound();
}
void greetOnce() {
    if (flagTest(FLAG_GREETED)) return;
    flagSet(FLAG_GREETED);
    vanSound()->playStream(38001, nullptr);
}
constexpr EntryStep kEntry38000[] = {KitStep::Picture,    KitStep::RoomInit,   newVanSound, KitStep::Build,
                                     KitStep::BarEntered, KitStep::ControlsOn, greetOnce};

class Rm38100 : public KitRoom {
public:
    Rm38100() : KitRoom(kRm38100Table) {}
    ~Rm38100() override { disposeIdleVanSound(); }
};
void insideVan() { flagSet(FLAG_INSIDE_VAN); }
constexpr EntryStep kEntry38100[] = {KitStep::Picture,    KitStep::RoomInit,   insideVan,         KitStep::Build,
                                     KitStep::BarEntered, KitStep::ControlsOn, KitStep::Ambience, KitStep::Entry};

class Rm38200 : public KitRoom {
public:
    Rm38200() : KitRoom(kRm38200Table) {}
    ~Rm38200() override { disposeVanSound(); }
};

// The pack lies there until it is taken.
void packUntilTaken(KitRoom& room) {
    if (flagTest(FLAG_PACK_TAKEN)) return;
    curUseSystemCursor(CUR_WAIT);
    resGet(VIEW_PACK_CLOSE_UP, RES_VIEW);
    resLock(VIEW_PACK_CLOSE_UP, RES_VIEW);
    for (const ViewRow& row : room.table().views) kitAddView(row);
}
constexpr EntryStep kEntry38300[] = {KitStep::Picture,    KitStep::RoomInit,   KitStep::Exits,   packUntilTaken,
                                     KitStep::BarEntered, KitStep::ControlsOn, KitStep::Ambience};

// Only the room factory builds it (a saved game may name it).
class Rm38500 : public KitRoom {
public:
    Rm38500() : KitRoom(kRm38500Table) { showMode = 8; }
};

} // namespace

const CloseUpTable kPackCloseUp38300{.name = "PegBulletInset38300", .view = VIEW_PACK_CLOSE_UP, .rect = {0, 15, 512, 385}};

const RoomTable kRm38000Table{.name = "Rm38000", .picture = 38000, .features = kOutside, .steps = kEntry38000};
const RoomTable kRm38100Table{.name = "Rm38100", .picture = 38100, .ambience = 38000,
                              .ambienceMode = ROOM_MUSIC_RESOURCE, .features = kHole38100,
                              .entry = &kHandOverScript, .scripts = kVanScripts, .steps = kEntry38100};
const RoomTable kRm38200Table{.name = "Rm38200", .picture = 38200, .features = kHole38200, .scripts = kVanScripts};
const RoomTable kRm38300Table{.name = "Rm38300", .picture = 38200, .ambience = 38007,
                              .ambienceMode = ROOM_MUSIC_DIGITAL, .exits = kExits38300, .views = kPack,
                              .steps = kEntry38300};
const RoomTable kRm38400Table{.name = "Rm38400", .picture = 38300, .exits = kExits38400};
const RoomTable kRm38500Table{.name = "Rm38500", .picture = 1};

Room* makeRm38000() { return new Rm38000; }
Room* makeRm38100() { return new Rm38100; }
Room* makeRm38200() { return new Rm38200; }
Room* makeRm38300() { return new KitRoom(kRm38300Table); }
Room* makeRm38400() { return new KitRoom(kRm38400Table); }
Room* makeRm38500() { return new Rm38500; }
