// The alley near the embassy: the entrance and three stretches north of it.
// The entrance has three faces: Yuri's dossier handed over, the timed talk
// with Harmonica (hesitate or refuse and Raduz is killed), and the plain
// alley with its ambience.
#include "game/framework/story/flags.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/interface/invent.h"
#include "game/framework/objects/list.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_music.h"
#include "game/framework/game/services.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/input/user.h"
#include "game/rooms/field/alley_logic.h"
#include "game/rooms/field/field_rooms.h"

namespace {

constexpr const char* kTalkMovie = "32001.avi";
constexpr int kAlleyPicture = 32000;
constexpr int kAlleyAmbience = 32000;
constexpr int ITEM_YURI_DOSSIER = 1;
constexpr int REGION_PROCAT = 12;

// ---------------------------------------------------------------- the kill timer

// Carries the kill timer. It lives in the permanent list, so its script
// counts on while the conversation holds input mode 1 and room scripts stand
// still. It belongs to the entrance: the room's destructor disposes it
// however the room is left, a death by the timer included.
class HarmKillPlayer : public PermListObject {
public:
    HarmKillPlayer() { name = "HarmKillPlayer"; }
};

ObjectRef<HarmKillPlayer> killHolder;

void disposeKillHolder() {
    if (HarmKillPlayer* holder = killHolder.get()) holder->dispose();
    killHolder = nullptr;
}

// The timer runs out and the death begins (its row says so): the Dialog
// goes and nobody is cued when the talk is over.
void timerKills(StepScript&) {
    if (Conversation* c = currentConversation) {
        if (Dialog* d = c->current.get()) d->hide();
        c->caller = nullptr;
    }
    inputMode = MODE_NORMAL;
}
void raduzDies(StepScript&) { gameOver(GAME_OVER_DEAD); }

constexpr Step kKillTimerSteps[] = {
    step::waitSeconds(10),
    step::range(kTalkMovie, 2175, 2270, MOVIE_DOUBLE_KEEP_OPEN),
    step::waitSeconds(10),
    {.ending = true, .setFlag = FLAG_RADUZ_SHOT, .run = timerKills, .end = StepEnd::Movie, .file = kTalkMovie, .first = 2085,
     .last = 2159, .mode = MOVIE_DOUBLE_CLOSE},
    step::call(raduzDies),
};
constexpr ScriptTable kKillTimer{"EnterScript32003", kKillTimerSteps};

// A Dialog reached by its segment starts the timer anew while it still
// offers a choice; the first Dialog is shown at once and never cued.
void armKillTimer(Dialog& dialog) {
    HarmKillPlayer* holder = killHolder.get();
    if (!holder) return;
    for (Node* n = dialog.firstNode(); n; n = n->next)
        if (auto* item = dynamic_cast<DItem*>(n->element()); item && !item->used) {
            holder->attachScript(new StepScript(kKillTimer));
            return;
        }
}

// ---------------------------------------------------------------- the talk

// Every alley choice first stops the segment on screen and the timer.
void harmChoice(DItem&) {
    if (gameMovie && gameMovie->playing) gameMovie->pause(0);
    if (HarmKillPlayer* holder = killHolder.get()) holder->attachScript(nullptr);
}
void turnProcat(DItem& item) {
    harmChoice(item);
    MapRegion = REGION_PROCAT;
}

// Dialogs by their segment's first frame; choices by their line, the story
// choices by name. SaveYou is the last row: the graph without the trap ends
// before it.
enum : int8_t { DFirst, D375, D510, D645, D975, D1185, D1395, D1650, D2085, D2280 };
enum : int8_t { L1, L2, L3, L0, L5, L6, L7, L8, TURN_9, NO_PROCAT, L11, TURN_12, SAVE_YOU };
constexpr int8_t X = NO_CHOICE;

// With Max's trap (481) NoProcat speaks line 10 and SaveYou is offered.
constexpr std::array<DialogRow, 10> alleyDialogs(bool trap) {
    return {{
        {.choices = {L1, L2, X, X}},
        {.first = 375, .last = 505, .choices = {L3, X, X, X}},
        {.first = 510, .last = 629, .choices = {L0, L5, X, X}},
        {.first = 645, .last = 959, .choices = {L6, L7, X, X}},
        {.first = 975, .last = 1172, .choices = {L8, TURN_9, NO_PROCAT, X}},
        {.first = 1185, .last = 1391, .choices = {L11, X, X, X}},
        {.first = 1395, .last = 1638, .choices = {TURN_12, trap ? int8_t{SAVE_YOU} : X, X, X}},
        {.first = 1650, .last = 1974},
        {.first = 2085, .last = 2159},
        {.first = 2280, .last = 2912},
    }};
}
constexpr std::array<ChoiceRow, 13> alleyChoices(bool trap) {
    return {{
        {.line = 1, .next = D375, .select = harmChoice},
        {.line = 2, .next = D510, .select = harmChoice},
        {.line = 3, .next = D645, .select = harmChoice},
        {.line = 0, .next = D375, .select = harmChoice},
        {.line = 5, .next = D375, .select = harmChoice},
        {.line = 6, .next = D975, .select = harmChoice},
        {.line = 7, .next = D1185, .select = harmChoice},
        {.line = 8, .next = D1395, .select = harmChoice},
        {.line = 9, .next = D1650, .setFlag = FLAG_SUITE_TRIP, .select = turnProcat},
        {.line = trap ? 10 : 14, .next = D2085, .setFlag = FLAG_RADUZ_SHOT, .ending = true, .select = harmChoice},
        {.line = 11, .next = D975, .select = harmChoice},
        {.line = 12, .next = D1650, .setFlag = FLAG_SUITE_TRIP, .select = turnProcat},
        {.line = 13, .next = D2280, .setFlag = FLAG_SAVE_YOU, .select = harmChoice},
    }};
}

constexpr auto kDialogsTrap = alleyDialogs(true);
constexpr auto kDialogsPlain = alleyDialogs(false);
constexpr auto kChoicesTrap = alleyChoices(true);
constexpr auto kChoicesPlain = alleyChoices(false);

// ---------------------------------------------------------------- scripts

// The table the talk was built from: the entrance disposes that one.
const ConversationTable* talkStarted = nullptr;

void startTheTalk(StepScript& s) {
    talkStarted = &alleyConversation(flagTest(FLAG_MAX_SET_TRAP) != 0);
    kitStartConversation(*talkStarted, &s);
}
void makeKillHolder(StepScript&) {
    disposeKillHolder();
    killHolder = new HarmKillPlayer;
}
void theDossier(StepScript&) { invent->add(ITEM_YURI_DOSSIER); }
void holdTheDossier(StepScript&) {
    if (invItem* dossier = invent->item(ITEM_YURI_DOSSIER)) dossier->hold();
}

constexpr Step kDossierSteps[] = {
    {.run = theDossier, .end = StepEnd::Movie, .file = "32000.avi", .first = 0, .last = 105,
     .mode = MOVIE_DOUBLE_KEEP_OPEN},
    {.run = holdTheDossier, .end = StepEnd::Movie, .file = "32000.avi", .first = 106, .last = 456,
     .mode = MOVIE_DOUBLE_CLOSE, .restore = 1},
    {.setFlag = FLAG_ALLEY_SCENE_DONE, .end = StepEnd::SwitchRoom, .file = "Rm1000"},
};

void talkEnds(StepScript& s);
constexpr Step kTalkSteps[] = {
    {.setFlag = FLAG_ALLEY_TALK_LIVE, .run = makeKillHolder, .end = StepEnd::Movie, .file = kTalkMovie, .first = 0,
     .last = 364, .mode = MOVIE_DOUBLE_KEEP_OPEN},
    step::call(startTheTalk),
    step::call(talkEnds),
};

void talkEnds(StepScript&) {
    for (int f : {FLAG_ALLEY_TALK_DONE_MAP, FLAG_ALLEY_TALK_OVER, FLAG_MAX_SCENE_DONE}) flagSet(f);
    kitStopConversationMovie();
    disposeKillHolder();
    if (flagTest(FLAG_RADUZ_SHOT)) gameOver(GAME_OVER_DEAD);
    else kitSwitchRoom("Rm1000");
}

constexpr ScriptTable kAlleyScripts[] = {
    {"EnterScript32001", kDossierSteps},
    {"EnterScript32002", kTalkSteps},
    kKillTimer,
};

// ---------------------------------------------------------------- exits

constexpr ExitRow kExits32000[] = {
    {.name = "NorthExit32000", .rect = {197, 106, 98, 172}, .cursor = KitCursor::North, .to = "Rm32100"},
    {.name = "SouthExit32000", .act = stopRoomMusic},
};
constexpr ExitRow kExits32100[] = {
    {.name = "SouthExit32100", .to = "Rm32000"},
    {.name = "NorthExit32100", .rect = {185, 101, 92, 193}, .cursor = KitCursor::North, .to = "Rm32200"},
};
constexpr ExitRow kExits32200[] = {
    {.name = "NorthExit32200", .rect = {196, 142, 95, 183}, .cursor = KitCursor::North, .to = "Rm32300"},
    {.name = "SouthExit32200", .to = "Rm32100"},
};
constexpr ExitRow kExits32300[] = {{.name = "SouthExit32300", .base = ExitBase::South, .to = "Rm32200"}};

// ---------------------------------------------------------------- rooms

class Rm32000 : public KitRoom {
public:
    Rm32000() : KitRoom(kRm32000Table) {}
    // The talk's Dialogs go with the room while 324 is set, and so does the
    // timer's holder, whichever way the room is left.
    ~Rm32000() override {
        kitEndConversation(talkStarted ? *talkStarted : alleyConversation(false));
        talkStarted = nullptr;
        disposeKillHolder();
    }
};

const ScriptTable* alleyScene() {
    switch (alleyFaceNow()) {
    case AlleyFace::FirstScene: return &kAlleyScripts[0];
    case AlleyFace::Conversation: return &kAlleyScripts[1];
    case AlleyFace::Plain: break;
    }
    return nullptr;
}
constexpr EntryStep kEntry32000[] = {KitStep::RoomInit, KitStep::Build,      KitStep::BarEntered, KitStep::Scene,
                                     KitStep::Picture,  KitStep::ControlsOn, KitStep::Ambience};

} // namespace

const ConversationTable& alleyConversation(bool maxSetTrap) {
    static constexpr ConversationTable kTrap{.movie = kTalkMovie, .messages = 32000, .dialogs = kDialogsTrap,
                                             .choices = kChoicesTrap, .liveFlag = FLAG_ALLEY_TALK_LIVE,
                                             .dialogName = "HarmDialog", .segmentEnded = armKillTimer};
    static constexpr ConversationTable kPlain{.movie = kTalkMovie, .messages = 32000, .dialogs = kDialogsPlain,
                                              .choices = std::span(kChoicesPlain).first(12),
                                              .liveFlag = FLAG_ALLEY_TALK_LIVE, .dialogName = "HarmDialog",
                                              .segmentEnded = armKillTimer};
    return maxSetTrap ? kTrap : kPlain;
}

Object* alleyKillHolder() { return killHolder.get(); }

const RoomTable kRm32000Table{.name = "Rm32000", .picture = kAlleyPicture, .ambience = kAlleyAmbience,
                              .exits = kExits32000, .scripts = kAlleyScripts, .steps = kEntry32000,
                              .scene = alleyScene};
const RoomTable kRm32100Table{.name = "Rm32100", .picture = 32100, .exits = kExits32100};
const RoomTable kRm32200Table{.name = "Rm32200", .picture = 32200, .exits = kExits32200};
const RoomTable kRm32300Table{.name = "Rm32300", .picture = 32300, .exits = kExits32300};

Room* makeRm32000() { return new Rm32000; }
Room* makeRm32100() { return new KitRoom(kRm32100Table); }
Room* makeRm32200() { return new KitRoom(kRm32200Table); }
Room* makeRm32300() { return new KitRoom(kRm32300Table); }
