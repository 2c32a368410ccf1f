// The opening: the newspaper movie, the interface bar brought in for the
// first time, the lock pick, the first video mail (the script waits until it
// has been read), the briefing movie, then the world map in the home region.
#include "game/framework/story/flags.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/interface/invent.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/game/services.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/story/story_flags.h"
#include "game/framework/input/user.h"
#include "game/rooms/home/home_rooms.h"

namespace {

constexpr const char* kNewspaper = "1271.avi";
constexpr int kLockPick = 5;
constexpr int kHomeRegion = 2;
constexpr int kBriefcaseX = 10, kPdaX = 391, kBarBelowY = 480;

// Starts the endless newspaper loop (the room replays it from its cue) and
// brings the bar in for the first time; the step ends when the bar has slid in.
void bringInTheBar(StepScript& s) {
    if (Room* room = s.room()) room->cue();
    interfaceBar->barShown = 1;
    briefcase = new Briefcase;
    pdaButton = new PDA;
    briefcase->view = VIEW_INTERFACE;
    briefcase->loop = 0;
    briefcase->cel = 0;
    briefcase->init(kBriefcaseX, kBarBelowY);
    pdaButton->init(kPdaX, kBarBelowY);
    interfaceBar->enable();
    gameObject->barInMovie = 1;
    s.attachScript(new BarSlideInScript, &s);
}

// The loop is the room's: stopping it must not start it again.
void stopTheLoop(StepScript& s) {
    if (gameMovie->client.get() == s.room()) gameMovie->client = nullptr;
    gameMovie->stop();
    gameMovie->paused = 0;
    s.ticks = 10;
}

void toTheBriefing(StepScript& s) {
    mapEnterBlank = 0;
    MapRegion = kHomeRegion;
    gameObject->barInMovie = 0;
    s.playMovie("42.avi", MOVIE_DOUBLE_CLOSE);
}

constexpr Step kNewspaperSteps[] = {
    step::wait(2),
    step::movie("1270.avi", MOVIE_OWN_SIZE_CLOSE),
    step::wait(10),
    step::range(kNewspaper, 0, 56, MOVIE_DOUBLE_KEEP_OPEN),
    step::call(bringInTheBar),
    {.controlsOn = true, .end = StepEnd::Ticks, .count = 10},
    step::mail("Priority one: DDO Vavurode, Dodazi J.", "41.avi", FLAG_FIRST_MAIL_READ),
    step::call(stopTheLoop),
    step::call(toTheBriefing),
    {.setFlag = FLAG_OPENING_DONE, .end = StepEnd::SwitchRoom, .file = "Rm1000"},
};

constexpr ScriptTable kNewspaperScript{"NewspaperScript1270", kNewspaperSteps};

void giveLockPick(KitRoom&) { invent->add(kLockPick); }
// The controls stay off: the script gives them back.
constexpr EntryStep kEntry[] = {KitStep::Picture, KitStep::RoomInit, KitStep::BarEntered, giveLockPick, KitStep::Entry};

} // namespace

const RoomTable kRm1270Table{.name = "Rm1270", .picture = PICTURE_BLACK, .entry = &kNewspaperScript,
                             .loop = {.file = kNewspaper, .first = 60, .last = 185}, .steps = kEntry};

Room* makeRm1270() { return new KitRoom(kRm1270Table); }
