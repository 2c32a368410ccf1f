/*
 * Builds the five helicopter rooms from tables of entry steps, exits, features and step scripts,
 * and keeps each object the rooms or scripts make in a fixed slot array indexed by Slot. Every
 * decision (what to lay out, whether an exit is closed, whether a click throws the PowerBook) is
 * asked of the heli_logic functions with now(), a fresh snapshot of the flags and of whether the
 * countdown runs. The countdown is a script on a holder in the permanent list: opening the
 * PowerBook makes the holder, and its startup sounds end by attaching the script. A throw stops
 * the countdown sound and ends the holder; letting the sound run out switches to Rm90004. The
 * explosion script clears heliExitAllowed and sets it again when it ends or is destroyed.
 */
#include "game/rooms/field/heli_rooms.h"

#include <iterator>
#include <string>

#include "dvelt/res/advres.h"
#include "game/framework/sound/ambient.h"
#include "game/framework/input/cursor.h"
#include "game/framework/views/cycle.h"
#include "game/framework/story/flags.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/objects/list.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_music.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/sound/sound_step.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/hypertext/mail.h"
#include "game/rooms/field/heli_logic.h"
#include "game/rooms/field/red_square.h"

namespace {

constexpr int kAmbience = 90100;
constexpr int kPictureFront = 90000, kPictureBack = 90001, kPictureScreen = 90002;
constexpr int kCountdownMusic = 90028;   // with the sound option on music
constexpr int kCountdownDigital = 45058;

// Rebuilt on each call, so every decision sees the flags as they stand at that moment, with the
// countdown part taken from heliCountdownRuns.
HeliState now() { return heliStateNow(heliCountdownRuns()); }

// ---------------------------------------------------------------- objects by name

// Everything the rooms and scripts make and dispose by name: one of each
// at a time, held weakly (the room's lists own them and dispose them with
// the room).
enum Slot : int {
    // The order is the row order: the first twelve index kViews directly, and the rest, from
    // OkFeature on, index kFeatures. SlotCount also serves as the "no slot" answer of slotNamed.
    StartScreen, DownloadMenu, OkButton, CancelButton, PercentBar, StopButton, StatusBar, ClosedPowerBook,
    PowerBookInv, EmptyBackpack, PowerBook, Globe, OkFeature, CancelFeature, StopFeature, Backpack, SlotCount
};
// Slots at or past this come from kFeatures at which - kFirstFeature; e.g. Backpack (15) is
// kFeatures[3].
constexpr int kFirstFeature = OkFeature;
ObjectRef<Feature> made[SlotCount];

Feature* slot(Slot which) { return made[which].get(); }
// An empty slot is simply cleared. Clearing the ref means a later slot() or make() cannot reach
// the disposed object.
void disposeSlot(Slot which) {
    if (Feature* f = made[which].get()) f->dispose();
    made[which] = nullptr;
}

// The helicopter's own cursors, made once per game.
VeltCursor* pbookCursor = nullptr;   // over the west exit and the window
VeltCursor* pdaCursor = nullptr;     // over the open PowerBook before Ok

// Ignored when the game object or the cursor is missing, e.g. before heliRoomsBoot has made the
// room cursors.
void useCursor(Cursor* cursor) {
    if (gameObject && cursor) gameObject->setGameCursor(cursor);
}

// ---------------------------------------------------------------- the countdown

// The holder lives in permanentList, so that the countdown goes on across
// the room switches; a restore frees it with the other permanent objects.
ObjectRef<PermListObject> countdownHolder;
ObjectRef<Sound> countdownSound;

// The ref is cleared and the client dropped before destroying, so the dying sound cues no script.
void disposeCountdownSound() {
    Sound* sound = countdownSound.get();
    countdownSound = nullptr;
    if (!sound) return;
    sound->client = nullptr;
    objDestroy(sound);   // waits while its own stop runs (the throw)
}

// Called before each new holder is made, so at most one holder exists at a time.
void endCountdown() {
    if (PermListObject* holder = countdownHolder.get()) holder->dispose();   // its script goes with it
    countdownHolder = nullptr;
}

// The length of the sound is the player's time. A sound that cannot start
// ends the time at the next tick.
void countdownStarts(StepScript& s) {
    // Input was blocked by the first step of kPowerBookSteps and comes back only now. Any older
    // countdown sound is destroyed first. The new sound cues this script when it ends, which moves
    // it on to countdownEnded.
    if (gameObject) gameObject->unblockInput();
    disposeCountdownSound();
    auto* sound = new Sound;
    countdownSound = sound;
    playSoundThenCue(sound, soundOption == 1 ? kCountdownMusic : kCountdownDigital, &s);
}
// Reached when the sound ends or is stopped. With FLAG_POWERBOOK_THROWN set, the script is not
// cued, so blowUp never runs.
void countdownEnded(StepScript& s) {
    if (flagOn(FLAG_POWERBOOK_THROWN)) disposeCountdownSound();   // over: the throw
    else s.cue();
}
// The room switch comes before endCountdown, which disposes the holder and with it this very
// script.
void blowUp(StepScript&) {
    if (ambientSound) ambientSound->stop();
    disposeCountdownSound();
    kitSwitchRoom("Rm90004");
    endCountdown();
}

// Run out: the death begins, and its room is the ending's own.
constexpr Step kCountdownSteps[] = {
    step::call(countdownStarts),
    step::call(countdownEnded),
    step::ending(step::call(blowUp)),
};
constexpr ScriptTable kCountDownScript{"CountDownScript90000", kCountdownSteps};

// Destroying this script, as happens when its holder is disposed, also destroys the countdown
// sound.
class CountDownScript90000 : public StepScript {
public:
    CountDownScript90000() : StepScript(kCountDownScript) {}
    ~CountDownScript90000() override { disposeCountdownSound(); }
};

// The new holder has no script until startCountdown attaches one. Until then heliCountdownRuns
// reports false, from the PowerBook opening until its startup sounds end.
PermListObject* makeCountdownHolder() {
    endCountdown();
    auto* holder = new PermListObject;
    countdownHolder = holder;
    return holder;
}

// Reuses the holder made when the PowerBook opened. A missing, doomed or dying holder, as after a
// restore freed the permanent objects, is replaced first.
void startCountdown() {
    PermListObject* holder = countdownHolder.get();
    if (!holder || holder->isDoomed() || holder->inDeathList()) holder = makeCountdownHolder();
    holder->attachScript(new CountDownScript90000);
}

// ---------------------------------------------------------------- making views and features

Feature* make(Slot which);

// Does nothing when there is no current room.
void attachToRoom(const ScriptTable& table) {
    if (currentRoom) currentRoom->attachScript(new StepScript(table));
}

// ---------------------------------------------------------------- scripts

constexpr Step kHeliTimerSteps[] = {
    step::sound(90025),
    step::wait(2),
    {.run = [](StepScript& s) { s.freeSound(); }, .end = StepEnd::CueSelf},
    // The pointer may rest on the exit: it shows the way out now.
    {.clearFlag = FLAG_FRONT_EXIT_HELD, .run = [](StepScript&) { kitRelight(); }, .end = StepEnd::Dispose},
};
// Attached by engineStarts right after it sets FLAG_FRONT_EXIT_HELD; its last step clears that
// flag and disposes the script.
constexpr ScriptTable kHeliTimerStart{"HeliTimerStart", kHeliTimerSteps};

constexpr Step kBackpackSteps[] = {
    {.block = true, .run = [](StepScript&) { make(EmptyBackpack); }, .end = StepEnd::Sound, .count = 90010},
    step::wait(2),
    {.run = [](StepScript&) { make(ClosedPowerBook); }, .end = StepEnd::Sound, .count = 90009},
    step::wait(2),
    {.run =
         [](StepScript& s) {
             // Input, blocked since the first step, comes back only after both sounds have played
             // and the closed PowerBook is laid out.
             if (gameObject) gameObject->unblockInput();
             s.freeSound();
         },
     .end = StepEnd::Dispose},
};
constexpr ScriptTable kBackpackSound{"BackpackSound", kBackpackSteps};

// The countdown's holder is made as the PowerBook opens; the countdown
// itself starts once the PowerBook has started up.
constexpr Step kPowerBookSteps[] = {
    {.block = true,
     .run =
         [](StepScript&) {
             // Ends any countdown from before. The new holder waits without a script until the
             // last step of this table.
             makeCountdownHolder();
             // The bar stays off until the explosion enables it, or until barByTheThrow finds it
             // available on a later entry.
             if (interfaceBar) interfaceBar->disable();
         },
     .end = StepEnd::Sound,
     .count = 90011},
    step::wait(15),
    {.run = [](StepScript&) { make(StartScreen); }, .end = StepEnd::Sound, .count = 90033},
    step::wait(15),
    step::sound(90015),
    {.run = [](StepScript& s) { s.freeSound(); }, .end = StepEnd::Ticks, .count = 5},
    step::call([](StepScript&) { startCountdown(); }),
};
constexpr ScriptTable kPowerBookSnd{"PowerBookSnd", kPowerBookSteps};

// The status bar after Ok: one row per stage of the download's table.
void showStage(StepScript& s) {
    // Each of the ten steps of kStatusBarSteps runs this. The row comes from s.state, and a state
    // outside the table does nothing.
    const auto stages = downloadStages();
    if (s.state < 0 || s.state >= static_cast<int>(stages.size())) return;
    const DownloadStage& stage = stages[static_cast<size_t>(s.state)];
    // The first row with a view finds no bar, so it makes one from the bar's kViews row (view
    // 90020). Later rows switch that bar to their own view.
    if (stage.view) {
        if (auto* bar = dynamic_cast<View*>(slot(StatusBar))) {
            bar->setView(stage.view);
            bar->makeOpaque();
        } else {
            make(StatusBar);
        }
    }
    // Zero entries are skipped, so a row can list up to four flags.
    for (int16_t flag : stage.setFlags)
        if (flag) flagSet(flag);
    if (stage.clearFlag) flagClear(stage.clearFlag);
    if (stage.unblock && gameObject) gameObject->unblockInput();
    // The row's wait becomes this step's timer. A row marked Outside sets neither ticks nor
    // seconds.
    if (stage.wait == StepEnd::Ticks) s.ticks = stage.count;
    else if (stage.wait == StepEnd::Seconds) s.seconds = stage.count;
}
constexpr Step kStatusBarSteps[] = {
    step::call(showStage), step::call(showStage), step::call(showStage), step::call(showStage),
    step::call(showStage), step::call(showStage), step::call(showStage), step::call(showStage),
    step::call(showStage), step::call(showStage),
};
constexpr ScriptTable kStatusBarStart{"StatusBarStart", kStatusBarSteps};

constexpr Step kOkSteps[] = {
    {.run = [](StepScript&) { make(OkButton); }, .end = StepEnd::Ticks, .count = 5},
    {.run = [](StepScript&) { disposeSlot(OkButton); }, .end = StepEnd::Ticks, .count = 2},
    {.run =
         [](StepScript&) {
             // The menu and its Ok and Cancel features go before the percent bar and Stop appear,
             // so Stop exists only once the download runs.
             disposeSlot(CancelFeature);
             disposeSlot(OkFeature);
             disposeSlot(DownloadMenu);
             make(PercentBar);
             make(StopFeature);
         },
     .end = StepEnd::Sound,
     .count = 45059},
    step::wait(2),
    step::call([](StepScript& s) {
        s.freeSound();
        attachToRoom(kStatusBarStart);   // takes this script's place
    }),
};
constexpr ScriptTable kOkButtonClick{"OkButtonClick", kOkSteps};

constexpr Step kCancelSteps[] = {
    {.run = [](StepScript&) { make(CancelButton); }, .end = StepEnd::Ticks, .count = 5},
    {.run = [](StepScript&) { disposeSlot(CancelButton); }, .end = StepEnd::CueSelf},
    step::switchRoom("Rm90001"),
};
// Cancel goes back without setting FLAG_DOWNLOAD_STARTED, so the open PowerBook still leads to
// this screen on the next click.
constexpr ScriptTable kCancelButtonScript{"CancelButtonScript", kCancelSteps};

// The download stops where it stood: its flags stay as set.
constexpr Step kStopSteps[] = {
    {.run = [](StepScript&) { make(StopButton); }, .end = StepEnd::Ticks, .count = 5},
    {.run = [](StepScript&) { disposeSlot(StopButton); }, .end = StepEnd::CueSelf},
    step::sound(45060),
    step::wait(2),
    {.run =
         [](StepScript& s) {
             s.freeSound();
             disposeSlot(Globe);
             disposeSlot(PercentBar);
             disposeSlot(StatusBar);
         },
     .end = StepEnd::SwitchRoom,
     .file = "Rm90001"},
};
constexpr ScriptTable kStopButtonClick{"StopButtonClick", kStopSteps};

// After the throw: the exits held, two explosions, then the mail with the
// page for how far the download went. Whenever it ends (a restore or a room
// change deletes it too) the exits work again.
class ExplodeSound;
// kitRelight refreshes the highlight under the pointer, so an exit it rests on shows as closed at
// once.
void holdExits(StepScript&) {
    heliExitAllowed = 0;
    kitRelight();
}
void firstBang(StepScript& s);
void explosionOver(StepScript& s);

constexpr Step kExplodeSteps[] = {
    {.run = holdExits, .end = StepEnd::Seconds, .count = 2},
    {.run = firstBang, .end = StepEnd::Seconds, .count = 5},
    step::sound(90019),
    step::waitSeconds(2),
    {.run = explosionOver, .end = StepEnd::Dispose},
};
constexpr ScriptTable kExplodeSound{"ExplodeSound", kExplodeSteps};

// Two sounds overlap: the first bang plays on its own Sound in first_, and the second plays on the
// script's own sound. The destructor frees the first and sets heliExitAllowed back, even when the
// sequence is cut short.
class ExplodeSound : public StepScript {
public:
    ExplodeSound() : StepScript(kExplodeSound) {}
    ~ExplodeSound() override {
        freeFirst();
        heliExitAllowed = 1;
    }
    // Played with no client, so its end cues nothing; the step's five-second timer moves the
    // script on.
    void bang() {
        freeFirst();
        auto* sound = new Sound;
        first_ = sound;
        sound->playNumberFor(90020, nullptr);
    }
    // The ref is cleared first, so the second call (explosionOver, then the destructor) finds
    // nothing to free.
    void freeFirst() {
        if (Sound* sound = first_.get()) {
            first_ = nullptr;
            sound->client = nullptr;
            objDestroy(sound);
        }
    }

private:
    ObjectRef<Sound> first_;
};

void firstBang(StepScript& s) { static_cast<ExplodeSound&>(s).bang(); }
void explosionOver(StepScript& s) {
    s.freeSound();
    static_cast<ExplodeSound&>(s).freeFirst();
    if (interfaceBar) interfaceBar->enable();
    // The page comes from the download stage the flags show now; a page of 0 sends no mail.
    if (const int page = throwMailPage(now().stage)) TextMail::send(THROW_MAIL_SUBJECT, page);
    heliExitAllowed = 1;
    kitRelight();
}

constexpr Step kTransferSteps[] = {
    step::waitSeconds(5),
    step::sound(90026),
    step::wait(2),
    {.run =
         [](StepScript& s) {
             s.freeSound();
             if (ambientSound) ambientSound->stop();
         },
     .end = StepEnd::CueSelf},
    step::switchRoom("Rm91000"),
};
constexpr ScriptTable kHeliTransferScript{"HeliTransferScript", kTransferSteps};

constexpr Step kBlowupSteps[] = {
    step::movie("90001.avi", MOVIE_DOUBLE_CLOSE),
    step::wait(2),
    step::call([](StepScript&) { gameOver(GAME_OVER_DEAD); }),
};
// Rm90004's entry: the movie, a short wait, then the game ends as a death.
constexpr ScriptTable kHeliBlowupScript{"HeliBlowupScript", kBlowupSteps};

// ---------------------------------------------------------------- the throw

void throwThePowerBook() {
    // Set before the stop below, since countdownEnded reads this flag to choose between freeing
    // the sound and cueing blowUp.
    flagSet(FLAG_POWERBOOK_THROWN);
    disposeSlot(PowerBookInv);
    // The system menu comes back as soon as the PowerBook is gone.
    systemMenuAllowed = 1;
    // The stop cues the countdown, which sees 627 and lets the sound go.
    if (Sound* sound = countdownSound.get()) sound->stop();
    endCountdown();
    useCursor(normalCursor);
    if (currentRoom) currentRoom->attachScript(new ExplodeSound);
}

// One class for both throw rows: an ExitFeature for the west exit and a plain Feature for the
// window. actOnVerb returns 0 when throwTaken refuses, and 1 after throwing.
template <class Base>
class ThrowFeature : public Base {
public:
    explicit ThrowFeature(const FeatureRow& row) {
        this->name = row.name;
        this->addVerb(VERB_NORMAL);
        this->setRect(row.rect.x, row.rect.y, row.rect.w, row.rect.h);
    }
    void highlight() override {
        if (throwCursorShows(now())) useCursor(pbookCursor);
    }
    int actOnVerb(int verb) override {
        if (!throwTaken(now(), verb)) return 0;
        throwThePowerBook();
        return 1;
    }
};


// ---------------------------------------------------------------- the PowerBook

void openThePowerBook(Feature& closed, int) {
    flagSet(FLAG_POWERBOOK_OPEN);
    make(PowerBook);
    attachToRoom(kPowerBookSnd);
    closed.dispose();
    made[ClosedPowerBook] = nullptr;
}

// Before Ok it opens the download screen (its own cursor shows); after Ok
// any click takes it in hand.
class PowerBook90001 : public View {
public:
    PowerBook90001() {
        name = "PowerBook90001";
        addVerb(VERB_NORMAL);
        addVerb(ANY_VERB);
    }
    void highlight() override {
        if (flagOn(FLAG_DOWNLOAD_STARTED)) View::highlight();
        else useCursor(pdaCursor);
    }
    // TakeInHand swaps the open PowerBook and its start screen for the inventory view.
    // disposeSlot(PowerBook) disposes this object itself, so nothing after it touches members.
    int actOnVerb(int verb) override {
        switch (powerBookClick(now(), verb)) {
        case PowerBookClick::TakeInHand:
            flagSet(FLAG_POWERBOOK_IN_HAND);
            make(PowerBookInv);
            disposeSlot(StartScreen);
            disposeSlot(PowerBook);
            return 1;
        case PowerBookClick::OpenScreen: kitSwitchRoom("Rm90002"); return 1;
        case PowerBookClick::Nothing: break;
        }
        return 0;
    }
};

// The globe turns without end: each turn's end starts the next.
class DownloadGlobe : public Prop {
public:
    DownloadGlobe() { name = "DownloadGlobe"; }
    // EndLoop runs to the last cel and cues this prop, whose cue starts again from cel 0.
    void turn() {
        setCel(0);
        attachCycler(new EndLoop(this, this));
    }
    void cue() override { turn(); }
};

// ---------------------------------------------------------------- the rows

constexpr ViewRow kViews[] = {
    {.name = "StartScreen", .view = 90012, .x = 243, .y = 222, .opaque = true},
    {.name = "DownloadMenu", .view = 90008, .x = 10, .y = 160, .opaque = true},
    {.name = "OkButton", .view = 90006, .x = 328, .y = 169, .opaque = true},
    {.name = "CancelButton", .view = 90007, .x = 382, .y = 169, .opaque = true},
    {.name = "PercentBar", .view = 90009, .x = 159, .y = 41, .opaque = true},
    {.name = "StopButton", .view = 90010, .x = 170, .y = 139, .opaque = true},
    {.name = "StatusBar", .view = 90020, .x = 238, .y = 88, .opaque = true},
    {.name = "ClosedPowerBook", .view = 90001, .x = 202, .y = 203, .opaque = true, .verbs = {VERB_NORMAL},
     .act = openThePowerBook},
    {.name = "PowerBookInv", .view = 90002, .x = 256, .y = 440},
    {.name = "EmptyBackpack", .view = 90004, .x = 258, .y = 290, .opaque = true},
    {.name = "PowerBook90001", .view = 90003, .x = 202, .y = 203, .opaque = true, .verbs = {VERB_NORMAL}},
    {.name = "DownloadGlobe", .view = 604, .x = 465, .y = 20, .cycle = Cycling::ByScript, .cycleSpeed = 4},
};

void openBackpack(Feature& backpack, int) {
    flagSet(FLAG_BACKPACK_OPEN);
    attachToRoom(kBackpackSound);
    backpack.dispose();
    made[Backpack] = nullptr;
}
// Input stays blocked until a status-bar stage with unblock runs. From here on powerBookClick sees
// the download as started.
void okClicked(Feature&, int) {
    if (gameObject) gameObject->blockInput();
    attachToRoom(kOkButtonClick);
    flagSet(FLAG_DOWNLOAD_STARTED);
}
void cancelClicked(Feature&, int) { attachToRoom(kCancelButtonScript); }
// The Stop feature goes at once, so a second click cannot attach a second stop script.
void stopClicked(Feature& stop, int) {
    if (gameObject) gameObject->blockInput();
    attachToRoom(kStopButtonClick);
    stop.dispose();
    made[StopFeature] = nullptr;
}

// The download screen's three, then the back room's: the backpack and the
// two ways the PowerBook goes out (their own class, ThrowFeature).
constexpr FeatureRow kFeatures[] = {
    {.name = "OkFeature", .rect = {333, 174, 48, 30}, .act = okClicked},
    {.name = "CancelFeature", .rect = {387, 174, 102, 30}, .act = cancelClicked},
    {.name = "StopFeature", .rect = {179, 147, 46, 146}, .act = stopClicked},
    {.name = "Backpack90001", .rect = {305, 325, 35, 25}, .act = openBackpack},
    {.name = "WestExit90001", .rect = {0, 0, 32, 380}},
    {.name = "Window90001", .rect = {415, 125, 85, 150}},
};
constexpr std::span<const FeatureRow> kThrowRows{kFeatures + 4, 2};

// 12 view rows and 6 feature rows: 16 slots plus the two throw rows.
static_assert(std::size(kViews) == kFirstFeature && std::size(kFeatures) == SlotCount - kFirstFeature + 2,
              "one slot per row, in row order");

Feature* make(Slot which) {
    // Whatever the slot held is disposed first, so only one of each exists. The globe starts its
    // endless turn as soon as it is made.
    disposeSlot(which);
    Feature* f = nullptr;
    if (which == PowerBook || which == Globe) {
        const ViewRow& row = kViews[which];
        View* view = nullptr;
        if (which == PowerBook) {
            view = new PowerBook90001;
        } else {
            auto* globe = new DownloadGlobe;
            globe->cycleSpeed = row.cycleSpeed;
            view = globe;
        }
        view->setView(row.view);
        view->init(row.x, row.y);
        if (row.opaque) view->makeOpaque();
        if (which == Globe) static_cast<DownloadGlobe*>(view)->turn();
        if (normalCursor) normalCursor->showNormalImage();
        f = view;
    } else if (which >= kFirstFeature) {
        f = kitAddFeature(kFeatures[which - kFirstFeature]);
    } else {
        f = kitAddView(kViews[which]);
    }
    made[which] = f;
    return f;
}

// The slot of a name heliContents gives.
Slot slotNamed(const std::string& name) {
    for (int i = 0; i < kFirstFeature; ++i)
        if (name == kViews[i].name) return static_cast<Slot>(i);
    for (int i = kFirstFeature; i < SlotCount; ++i)
        if (name == kFeatures[i - kFirstFeature].name) return static_cast<Slot>(i);
    return SlotCount;
}

// ---------------------------------------------------------------- rooms

constexpr ExitRow kFrontExits[] = {
    {.name = "SouthExit90000", .base = ExitBase::South, .to = "Rm90001",
     .closed = [] { return !frontExitOpen(now()); }},
};
// The closed test runs again each time, so the exit follows the flags and heliExitAllowed as they
// change.
constexpr ExitRow kBackExits[] = {
    {.name = "SouthExit90001", .base = ExitBase::South, .rect = {60, 360, 392, 50}, .to = "Rm90000",
     .closed = [] { return !backExitOpen(now()); }},
};

constexpr ScriptTable kFrontScripts[] = {kHeliTimerStart};
constexpr ScriptTable kBackScripts[] = {kBackpackSound, kPowerBookSnd, kExplodeSound, kCountDownScript};
constexpr ScriptTable kScreenScripts[] = {kOkButtonClick, kStatusBarStart, kCancelButtonScript, kStopButtonClick};

// The helicopter's rooms give the system menu back on leaving; their entries
// share the bar by the throw, the contents by the flags and a countdown found
// missing after a restore.
class HeliRoom : public KitRoom {
public:
    explicit HeliRoom(const RoomTable& table) : KitRoom(table) {}
    // Leaving any helicopter room gives the system menu back, including the screen and ending
    // rooms that turned it off.
    ~HeliRoom() override { systemMenuAllowed = 1; }
};

void noSystemMenu() { systemMenuAllowed = 0; }
// The menu is turned off first and comes back only together with an enabled bar.
void barByTheThrow() {
    systemMenuAllowed = 0;
    if (heliBarAvailable(now())) {
        if (interfaceBar) interfaceBar->enable();
        systemMenuAllowed = 1;
    } else if (interfaceBar) {
        interfaceBar->disable();
    }
}
// Objects are made in the order heliContents gives them; names with no slot are skipped.
void layOut(KitRoom& room) {
    for (const std::string& item : heliContents(room.name, now())) {
        const Slot which = slotNamed(item);
        if (which != SlotCount) make(which);
    }
}
// Runs last on entry. A restore that freed the holder gets a new full-length countdown here.
void resumeCountdown() {
    if (countdownRestarts(now(), restoring != 0)) startCountdown();
}

// The front: saved on the way in; the engine starts on the first entry and
// holds the exit while it does.
void frontAutosave() { fieldAutosave("Rm90000"); }
void inFront() {
    // whereThePlayerStood in Rm90003 reads this flag to pick the front or back picture.
    flagSet(FLAG_IN_FRONT);
    resGet(kPictureScreen, RES_PIC);
}
// A restore cut the engine sound that held the exit.
void engineCutByRestore() {
    if (restoring) flagClear(FLAG_FRONT_EXIT_HELD);
}
// The hold is set before the timer script that clears it. FLAG_HELI_ENTERED is set after, so the
// engine starts only on the first entry.
void engineStarts(KitRoom& room) {
    if (!heliStartsEngine(now())) return;
    flagSet(FLAG_FRONT_EXIT_HELD);
    room.attachScript(new StepScript(kHeliTimerStart));
    flagSet(FLAG_HELI_ENTERED);
}
// engineCutByRestore comes before layOut and engineStarts, and Exits comes after the hold is set.
constexpr EntryStep kEntry90000[] = {KitStep::Picture,      KitStep::RoomInit, frontAutosave,      barByTheThrow,
                                     KitStep::ControlsOn,   inFront,           KitStep::Ambience,  engineCutByRestore,
                                     layOut,                engineStarts,      KitStep::Exits,     resumeCountdown};

// The back: the backpack's throw is two rows of their own.
void atTheBack() { flagClear(FLAG_IN_FRONT); }
// These are not kept in made[], so no disposeSlot or make ever reaches them.
void throwRows() {
    new ThrowFeature<ExitFeature>(kThrowRows[0]);
    new ThrowFeature<Feature>(kThrowRows[1]);
}
constexpr EntryStep kEntry90001[] = {KitStep::Picture,  KitStep::RoomInit, barByTheThrow, KitStep::Ambience,
                                     KitStep::ControlsOn, atTheBack,       layOut,        KitStep::Exits,
                                     throwRows,         resumeCountdown};

// The PowerBook's screen: the bar off and the ambience quiet while it is up.
void ambienceQuiet() {
    if (ambientSound) ambientSound->stop();
}
void screenRows() {
    // The globe comes first, then the menu with Ok and Cancel; Stop comes only after Ok.
    for (Slot which : {Globe, DownloadMenu, OkFeature, CancelFeature}) make(which);
}
constexpr EntryStep kEntry90002[] = {KitStep::Picture,    noSystemMenu,    KitStep::RoomInit, ambienceQuiet,
                                     KitStep::ControlsOn, KitStep::BarOff, screenRows};

// The hand-over plays where the player stood; at the back the backpack is
// empty by then.
void whereThePlayerStood(KitRoom& room) {
    // Takes the place of KitStep::Picture: the picture follows FLAG_IN_FRONT, which inFront sets
    // and atTheBack clears.
    const bool front = flagOn(FLAG_IN_FRONT);
    room.drawPic(front ? kPictureFront : kPictureBack);
    if (!front) make(EmptyBackpack);
}
constexpr EntryStep kEntry90003[] = {whereThePlayerStood, KitStep::RoomInit, noSystemMenu,  KitStep::ControlsOn,
                                     KitStep::BarOff,     KitStep::Entry,    KitStep::Ambience};

constexpr EntryStep kEntry90004[] = {KitStep::Picture, KitStep::RoomInit, noSystemMenu, KitStep::Entry};

} // namespace

const RoomTable kRm90000Table{.name = "Rm90000", .picture = kPictureFront, .ambience = kAmbience,
                              .ambienceMode = ROOM_MUSIC_RESOURCE, .exits = kFrontExits, .scripts = kFrontScripts,
                              .steps = kEntry90000};
const RoomTable kRm90001Table{.name = "Rm90001", .picture = kPictureBack, .ambience = kAmbience,
                              .ambienceMode = ROOM_MUSIC_RESOURCE, .exits = kBackExits, .features = {kFeatures + 3, 3},
                              .scripts = kBackScripts, .steps = kEntry90001};
const RoomTable kRm90002Table{.name = "Rm90002", .picture = kPictureScreen, .features = {kFeatures, 3},
                              .scripts = kScreenScripts, .steps = kEntry90002};
const RoomTable kRm90003Table{.name = "Rm90003", .ambience = kAmbience, .ambienceMode = ROOM_MUSIC_RESOURCE,
                              .entry = &kHeliTransferScript, .steps = kEntry90003};
const RoomTable kRm90004Table{.name = "Rm90004", .picture = PICTURE_BLACK, .entry = &kHeliBlowupScript,
                              .steps = kEntry90004};

Room* makeRm90000() { return new HeliRoom(kRm90000Table); }
Room* makeRm90001() { return new HeliRoom(kRm90001Table); }
Room* makeRm90002() { return new HeliRoom(kRm90002Table); }
Room* makeRm90003() { return new HeliRoom(kRm90003Table); }
Room* makeRm90004() { return new HeliRoom(kRm90004Table); }

std::span<const ViewRow> heliViewRows() { return kViews; }
std::span<const FeatureRow> heliFeatureRows() { return kFeatures; }
std::span<const FeatureRow> heliThrowRows() { return kThrowRows; }

// False while the holder has no script, from the PowerBook opening until startCountdown, and once
// the holder is doomed or in the death list.
bool heliCountdownRuns() {
    const PermListObject* holder = countdownHolder.get();
    return holder && holder->script && !holder->isDoomed() && !holder->inDeathList();
}

// Cursors from an earlier game are dropped before new ones are made, and the exit word starts at
// 1.
void heliRoomsBoot() {
    heliExitAllowed = 1;
    dropRoomCursor(pbookCursor);
    dropRoomCursor(pdaCursor);
    pbookCursor = makeRoomCursor("PBookCurosr", 90002);
    pdaCursor = makeRoomCursor("PDACurosr", 90015);
}

void heliRoomsShutdown() {
    dropRoomCursor(pbookCursor);
    dropRoomCursor(pdaCursor);
}
