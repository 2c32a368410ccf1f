// Two rooms that are only a video conversation on a plain picture: the
// stick-or-carrot talk (only a saved game taken there leads back to it) and
// Max's office, whose one choice decides how the alley talk goes.
#include "game/framework/story/flags.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/step_script.h"
#include "game/rooms/field/alley_logic.h"
#include "game/rooms/field/field_rooms.h"

namespace {

constexpr int kPlainPicture = 1;
constexpr const char* kMaxMovie = "1001.avi";

// Stops the conversation movie before the switch, so it does not keep playing over the map.
void backToTheMap(StepScript&) {
    kitStopConversationMovie();
    kitSwitchRoom("Rm1000");
}

// ---------------------------------------------------------------- Rm35200

void stickPath(DItem&) { flagSet(FLAG_STICK_PATH); }
// Undoes stickPath when the player turns back to the carrot at D4.
void carrotAfterStick(DItem&) { flagClear(FLAG_STICK_PATH); }

// Dialogs and choices by their labels in the scene.
enum : int8_t { D1, D2, D3, D4, D5 };
// These values are the indices of kStickChoices' rows, so the two lists must keep the same order.
enum : int8_t { CARROT, STICK, PLAIN_2, PLAIN_3, CARROT_AFTER_STICK };
// Marks an empty choice slot in a dialog row.
constexpr int8_t X = NO_CHOICE;

// D1 offers three choices and D4 two; the other dialogs only play their frame range.
constexpr DialogRow kStickDialogs[] = {
    {.first = 0, .last = 123, .choices = {CARROT, STICK, PLAIN_2, X}},
    {.first = 135, .last = 221},
    {.first = 225, .last = 317},
    {.first = 330, .last = 458, .choices = {PLAIN_3, CARROT_AFTER_STICK, X, X}},
    {.first = 465, .last = 570},
};
// Example: STICK sets FLAG_STICK and FLAG_STICK_PATH and goes to D4. There, CARROT_AFTER_STICK
// sets FLAG_CARROT, clears FLAG_STICK and FLAG_STICK_PATH, and goes to D3. FLAG_STICK is what
// later picks the pad scene.
constexpr ChoiceRow kStickChoices[] = {
    {.line = 0, .next = D2, .setFlag = FLAG_CARROT},
    {.line = 1, .next = D4, .setFlag = FLAG_STICK, .select = stickPath},
    {.line = 2, .next = D5},
    {.line = 3, .next = D5},
    {.line = 4, .next = D3, .setFlag = FLAG_CARROT, .clearFlag = FLAG_STICK, .select = carrotAfterStick},
};

void startStickTalk(StepScript& s) { kitStartConversation(kStickOrCarrotConversation, &s); }

// The first step sets the live flag and plays frames 0 to 123 with the movie kept open, the same
// range as D1. The talk then runs, and the script ends on the map.
constexpr Step kStickSteps[] = {
    {.setFlag = FLAG_STICK_TALK_LIVE, .end = StepEnd::Movie, .file = "101.avi", .first = 0, .last = 123,
     .mode = MOVIE_DOUBLE_KEEP_OPEN},
    step::call(startStickTalk),
    step::call(backToTheMap),
};
constexpr ScriptTable kStickScript{"EnterScript35200", kStickSteps};

// ---------------------------------------------------------------- Rm35700

enum : int8_t { MAX_D1, MAX_D2 };
enum : int8_t { MAX_SET_TRAP, MEET_HARMONICA };

// MAX_D1 gives only the two choices, with no frame range; MAX_D2 plays frames 0 to 228.
constexpr DialogRow kMaxDialogs[] = {
    {.choices = {MAX_SET_TRAP, MEET_HARMONICA, X, X}},
    {.first = 0, .last = 228},
};
// MEET_HARMONICA gives no next dialog. Its flag is what kMaxSteps tests once the talk is over.
constexpr ChoiceRow kMaxChoices[] = {
    {.line = 0, .next = MAX_D2, .setFlag = FLAG_MAX_SET_TRAP},
    {.line = 1, .setFlag = FLAG_MEET_HARMONICA},
};

void barOff(StepScript&) {
    if (interfaceBar) interfaceBar->disable();
}
void startMaxTalk(StepScript& s) { kitStartConversation(kMaxConversation, &s); }

// Max's closing shot plays on the game object: it outlives the office, and
// stays there idle once it has gone to the alley.
constexpr Step kClosingShotSteps[] = {
    step::wait(2),
    step::range(kMaxMovie, 670, 698, MOVIE_DOUBLE_CLOSE),
    step::switchRoom("Rm32000"),
};
// Listed second in kMaxScripts, and the room table exposes it through subspan(1).
constexpr ScriptTable kClosingShot{"AnotherScript35700", kClosingShotSteps};

void endMaxTalk(StepScript&) { kitStopConversationMovie(); }
// The talk's movie is stopped first, then the closing shot is started on the game object.
void closingShot(StepScript&) {
    kitStopConversationMovie();
    gameObject->attachScript(new StepScript(kClosingShot));
}

// The trap branch: the scene is marked done and the talk's movie stopped, then the room switches
// to the alley with no closing shot.
constexpr Step kToTheAlley{.setFlag = FLAG_MAX_SCENE_DONE, .run = endMaxTalk, .end = StepEnd::SwitchRoom,
                           .file = "Rm32000"};
// Frames 655 to 665 play with the bar off before the talk. After it, both branches set
// FLAG_MAX_SCENE_DONE. With FLAG_MEET_HARMONICA set, this script disposes itself and hands the
// ending to the closing shot.
constexpr Step kMaxSteps[] = {
    {.setFlag = FLAG_MAX_TALK_LIVE, .run = barOff, .end = StepEnd::Movie, .file = kMaxMovie, .first = 655,
     .last = 665, .mode = MOVIE_DOUBLE_CLOSE},
    step::call(startMaxTalk),
    step::ifFlag(FLAG_MEET_HARMONICA,
                 {.setFlag = FLAG_MAX_SCENE_DONE, .run = closingShot, .end = StepEnd::Dispose}, kToTheAlley),
};
constexpr ScriptTable kMaxScripts[] = {{"ScriptMaxSetsTrap35700", kMaxSteps}, kClosingShot};


} // namespace

// Each liveFlag is the flag its room's first step sets before the talk starts.
const ConversationTable kStickOrCarrotConversation{.movie = "101.avi", .messages = 35200, .dialogs = kStickDialogs,
                                                   .choices = kStickChoices, .liveFlag = FLAG_STICK_TALK_LIVE};
const ConversationTable kMaxConversation{.movie = "33000.avi", .messages = 33000, .dialogs = kMaxDialogs,
                                         .choices = kMaxChoices, .liveFlag = FLAG_MAX_TALK_LIVE};

const RoomTable kRm35200Table{.name = "Rm35200", .picture = kPlainPicture, .entry = &kStickScript,
                              .conversation = &kStickOrCarrotConversation};
// The entry script is the first row of kMaxScripts; only the closing shot is listed as an extra
// script.
const RoomTable kRm35700Table{.name = "Rm35700", .picture = kPlainPicture, .entry = &kMaxScripts[0],
                              .scripts = std::span(kMaxScripts).subspan(1), .conversation = &kMaxConversation,
                              .controlsStayOff = true};   // until the talk shows its choices

Room* makeRm35200() { return new KitRoom(kRm35200Table); }
Room* makeRm35700() { return new KitRoom(kRm35700Table); }
