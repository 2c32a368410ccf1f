// The training room, its side view and the lesson room. The news plays on
// the first visit after Razer has come; from then on a timeout on a holder of
// its own (it follows the player into the side view) moves an idle player
// into the lessons, which repeat until each exercise got its answer.
#include "game/rooms/home/training_rooms.h"

#include "dvelt/res/advres.h"
#include "dvelt/shell/apperror.h"
#include "game/framework/sound/ambient.h"
#include "game/framework/input/cursor.h"
#include "game/framework/views/cycle.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/inset.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/objects/list.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_music.h"
#include "game/framework/game/services.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/views/view.h"
#include "game/framework/hypertext/pc_screen.h"
#include "game/framework/hypertext/pc_tools.h"

// Holds the words the three rooms share; they survive room changes and are only zeroed by
// trainingRoomsReset.
TrainingRooms trainingRooms;

namespace {

constexpr int kRoom = 5000;
constexpr int kSidePicture = 5200;
constexpr int kLessonRoom = 5100;
constexpr int kPlateExercise = 31;
constexpr int kTanksExercise = 34;
constexpr int kFirstWaitSeconds = 10;
constexpr int kLaterWaitSeconds = 6;
// timeoutCount has already been raised when the check runs, so with a close-up open the 1st to 3rd
// timeouts start over and from the 4th (count 4) the close-up no longer holds it.
constexpr int kRestartsUnderCloseUp = 4;   // timeouts started before a close-up stops holding it

TrainingRooms& tr = trainingRooms;

void music() { playRoomMusic(kRoom, AMBIENCE_BY_OPTION); }

// ---------------------------------------------------------------- the rooms' tables

void useComputer(Feature&, int) {
    // The computer always opens on its home page, whatever page was left open before.
    pcTools[PC_HOME_PAGE] = 0;
    new PCScreen(kRoom);
}
// Gives the back monitor an action so a click on it is taken and does nothing; the blank monitor
// has none.
void monitorTakesClick(Feature&, int) {}

constexpr ExitRow kExits5000[] = {
    {.name = "SouthExit5000", .base = ExitBase::South, .to = "Rm1000"},
    {.name = "WestExit5000", .rect = WEST_EXIT_RECT, .cursor = KitCursor::West, .to = "Rm5200"},
};
constexpr FeatureRow kComputer{.name = " Computer5000", .rect = {302, 272, 60, 60}, .act = useComputer};
constexpr FeatureRow kFeatures5000[] = {kComputer};
constexpr ViewRow kMonitors[] = {
    {.name = "BackMonitorProp5000", .view = 5120, .x = 90, .y = 69, .opaque = true, .cycle = Cycling::Forward,
     .cycleSpeed = 4, .act = monitorTakesClick},
    {.name = "BlankBackMonitorProp5000", .view = 5130, .x = 196, .y = 69, .opaque = true,
     .cycle = Cycling::Forward, .cycleSpeed = 4},
};
constexpr ExitRow kExits5200[] = {
    {.name = "EastExit5200", .rect = EAST_EXIT_RECT, .cursor = KitCursor::East, .to = "Rm5000"},
    {.name = "SouthExit5200", .base = ExitBase::South, .to = "Rm1000"},
};

// The room's computer and monitors while it is up.
ObjectRef<Feature> computer;
// Filled by Rm5000::init in the order of kMonitors; emptied by trainingRoomsReset.
ObjectRef<Prop> monitors[2];

// Removing the cycler freezes the monitors on their current cel while the news plays; monitorsGo
// restarts them with a fresh Forward cycler.
void monitorsStill() {
    for (auto& m : monitors)
        if (Prop* p = m.get()) p->attachCycler(nullptr);
}
void monitorsGo() {
    for (auto& m : monitors)
        if (Prop* p = m.get()) p->attachCycler(new Forward(p));
}

// ---------------------------------------------------------------- the timeout

// The timeout's holder lives in the permanent list, so it follows the player
// into the side view. A timeout exists while its holder does: the word is
// cleared as the holder goes, not when a replaced script is deleted later.
class TimeoutHolder5000 : public PermListObject {
public:
    TimeoutHolder5000() { name = "TimeoutHolder5000"; }
    ~TimeoutHolder5000() override { forget(); }
    // dispose and the destructor both call forget, so the words are cleared whichever way the
    // holder goes, and a second call does nothing.
    void dispose() override {
        forget();
        PermListObject::dispose();
    }

private:
    void forget();
};
ObjectRef<TimeoutHolder5000> timeoutHolder;

void TimeoutHolder5000::forget() {
    // Only the holder currently registered may clear the words, so an old holder going away after
    // a new one was armed leaves the new timeout running.
    if (timeoutHolder.get() != this) return;
    timeoutHolder = nullptr;
    tr.timeoutRunning = 0;
}

// The holder lives in the permanent list, so it survives a room switch; this is the only way a
// running timeout is ended on purpose.
void endTimeout() {
    if (TimeoutHolder5000* holder = timeoutHolder.get()) holder->dispose();
}

void timeoutWaits(StepScript& s);
void timeoutDue(StepScript& s);
// Closes any open close-up before the move to the lessons; the step then waits 2 ticks so the
// close-up is gone before the room switch.
void closeUpClosed(StepScript&) {
    if (Inset* open = currentInset) open->dispose();
    tr.timeoutRunning = 0;
}
void toTheLessons(StepScript&) {
    // The switch comes first; ending the timeout then disposes the holder and clears
    // timeoutRunning.
    kitSwitchRoom("Rm5100");
    endTimeout();
}
// timeoutWaits sets the wait in seconds; timeoutDue either replaces the script (start over), ends
// the holder, or blocks input and waits 5 ticks so the last two steps run.
constexpr Step kTimeoutSteps[] = {
    step::call(timeoutWaits),
    step::call(timeoutDue),
    {.run = closeUpClosed, .end = StepEnd::Ticks, .count = 2},
    step::call(toTheLessons),
};

class TimeoutScript5000 : public StepScript {
public:
    TimeoutScript5000() : StepScript("TimeoutScript5000", kTimeoutSteps) {}
};

// One timeout at a time, whatever the words say.
void armTimeout() {
    // A second call while a holder exists does nothing, even if timeoutRunning reads 0.
    if (timeoutHolder) return;
    auto* holder = new TimeoutHolder5000;
    timeoutHolder = holder;
    holder->attachScript(new TimeoutScript5000);
}

void timeoutWaits(StepScript& s) {
    // The first timeout of the program waits 10 seconds, every later one 6; the count rises here,
    // before timeoutDue reads it.
    s.seconds = timeoutSeconds(tr.timeoutCount);
    tr.timeoutRunning = 1;
    ++tr.timeoutCount;
}
void timeoutDue(StepScript& s) {
    const bool closeUp = currentInset != nullptr;
    // With no current room the name is empty, which is neither Rm5000 nor Rm5200, so the timeout
    // ends.
    switch (timeoutCheck(tr.newsPlaying, inputMode, closeUp, tr.timeoutCount, currentRoom ? currentRoom->name : "")) {
    case TimeoutCheck::StartOver:
        // A new script on the same holder starts again at timeoutWaits, which counts one more
        // timeout and waits 6 seconds.
        if (TimeoutHolder5000* holder = timeoutHolder.get()) holder->attachScript(new TimeoutScript5000);
        return;
    case TimeoutCheck::End: endTimeout(); return;
    case TimeoutCheck::Lessons:
        if (gameObject) gameObject->blockInput();
        s.ticks = 5;
        return;
    }
}

// ---------------------------------------------------------------- the news

void newsBegins(StepScript& s) {
    if (ambientSound && ambientSound->isPlaying()) errFatal(501, "5000", 0);
    // The computer is taken away for the length of the news so it cannot be used under the movie;
    // newsSeen adds it back.
    if (Feature* c = computer.get()) c->dispose();
    computer = nullptr;
    monitorsStill();
    s.ticks = 2;
}
void newsPlays(StepScript& s) {
    // While this is 1 every timeout that falls due starts over instead of moving the player.
    tr.newsPlaying = 1;
    s.playFull("5010.avi");
}
void newsSeen(StepScript& s) {
    // Rm5000::init left input blocked when it attached the news, so the controls, the timeout, the
    // computer and the music all come back only here.
    if (gameObject) gameObject->unblockInput();
    tr.newsPlaying = 0;
    armTimeout();
    computer = kitAddFeature(kComputer);
    monitorsGo();
    music();
    // The script ends itself; its destructor then clears newsPlaying once more.
    s.dispose();
}
// FLAG_NEWS_SEEN is set with the last step, so a later entry into Rm5000 arms the timeout instead
// of replaying the news.
constexpr Step kNewsSteps[] = {
    step::blockAndWait(10),
    step::call(newsBegins),
    step::call(newsPlays),
    {.setFlag = FLAG_NEWS_SEEN, .run = newsSeen},
};

// The news is off as soon as its script is gone, however it went (a restore
// in the middle of the movie included): else every later timeout would
// start over for ever.
class NewsScript5000Plus : public StepScript {
public:
    NewsScript5000Plus() : StepScript("NewsScript5000Plus", kNewsSteps) {}
    ~NewsScript5000Plus() override { tr.newsPlaying = 0; }
};

// ---------------------------------------------------------------- the lessons

void chooseLesson5100(Room& room);

// One tick after stopping the ambience the introduction movie starts, blocking input.
void ambienceOff(StepScript& s) {
    if (ambientSound) ambientSound->stop();
    s.ticks = 1;
}
void introSeen(StepScript& s) {
    if (Room* room = s.room()) chooseLesson5100(*room);
}
constexpr Step kIntroSteps[] = {
    step::call(ambienceOff),
    {.block = true, .end = StepEnd::Movie, .file = "5000.avi", .mode = MOVIE_DOUBLE_CLOSE},
    step::call(introSeen),
};

// Clearing FLAG_REPORT_SENT first means the answer movie reflects only this attempt; the exercise
// number is handed to the PC screen through pcTools.
template <int Exercise>
void openExercise(StepScript& s) {
    flagClear(FLAG_REPORT_SENT);
    pcTools[PC_IMAGE_PUZZLE] = Exercise;
    pcTools[PC_HOME_PAGE] = 0;
    PCScreen::withCue(kLessonRoom, &s);
}
// The failure word is read before it is set, so the first wrong answer gets the no-failure choice;
// e.g. a right answer after one failure gives 5005.avi, a right first answer 5006.avi.
void plateAnswer(StepScript& s) {
    const bool right = flagOn(FLAG_PLATE_ANSWERED);
    const char* movie = licenseLessonMovie(right, flagOn(FLAG_REPORT_SENT), tr.lessonFailedOnce);
    if (!right) tr.lessonFailedOnce = 1;
    s.playFull(movie);
}
// The controls come back with the next lesson.
void againOrOn(StepScript& s) {
    // The room is fetched before the script disposes itself, then the next lesson is attached to
    // it.
    Room* room = s.room();
    s.dispose();
    if (room) chooseLesson5100(*room);
}
constexpr Step kLicenseSteps[] = {
    step::wait(1),
    step::call(openExercise<kPlateExercise>),
    {.block = true, .run = plateAnswer},
    step::call(againOrOn),
};

void tanksAnswer(StepScript& s) {
    const char* movie = tanksLessonMovie(flagOn(FLAG_TANKS_ANSWERED), flagOn(FLAG_REPORT_SENT));
    // A right tanks answer plays its movie as a plain double-size movie that closes; a wrong one
    // plays it full.
    if (flagOn(FLAG_TANKS_ANSWERED)) s.playMovie(movie, MOVIE_DOUBLE_CLOSE);
    else s.playFull(movie);
}
void lessonsDone(StepScript& s) {
    // A wrong answer repeats the tanks lesson; the right one ends the lessons, clears the exercise
    // and sends the player to Rm1000.
    if (!flagOn(FLAG_TANKS_ANSWERED)) return againOrOn(s);
    flagSet(FLAG_LESSONS_DONE);
    mapEnterBlank = 0;
    pcTools[PC_IMAGE_PUZZLE] = 0;
    kitSwitchRoom("Rm1000");
}
constexpr Step kTanksSteps[] = {
    step::wait(1),
    step::call(openExercise<kTanksExercise>),
    {.block = true, .run = tanksAnswer},
    step::call(lessonsDone),
};

constexpr ScriptTable kScripts5000[] = {{"NewsScript5000Plus", kNewsSteps}, {"TimeoutScript5000", kTimeoutSteps}};
constexpr ScriptTable kScripts5100[] = {
    {"IntroScript5100", kIntroSteps}, {"LicenseScript5100", kLicenseSteps}, {"TanksScript5100", kTanksSteps}};

void chooseLesson5100(Room& room) {
    if (gameObject) gameObject->unblockInput();
    // Index 1 is the licence plate lesson, 2 the tanks lesson; the plate answer decides which one
    // is due.
    room.attachScript(new StepScript(kScripts5100[flagOn(FLAG_PLATE_ANSWERED) ? 2 : 1]));
}

// ---------------------------------------------------------------- the rooms

class Rm5000 : public KitRoom {
public:
    // Purging the cached picture makes showPicture load it again after a restore.
    Rm5000() : KitRoom(kRm5000Table) {
        // A restore draws the picture afresh.
        if (restoring) resPurge(kRoom, RES_PIC);
    }
    void init() override {
        showPicture();
        Room::init();
        // The exits, the computer and the monitors are added here so that computer and monitors
        // can hold references to them.
        for (const ExitRow& row : kExits5000) kitAddExit(row);
        computer = kitAddFeature(kComputer);
        for (int i = 0; i < 2; ++i) monitors[i] = static_cast<Prop*>(kitAddView(kMonitors[i]));
        if (interfaceBar) interfaceBar->roomEntered();
        const TrainingEntry entry = trainingEntry(flagOn(FLAG_NO_TIMEOUT), flagOn(FLAG_IMAGE_MATCH_RIGHT),
                                                  flagOn(FLAG_FRANK_CAME), flagOn(FLAG_NEWS_SEEN), tr.timeoutRunning);
        if (entry.placePointer && normalCursor) normalCursor->setMousePosition(16, 180);
        if (entry.armTimeout) armTimeout();
        // The news returns with input still blocked and no music; newsSeen brings both back.
        if (entry.news) {
            attachScript(new NewsScript5000Plus);
            return;
        }
        if (gameObject) gameObject->unblockInput();
        music();
    }
};

// The lessons start afresh: the introduction, or once the plate has been
// answered the lesson that is due.
void freshLessons() { tr.lessonFailedOnce = 0; }
// Once the plate is answered there is no introduction and lessonDue attaches the tanks lesson.
const ScriptTable* introduction() { return flagOn(FLAG_PLATE_ANSWERED) ? nullptr : &kScripts5100[0]; }
void lessonDue(KitRoom& room) { chooseLesson5100(room); }
constexpr EntryStep kEntry5100[] = {KitStep::RoomInit, KitStep::BarEntered, freshLessons, KitStep::Scene, lessonDue};

} // namespace

// Clears the words and drops every reference to the rooms' objects, including the timeout holder.
void trainingRoomsReset() {
    tr = TrainingRooms{};
    timeoutHolder = nullptr;
    computer = nullptr;
    for (auto& m : monitors) m = nullptr;
}

// E.g. Razer come (f241) and news not seen (f243 false) gives the news and no timeout; with f243
// set, f248 clear and no timeout running it arms one; f248 stops both the pointer and the timeout.
TrainingEntry trainingEntry(bool f248, bool f246, bool f241, bool f243, int timeoutRunning) {
    return {.placePointer = !f248 && f246,
            .armTimeout = !f248 && f241 && timeoutRunning == 0 && f243,
            .news = f241 && !f243};
}

int timeoutSeconds(int timeoutCount) { return timeoutCount != 0 ? kLaterWaitSeconds : kFirstWaitSeconds; }

// The checks run in order: news, then input mode, then close-up, then room; e.g. count 1, no
// close-up, normal mode in Rm5200 gives Lessons, the same in Rm1000 gives End.
TimeoutCheck timeoutCheck(int newsPlaying, int mode, bool closeUpOpen, int timeoutCount, const std::string& roomName) {
    if (newsPlaying == 1) return TimeoutCheck::StartOver;
    if (mode != MODE_NORMAL && mode != MODE_INSET) return TimeoutCheck::StartOver;
    if (closeUpOpen && timeoutCount < kRestartsUnderCloseUp) return TimeoutCheck::StartOver;
    if (roomName != "Rm5000" && roomName != "Rm5200") return TimeoutCheck::End;
    return TimeoutCheck::Lessons;
}

// A wrong answer picks 5001.avi or 5003.avi by whether the report was sent, the same as the tanks
// lesson.
const char* licenseLessonMovie(bool f244, bool f409, int lessonFailedOnce) {
    if (f244) return lessonFailedOnce == 1 ? "5005.avi" : "5006.avi";
    return f409 ? "5001.avi" : "5003.avi";
}

const char* tanksLessonMovie(bool f245, bool f409) {
    if (f245) return "5004.avi";
    return f409 ? "5001.avi" : "5003.avi";
}

const RoomTable kRm5000Table{.name = "Rm5000", .picture = kRoom, .exits = kExits5000, .features = kFeatures5000,
                             .views = kMonitors, .scripts = kScripts5000};
// PICTURE_KEEP leaves the previous picture showing behind the lesson movies.
const RoomTable kRm5100Table{.name = "Rm5100", .picture = PICTURE_KEEP, .scripts = kScripts5100, .steps = kEntry5100,
                             .scene = introduction};
// The side view plays the training room's ambience.
const RoomTable kRm5200Table{.name = "Rm5200", .picture = kSidePicture, .ambience = kRoom, .exits = kExits5200};

Room* makeRm5000() { return new Rm5000; }
Room* makeRm5100() { return new KitRoom(kRm5100Table); }
Room* makeRm5200() { return new KitRoom(kRm5200Table); }
