// Red Square: the autosave, the arrival movies (skipped after a restore),
// the square looping until the PDA's alert is clicked, then three segments
// of the square and the target watch.
#include "game/rooms/field/red_square.h"

#include "dvelt/gfx/cursor.h"
#include "dvelt/shell/apperror.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/movie/movie.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/saves/save_game.h"
#include "game/framework/toolhost/screen_factory.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/browser.h"
#include "game/rooms/field/heli_logic.h"

int32_t redSquareSkipIntro = 0;

void fieldAutosave(const char* roomName) {
    const AutosavePlan plan = autosavePlan(roomName, restoring != 0, gameObject ? gameObject->previousRoomName : "");
    if (plan.box) errInfo("%s", plan.box);
    if (!plan.file) return;
    // A failure has shown the save's own box; play goes on.
    if (!SaveGame::save(plan.file)) errDebug("autosave %s in %s could not be written", plan.file, roomName);
}

namespace {

constexpr const char* kSquare = "253.avi";

void stopMovie() {
    if (gameMovie) gameMovie->stop();
}

// An arrival movie, unless the room was entered by a restore.
void arrive(StepScript& s, const char* movie) {
    if (redSquareSkipIntro) {
        s.cue();
        return;
    }
    stopMovie();
    s.playMovie(movie, MOVIE_DOUBLE_CLOSE);
}

void firstArrival(StepScript& s) {
    curUseSystemCursor(CUR_ARROW);
    arrive(s, "90000.avi");
}

void theSquare(StepScript& s) {
    redSquareSkipIntro = 0;
    stopMovie();
    s.playRange(kSquare, 413, 649, MOVIE_DOUBLE_KEEP_OPEN);
}

// The PDA's alert blinks over the looping square (the room replays it).
void offerThePda(StepScript& s) {
    if (currentUser) currentUser->setControls(1);
    if (gameObject) gameObject->pdaPrompt = 1;
    if (interfaceBar) {
        interfaceBar->enable();
        interfaceBar->showPDAProp();
    }
    if (Room* room = s.room()) room->cue();
}

constexpr Step kScript91000Steps[] = {
    step::call(firstArrival),
    step::call([](StepScript& s) { arrive(s, "91001.avi"); }),
    step::call([](StepScript& s) { arrive(s, "91000.avi"); }),
    step::call(theSquare),
    step::call(offerThePda),
};
constexpr ScriptTable kScript91000{"Script91000", kScript91000Steps};

// ---------------------------------------------------------------- the PDA

void segment(StepScript& s, int first, int last) {
    stopMovie();
    s.playRange(kSquare, first, last, MOVIE_DOUBLE_CLOSE);
}

void alertGoes(StepScript& s) {
    if (interfaceBar) interfaceBar->removeAlert();
    if (gameObject) gameObject->pdaPrompt = 0;
    segment(s, 2108, 2223);
}

void openTheWatch(StepScript&) {
    if (storyFlags) storyFlags->set(FLAG_WATCH_SCENE);
    new Web;
    makeScreen(TOOL_TARGET_WATCH, std::string());
}

constexpr Step kGoTargetSteps[] = {
    step::call(alertGoes),
    step::call([](StepScript& s) { segment(s, 2753, 3095); }),
    step::call([](StepScript& s) { segment(s, 2243, 2746); }),
    step::call(openTheWatch),
};
constexpr ScriptTable kGoTargetScript{"gotargetscript", kGoTargetSteps};

}  // namespace

namespace {

// The controls stay off until the square is offered; a restore skips the
// autosave and the arrival movies.
void arriveAtTheSquare() {
    if (currentUser) currentUser->setControls(0);
    if (restoring) redSquareSkipIntro = 1;
    fieldAutosave("Rm91000");
}
constexpr EntryStep kEntry91000[] = {KitStep::Picture, KitStep::RoomInit, arriveAtTheSquare, KitStep::Entry};

}  // namespace

const RoomTable kRm91000Table{.name = "Rm91000", .picture = PICTURE_BLACK, .entry = &kScript91000,
                              .loop = {.file = kSquare, .first = 653, .last = 763}, .steps = kEntry91000};

Room* makeRm91000() { return new KitRoom(kRm91000Table); }

Script* makeGoTargetScript() { return new StepScript(kGoTargetScript); }
