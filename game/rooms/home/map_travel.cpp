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
#include "game/framework/hypertext/mail.h"
#include "game/rooms/home/world_map.h"

// The fade script now running, or null. Its constructor sets this, its end or destructor clears
// it, and worldMapBoot resets it.
musicFadeOut1000* runningFade = nullptr;

namespace {

// The values lenaHangsUp passes to musPlay when it restarts the map's song.
constexpr int kSongVolume = 50;
constexpr int kSongTempo = 100;
constexpr int32_t kSongEndless = -1;


// ---------------------------------------------------------------- rules

// A rule: every flag of `set` set, every flag of `clear` clear, the map idle
// when `idle`, and `also` (when given) true; then `effect` runs. Effects
// set the flag that marks them done.
struct TravelRule {
    // holds skips every zero entry, so a list shorter than six leaves zeros in the unused slots.
    std::array<int16_t, 6> set{};     // 0 ends the list
    std::array<int16_t, 6> clear{};
    // Requires both the caller's idle argument and mapBusy at 0.
    bool idle = false;
    bool (*also)() = nullptr;
    void (*effect)() = nullptr;
};

// Checks run in order: set flags, clear flags, idle, then also. also is called only when every
// earlier check passed. Example: set {A, B} and clear {C} hold when A and B are on and C is off.
bool holds(const TravelRule& rule, bool idle) {
    for (int16_t f : rule.set)
        if (f && !flagOn(f)) return false;
    for (int16_t f : rule.clear)
        if (f && flagOn(f)) return false;
    if (rule.idle && !(idle && mapBusy == 0)) return false;
    return !rule.also || rule.also();
}

// Each rule is checked against the flags as earlier effects left them. birdsongAndHarmonica496
// sets FLAG_HARMONICA_MAIL_SENT, which the next two interior rules need clear, so in one pass only
// the first of the three fires.
void run(std::initializer_list<TravelRule> rules, bool idle) {
    for (const TravelRule& rule : rules)
        if (holds(rule, idle)) rule.effect();
}

// Each effect sets the done flag that its rule lists under clear, so it fires once.
void yingGotAway() {
    VideoMail::sendLater("Ying got away: Vavurode, Dodazi J.", "156.avi", FLAG_YING_GOT_AWAY_READ, 0);
    flagSet(FLAG_YING_GOT_AWAY_SENT);
}

void tommyInTown() {
    VideoMail::sendLaterWithAttachment("Tommy's in town: Reze, Zuduz M.", "35104.avi", 0, 0,
                                       MailAttachment::make("tom", 98200));
    flagSet(FLAG_TOMMY_MAIL_SENT);
}

void yingBaggedText() {
    TextMail::send("Ying is bagged: Rezoza, Vavezi M.", 98334);
    flagSet(FLAG_YING_STORY);
    flagSet(FLAG_YING_BAGGED_SENT);
}

void assassinationImagery() {
    // gameRandom() % 5 gives 0 to 4, so the delay is 3 to 7.
    const int delay = gameRandom() % 5 + 3;
    VideoMail::sendLaterWithAttachment("Assassination imagery: Ziduzu, Rurova A.", "634.avi",
                                       FLAG_ASSASSINATION_IMAGERY_READ, delay,
                                       MailAttachment::make("KAT and Vazovevo Video", 1111));
    // FLAG_SUSPECT_PENDING is in this rule's clear list, so setting it keeps the rule from firing
    // again.
    flagSet(FLAG_SUSPECT_PENDING);
    TextMail::send("Congratulations: Reze, Zuduz M.", 98083);
}

void pegThief() {
    TextMail::sendLater("Possible lead: Rezoza, Vavezi M.", 98091, 0, 0);
    VoiceMail::send("Not your usual suspects: Reze, Zuduz M.", 98009, 408);
    VideoMail::sendLater("Find the PEG thief: Ziduzu, Rurova A.", "139.avi", FLAG_PEG_THIEF_VIDEO_READ, 2);
    flagSet(FLAG_PEG_THIEF_MAILS_SENT);
    flagSet(FLAG_PEG_THIEF_NEWS);
}

void yingGotAwaySeen() { flagSet(FLAG_YING_DELIVERED); }

void yingBaggedVideo() {
    // The bagged mail is sent only if no bagged mail was sent yet, including the text from
    // moscowRules. The taken flag picks which video goes out.
    if (!flagOn(FLAG_YING_BAGGED_SENT)) {
        VideoMail::send("Ying is bagged: Rezoza, Vavezi M.", flagOn(FLAG_YING_TAKEN) ? "1641.avi" : "164.avi");
        flagSet(FLAG_YING_BAGGED_SENT);
    }
    flagSet(FLAG_YING_STORY);
    flagSet(FLAG_YING_BAGGED_VIDEO_SENT);
}

void moleMurmurs() {
    flagSet(FLAG_MOLE_MURMURS_SENT);
    VideoMail::sendLaterWithAttachment("Mole murmurs: Reze, Zuduz M.", "1081.avi", FLAG_MOLE_MURMURS_READ, 0,
                                       MailAttachment::make("Mole Links", 98310));
}
void bealeBlues() {
    flagSet(FLAG_BEALE_BLUES_SENT);
    VideoMail::sendLater("Beale blues: Reze, Zuduz M.", "1080.avi", FLAG_BEALE_BLUES_MAIL_READ, 0);
    flagSet(FLAG_CATALOGUE_LATER);
}
void teleconference() {
    VideoMail::sendLater("Teleconference: Rezoza, Vavezi M.", "101.avi", FLAG_TELECONFERENCE_MAIL_READ, 0);
    flagSet(FLAG_TELECONFERENCE_MAIL_SENT);
    // Turning off FLAG_MAP_BIRDSONG happens together with marking the mail sent.
    flagClear(FLAG_MAP_BIRDSONG);
}
void birdsongAndHarmonica496() {
    TextMail::send("Birdsong and Harmonica: Rezoza, Vavezi M.", 98093);
    flagSet(FLAG_BIRDSONG_HARMONICA_SENT);
    flagSet(FLAG_HARMONICA_MAIL_SENT);
}
void harmonicaNotes() {
    TextMail::send("Harmonica notes: Rezoza, Vavezi M.", 98094);
    flagSet(FLAG_HARMONICA_NOTES_SENT);
    flagSet(FLAG_HARMONICA_MAIL_SENT);
}
void birdsongAndHarmonica525() {
    TextMail::send("Birdsong and Harmonica: Rezoza, Vavezi M.", 98093);
    flagSet(FLAG_BIRDSONG_HARMONICA_LATE_SENT);
    flagSet(FLAG_HARMONICA_MAIL_SENT);
}
void waitingOnYou98152() {
    VoiceMail::send("Waiting on you, Raduz: Reze, Zuduz M.", 98152, 408);
    flagSet(FLAG_WAITING_ON_YOU_SENT);
}
void waitingOnYou98154() {
    VoiceMail::send("Waiting on you, Raduz: Reze, Zuduz M.", 98154, 408);
    flagSet(FLAG_WAITING_ON_YOU_LATE_SENT);
}

// The embassy quarter's two call conditions.
bool conditionA() {
    // True when FLAG_APARTMENT_TALKED and FLAG_NEW_MESSAGE_B are on and FLAG_MESSAGE_PLAYED is
    // off.
    return flagOn(FLAG_APARTMENT_TALKED) && !flagOn(FLAG_MESSAGE_PLAYED) && flagOn(FLAG_NEW_MESSAGE_B);
}
bool conditionB() {
    return flagOn(FLAG_LUBYANKA_FIRST_TALK) && !flagOn(FLAG_VILNIUS_SEEN) && !flagOn(FLAG_SECOND_MESSAGE_HEARD_A);
}
bool ringing() { return conditionA() || conditionB(); }
// Each condition must also have heard the other condition's message flag.
bool offTheHook() {
    return (conditionA() && flagOn(FLAG_SECOND_MESSAGE_HEARD_A)) || (conditionB() && flagOn(FLAG_MESSAGE_PLAYED));
}
// False only when FLAG_ALLEY_SCENE_BLOCK is on and FLAG_ALLEY_TALK_DONE_MAP is off.
bool lenaMayCall() { return !(flagOn(FLAG_ALLEY_SCENE_BLOCK) && !flagOn(FLAG_ALLEY_TALK_DONE_MAP)); }

void ringingInMyEars() {
    // Each waiting flag is set only for the condition that holds now; both can be set in one pass.
    if (conditionA()) flagSet(FLAG_PHONE_MESSAGE_WAITING);
    if (conditionB()) flagSet(FLAG_PHONE_MESSAGE_WAITING_2);
    TextMail::send("Ringing in my ears: Rezoza, Vavezi M.", 98095);
    flagSet(FLAG_RINGING_MAIL_SENT);
}
void getMeOffTheHook() {
    if (conditionA() && flagOn(FLAG_SECOND_MESSAGE_HEARD_A)) flagSet(FLAG_PHONE_MESSAGE_WAITING);
    if (conditionB() && flagOn(FLAG_MESSAGE_PLAYED)) flagSet(FLAG_PHONE_MESSAGE_WAITING_2);
    TextMail::send("Get me off the hook: Rezoza, Vavezi M.", 98096);
    flagSet(FLAG_OFF_THE_HOOK_SENT);
}
void nukesForSale() {
    VideoMail::send("Nukes for sale: Reze, Zuduz M.", "675.avi");
    flagSet(FLAG_NUKES_MAIL_SENT);
}
void lenaCalls() {
    // FLAG_LENA_CALLED, one of these five, is in the rule's clear list, so the rule fires once.
    // The flags are set even when no map room is present to attach the script.
    for (int f : {FLAG_LENA_CALLED, FLAG_LENA_CALL_B, FLAG_LENA_CALL_C, FLAG_LENA_CALL_D, FLAG_LENA_CALL_E}) flagSet(f);
    if (mapRoom) mapRoom->attachScript(makeLenaCallsScript());
}

void homeRules(bool idle) {
    // The same rule appears in moscowRules and shares the same done flag, so whichever region runs
    // first sends the mail.
    run({{.set = {FLAG_YING_GOT_AWAY_DUE, FLAG_HOUSE_SCENE_SEEN},
          .clear = {FLAG_YING_GOT_AWAY_SENT},
          .effect = yingGotAway}},
        idle);
}

void moscowRules(bool idle) {
    run(
        {
            {.set = {FLAG_SUSPECT_IDENTIFIED, FLAG_THIRD_SUSPECT_OFFERED},
             .clear = {FLAG_TOMMY_MAIL_SENT},
             .idle = true,
             .effect = tommyInTown},
            {.set = {FLAG_YING_GOT_AWAY_DUE, FLAG_HOUSE_SCENE_SEEN},
             .clear = {FLAG_YING_GOT_AWAY_SENT},
             .effect = yingGotAway},
            {.set = {FLAG_YING_REPORTED}, .clear = {FLAG_YING_BAGGED_SENT}, .effect = yingBaggedText},
        },
        idle);
}

void langleyRules(bool idle) {
    run(
        {
            {.set = {FLAG_FULL_BRIEFING_GIVEN},
             .clear = {FLAG_SUSPECT_PENDING, FLAG_SUSPECT_IDENTIFIED},
             .effect = assassinationImagery},
            {.set = {FLAG_PEG_GIVEN}, .clear = {FLAG_PEG_THIEF_MAILS_SENT}, .effect = pegThief},
            {.set = {FLAG_YING_GOT_AWAY_DUE, FLAG_YING_GOT_AWAY_SENT, FLAG_HOUSE_SCENE_SEEN},
             .effect = yingGotAwaySeen},
            {.set = {FLAG_YING_REPORTED}, .clear = {FLAG_YING_BAGGED_VIDEO_SENT}, .effect = yingBaggedVideo},
        },
        idle);
}

void interiorRules(bool idle) {
    run(
        {
            {.set = {FLAG_YING_STORY, FLAG_HOTEL_TALK_BEGUN, FLAG_PURSUIT_CAUGHT, FLAG_BLAKE_TALK_OVER},
             .clear = {FLAG_MOLE_MURMURS_SENT},
             .effect = moleMurmurs},
            {.set = {FLAG_BLAKE_TALK_OVER}, .clear = {FLAG_BEALE_BLUES_SENT}, .effect = bealeBlues},
            {.set = {FLAG_TELECONFERENCE_MAIL_DUE},
             .clear = {FLAG_SUITE_TRIP, FLAG_TELECONFERENCE_MAIL_SENT},
             .effect = teleconference},
            {.set = {FLAG_SUSPECT_IDENTIFIED, FLAG_EMBASSY_FIRST_SCENE, FLAG_IMAGE_MAIL_READ},
             .clear = {FLAG_HEADQUARTERS_SCENE, FLAG_BIRDSONG_HARMONICA_SENT, FLAG_BIRDSONG_HARMONICA_LATE_SENT,
                       FLAG_HARMONICA_MAIL_SENT},
             .idle = true,
             .effect = birdsongAndHarmonica496},
            {.set = {FLAG_SUSPECT_IDENTIFIED, FLAG_EMBASSY_FIRST_SCENE, FLAG_IMAGE_MAIL_READ},
             .clear = {FLAG_HEADQUARTERS_SCENE, FLAG_HARMONICA_NOTES_SENT, FLAG_HARMONICA_MAIL_SENT},
             .idle = true,
             .effect = harmonicaNotes},
            {.set = {FLAG_YING_TALKED, FLAG_SUSPECT_IDENTIFIED, FLAG_IMAGE_MAIL_READ},
             .clear = {FLAG_HEADQUARTERS_SCENE, FLAG_EMBASSY_FIRST_SCENE, FLAG_BIRDSONG_HARMONICA_LATE_SENT,
                       FLAG_HARMONICA_MAIL_SENT},
             .idle = true,
             .effect = birdsongAndHarmonica525},
            {.set = {FLAG_HOUSE_SCENE_SEEN, FLAG_APARTMENT_VISITED},
             .clear = {FLAG_SUSPECT_IDENTIFIED, FLAG_WAITING_ON_YOU_SENT},
             .effect = waitingOnYou98152},
            {.set = {FLAG_SUSPECT_IDENTIFIED, FLAG_VILNIUS_SEEN},
             .clear = {FLAG_YING_SOLVED, FLAG_WAITING_ON_YOU_LATE_SENT},
             .effect = waitingOnYou98154},
        },
        idle);
}

// The first two rules have no set list and rest only on their also check.
void quarterRules(bool idle) {
    run(
        {
            {.clear = {FLAG_RINGING_MAIL_SENT}, .also = ringing, .effect = ringingInMyEars},
            {.clear = {FLAG_OFF_THE_HOOK_SENT}, .also = offTheHook, .effect = getMeOffTheHook},
            {.set = {FLAG_LUBYANKA_FIRST_TALK, FLAG_APARTMENT_VISITED},
             .clear = {FLAG_NUKES_MAIL_SENT},
             .effect = nukesForSale},
            {.set = {FLAG_ALLEY_OPEN},
             .clear = {FLAG_SUITE_TRIP, FLAG_LENA_CALLED},
             .idle = true,
             .also = lenaMayCall,
             .effect = lenaCalls},
        },
        idle);
}

// ---------------------------------------------------------------- the phone call

int lenaTrack = 0;   // the map's song while the phone rings

// Controls go off, the movie stops, and the song's track is remembered before the song is stopped.
// The 40-tick wait delays the next step.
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

// Restarts the remembered track under a new handle, then gives the controls back.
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
    // State 1 resets the wait and goes back to the start. Until FLAG_DACHA_OFFERED is on, each
    // pass waits one second. While the map is busy, it waits one tick. Then region 8's city button
    // is added, the two mails are sent once, and the script disposes itself.
    void enterState(int) override {
        if (state == 1) {
            seconds = 0;
            ticks = 0;
            state = -1;
            cue();
            return;
        }
        if (!flagOn(FLAG_DACHA_OFFERED)) {
            seconds = 1;
            return;
        }
        if (mapBusy) {
            ticks = 1;
            return;
        }
        if (Rm1000* map = currentMap()) {
            // The panel is made here if the map has none yet.
            if (!map->cityPanel) map->cityPanel = new CityTriad1000;
            map->cityPanel->addCityButton(8);
        }
        if (!flagOn(FLAG_YURI_WAITING_SENT)) {
            VideoMail::send("Yuri's waiting for you: DCI Vizuzoda, Vover R.", "707.avi");
            TextMail::send("Drobanin: DCI Vizuzoda, Vover R.", 98215);
            flagSet(FLAG_YURI_WAITING_SENT);
        }
        dispose();
    }
};

// Installed as the services hook; rooms that are not Rm1000 are ignored, as is the int argument.
void refreshMap(Room* room, int) {
    if (auto* map = dynamic_cast<Rm1000*>(room)) map->refreshRegion();
}

} // namespace

// With no story flags, nothing runs. Only regions 2, 4, 10, 12 and 13 have rules.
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

// Each call returns a new script.
Script* makeLenaCallsScript() { return new StepScript("LenaCallsScript1000", kLenaSteps); }
Script* makeMoscowPlateScript() { return new MoscowPlateScript1000; }

// ---------------------------------------------------------------- map exit

MapExit1000::MapExit1000(int first, int last, const char* roomName) : first_(first), last_(last), room_(roomName) {
    name = "MapExit1000";
}

void MapExit1000::enterState(int) {
    // State 0 sets the frame range and starts the map movie with this script as its client. With
    // no map, it cues at once, so state 1 still switches rooms. Controls are not turned back on
    // here.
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
    // A newer fade replaces the pointer to an older one.
    runningFade = this;
    holder = new PermListObject;
    // The holder keeps the script running, so it can be disposed in state 1.
    holder->attachScript(this);
}

musicFadeOut1000::~musicFadeOut1000() {
    // Stops the song only if state 1 has not already stopped it.
    if (handle != -1) musStop(handle);
    handle = -1;
    if (runningFade == this) runningFade = nullptr;
}

void musicFadeOut1000::enterState(int) {
    if (state == 0) {
        // Waits the fade in whole seconds plus one: 2500 ms gives 3 seconds, and 0 gives 1.
        seconds = fade / 1000 + 1;
        return;
    }
    if (state != 1) return;
    // The holder pointer is cleared before it is disposed.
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
    // Installs the rebuild hook and resets the shared map state to its starting values.
    gameServices.mapBuildRegion = refreshMap;
    mapRoom = nullptr;
    mapBusy = 0;
    mapPlayNow = 0;
    runningFade = nullptr;
}
