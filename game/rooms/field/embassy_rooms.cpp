// Inside the embassy: the entrance (which first hands over to one of the
// embassy conversations when the story calls for it), the office with the
// desk and the computer, and the desk drawer seen through a chain of small
// rooms. While the player is on the way to the Assassination Suite (319) the
// office is open and a stay timer runs: 75 s later the player is caught.
#include "dvelt/res/advres.h"
#include "game/framework/sound/ambient.h"
#include "game/framework/views/cycle.h"
#include "game/framework/story/flags.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/interface/invent.h"
#include "game/framework/objects/list.h"
#include "game/framework/game/main_game.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_music.h"
#include "game/framework/game/services.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/sound/sound_step.h"
#include "game/framework/rooms/step_script.h"
#include "game/rooms/field/embassy_logic.h"
#include "game/rooms/field/embassy_rooms.h"
#include "game/rooms/field/field_rooms.h"

namespace {

constexpr int SOUND_AMBIENCE = 36000;
constexpr int SOUND_RATTLE = 36021;
constexpr int SOUND_PICK = 36011;
constexpr int SOUND_DRAWER = 35121;
constexpr int SOUND_FOLDERS = 36022;
constexpr int SOUND_CLOSE_DRAWER = 35012;
constexpr int REGION_EMBASSY_QUARTER = 13;
constexpr int STAY_SECONDS = 75;


// The rocking prop of the entrance and the holder of the stay timer. The
// timer's end disposes the prop while its script may be rocking it, and a
// restore frees the holder with everything else: both are weak references,
// and what uses them tests them (flags 478 and 502 only mirror them).
ObjectRef<Prop> minuteMax;
ObjectRef<PermListObject> timerHolder;

// ---------------------------------------------------------------- the stay timer

// The stay is over: the capture has begun (its row says so), whatever
// script of the office rooms was still waiting (the lock pick on its
// sounds) and whatever the tool screen's close gives back.
void closeToolScreen(StepScript&) {
    if (inputMode == MODE_TOOL_SCREEN && currentPuzzle) currentPuzzle->close();
}

void caught(StepScript& s) {
    if (ambientSound) ambientSound->stop();
    if (gameObject) gameObject->blockInput();
    if (features) features->dispose();   // whatever room is on screen loses its features
    if (Prop* prop = minuteMax.get()) prop->dispose();
    minuteMax = nullptr;
    flagClear(FLAG_PROP);
    s.playRange("36100.avi", captureFirstFrame(flagOn(FLAG_AT_DRAWER)), 417, MOVIE_DOUBLE_CLOSE);
}

void toJail(StepScript&) {
    gameOver(GAME_OVER_JAIL);
    if (PermListObject* holder = timerHolder.get()) holder->dispose();   // its script goes with it
    timerHolder = nullptr;
    flagClear(FLAG_TIMER);
}

constexpr Step kBackgroundSteps[] = {
    step::wait(2),
    step::waitSeconds(STAY_SECONDS),
    {.ending = true, .run = closeToolScreen, .end = StepEnd::Ticks, .count = 15},
    step::call(caught),
    step::wait(15),
    step::call(toJail),
};
constexpr ScriptTable kBackgroundScript{"BackgroundScript36000", kBackgroundSteps};

// A restore disposes the holder with the other permanent objects; it goes at
// the end of the tick, but its timer is over already.
bool timerLives() {
    const PermListObject* holder = timerHolder.get();
    return holder && !holder->inDeathList() && !holder->isDoomed();
}

void startStayTimer() {
    flagSet(FLAG_TIMER);
    auto* holder = new PermListObject;
    holder->name = "PermListObject";
    timerHolder = holder;
    holder->attachScript(new StepScript(kBackgroundScript));
}

// A restore frees the holder but keeps 502: an office room entered that way
// starts a fresh timer, and the ambience it stopped is no longer running.
void resumeAfterRestore() {
    if (!restoring) return;
    flagClear(FLAG_AMBIENCE);
    if (flagOn(FLAG_TIMER) && !timerLives()) startStayTimer();
}

// ---------------------------------------------------------------- the rocking prop

void rockForward(StepScript& s) {
    if (Prop* prop = minuteMax.get()) prop->attachCycler(new EndLoop(prop, &s));
}
void rockBack(StepScript& s) {
    if (Prop* prop = minuteMax.get()) prop->attachCycler(new BegLoop(prop, &s));
}
void again(StepScript& s) { s.state = 0; }

// Without the prop nobody cues the script, and it stops.
constexpr Step kMinuteSteps[] = {
    step::wait(2),
    step::call(rockForward),
    step::call(rockBack),
    {.run = again, .end = StepEnd::Ticks, .count = 2},
};
constexpr ScriptTable kMinuteScript{"MinuteScript36000", kMinuteSteps};

// ---------------------------------------------------------------- features

void leaveTheEmbassy() {
    if (PermListObject* holder = timerHolder.get()) holder->dispose();
    timerHolder = nullptr;
    flagClear(FLAG_TIMER);
    if (flagOn(FLAG_AMBIENCE)) {
        flagClear(FLAG_AMBIENCE);
        if (ambientSound) ambientSound->stop();
    }
    if (flagOn(FLAG_SUITE_TRIP)) MapRegion = REGION_EMBASSY_QUARTER;
}

constexpr CloseUpTable kCamera{.name = "CameraInset36000", .view = 36101, .rect = {0, 15, 512, 385}};
constexpr CloseUpTable kComputer{.name = "ComputerInset36100", .view = 36120, .rect = {0, 15, 512, 385}};

constexpr ExitRow kExits36000[] = {
    {.name = "SouthExit36000", .base = ExitBase::South, .to = "Rm1000", .act = leaveTheEmbassy},
};
constexpr ExitRow kOfficeDoor{.name = "NorthExit36000", .rect = {113, 165, 275, 210}, .cursor = KitCursor::North,
                              .to = "Rm36100"};
constexpr FeatureRow kFeatures36000[] = {{.name = "Camera36000", .rect = {343, 71, 47, 44}, .closeUp = &kCamera}};
constexpr ViewRow kMinuteMax{.name = "MinuteMax36000", .view = 36010, .x = 350, .y = 76, .cycle = Cycling::ByScript,
                             .cycleSpeed = 60, .verbs = {VERB_NORMAL}};

void openTheDesk(Feature&, int) { flagSet(FLAG_DESK_OPENED); }

constexpr ExitRow kExits36100[] = {{.name = "SouthExit36100", .base = ExitBase::South, .to = "Rm36000"}};
constexpr FeatureRow kFeatures36100[] = {
    {.name = "Desk36100", .rect = {261, 130, 230, 265}, .to = "Rm36300", .act = openTheDesk},
    // Reaches past the play area's right edge, as the data has it: the part
    // inside takes the pointer, so the rectangle stays.
    {.name = "Computer36100", .rect = {414, 17, 166, 140}, .closeUp = &kComputer},
};

void leaveTheDrawer() { flagClear(FLAG_AT_DRAWER); }
constexpr ExitRow kExits36300[] = {{.name = "SouthExit36300", .to = "Rm36100", .act = leaveTheDrawer}};
constexpr FeatureRow kFeatures36300[] = {{.name = "Drawer36300", .rect = {116, 125, 322, 250}, .to = "Rm36301"}};

constexpr ExitRow kExits36301[] = {{.name = "SouthExit36301", .to = "Rm36100"}};

// The lock: the pick opens it; anything else rattles and is passed on.
void pickTheLock(StepScript& s) {
    flagSet(FLAG_DRAWER_OPEN);
    playSoundThenCue(alertSound, SOUND_PICK, &s);
}
void openTheLock(StepScript& s) { playSoundThenCue(alertSound, SOUND_DRAWER, &s); }
constexpr Step kLockPickSteps[] = {
    {.setFlag = FLAG_EMBASSY_LOCK_PICKED, .run = pickTheLock},
    step::wait(2),
    step::call(openTheLock),
    step::wait(2),
    step::switchRoom("Rm36302"),
};
constexpr ScriptTable kLockScripts[] = {{"LockPickScript36200", kLockPickSteps}};

int theLock(Feature&, int) {
    switch (embassyLockClick(heldItemVerb, alertSound && alertSound->isPlaying())) {
    case EmbassyLock::Pick:
        invent->releaseHeld();
        gameObject->blockInput();
        if (currentRoom) currentRoom->attachScript(new StepScript(kLockScripts[0]));
        return 1;
    case EmbassyLock::Rattle:
        if (alertSound) alertSound->playNumberFor(SOUND_RATTLE, nullptr);
        return 0;
    case EmbassyLock::Quiet: return 0;
    }
    return 0;
}
constexpr ExitRow kExits36200[] = {{.name = "SouthExit36200", .to = "Rm36300"}};
constexpr FeatureRow kFeatures36200[] = {
    {.name = "Lock36200", .rect = {326, 125, 140, 165}, .verbs = {VERB_NORMAL, ANY_VERB}, .answer = theLock},
};

void takeTheFolders(Feature&, int) {
    flagSet(FLAG_DRAWER_EMPTIED);
    if (alertSound && !alertSound->isPlaying()) alertSound->playNumberFor(SOUND_FOLDERS, nullptr);
    invent->add(ITEM_FOLDERPAYMENTS);
    invent->add(ITEM_FOLDERORDERS);
    invent->add(ITEM_FOLDERCITATION);
    kitSwitchRoom("Rm36303");
}
void closeTheDrawer() {
    gameObject->blockInput();
    resGet(36300, RES_PIC);
    if (alertSound) {
        alertSound->stop();
        alertSound->playNumberFor(SOUND_CLOSE_DRAWER, nullptr);
    }
}
constexpr FeatureRow kFeatures36302[] = {
    {.name = "OpenDrawer36300", .rect = {112, 47, 299, 317}, .act = takeTheFolders},
};
constexpr ExitRow kExits36302[] = {{.name = "SouthExit36302", .to = "Rm36300", .act = closeTheDrawer}};
constexpr ExitRow kExits36303[] = {{.name = "SouthExit36303", .to = "Rm36300", .act = closeTheDrawer}};

// ---------------------------------------------------------------- rooms

// An office room: after a restore it picks up the stay timer.
constexpr EntryStep kOfficeEntry[] = {resumeAfterRestore, KitStep::Picture,   KitStep::RoomInit,
                                      KitStep::Build,     KitStep::BarEntered, KitStep::ControlsOn};

class Rm36000 : public KitRoom {
public:
    Rm36000() : KitRoom(kRm36000Table) {}
    ~Rm36000() override {
        if (Prop* prop = minuteMax.get()) prop->dispose();
        minuteMax = nullptr;
        if (storyFlags) storyFlags->clear(FLAG_PROP);   // the flags may be gone at shut-down
    }
    void cue() override {}

    void init() override {
        Room::init();
        // A conversation scene takes over before anything is drawn.
        const EmbassyHandOver next = embassyHandOver({.f150 = flagOn(FLAG_YING_STORY),
                                                      .f151 = flagOn(FLAG_CAPTAIN_SCENE),
                                                      .f137 = flagOn(FLAG_EMBASSY_FIRST_SCENE),
                                                      .f141 = flagOn(FLAG_PEG_GIVEN),
                                                      .f158 = flagOn(FLAG_HEADQUARTERS_SCENE)});
        if (next.room) {
            for (int flag : next.setFlags)
                if (flag >= 0) flagSet(flag);
            kitSwitchRoom(next.room);
            return;
        }
        resumeAfterRestore();
        showPicture();
        build();
        minuteMax = static_cast<Prop*>(kitAddView(kMinuteMax));
        flagSet(FLAG_PROP);
        attachScript(new StepScript(kMinuteScript));
        if (interfaceBar) interfaceBar->roomEntered();
        gameObject->unblockInput();
        if (flagOn(FLAG_SUITE_TRIP)) {
            kitAddExit(kOfficeDoor);
            if (!timerLives()) startStayTimer();
        }
        // Its own rule: a different track still playing is left to end.
        if (ambientSound && !(ambientSound->number == SOUND_AMBIENCE && ambientSound->isPlaying())) {
            flagSet(FLAG_AMBIENCE);
            ambientSound->number = SOUND_AMBIENCE;
            ambientSound->loops = 0;   // endless
            ambientSound->playStream(SOUND_AMBIENCE, nullptr);
        }
    }
};

void atTheDrawer() { flagSet(FLAG_AT_DRAWER); }
constexpr EntryStep kEntry36300[] = {atTheDrawer,     resumeAfterRestore,  KitStep::Picture,   KitStep::RoomInit,
                                     KitStep::Build,  KitStep::BarEntered, KitStep::ControlsOn};

// Draws nothing (the drawer stays on screen) and decides after its exit.
void decideTheDrawer() {
    const DrawerRoute route =
        drawerRoute(flagOn(FLAG_EMBASSY_LOCK_PICKED), flagOn(FLAG_DRAWER_OPEN), flagOn(FLAG_DRAWER_EMPTIED));
    if (route == DrawerRoute::Stay) return;
    if (route == DrawerRoute::Lock) {
        kitSwitchRoom("Rm36200");
        return;
    }
    gameObject->blockInput();
    resGet(36320, RES_PIC);
    if (alertSound) {
        alertSound->stop();
        alertSound->playNumberFor(SOUND_DRAWER, nullptr);
    }
    kitSwitchRoom(route == DrawerRoute::Opened ? "Rm36302" : "Rm36303");
}
constexpr EntryStep kEntry36301[] = {resumeAfterRestore,  KitStep::RoomInit,   KitStep::Build,
                                     KitStep::BarEntered, KitStep::ControlsOn, decideTheDrawer};

} // namespace

constexpr LaterRow kLater36000[] = {{.exit = &kOfficeDoor, .when = "on the trip to the suite"}};
const RoomTable kRm36000Table{.name = "Rm36000", .picture = 36000, .exits = kExits36000, .features = kFeatures36000,
                              .later = kLater36000};
const RoomTable kRm36100Table{.name = "Rm36100", .picture = 36100, .exits = kExits36100, .features = kFeatures36100,
                              .steps = kOfficeEntry};
const RoomTable kRm36200Table{.name = "Rm36200", .picture = 36200, .exits = kExits36200, .features = kFeatures36200,
                              .scripts = kLockScripts, .steps = kOfficeEntry};
const RoomTable kRm36300Table{.name = "Rm36300", .picture = 36300, .exits = kExits36300, .features = kFeatures36300,
                              .steps = kEntry36300};
const RoomTable kRm36301Table{.name = "Rm36301", .exits = kExits36301, .steps = kEntry36301};
const RoomTable kRm36302Table{.name = "Rm36302", .picture = 36320, .exits = kExits36302, .features = kFeatures36302,
                              .order = KitOrder::FeaturesFirst, .steps = kOfficeEntry};
const RoomTable kRm36303Table{.name = "Rm36303", .picture = 36340, .exits = kExits36303, .steps = kOfficeEntry};
const ExitRow& officeDoor36000() { return kOfficeDoor; }
const ViewRow& minuteMax36000() { return kMinuteMax; }

Room* makeRm36000() { return new Rm36000; }
Room* makeRm36100() { return new KitRoom(kRm36100Table); }
Room* makeRm36200() { return new KitRoom(kRm36200Table); }
Room* makeRm36300() { return new KitRoom(kRm36300Table); }
Room* makeRm36301() { return new KitRoom(kRm36301Table); }
Room* makeRm36302() { return new KitRoom(kRm36302Table); }
Room* makeRm36303() { return new KitRoom(kRm36303Table); }
