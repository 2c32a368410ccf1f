// Razer's place: the travel-in movie, the room with its close-ups, the wait
// for Razer (a look at a picture, or two minutes), the answering machine,
// and the visit after the Zone that only sends a mail and goes to the map.
#include "game/rooms/home/razer_place.h"

#include <iterator>

#include "game/framework/input/cursor.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/inset.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/objects/list.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/sound/one_shot_sound.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_music.h"
#include "game/framework/game/services.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/objects/timer.h"
#include "game/framework/hypertext/mail.h"

RazerPlace razerPlace;

namespace {

constexpr int kPlace = 2000;
constexpr int kHomeRegion = 2;
constexpr int kFirstWaitSeconds = 120;
constexpr int kRetrySeconds = 10;
constexpr int kReminderSeconds = 300;

RazerPlace& rp = razerPlace;

// Holders of the running scripts and the light: weak, so one that went with
// a restore or the game's end is simply gone.
ObjectRef<PermListObject> frankTimerHolder;
ObjectRef<PermListObject> bigButtonHolder;
ObjectRef<PermListObject> button1Holder;
class LedBlinker;
ObjectRef<LedBlinker> ledBlinker;

void placeMusic() { playRoomMusic(kPlace, AMBIENCE_BY_OPTION); }
void endGameScript() {
    if (gameObject) gameObject->attachScript(nullptr);
}
void disposeHolder(ObjectRef<PermListObject>& holder) {
    PermListObject* h = holder.get();
    holder = nullptr;
    if (h) h->dispose();
}

// ---------------------------------------------------------------- the room's features

void openPhone(Feature&, int);
void openMidDesk(Feature&, int);
void openVerlow(Feature&, int);
void openHarmonica(Feature&, int);

constexpr CloseUpTable kTarget{.name = "TargetInset2280", .view = 2280};
constexpr CloseUpTable kGunRack{.name = "GunRackInset2290", .view = 2290};

constexpr ExitRow kExits[] = {{.name = "SouthExit2000", .to = "Rm1000"}};
// The door first: it is there, as the exit is, only once Razer has come.
constexpr FeatureRow kFeatures[] = {
    {.name = "Door2000", .rect = {91, 50, 60, 215}, .to = "Rm1000"},
    {.name = "Target2000", .rect = {155, 135, 35, 65}, .closeUp = &kTarget},
    {.name = "GunRack2000", .rect = {385, 160, 120, 155}, .closeUp = &kGunRack},
    {.name = "MidDesk2100", .rect = {182, 295, 50, 40}, .act = openMidDesk},
    {.name = "RightDesk2100", .rect = {310, 296, 46, 24}, .act = openPhone},
    {.name = "PictureVerlow2200", .rect = {267, 220, 28, 36}, .act = openVerlow},
    {.name = "PictureHarmonica2200", .rect = {235, 214, 25, 45}, .act = openHarmonica},
};
constexpr int kPicturesFrom = 5;   // the rows after the desks
constexpr LaterRow kWayOut[] = {{.exit = &kExits[0], .when = "once Razer has come"},
                                {.feature = &kFeatures[0], .when = "once Razer has come"}};

void addTheWayOut() {
    kitAddExit(kExits[0]);
    kitAddFeature(kFeatures[0]);
}

void setUpFeatures() {
    if (flagOn(FLAG_FRANK_CAME)) addTheWayOut();
    for (int i = 1; i < kPicturesFrom; ++i) kitAddFeature(kFeatures[i]);
    rp.womanCallHeard = 0;
    for (int i = kPicturesFrom; i < static_cast<int>(std::size(kFeatures)); ++i) kitAddFeature(kFeatures[i]);
    bigButtonHolder = nullptr;
    button1Holder = nullptr;
    if (interfaceBar) interfaceBar->roomEntered();
    if (gameObject) gameObject->unblockInput();
}

// ---------------------------------------------------------------- the middle desk

void openDrawer(Inset& closeUp);
void closeDrawer(Inset& closeUp);
// Takes no click; it only lights the pointer over the desk.
constexpr InsetFeatureRow kArrowizer[] = {{.name = "CursorArrowizer2100", .rect = {20, 36, 472, 344}}};
constexpr CloseUpTable kMidDesk2160{.name = "MidDeskInset2160", .view = 2160, .features = kArrowizer,
                                    .onClick = openDrawer};
constexpr CloseUpTable kMidDesk2180{.name = "MidDeskInset2180", .view = 2180, .features = kArrowizer,
                                    .onClick = closeDrawer};
constexpr int kDrawerSound = 2211;

void openDrawer(Inset& closeUp) {
    closeUp.dispose();
    kitOpenCloseUp(kMidDesk2180);
    new OneShotSound(kDrawerSound);
}
void closeDrawer(Inset& closeUp) {
    closeUp.dispose();
    kitOpenCloseUp(kMidDesk2160);
}
void openMidDesk(Feature&, int) { kitOpenCloseUp(kMidDesk2160); }

// ---------------------------------------------------------------- Razer's arrival

void frankArrives(StepScript&) {
    if (Inset* open = currentInset) open->dispose();
    flagSet(FLAG_FRANK_CAME);
    rp.frankComing = 0;
    kitSwitchRoom("Rm2000");
    endGameScript();
}
constexpr Step kFrankIntroSteps[] = {step::call(frankArrives)};

void introduceFrank(StepScript&) {
    if (gameObject) gameObject->attachScript(new StepScript("FrankIntroScript2200", kFrankIntroSteps));
}
constexpr Step kVerlowSteps[] = {step::wait(2), step::movie("2201.avi", MOVIE_DOUBLE_CLOSE), step::call(introduceFrank)};
constexpr Step kHarmonicaSteps[] = {step::wait(2), step::movie("2202.avi", MOVIE_DOUBLE_CLOSE),
                                    step::call(introduceFrank)};

void frankIsComing(StepScript&) { rp.frankComing = 1; }
void handOver(StepScript&);
constexpr Step kFrankComingSteps[] = {
    {.block = true, .run = frankIsComing, .end = StepEnd::Ticks, .count = 10},
    step::wait(2),
    step::call(handOver),
};

// What runs on the game object here; a restore ends it uncued.
constexpr ScriptTable kGameScripts[] = {
    {"FrankComingScript2200", kFrankComingSteps}, {"VerlowPictScript2200", kVerlowSteps},
    {"HarmonicaPictScript2200", kHarmonicaSteps}, {"FrankIntroScript2200", kFrankIntroSteps},
    // The recordings, filled in below.
};
const ScriptTable& kFrankComing = kGameScripts[0];
const ScriptTable& kVerlowPict = kGameScripts[1];
const ScriptTable& kHarmonicaPict = kGameScripts[2];

// A picture close up. Before Razer has come, a look at one brings him: the
// movie's script waits in the close-up until the arrival takes it over.
class PictureInset2200 : public Inset {
public:
    PictureInset2200(int pictureNumber, const ScriptTable& movie) {
        name = "PictureInset2200";
        init(pictureNumber, CLOSE_UP_RECT.x, CLOSE_UP_RECT.y, CLOSE_UP_RECT.w, CLOSE_UP_RECT.h);
        if (normalCursor) normalCursor->showNormalImage();
        if (flagOn(FLAG_FRANK_CAME) || !gameObject) return;
        waiting_ = new StepScript(movie);
        gameObject->attachScript(new StepScript(kFrankComing));
    }
    ~PictureInset2200() override { objDestroy(waiting_); }
    Script* takeScript() {
        Script* s = waiting_;
        waiting_ = nullptr;
        return s;
    }

private:
    Script* waiting_ = nullptr;
};

// The close-up's script takes over; with the close-up gone the arrival is
// off and the controls come back.
void handOver(StepScript&) {
    auto* picture = dynamic_cast<PictureInset2200*>(currentInset);
    Script* next = picture ? picture->takeScript() : nullptr;
    if (!gameObject) return objDestroy(next);
    if (next) return gameObject->attachScript(next);
    rp.frankComing = 0;
    gameObject->unblockInput();
    endGameScript();
}

constexpr CloseUpTable kVerlowPicture{.name = "VerlowPictureInset2200", .view = 2220};
constexpr CloseUpTable kHarmonicaPicture{.name = "HarmonicaPictureInset2200", .view = 2240};
void openVerlow(Feature&, int) { new PictureInset2200(kVerlowPicture.view, kVerlowPict); }
void openHarmonica(Feature&, int) { new PictureInset2200(kHarmonicaPicture.view, kHarmonicaPict); }

// Two minutes after the first entry Razer comes in by himself; while a
// close-up, tool or conversation is up the wait starts again (ten seconds).
// It runs on a holder of its own in the permanent list.
class FrankTimer2000 : public StepScript {
public:
    FrankTimer2000();
    int firstWait = 1;
};

void timerWaits(StepScript& s) {
    auto& timer = static_cast<FrankTimer2000&>(s);
    timer.seconds = timer.firstWait ? kFirstWaitSeconds : kRetrySeconds;
    timer.firstWait = 0;
}
void timerIsDue(StepScript& s) {
    switch (frankTimerStep(flagOn(FLAG_FRANK_CAME), rp.frankComing, inputMode)) {
    case TimerStep::End: disposeHolder(frankTimerHolder); return;
    case TimerStep::Retry:
        // Again from the start, in place.
        s.state = 0;
        s.secondStamp = 0;
        timerWaits(s);
        return;
    case TimerStep::Arrive:
        rp.frankComing = 1;
        if (gameObject) gameObject->blockInput();
        s.ticks = 2;
        return;
    }
}
void frankHasCome(StepScript&) {
    rp.frankComing = 0;
    if (gameObject) gameObject->unblockInput();
    addTheWayOut();
    disposeHolder(frankTimerHolder);
}
constexpr Step kFrankTimerSteps[] = {
    step::call(timerWaits),
    step::call(timerIsDue),
    step::movie("2203.avi", MOVIE_DOUBLE_CLOSE, 1),
    {.setFlag = FLAG_FRANK_CAME, .run = frankHasCome},
};

FrankTimer2000::FrankTimer2000() : StepScript("FrankTimer2000", kFrankTimerSteps) {
    disposeHolder(frankTimerHolder);   // one wait at a time
    auto* holder = new PermListObject;
    frankTimerHolder = holder;
    holder->attachScript(this);
}

// ---------------------------------------------------------------- the visit after the Zone

// The reminder, unless the player has gone on by then.
class HurryUp2000 : public Object {
public:
    HurryUp2000() { name = "HurryUp2000"; }
    void cue() override {
        const bool atTheCall = currentRoom && currentRoom->name == "Rm18000";
        if (!atTheCall && !flagOn(FLAG_FULL_BRIEFING_GIVEN)) VoiceMail::send("Cat-1 Urgent: DDOVavurode, Dodazi J.", 981, 412);
        dispose();
    }
};

// The reminder goes with its timer (a restore, the game's end).
class HurryUpTimer : public Timer {
public:
    ~HurryUpTimer() override {
        if (Object* reminder = client.get()) reminder->dispose();
    }
};

void sendToTheMap(StepScript&) {
    VideoMail::sendLater("You're up, Raduz: DDO Vavurode, Dodazi J.", "69.avi", 0, 0);
    flagSet(FLAG_FULL_BRIEFING_DUE);
    flagSet(FLAG_URGENT_MEETING_DUE);
    auto* timer = new HurryUpTimer;
    timer->setSeconds(kReminderSeconds, new HurryUp2000);
    MapRegion = kHomeRegion;
    mapEnterBlank = 0;
}
constexpr Step kSadSteps[] = {
    step::wait(2),
    {.setFlag = FLAG_MAIL_SENT, .run = sendToTheMap, .end = StepEnd::SwitchRoom, .file = "Rm1000"},
};
constexpr ScriptTable kFrankSad{"FrankSadScript2000", kSadSteps};

// ---------------------------------------------------------------- the first visit

void drawThePlace(StepScript&) {
    if (currentRoom) currentRoom->drawPic(kPlace);
}
void firstVisit(StepScript&) {
    placeMusic();
    new FrankTimer2000;
    setUpFeatures();
}
constexpr Step kEnterSteps[] = {
    {.run = drawThePlace, .end = StepEnd::CueSelf},
    {.setFlag = FLAG_VISITED, .run = firstVisit, .end = StepEnd::Dispose},
};
constexpr ScriptTable kEnter{"EnterScript2000", kEnterSteps};

// ---------------------------------------------------------------- the answering machine

// Each recording waits through the shared sound step: one that cannot play
// leads on at once, so the controls always come back.
void lineTaken(StepScript&) {
    stopRoomMusic();
    rp.phoneLineBusy = 1;
}
void lineFree() {
    if (gameObject) gameObject->unblockInput();
    rp.phoneLineBusy = 0;
    placeMusic();
    endGameScript();
}
template <int Number>
void stream(StepScript& s) {
    s.playSound(Number, SoundFrom::Stream);
}

void addSecondButton();

void womanCallOver(StepScript&) {
    rp.womanCallHeard = 1;
    if (rp.phoneInsetUp) addSecondButton();
    lineFree();
}
constexpr Step kWomanSteps[] = {
    {.block = true, .run = lineTaken, .end = StepEnd::Ticks, .count = 16},
    step::call(stream<2111>),
    step::call(womanCallOver),
};

void messagesOver(StepScript&) {
    flagSet(FLAG_MESSAGES_HEARD);
    rp.ledBlinking = 0;
    lineFree();
}
constexpr Step kMessagesSteps[] = {
    {.block = true, .run = lineTaken, .end = StepEnd::Ticks, .count = 16},
    step::call(stream<2112>),
    step::wait(16),
    step::call(stream<2113>),
    step::call(messagesOver),
};

void quietMusic(StepScript&) { stopRoomMusic(); }
void oneMore(StepScript& s) {
    rp.phoneLineBusy = 1;
    stream<2114>(s);
}
void oneMoreOver(StepScript&) { lineFree(); }
constexpr Step kOneMoreSteps[] = {
    {.block = true, .run = quietMusic, .end = StepEnd::Ticks, .count = 16},
    step::call(oneMore),
    step::call(oneMoreOver),
};
constexpr ScriptTable kRecordings[] = {
    {"PhoneWomanScript2100", kWomanSteps},
    {"PhoneMessagesScript2100", kMessagesSteps},
    {"AdamsPhoneScript2100", kOneMoreSteps},
};

bool runsHere(const Script* s) {
    if (!s) return false;
    for (const ScriptTable& t : kGameScripts)
        if (s->name == t.name) return true;
    for (const ScriptTable& t : kRecordings)
        if (s->name == t.name) return true;
    return false;
}

// The light's holder; the light goes with it.
class LedBlinker : public PermListObject {
public:
    LedBlinker() { name = "blinker"; }
    ~LedBlinker() override { objDestroy(light.get()); }   // the game's end
    void dispose() override {
        if (View* v = light.get()) v->dispose();
        light = nullptr;
        PermListObject::dispose();
    }
    ObjectRef<View> light;
};

void endTheBlinker() {
    LedBlinker* blinker = ledBlinker.get();
    ledBlinker = nullptr;
    if (blinker) blinker->dispose();
}

View* theLight() { return ledBlinker ? ledBlinker->light.get() : nullptr; }
void lightOff(StepScript&) {
    if (View* light = theLight(); light && inputMode == MODE_INSET) light->hide();
}
void lightOn(StepScript&) {
    if (View* light = theLight(); light && inputMode == MODE_INSET) light->show();
}
// While the close-up is up the cycle runs again in place.
void blinkAgain(StepScript& s) {
    if (!rp.phoneInsetUp) return s.dispose();
    s.state = -1;
    s.cue();
}
constexpr Step kBlinkSteps[] = {
    {.run = lightOff, .end = StepEnd::Ticks, .count = 20},
    {.run = lightOn, .end = StepEnd::Ticks, .count = 40},
    step::call(blinkAgain),
};

// Off 20 ticks, on 40, until the messages have been heard.
class LEDBlinkScript2100 : public StepScript {
public:
    LEDBlinkScript2100() : StepScript("LEDBlinkScript2100", kBlinkSteps) {}
    void enterState(int previous) override {
        if (!rp.ledBlinking) return endTheBlinker();
        StepScript::enterState(previous);
    }
};

// A button pressed: its pressed picture for 20 ticks, then 40 ticks more,
// then what the button does (if the close-up is still up). The script owns
// its picture.
class PressScript2100 : public StepScript {
public:
    PressScript2100(const ScriptTable& table, int pressedView, int atX, int atY, ObjectRef<PermListObject>& itsHolder,
                    void (*whenPressed)())
        : StepScript(table), view(pressedView), x(atX), y(atY), holder(itsHolder), pressed(whenPressed) {}
    ~PressScript2100() override { releaseView(); }
    void releaseView() {
        if (View* v = shown.get()) v->dispose();
        shown = nullptr;
    }

    int view, x, y;
    ObjectRef<PermListObject>& holder;
    void (*pressed)();
    ObjectRef<View> shown;
};

void showPressed(StepScript& s) {
    auto& press = static_cast<PressScript2100&>(s);
    auto* v = new InsetView;
    v->setView(press.view);
    v->init(press.x, press.y);
    press.shown = v;
}
void releaseButton(StepScript& s) {
    auto& press = static_cast<PressScript2100&>(s);
    press.releaseView();
    if (rp.phoneInsetUp) press.ticks = 40;
    else press.cue();   // closed meanwhile: straight on
}
void pressDone(StepScript& s) {
    auto& press = static_cast<PressScript2100&>(s);
    if (rp.phoneInsetUp) press.pressed();
    disposeHolder(press.holder);
}
constexpr Step kPressSteps[] = {
    {.run = showPressed, .end = StepEnd::Ticks, .count = 20},
    step::call(releaseButton),
    step::call(pressDone),
};
constexpr ScriptTable kBigButtonPress{"BigButtonPressScript2100", kPressSteps};
constexpr ScriptTable kButton1Press{"Button1PressScript2100", kPressSteps};

void playWaitingCall() {
    if (bigButtonPlays(rp, flagOn(FLAG_MESSAGES_HEARD)) && gameObject)
        gameObject->attachScript(new StepScript(kRecordings[0]));
}
void playMessages() {
    if (!gameObject) return;
    switch (secondButtonPress(rp, flagOn(FLAG_MESSAGES_HEARD))) {
    case SecondButton::Messages: gameObject->attachScript(new StepScript(kRecordings[1])); break;
    case SecondButton::OneMore: gameObject->attachScript(new StepScript(kRecordings[2])); break;
    case SecondButton::Nothing: break;
    }
}

// A press while the button's own press runs does nothing.
void press(ObjectRef<PermListObject>& holder, const ScriptTable& table, int view, int x, int y, void (*pressed)()) {
    if (holder) return;
    auto* h = new PermListObject;
    holder = h;
    h->attachScript(new PressScript2100(table, view, x, y, holder, pressed));
}
void pressBigButton(Feature&, int verb) {
    if (verb == VERB_NORMAL) press(bigButtonHolder, kBigButtonPress, 2101, 138, 266, playWaitingCall);
}
void pressButton1(Feature&, int verb) {
    if (verb == VERB_NORMAL) press(button1Holder, kButton1Press, 2103, 205, 128, playMessages);
}

constexpr InsetFeatureRow kMachineButtons[] = {
    {.name = "PhoneButton2100", .rect = {135, 230, 60, 75}, .act = pressBigButton},
    {.name = "Button1_2100", .rect = {205, 112, 60, 75}, .act = pressButton1},
};
// Added again after each waiting call; the first of them takes the click.
void addSecondButton() { kitAddInsetFeature(kMachineButtons[1]); }

void machineOpened(int) {
    rp.phoneInsetUp = 1;
    if (flagOn(FLAG_MESSAGES_HEARD)) return;
    auto* blinker = new LedBlinker;
    ledBlinker = blinker;
    auto* light = new InsetView;
    light->setView(2102);
    light->init(158, 228);
    blinker->light = light;
    rp.ledBlinking = 1;
    blinker->attachScript(new LEDBlinkScript2100);
}
void machineClosed() {
    rp.phoneInsetUp = 0;
    endTheBlinker();
}
constexpr CloseUpTable kAnsweringMachine{.name = "PhoneInset2100", .view = 2120, .features = kMachineButtons,
                                         .opened = machineOpened, .closed = machineClosed};

void openPhone(Feature&, int) { kitOpenCloseUp(kAnsweringMachine); }

constexpr const CloseUpTable* kCloseUps[] = {&kTarget,           &kGunRack,       &kMidDesk2160,     &kMidDesk2180,
                                             &kAnsweringMachine, &kVerlowPicture, &kHarmonicaPicture};

// ---------------------------------------------------------------- the rooms

constexpr Step kTravelSteps[] = {step::movie("2204.avi", MOVIE_DOUBLE_CLOSE), step::switchRoom("Rm2000")};
constexpr ScriptTable kTravelIn{"TravelInScript2001", kTravelSteps};

constexpr EntryStep kEntry2001[] = {KitStep::RoomInit, KitStep::Entry};

class Rm2000 : public KitRoom {
public:
    Rm2000() : KitRoom(kRm2000Table) {}
    ~Rm2000() override {
        stopRoomMusic();
        // The timer is this visit's, unless a new visit has begun already (a
        // room deleted after the tick that replaced it).
        const bool replacedByAVisit = currentRoom && currentRoom != this && currentRoom->name == name;
        if (!replacedByAVisit) disposeHolder(frankTimerHolder);
        // A restore ends what was under way here, uncued: none of it may
        // switch the restored game back to this place or wait on its lists.
        if (restoring) {
            if (gameObject && runsHere(gameObject->script)) gameObject->attachScript(nullptr);
            rp.phoneLineBusy = 0;
            rp.frankComing = 0;
        }
    }
    void init() override {
        const RazerEntry entry =
            razerEntry(flagOn(FLAG_ZONE_SECOND_WON), flagOn(FLAG_MAIL_SENT), flagOn(FLAG_VISITED), flagOn(FLAG_FRANK_CAME));
        rp.frankSadMode = entry == RazerEntry::Sad ? 1 : 0;
        Room::init();
        switch (entry) {
        case RazerEntry::Sad: attachScript(new StepScript(kFrankSad)); break;
        case RazerEntry::RevisitWaiting: new FrankTimer2000; [[fallthrough]];
        case RazerEntry::Revisit:
            drawPic(kPlace);
            placeMusic();
            setUpFeatures();
            break;
        case RazerEntry::FirstVisit: attachScript(new StepScript(kEnter)); break;
        }
        rp.adamsPressCount = 0;
        rp.frankComing = 0;
    }
};

} // namespace

std::span<const CloseUpTable* const> razerCloseUps() { return kCloseUps; }

const RoomTable kRm2001Table{.name = "Rm2001", .picture = PICTURE_KEEP, .entry = &kTravelIn, .steps = kEntry2001};
const RoomTable kRm2000Table{.name = "Rm2000", .picture = kPlace, .exits = kExits, .features = kFeatures,
                             .scripts = kRecordings, .later = kWayOut};

void razerPlaceReset() {
    rp = RazerPlace{};
    frankTimerHolder = nullptr;
    bigButtonHolder = nullptr;
    button1Holder = nullptr;
    ledBlinker = nullptr;
}

RazerEntry razerEntry(bool zoneWon, bool mailSent, bool visited, bool frankCame) {
    if (zoneWon && !mailSent) return RazerEntry::Sad;
    if (!visited) return RazerEntry::FirstVisit;
    return frankCame ? RazerEntry::Revisit : RazerEntry::RevisitWaiting;
}

TimerStep frankTimerStep(bool frankCame, int frankComing, int mode) {
    if (frankCame || frankComing == 1) return TimerStep::End;
    return mode != MODE_NORMAL ? TimerStep::Retry : TimerStep::Arrive;
}

bool bigButtonPlays(const RazerPlace& place, bool messagesHeard) {
    return place.phoneInsetUp && !place.phoneLineBusy && !messagesHeard;
}

SecondButton secondButtonPress(RazerPlace& place, bool messagesHeard) {
    if (!place.phoneInsetUp || place.phoneLineBusy) return SecondButton::Nothing;
    if (!messagesHeard) return place.womanCallHeard ? SecondButton::Messages : SecondButton::Nothing;
    return ++place.adamsPressCount == 2 ? SecondButton::OneMore : SecondButton::Nothing;
}

Room* makeRm2001() { return new KitRoom(kRm2001Table); }
Room* makeRm2000() { return new Rm2000; }
