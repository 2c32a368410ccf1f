// What happens on the map beyond its regions: the travel mails of a region
// (each rule fires once, marked by a flag), the phone call and the wait for
// the Moscow plate, the map's exit zoom and the fade of its song, and the
// map's boot.
#include <array>
#include <initializer_list>

#include "dvelt/gfx/cursor.h"
#include "dvelt/sound/winmush.h"
#include "game/framework/story/flags.h"
#include "game/framework/objects/list.h"
#include "game/framework/movie/movie.h"
#include "game/framework/objects/random.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/game/services.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/input/user.h"
#include "game/hypertext/mail.h"
#include "game/rooms/home/world_map.h"

musicFadeOut1000* runningFade = nullptr;

namespace {

constexpr int kSongVolume = 50;
constexpr int kSongTempo = 100;
constexpr int32_t kSongEndless = -1;

bool on(int flag) { return storyFlags && storyFlags->test(flag); }
void set(std::initializer_list<int> flags) {
    for (int f : flags) storyFlags->set(f);
}
void clear(int flag) { storyFlags->clear(flag); }

// ---------------------------------------------------------------- rules

// A rule: every flag of `set` set, every flag of `clear` clear, the map idle
// when `idle`, and `also` (when given) true; then `effect` runs. Effects
// set the flag that marks them done.
struct TravelRule {
    std::array<int16_t, 6> set{};     // 0 ends the list
    std::array<int16_t, 6> clear{};
    bool idle = false;
    bool (*also)() = nullptr;
    void (*effect)() = nullptr;
};

bool holds(const TravelRule& rule, bool idle) {
    for (int16_t f : rule.set)
        if (f && !on(f)) return false;
    for (int16_t f : rule.clear)
        if (f && on(f)) return false;
    if (rule.idle && !(idle && mapBusy == 0)) return false;
    return !rule.also || rule.also();
}

void run(std::initializer_list<TravelRule> rules, bool idle) {
    for (const TravelRule& rule : rules)
        if (holds(rule, idle)) rule.effect();
}

void yingGotAway() {
    VideoMail::sendLater("Ying got away: Vavurode, Dodazi J.", "156.avi", 421, 0);
    set({582});
}

void tommyInTown() {
    VideoMail::sendLaterWithAttachment("Tommy's in town: Reze, Zuduz M.", "35104.avi", 0, 0,
                                       MailAttachment::make("tom", 98200));
    set({279});
}

void yingBaggedText() {
    TextMail::send("Ying is bagged: Rezoza, Vavezi M.", 98334);
    set({150, 270});
}

void assassinationImagery() {
    const int delay = gameRandom() % 5 + 3;
    VideoMail::sendLaterWithAttachment("Assassination imagery: Ziduzu, Rurova A.", "634.avi", 138, delay,
                                       MailAttachment::make("KAT and Vazovevo Video", 1111));
    set({236});
    TextMail::send("Congratulations: Reze, Zuduz M.", 98083);
}

void pegThief() {
    TextMail::sendLater("Possible lead: Rezoza, Vavezi M.", 98091, 0, 0);
    VoiceMail::send("Not your usual suspects: Reze, Zuduz M.", 98009, 408);
    VideoMail::sendLater("Find the PEG thief: Ziduzu, Rurova A.", "139.avi", 143, 2);
    set({254, 2});
}

void yingGotAwaySeen() { set({229}); }

void yingBaggedVideo() {
    if (!on(270)) {
        VideoMail::send("Ying is bagged: Rezoza, Vavezi M.", on(326) ? "1641.avi" : "164.avi");
        set({270});
    }
    set({150, 566});
}

void moleMurmurs() {
    set({486});
    VideoMail::sendLaterWithAttachment("Mole murmurs: Reze, Zuduz M.", "1081.avi", 477, 0,
                                       MailAttachment::make("Mole Links", 98310));
}
void bealeBlues() {
    set({536});
    VideoMail::sendLater("Beale blues: Reze, Zuduz M.", "1080.avi", 476, 0);
    set({9});
}
void teleconference() {
    VideoMail::sendLater("Teleconference: Rezoza, Vavezi M.", "101.avi", 444, 0);
    set({495});
    clear(559);
}
void birdsongAndHarmonica496() {
    TextMail::send("Birdsong and Harmonica: Rezoza, Vavezi M.", 98093);
    set({496, 565});
}
void harmonicaNotes() {
    TextMail::send("Harmonica notes: Rezoza, Vavezi M.", 98094);
    set({509, 565});
}
void birdsongAndHarmonica525() {
    TextMail::send("Birdsong and Harmonica: Rezoza, Vavezi M.", 98093);
    set({525, 565});
}
void waitingOnYou98152() {
    VoiceMail::send("Waiting on you, Raduz: Reze, Zuduz M.", 98152, 408);
    set({526});
}
void waitingOnYou98154() {
    VoiceMail::send("Waiting on you, Raduz: Reze, Zuduz M.", 98154, 408);
    set({527});
}

// The embassy quarter's two call conditions.
bool conditionA() { return on(384) && !on(493) && on(594); }
bool conditionB() { return on(159) && !on(163) && !on(162); }
bool ringing() { return conditionA() || conditionB(); }
bool offTheHook() { return (conditionA() && on(162)) || (conditionB() && on(493)); }
bool lenaMayCall() { return !(on(437) && !on(166)); }

void ringingInMyEars() {
    if (conditionA()) set({643});
    if (conditionB()) set({503});
    TextMail::send("Ringing in my ears: Rezoza, Vavezi M.", 98095);
    set({517});
}
void getMeOffTheHook() {
    if (conditionA() && on(162)) set({643});
    if (conditionB() && on(493)) set({503});
    TextMail::send("Get me off the hook: Rezoza, Vavezi M.", 98096);
    set({523});
}
void nukesForSale() {
    VideoMail::send("Nukes for sale: Reze, Zuduz M.", "675.avi");
    set({522});
}
void lenaCalls() {
    set({474, 318, 436, 446, 354});
    if (mapRoom) mapRoom->attachScript(makeLenaCallsScript());
}

void homeRules(bool idle) { run({{.set = {593, 145}, .clear = {582}, .effect = yingGotAway}}, idle); }

void moscowRules(bool idle) {
    run({
            {.set = {5, 115}, .clear = {279}, .idle = true, .effect = tommyInTown},
            {.set = {593, 145}, .clear = {582}, .effect = yingGotAway},
            {.set = {234}, .clear = {270}, .effect = yingBaggedText},
        },
        idle);
}

void langleyRules(bool idle) {
    run({
            {.set = {136}, .clear = {236, 5}, .effect = assassinationImagery},
            {.set = {141}, .clear = {254}, .effect = pegThief},
            {.set = {593, 582, 145}, .effect = yingGotAwaySeen},
            {.set = {234}, .clear = {566}, .effect = yingBaggedVideo},
        },
        idle);
}

void interiorRules(bool idle) {
    run({
            {.set = {150, 40, 175, 155}, .clear = {486}, .effect = moleMurmurs},
            {.set = {155}, .clear = {536}, .effect = bealeBlues},
            {.set = {598}, .clear = {319, 495}, .effect = teleconference},
            {.set = {5, 137, 505}, .clear = {158, 496, 525, 565}, .idle = true, .effect = birdsongAndHarmonica496},
            {.set = {5, 137, 505}, .clear = {158, 509, 565}, .idle = true, .effect = harmonicaNotes},
            {.set = {186, 5, 505}, .clear = {158, 137, 525, 565}, .idle = true, .effect = birdsongAndHarmonica525},
            {.set = {145, 157}, .clear = {5, 526}, .effect = waitingOnYou98152},
            {.set = {5, 163}, .clear = {149, 527}, .effect = waitingOnYou98154},
        },
        idle);
}

void quarterRules(bool idle) {
    run({
            {.clear = {517}, .also = ringing, .effect = ringingInMyEars},
            {.clear = {523}, .also = offTheHook, .effect = getMeOffTheHook},
            {.set = {159, 157}, .clear = {522}, .effect = nukesForSale},
            {.set = {595}, .clear = {319, 474}, .idle = true, .also = lenaMayCall, .effect = lenaCalls},
        },
        idle);
}

// ---------------------------------------------------------------- the phone call

int lenaTrack = 0;   // the map's song while the phone rings

void lenaPicksUp(StepScript& s) {
    if (currentUser) currentUser->setControls(0);
    if (gameMovie) {
        gameMovie->client = nullptr;
        gameMovie->stop();
    }
    lenaTrack = mapSong.track;
    if (mapSong.handle != -1) musStop(mapSong.handle);
    mapSong.handle = -1;
    s.ticks = 40;
}

void lenaHangsUp(StepScript&) {
    if (lenaTrack) {
        mapSong.track = lenaTrack;
        mapSong.handle = musPlay(lenaTrack, kSongVolume, 0, kSongTempo, 0, kSongEndless, nullptr);
    }
    if (currentUser) currentUser->setControls(1);
}

// The call waits on its sound through the kit's sound step: a sound that
// does not play still leads on, so the controls come back.
constexpr Step kLenaSteps[] = {
    step::call(lenaPicksUp),
    step::sound(35108),
    {.run = lenaHangsUp, .end = StepEnd::Dispose},
};

// ---------------------------------------------------------------- the Moscow plate

// Waits for flag 224, a second at a time, then offers the Dacha and sends
// the two Moscow mails once. The wait restarts in place (state 0 again)
// rather than detaching and attaching itself, which would free the running
// script. Every build of the region attaches a fresh one, which also waits
// for the map to settle: the settle refreshes the city panel, which drops
// every city button, and a button added before it would be gone for good.
class MoscowPlateScript1000 : public Script {
public:
    MoscowPlateScript1000() { name = "MoscowPlateScript1000"; }
    void enterState(int) override {
        if (state == 1) {
            seconds = 0;
            ticks = 0;
            state = -1;
            cue();
            return;
        }
        if (!on(224)) {
            seconds = 1;
            return;
        }
        if (mapBusy) {
            ticks = 1;
            return;
        }
        if (Rm1000* map = currentMap()) {
            if (!map->cityPanel) map->cityPanel = new CityTriad1000;
            map->cityPanel->addCityButton(8);
        }
        if (!on(567)) {
            VideoMail::send("Yuri's waiting for you: DCI Vizuzoda, Vover R.", "707.avi");
            TextMail::send("Drobanin: DCI Vizuzoda, Vover R.", 98215);
            set({567});
        }
        dispose();
    }
};

void refreshMap(Room* room, int) {
    if (auto* map = dynamic_cast<Rm1000*>(room)) map->refreshRegion();
}

} // namespace

void runTravelRules(int region, bool idle) {
    if (!storyFlags) return;
    switch (region) {
    case 2: homeRules(idle); break;
    case 4: moscowRules(idle); break;
    case 10: langleyRules(idle); break;
    case 12: interiorRules(idle); break;
    case 13: quarterRules(idle); break;
    default: break;
    }
}

Script* makeLenaCallsScript() { return new StepScript("LenaCallsScript1000", kLenaSteps); }
Script* makeMoscowPlateScript() { return new MoscowPlateScript1000; }

// ---------------------------------------------------------------- map exit

MapExit1000::MapExit1000(int first, int last, const char* roomName) : first_(first), last_(last), room_(roomName) {
    name = "MapExit1000";
}

void MapExit1000::enterState(int) {
    if (state == 0) {
        Rm1000* map = currentMap();
        if (map) map->clearRegion();
        if (currentUser) currentUser->setControls(0);
        if (gameMovie) gameMovie->setRange(first_, last_);
        if (map) map->startMapMovie(this);
        else cue();
    } else if (state == 1) {
        curUseSystemCursor(CUR_WAIT);
        kitSwitchRoom(room_);
    }
}

// ---------------------------------------------------------------- song fade

musicFadeOut1000::musicFadeOut1000(int songHandle, int fadeMs) : handle(songHandle), fade(fadeMs) {
    name = "musicFadeOut1000";
    runningFade = this;
    holder = new PermListObject;
    holder->attachScript(this);
}

musicFadeOut1000::~musicFadeOut1000() {
    if (handle != -1) musStop(handle);
    handle = -1;
    if (runningFade == this) runningFade = nullptr;
}

void musicFadeOut1000::enterState(int) {
    if (state == 0) {
        seconds = fade / 1000 + 1;
        return;
    }
    if (state != 1) return;
    if (Object* h = holder) {
        holder = nullptr;
        h->dispose();
    }
    if (handle != -1) musStop(handle);
    handle = -1;
    if (runningFade == this) runningFade = nullptr;
}

// The room itself is registered with the other home-front rooms.
void worldMapBoot() {
    gameServices.mapBuildRegion = refreshMap;
    mapRoom = nullptr;
    mapBusy = 0;
    mapPlayNow = 0;
    runningFade = nullptr;
}
