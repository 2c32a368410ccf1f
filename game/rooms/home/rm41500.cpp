// The screen inside the van: clicking it plays the lead-in and starts the
// pursuit puzzle over the room; once the puzzle has closed, the room reads
// the outcome from the story flags and goes on to Kneecap's pad or ends the
// game.
#include "game/action/pursuit_objects.h"
#include "game/action/pursuit_state.h"
#include "game/framework/input/cursor.h"
#include "game/framework/story/flags.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/game/main_game.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/step_script.h"
#include "game/rooms/home/home_rooms.h"

namespace {

constexpr const char* kLeadIn = "41502.avi";
constexpr const char* kKneecapsPad = "Rm37200";

void unblock(StepScript&) {
    if (gameObject) gameObject->unblockInput();
}

void puzzleStarts(StepScript& s) {
    // The bar's blinking alert goes the way the bar itself removes it.
    if (interfaceBar) interfaceBar->removeAlert();
    if (currentRoom) currentRoom->drawPic(PICTURE_BLACK);
    new action::BadmanPuzzle;
    s.ticks = 2;
}

void readTheOutcome(StepScript&) {
    if (!storyFlags) return;
    const action::EntryOutcome outcome = action::entryOutcome(*storyFlags);
    if (outcome.caught) {
        storyFlags->set(FLAG_PURSUIT_WON);
        endingSwitchRoom(kKneecapsPad);   // caught as the time ran out: still caught
        return;
    }
    gameOver(outcome.gameOverReason);
}

// While the puzzle runs, input is the tool screen's and this script waits:
// its 2-tick wait counts only once the puzzle has given the room back.
constexpr Step kEnterScriptSteps[] = {
    step::call(puzzleStarts),
    step::wait(15),
    step::call(readTheOutcome),
};
constexpr ScriptTable kEnterScript{"EnterScript41500", kEnterScriptSteps};

void thenThePuzzle(StepScript& s) {
    unblock(s);
    s.dispose();
    if (currentRoom) currentRoom->attachScript(new StepScript(kEnterScript));
}

constexpr Step kEnterBadmanSteps[] = {
    {.block = true, .end = StepEnd::Movie, .file = kLeadIn, .mode = MOVIE_DOUBLE_CLOSE},
    step::call(thenThePuzzle),
};
constexpr ScriptTable kEnterBadmanPuzzle{"EnterBadmanPuzzle41500", kEnterBadmanSteps};

void screenClicked(Feature&, int) {
    if (normalCursor) normalCursor->showNormalImage();
    if (currentRoom) currentRoom->attachScript(new StepScript(kEnterBadmanPuzzle));
}

constexpr FeatureRow kFeatures[] = {
    {.name = "Screen41500", .rect = {175, 375, 19, 23}, .act = screenClicked},
};

constexpr ScriptTable kScripts[] = {kEnterBadmanPuzzle, kEnterScript};

class Rm41500 : public KitRoom {
public:
    Rm41500() : KitRoom(kRm41500Table) {}

    int onEvent(EventRecord*) override { return 0; }
};

} // namespace

const RoomTable kRm41500Table{.name = "Rm41500", .picture = 41500, .features = kFeatures, .scripts = kScripts};

Room* makeRm41500() { return new Rm41500; }
