// Blake's house: the patio, a room and the study. Blake greets the player
// and leaves him alone; while the player searches, Blake's return is timed
// by a script on the game object (it runs on while the player walks between
// the rooms). Back, he catches the player at what was looked at last, hands
// over a file and talks; a watchdog prompts a player who hesitates, once per
// Dialog shown. The talk ends the visit on the world map.
#include "dvelt/res/advres.h"
#include "dvelt/shell/apperror.h"
#include "game/framework/sound/ambient.h"
#include "game/framework/conversations/dialog.h"
#include "game/framework/story/flags.h"
#include "game/framework/interface/inset.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/interface/invent.h"
#include "game/framework/objects/list.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/game/services.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/objects/timer.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/mail.h"
#include "game/rooms/field/house_rooms.h"

namespace {

constexpr const char* kMovie = "80010.avi";
constexpr int SOUND_SEARCH_BEGINS = 80012;
constexpr int SOUND_BLAKE_BACK = 80011;
constexpr int AMBIENCE_HOUSE = 80000;
constexpr int VIEW_INVENTORY_PICTURES = 960;
constexpr int ITEM_PROCAT_FILE = 2;
constexpr int BLAKE_WAIT_SECONDS = 15;
constexpr int WATCHDOG_SECONDS = 10;
constexpr int MESSAGES_BLAKE = 80000;
constexpr int PAGE_TRUST_NO_ONE = 98110;


// ---------------------------------------------------------------- the room file's state

// 1 from the moment Blake's return is heard until that sound ends: the patio
// has no exits then.
int blakeArriving = 0;
// Until the patio has been drawn once; later drawings purge the house's
// pictures first.
int patioFirstDraw = 1;
bool promptIdle = true;
bool inventoryPicturesLocked = false;

// The close-up tracker: lives from the first search until the end of the run.
class Patio80000 : public Object {
public:
    Patio80000();
    ~Patio80000() override;
    CloseUpTracker words;
};
Patio80000* patioTracker = nullptr;

Patio80000::Patio80000() {
    name = "Patio80000";
    flagSet(FLAG_TRACKER_EXISTS);
    patioTracker = this;
}
Patio80000::~Patio80000() {
    if (storyFlags) flagClear(FLAG_TRACKER_EXISTS);
    if (patioTracker == this) patioTracker = nullptr;
}

ObjectRef<StepScript> blakeReturns;

// The watchdog counts in permanentList too: the conversation holds the
// input mode at 1, where `timers` does not run.
class BlakeWatchdog80000 : public Timer {
public:
    BlakeWatchdog80000() { name = "BlakeWatchdog80000"; }
    ~BlakeWatchdog80000() override {
        if (permanentList && !permanentList->busy()) permanentList->release(this);
    }
};
ObjectRef<Timer> blakeWatchdog;

// Blake's prompt, once per Dialog shown when the player hesitates.
class BlakePrompt80000 : public Object {
public:
    BlakePrompt80000() { name = "BlakePrompt80000"; }
    void cue() override {
        ObjectRun run(this);
        if (promptCue(promptIdle) == PromptCue::Over) {
            if (currentUser) currentUser->setControls(1);
            return;
        }
        if (currentUser) currentUser->setControls(0);
        blakeWatchdog = nullptr;
        if (!gameMovie) return cue();
        gameMovie->setRange(2520, 2577);
        gameMovie->play(kMovie, this, 0, MOVIE_DOUBLE_KEEP_OPEN, 0);
    }
};
ObjectRef<Object> blakePrompt;

void disposePrompt() {
    if (Object* p = blakePrompt.get()) p->dispose();
    blakePrompt = nullptr;
    promptIdle = true;
}

void armWatchdog() {
    // One at a time; the rules below never arm a second.
    if (blakeWatchdog) errFatal(__LINE__, "80000", 0);
    auto* watchdog = new BlakeWatchdog80000;
    blakeWatchdog = watchdog;
    watchdog->setSeconds(WATCHDOG_SECONDS, blakePrompt.get());
    if (permanentList) permanentList->add(watchdog);
}

void stopWatchdog() {
    Timer* watchdog = blakeWatchdog.get();
    blakeWatchdog = nullptr;
    objDestroy(watchdog);
}

// ---------------------------------------------------------------- the conversation

void choiceTaken(DItem&) { stopWatchdog(); }
void dialogSegmentEnded(Dialog& dialog) {
    if (armsWatchdog(kBlakeConversation, kitDialogIndex(dialog), kitUsedChoices(kBlakeConversation))) armWatchdog();
}

enum : int8_t { B1, B2, B3, B4, B5 };
// Rows are the choices C0-C7 (the message line is the choice's number) in
// the one order that gives every Dialog its display order.
enum : int8_t { C0, C1, C2, C3, C6, C4, C5, C7 };

constexpr DialogRow kBlakeDialogs[] = {
    {.first = 990, .last = 1479}, {.first = 1485, .last = 1790}, {.first = 1800, .last = 2153},
    {.first = 2160, .last = 2429}, {.first = 2445, .last = 2515},
};
constexpr ChoiceRow kBlakeChoices[] = {
    {.on = {B1, -1, -1, -1}, .line = 0, .next = B2, .select = choiceTaken, .alsoUses = {C1, C7, NO_CHOICE, NO_CHOICE}},
    {.on = {B4, -1, -1, -1}, .line = 1, .next = B2, .select = choiceTaken, .alsoUses = {C0, C7, NO_CHOICE, NO_CHOICE}},
    {.on = {B1, B3, -1, -1}, .line = 2, .next = B4, .select = choiceTaken, .alsoUses = {C3, NO_CHOICE, NO_CHOICE, NO_CHOICE}},
    {.on = {B2, -1, -1, -1}, .line = 3, .next = B4, .select = choiceTaken, .alsoUses = {C2, NO_CHOICE, NO_CHOICE, NO_CHOICE}},
    {.on = {B2, B4, -1, -1}, .line = 6, .next = B3, .select = choiceTaken},
    {.on = {B2, B3, B4, -1}, .line = 4, .next = B5, .select = choiceTaken},
    {.on = {B1, -1, -1, -1}, .line = 5, .next = B5, .select = choiceTaken},
    {.on = {B3, -1, -1, -1}, .line = 7, .next = B2, .select = choiceTaken},
};

// ---------------------------------------------------------------- scripts

constexpr Step kIntroSteps[] = {
    {.block = true, .end = StepEnd::Movie, .file = kMovie, .first = 0, .last = 717, .mode = MOVIE_DOUBLE_CLOSE},
    {.setFlag = FLAG_BLAKE_AWAY, .end = StepEnd::SwitchRoom, .file = "Rm80000"},
};

void searchBegins(StepScript& s) {
    if (ambientSound) {
        ambientSound->loops = 0;
        ambientSound->playStream(AMBIENCE_HOUSE, nullptr);
    }
    s.playSound(SOUND_SEARCH_BEGINS);
}

// With a tool screen or a conversation up Blake does not come: the wait
// starts again in place.
void blakeComesBack(StepScript& s) {
    if (blakeWaitEnds(inputMode) == BlakeWaitEnd::WaitAgain) {
        s.state = 1;
        s.seconds = BLAKE_WAIT_SECONDS;
        s.secondStamp = 0;
        return;
    }
    // A cue that brought him early (the second close-up) leaves the wait
    // counting: it must not end his arrival.
    s.seconds = 0;
    flagClear(FLAG_BLAKE_AWAY);
    blakeArriving = 1;
    if (interfaceBar) interfaceBar->disable();
}

bool inTheHouse() {
    if (!currentRoom) return false;
    const std::string& n = currentRoom->name;
    return n == "Rm80000" || n == "Rm80100" || n == "Rm80200";
}

void blakeIsHere(StepScript& s) {
    s.freeSound();
    blakeArriving = 0;
    if (interfaceBar) interfaceBar->enable();
    if (!inTheHouse()) {
        s.dispose();
        return;
    }
    if (gameObject) gameObject->blockInput();
    if (ambientSound) ambientSound->stop();
}

void catchThePlayer(StepScript&) {
    if (Inset* open = currentInset) open->dispose();
    else if (patioTracker) patioTracker->words.lastCloseUp = SEEN_NOTHING;
    if (!currentRoom || currentRoom->name != "Rm80000") kitSwitchRoom("Rm80000");
    if (currentRoom) currentRoom->attachScript(new StepScript(kBlakeDialogScript80000));
}

constexpr Step kBlakeReturnsSteps[] = {
    step::call(searchBegins),
    step::waitSeconds(BLAKE_WAIT_SECONDS),
    {.run = blakeComesBack, .end = StepEnd::Sound, .count = SOUND_BLAKE_BACK},
    {.run = blakeIsHere, .end = StepEnd::Cycles, .count = 2},
    {.run = catchThePlayer, .end = StepEnd::Dispose},
};

void caughtAt(StepScript& s) {
    resGet(VIEW_INVENTORY_PICTURES, RES_VIEW);
    resLock(VIEW_INVENTORY_PICTURES, RES_VIEW);
    inventoryPicturesLocked = true;
    if (currentUser) currentUser->setControls(0);
    std::optional<FrameRange> range = openingRange(patioTracker ? patioTracker->words.lastCloseUp : SEEN_NOTHING);
    if (range) s.playRange(kMovie, range->first, range->last, MOVIE_DOUBLE_KEEP_OPEN);
    else s.cue();
}
void giveTheFile(StepScript&) {
    if (invent) invent->add(ITEM_PROCAT_FILE);
}
void holdTheFile(StepScript&) {
    if (invItem* file = invent ? invent->item(ITEM_PROCAT_FILE) : nullptr) file->hold();
}
void startTheTalk(StepScript& s) {
    blakePrompt = new BlakePrompt80000;
    promptIdle = true;
    armWatchdog();
    kitStartConversation(kBlakeConversation, &s);
}

void unlockInventoryPictures() {
    if (!inventoryPicturesLocked) return;
    inventoryPicturesLocked = false;
    resUnlock(VIEW_INVENTORY_PICTURES, RES_VIEW);
}

void talkOver(StepScript&) {
    if (gameMovie) {
        gameMovie->client = nullptr;
        gameMovie->stop();
    }
    if (interfaceBar) interfaceBar->enable();
    kitEndConversation(kBlakeConversation);
    disposePrompt();
    unlockInventoryPictures();
    // Every choice stops the watchdog and the last Dialog arms none.
    if (blakeWatchdog) errFatal(__LINE__, "80000", 0);
    flagSet(FLAG_BLAKE_TALK_OVER);
    if (invent) invent->releaseHeld();
    flagClear(FLAG_BLAKE_CALL_DONE);
    TextMail::sendLater("Trust no one: Verlow, Adrian", PAGE_TRUST_NO_ONE, 0, 4);
    mapEnterBlank = 0;
}

constexpr Step kBlakeDialogSteps[] = {
    step::call(caughtAt),
    {.run = giveTheFile, .end = StepEnd::Movie, .file = kMovie, .first = 990, .last = 1049,
     .mode = MOVIE_DOUBLE_KEEP_OPEN},
    {.run = holdTheFile, .end = StepEnd::Movie, .file = kMovie, .first = 1050, .last = 1479,
     .mode = MOVIE_DOUBLE_KEEP_OPEN},
    {.controlsOn = true, .run = startTheTalk},
    {.end = StepEnd::Cycles, .count = 2},
    {.run = talkOver, .end = StepEnd::SwitchRoom, .file = "Rm1000"},
};

// ---------------------------------------------------------------- Blake on his way

// Blake's script outlives its room but not its game: a house room left for
// a restore or for the quit room ends it without a cue, its sound stopped
// and freed, before it can time a return into another game.
void endBlakeUncued() {
    StepScript* s = blakeReturns.get();
    if (!s) return;
    blakeReturns = nullptr;
    s->freeSound();
    if (gameObject && gameObject->script == s) gameObject->attachScript(nullptr);
    else objDestroy(s);
    blakeArriving = 0;
}

// Every house room entered after the greeting makes sure Blake is on his
// way: a restored game has neither the tracker nor the script (the tracker's
// flag may still say it exists).
void blakeIsOnHisWay() {
    if (blakeReturns || !gameObject) return;
    objDestroy(patioTracker);
    new Patio80000;
    auto* s = new StepScript(kBlakeReturnsScript80000);
    blakeReturns = s;
    gameObject->attachScript(s);
}

void noteOpened(int code) {
    if (!patioTracker) return;
    if (noteCloseUp(patioTracker->words, code, flagOn(FLAG_BLAKE_AWAY)))
        if (StepScript* s = blakeReturns.get()) s->cue();
}

// ---------------------------------------------------------------- tables

constexpr CloseUpTable kPowerbookInset{.name = "PowerbookInset80200", .view = 80210, .takesPlainClick = true,
                                       .opened = noteOpened, .code = SEEN_POWERBOOK};
constexpr CloseUpTable kModemInset{.name = "ModemInset80200", .view = 80220, .takesPlainClick = true};
constexpr CloseUpTable kCDPlayerInset{.name = "CDPlayerInset80200", .view = 80230, .takesPlainClick = true};
constexpr CloseUpTable kCDInset{.name = "CDInset80100", .view = 80240, .takesPlainClick = true,
                                .opened = noteOpened, .code = SEEN_CD};
constexpr CloseUpTable kBookInset{.name = "BookInset80200", .view = 80250, .takesPlainClick = true,
                                  .opened = noteOpened, .code = SEEN_BOOK};
constexpr const CloseUpTable* kCloseUps[] = {&kPowerbookInset, &kModemInset, &kCDPlayerInset, &kCDInset, &kBookInset};

constexpr ExitRow kExits80000[] = {
    {.name = "NorthExit80000", .rect = {0, 0, 512, 48}, .cursor = KitCursor::North, .to = "Rm80100"},
};
constexpr FeatureRow kFeatures80000[] = {
    {.name = "Patio Table", .rect = {30, 140, 335, 110}, .cursor = KitCursor::North, .still = true, .to = "Rm80200"},
};
constexpr ExitRow kExits80100[] = {{.name = "SouthExit80100", .base = ExitBase::South, .to = "Rm80000"}};
constexpr FeatureRow kFeatures80100[] = {
    {.name = "CD: Rollo Pembry", .rect = {6, 175, 40, 60}, .closeUp = &kCDInset},
    {.name = "Table80100", .rect = {60, 65, 255, 100}, .to = "Rm80200"},
};
constexpr ExitRow kExits80200[] = {{.name = "SouthExit80200", .base = ExitBase::South, .to = "Rm80000"}};
constexpr FeatureRow kFeatures80200[] = {
    {.name = "Powerbook80200", .rect = {301, 25, 185, 300}, .closeUp = &kPowerbookInset},
    {.name = "Modem80200", .rect = {206, 185, 70, 60}, .closeUp = &kModemInset},
    {.name = "CDPlayer80200", .rect = {6, 45, 185, 110}, .closeUp = &kCDPlayerInset},
    {.name = "Hound of the Baskervilles", .rect = {66, 200, 90, 90}, .closeUp = &kBookInset},
};

// ---------------------------------------------------------------- rooms

class HouseRoom : public KitRoom {
public:
    using KitRoom::KitRoom;
    ~HouseRoom() override {
        if (restoring || quitRequested) endBlakeUncued();
    }
};

class Rm80000 : public HouseRoom {
public:
    Rm80000() : HouseRoom(kRm80000Table) {}
    ~Rm80000() override {
        // A talk cut short (a restore, the quit room) leaves nothing behind.
        disposePrompt();
        stopWatchdog();
        unlockInventoryPictures();
    }
};

// The patio's rows are there while Blake is away and not on his way back.
void patioWhileBlakeAway(KitRoom& room) {
    if (blakeArriving != 0 || !flagOn(FLAG_BLAKE_AWAY)) return;
    for (const ExitRow& row : room.table().exits) kitAddExit(row);
    for (const FeatureRow& row : room.table().features) kitAddFeature(row);
}
// The first visit plays the intro, whose movie covers the play area; later
// ones draw the patio afresh while Blake is away or arriving.
void introOrPatio(KitRoom& room) {
    if (!flagOn(FLAG_HOUSE_VISITED)) {
        if (ambientSound) ambientSound->stop();
        room.attachScript(new StepScript(kIntroScript80000));
        flagSet(FLAG_HOUSE_VISITED);
        return;
    }
    if (flagOn(FLAG_BLAKE_AWAY) || blakeArriving) {
        if (!patioFirstDraw)
            for (int picture : {80000, 80100, 80200}) resPurge(picture, RES_PIC);
        patioFirstDraw = 0;
        room.drawPic(80000);
    }
    blakeIsOnHisWay();
}
constexpr EntryStep kEntry80000[] = {KitStep::RoomInit, patioWhileBlakeAway, KitStep::BarEntered, KitStep::ControlsOn,
                                     introOrPatio};

// The study's features are there while Blake is away.
void studyWhileBlakeAway(KitRoom& room) {
    blakeArriving = 0;
    if (flagOn(FLAG_BLAKE_AWAY))
        for (const FeatureRow& row : room.table().features) kitAddFeature(row);
}
void blakeOnceVisited() {
    if (flagOn(FLAG_HOUSE_VISITED)) blakeIsOnHisWay();
}
constexpr EntryStep kEntry80200[] = {KitStep::Picture,    KitStep::RoomInit,   KitStep::Exits,  studyWhileBlakeAway,
                                     KitStep::BarEntered, KitStep::ControlsOn, blakeOnceVisited};

constexpr EntryStep kEntry80100[] = {KitStep::Picture,    KitStep::RoomInit,   KitStep::Build,
                                     KitStep::BarEntered, KitStep::ControlsOn, blakeOnceVisited};

constexpr ScriptTable kHouseScripts[] = {
    {"IntroScript80000", kIntroSteps},
    {"BlakeReturnsScript80000", kBlakeReturnsSteps},
    {"BlakeDialogScript80000", kBlakeDialogSteps},
};

} // namespace

const ScriptTable kIntroScript80000 = kHouseScripts[0];
const ScriptTable kBlakeReturnsScript80000 = kHouseScripts[1];
const ScriptTable kBlakeDialogScript80000 = kHouseScripts[2];

const ConversationTable kBlakeConversation{.movie = kMovie, .messages = MESSAGES_BLAKE, .dialogs = kBlakeDialogs,
                                           .choices = kBlakeChoices, .dialogName = "BlakeDialog80000",
                                           .choiceName = "BlakeChoice80000", .segmentEnded = dialogSegmentEnded};

const RoomTable kRm80000Table{.name = "Rm80000", .picture = 80000, .exits = kExits80000, .features = kFeatures80000,
                              .scripts = kHouseScripts, .conversation = &kBlakeConversation, .steps = kEntry80000};
const RoomTable kRm80100Table{.name = "Rm80100", .picture = 80100, .exits = kExits80100, .features = kFeatures80100,
                              .steps = kEntry80100};
const RoomTable kRm80200Table{.name = "Rm80200", .picture = 80200, .exits = kExits80200, .features = kFeatures80200,
                              .steps = kEntry80200};

std::span<const CloseUpTable* const> houseCloseUps() { return kCloseUps; }

const CloseUpTracker* houseCloseUpTracker() { return patioTracker ? &patioTracker->words : nullptr; }
Script* blakeReturnsScript() { return blakeReturns.get(); }
bool blakeWatchdogArmed() { return blakeWatchdog.get() != nullptr; }
int blakeArrivingWord() { return blakeArriving; }

void houseWordsReset() {
    blakeArriving = 0;
    patioFirstDraw = 1;
    promptIdle = true;
    inventoryPicturesLocked = false;
}

void houseTrackerShutdown() {
    endBlakeUncued();
    objDestroy(patioTracker);
    patioTracker = nullptr;
}

Room* makeRm80000() { return new Rm80000; }
Room* makeRm80100() { return new HouseRoom(kRm80100Table); }
Room* makeRm80200() { return new HouseRoom(kRm80200Table); }
