// The Onyx scenes at Lubyanka. Rm48000 decides by story flags which scene
// runs: the first talk with the contact, the dossier scene (Rm48500), or
// the plain square with its ambience. The softball, box and dead-end rooms
// are reached only through saved games and the box's movie.
#include "game/rooms/field/onyx_rooms.h"

#include <algorithm>

#include "game/framework/story/flags.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/interface/invent.h"
#include "game/framework/game/main_game.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_music.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/hypertext/browser.h"

// The rules are tried in order and the first match wins. Example: firstTalkSeen, hold and cutScene
// set, with release and dossierHanded clear, gives Plain, not Dossier, because the hold test comes
// first. With hold also clear, the same flags give Dossier.
LubyankaScene lubyankaScene(const LubyankaFlags& f) {
    if (!f.firstTalkSeen) return LubyankaScene::FirstTalk;
    // Nothing sets 378 or 379; a saved game that does still gets a way out.
    if (f.hold && !f.release) return LubyankaScene::Plain;
    // Once the dossier script's last step sets FLAG_ONYX_DOSSIER_HANDED, this test fails and every
    // later visit falls through to Plain.
    if (f.cutScene && !f.dossierHanded) return LubyankaScene::Dossier;
    return LubyankaScene::Plain;
}

// line1OnJ6 is raised only when the problems were asked before. Example: problems then mafia gives
// {true, true, true}; mafia then problems gives {true, true, false}, since askAboutTheProblems
// leaves line1OnJ6 as it is.
LubyankaMarks askAboutTheMafia(LubyankaMarks marks) {
    marks.mafia = true;
    if (marks.problems) marks.line1OnJ6 = true;
    return marks;
}

LubyankaMarks askAboutTheProblems(LubyankaMarks marks) {
    marks.problems = true;
    return marks;
}

namespace {

constexpr const char* kFirstTalkMovie = "48003.avi";
constexpr const char* kOnyxMovie = "48004.avi";
constexpr int kPlainPicture = 1;
constexpr int kAmbience = 48000;
constexpr int kDossierPage = 98638;
constexpr int ITEM_ONYX_DOSSIER = 30;


// ---------------------------------------------------------------- the first talk

// The hooks' marks as the talk holds them, and back.
LubyankaMarks marksOf(const KitTalk& talk) {
    const std::vector<int> onJ6 = talk.listed(J6);
    return {.mafia = talk.used(MAFIA_2),
            .problems = talk.used(PROBLEMS_7),
            .line1OnJ6 = std::find(onJ6.begin(), onJ6.end(), LINE_1) != onJ6.end()};
}

// Marks are only ever set here, never cleared, so a false field leaves the talk as it is.
void apply(KitTalk& talk, const LubyankaMarks& marks) {
    if (marks.mafia)
        for (int c : {MAFIA_2, MAFIA_4, MAFIA_6}) talk.markUsed(c);
    if (marks.problems)
        for (int c : {PROBLEMS_7, PROBLEMS_9}) talk.markUsed(c);
    if (marks.line1OnJ6) talk.add(LINE_1, J6);
}

// Each hook reads the talk into marks, lets the pure rule change them and writes them back, so the
// rules can be checked without a talk.
void mafiaInfo(KitTalk& talk) { apply(talk, askAboutTheMafia(marksOf(talk))); }
void problemsInfo(KitTalk& talk) { apply(talk, askAboutTheProblems(marksOf(talk))); }

constexpr int8_t X = NO_CHOICE;
// Rows are indexed by LubyankaDialog, J1 to J9, and each .choices entry is a LubyankaChoice index
// into kLubyankaChoices, so reordering a table or an enum breaks the links. J1's range, 0 to 612,
// is the same one the intro script plays before the talk starts.
constexpr DialogRow kLubyankaDialogs[] = {
    {.first = 0, .last = 612, .choices = {LINE_0, X, X, X}},
    // J2 is never shown: when its segment ends, the hidden line-10 choice
    // plays J3's.
    {.first = 615, .last = 1872, .passOn = RELAY_10, .name = "RelayDialog48000"},
    {.first = 575, .last = 600, .choices = {MAFIA_2, PROBLEMS_7, X, X}},
    {.first = 1920, .last = 2087, .choices = {LINE_1, MAFIA_2, X, X}},
    {.first = 2100, .last = 2253, .choices = {LINE_3, MAFIA_4, X, X}},
    {.first = 2700, .last = 3055, .choices = {PROBLEMS_7, LINE_8, X, X}},
    {.first = 2265, .last = 2400, .choices = {LINE_5, MAFIA_6, X, X}},
    {.first = 3066, .last = 3437, .choices = {PROBLEMS_9, X, X, X}},
    {.first = 2400, .last = 2469},
};
// One object per choice: a choice on two Dialogs is taken once.
constexpr ChoiceRow kLubyankaChoices[] = {
    {.line = 0, .next = J2},
    {.line = 2, .next = J6, .rule = mafiaInfo, .name = "MafiaInfo"},
    {.line = 7, .next = J4, .rule = problemsInfo, .name = "ProblemsInfo"},
    {.line = 1, .next = J5},
    {.line = 3, .next = J7},
    {.line = 4, .next = J6, .rule = mafiaInfo, .name = "MafiaInfo"},
    {.line = 8, .next = J8},
    {.line = 9, .next = J4, .rule = problemsInfo, .name = "ProblemsInfo"},
    {.line = 5, .next = J9},
    {.line = 6, .next = J6, .rule = mafiaInfo, .name = "MafiaInfo"},
    {.line = 10, .next = J3},   // the relay: on no Dialog
};

// ---------------------------------------------------------------- the short talk

constexpr DialogRow kOnyxDialogs[] = {
    {.first = 0, .last = 200, .altFirst = 199, .altLast = 200, .choices = {0, X, X, X}},
    {.first = 201, .last = 427, .altFirst = 426, .altLast = 427, .choices = {1, X, X, X}},
    {.first = 428, .last = 635, .altFirst = 634, .altLast = 635},
};
constexpr ChoiceRow kOnyxChoices[] = {{.line = 0, .next = 1}, {.line = 1, .next = 2}};

} // namespace

// Each liveFlag is the flag its script sets on the step that starts the movie:
// FLAG_LUBYANKA_TALK_LIVE in the intro and FLAG_ONYX_TALK_LIVE in the dossier scene.
const ConversationTable kLubyankaConversation{.movie = kFirstTalkMovie, .messages = 48000,
                                              .dialogs = kLubyankaDialogs, .choices = kLubyankaChoices,
                                              .liveFlag = FLAG_LUBYANKA_TALK_LIVE};
const ConversationTable kOnyxConversation{.movie = kOnyxMovie, .messages = 48500, .dialogs = kOnyxDialogs,
                                          .choices = kOnyxChoices, .liveFlag = FLAG_ONYX_TALK_LIVE};

namespace {

// ---------------------------------------------------------------- scripts

void startFirstTalk(StepScript& s) { kitStartConversation(kLubyankaConversation, &s); }
void startOnyxTalk(StepScript& s) { kitStartConversation(kOnyxConversation, &s); }
// Both talks start right after a segment played with MOVIE_DOUBLE_KEEP_OPEN. This step stops the
// conversation movie once the talk has handed control back to the script.
void endTheTalk(StepScript&) { kitStopConversationMovie(); }

// The intro plays J1's segment and then starts the talk. Afterwards it sets
// FLAG_LUBYANKA_FIRST_TALK, so lubyankaScene never picks FirstTalk again, clears FLAG_YURI_HEARD
// and leaves for Rm1000.
constexpr Step kIntroSteps[] = {
    {.setFlag = FLAG_LUBYANKA_TALK_LIVE, .end = StepEnd::Movie, .file = kFirstTalkMovie, .first = 0, .last = 612,
     .mode = MOVIE_DOUBLE_KEEP_OPEN},
    step::call(startFirstTalk),
    {.setFlag = FLAG_LUBYANKA_FIRST_TALK, .clearFlag = FLAG_YURI_HEARD, .run = endTheTalk,
     .end = StepEnd::SwitchRoom, .file = "Rm1000"},
};
// The dossier scene itself plays in Rm48500; the square only waits two cycles and switches there.
constexpr Step kToTheDossierSteps[] = {{.end = StepEnd::Cycles, .count = 2}, step::switchRoom("Rm48500")};

// Runs with the first dossier step, so the bar is off and the dossier is in the inventory before
// segment 0 to 200 plays.
void handTheDossier(StepScript&) {
    if (interfaceBar) interfaceBar->disable();
    if (invent) invent->add(ITEM_ONYX_DOSSIER);
}
// The room's script does not run while the page is up: the wait ends two
// cycles after the player has closed it.
void showTheDossier(StepScript&) {
    // Rm48500 has no picture of its own, so the black one is drawn before the dossier page opens.
    if (currentRoom) currentRoom->drawPic(PICTURE_BLACK);
    openDocumentPage(kDossierPage);
}
// The order is: segment 0 to 200, closed; the page on black; segment 201 to 203, kept open for the
// short talk; then the talk. The last step sets FLAG_ONYX_DOSSIER_HANDED, which turns
// lubyankaScene to Plain, and leaves for Rm1000.
constexpr Step kDossierSteps[] = {
    {.setFlag = FLAG_ONYX_TALK_LIVE, .run = handTheDossier, .end = StepEnd::Movie, .file = kOnyxMovie, .first = 0,
     .last = 200, .mode = MOVIE_DOUBLE_CLOSE},
    {.run = showTheDossier, .end = StepEnd::Cycles, .count = 2},
    step::range(kOnyxMovie, 201, 203, MOVIE_DOUBLE_KEEP_OPEN),
    step::call(startOnyxTalk),
    {.setFlag = FLAG_ONYX_DOSSIER_HANDED, .clearFlag = FLAG_YURI_HEARD, .run = endTheTalk,
     .end = StepEnd::SwitchRoom, .file = "Rm1000"},
};

// FLAG_BOX_MOVIE_PLAYED is set with the movie step, so a later click on the box attaches no second
// script. After the movie the room switches to Rm48400.
constexpr Step kBoxSteps[] = {
    {.block = true, .setFlag = FLAG_BOX_MOVIE_PLAYED, .end = StepEnd::Movie, .file = "48300.avi",
     .mode = MOVIE_DOUBLE_CLOSE, .restore = 1},
    step::switchRoom("Rm48400"),
};

// lubyankaSceneNow returns these by index, 0 for the first talk and 1 for the way to the dossier,
// so their order is fixed.
constexpr ScriptTable kRm48000Scripts[] = {{"EnterScriptIntro48000", kIntroSteps},
                                           {"EnterScriptOnyx48000", kToTheDossierSteps}};
constexpr ScriptTable kDossierScript{"EnterScript48500", kDossierSteps};
constexpr ScriptTable kBoxScript{"EnterScript48300", kBoxSteps};

// ---------------------------------------------------------------- exits and features

void seeTheSoftball(Feature&, int) { flagSet(FLAG_SOFTBALL_SEEN); }

// The box's movie plays once; the script runs on the box itself.
int openTheBox(Feature& box, int) {
    // Returns 1 whether or not a script was attached.
    if (!flagOn(FLAG_BOX_MOVIE_PLAYED)) box.attachScript(new StepScript(kBoxScript));
    return 1;
}

constexpr CloseUpTable kSoftballInset{.name = "SoftballInset48200", .view = 48220};

constexpr ExitRow kExits48000[] = {{.name = "SouthExit48000", .base = ExitBase::South}};
constexpr ExitRow kExits48200[] = {{.name = "SouthExit48200", .to = "Rm48000"}};
constexpr FeatureRow kFeatures48200[] = {
    {.name = "Softball", .rect = {239, 294, 60, 53}, .closeUp = &kSoftballInset, .act = seeTheSoftball}};
constexpr ExitRow kExits48300[] = {{.name = "SouthExit48300"}};
constexpr FeatureRow kFeatures48300[] = {{.name = "Box", .rect = {169, 309, 101, 72}, .answer = openTheBox}};
constexpr ExitRow kExits48400[] = {{.name = "SouthExit48400", .base = ExitBase::South, .still = true}};

// ---------------------------------------------------------------- rooms

class Rm48000 : public KitRoom {
public:
    Rm48000() : KitRoom(kRm48000Table) {}
    // Every way out silences the square; the first talk goes with the room.
    ~Rm48000() override {
        stopRoomMusic();
        kitDisposeConversation(kLubyankaConversation);
    }
};

// The five flags are copied into LubyankaFlags so that the choice itself stays in lubyankaScene,
// which needs no flag store.
const ScriptTable* lubyankaSceneNow() {
    const LubyankaFlags now{.firstTalkSeen = flagOn(FLAG_LUBYANKA_FIRST_TALK),
                              .hold = flagOn(FLAG_LUBYANKA_HOLD),
                              .release = flagOn(FLAG_LUBYANKA_RELEASE),
                              .cutScene = flagOn(FLAG_ONYX_CUT_SCENE),
                              .dossierHanded = flagOn(FLAG_ONYX_DOSSIER_HANDED)};
    switch (lubyankaScene(now)) {
    case LubyankaScene::FirstTalk: return &kRm48000Scripts[0];
    case LubyankaScene::Dossier: return &kRm48000Scripts[1];
    case LubyankaScene::Plain: break;
    }
    // Plain attaches no script; showSquare, a later entry step, draws the square.
    return nullptr;
}
void showSquare(KitRoom& room) { room.drawPic(kPlainPicture); }
constexpr EntryStep kEntry48000[] = {KitStep::RoomInit, KitStep::Build,      KitStep::BarEntered, KitStep::Scene,
                                     showSquare,        KitStep::ControlsOn, KitStep::Ambience};

// The cut scene on a black screen; the controls stay off until the talk.
class Rm48500 : public KitRoom {
public:
    Rm48500() : KitRoom(kRm48500Table) {}
    ~Rm48500() override { kitDisposeConversation(kOnyxConversation); }
};
// No Build, Picture or ControlsOn step here; Entry runs the table's entry script, kDossierScript.
constexpr EntryStep kEntry48500[] = {KitStep::RoomInit, KitStep::BarEntered, KitStep::Entry};

Room* makeRm48000() { return new Rm48000; }
Room* makeRm48200() { return new KitRoom(kRm48200Table); }
Room* makeRm48300() { return new KitRoom(kRm48300Table); }
Room* makeRm48400() { return new KitRoom(kRm48400Table); }
Room* makeRm48500() { return new Rm48500; }

// The names here must match the strings the scripts and exits switch to, such as Rm48500, Rm48400
// and Rm48000.
constexpr RoomRow kOnyxRooms[] = {
    {.name = "Rm48000", .make = makeRm48000, .table = &kRm48000Table,
     .about = "Lubyanka: the Onyx scenes' entry, by story flags"},
    {.name = "Rm48200", .make = makeRm48200, .table = &kRm48200Table, .about = "the room with the softball"},
    {.name = "Rm48300", .make = makeRm48300, .table = &kRm48300Table, .about = "the room with the box"},
    {.name = "Rm48400", .make = makeRm48400, .table = &kRm48400Table, .about = "a bare view on the way"},
    {.name = "Rm48500", .make = makeRm48500, .table = &kRm48500Table,
     .about = "the cut scene on a black screen and its short talk"},
};

} // namespace

// The table has no picture; showSquare draws kPlainPicture instead, and .scene picks the script on
// each entry.
const RoomTable kRm48000Table{.name = "Rm48000", .ambience = kAmbience, .exits = kExits48000,
                              .scripts = kRm48000Scripts, .steps = kEntry48000, .scene = lubyankaSceneNow};
const RoomTable kRm48200Table{.name = "Rm48200", .picture = 48200, .exits = kExits48200, .features = kFeatures48200,
                              .order = KitOrder::FeaturesFirst};
const RoomTable kRm48300Table{.name = "Rm48300", .picture = 48100, .exits = kExits48300, .features = kFeatures48300,
                              .scripts = std::span(&kBoxScript, 1)};
const RoomTable kRm48400Table{.name = "Rm48400", .picture = 48400, .exits = kExits48400};
// Rm48500 has no exits; it is left only by the dossier script's last step.
const RoomTable kRm48500Table{.name = "Rm48500", .entry = &kDossierScript, .scripts = std::span(&kDossierScript, 1),
                              .steps = kEntry48500};

void onyxRoomsBoot() { registerRooms(kOnyxRooms); }
// The vector is built once, on the first call, and lives to the end of the program, so the
// returned span stays valid.
std::span<const RoomTable* const> onyxRoomTables() {
    static const std::vector<const RoomTable*> tables = roomTablesOf(kOnyxRooms);
    return tables;
}
std::span<const RoomRow> onyxRoomRows() { return kOnyxRooms; }
