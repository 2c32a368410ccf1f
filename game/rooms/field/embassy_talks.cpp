// The four embassy scenes on "36001.avi": the entrance hands over to one of
// them when the story calls for it. Each plays its introduction, runs its
// conversation (whose choices open up as others are taken), records what
// was said and goes back to the map.
#include "game/framework/story/flags.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/hypertext/mail.h"
#include "game/rooms/field/embassy_rooms.h"

namespace {

// Every segment in the tables below is a first/last frame range of this one movie, and every scene
// plays it with MOVIE_DOUBLE_KEEP_OPEN between segments.
constexpr const char* kMovie = "36001.avi";


// Choice and Dialog labels, by row index.
enum : int8_t { C0, C1, C2, C3, C4, C5, C6, C7, C8, C9, C10, C11, C12, C13, C14 };
// Dialog labels run to D12 because the Rm36600 table has thirteen rows; the other scenes have
// fewer.
enum : int8_t { D0, D1, D2, D3, D4, D5, D6, D7, D8, D9, D10, D11, D12 };
// Fills the unused entries of a dialog row's four choice slots.
constexpr int8_t X = NO_CHOICE;

// ---------------------------------------------------------------- Rm36400

void proveDeed(KitTalk& t) {
    // C5's rule, which leads to D7. It brings C4 and C7 into being, then spreads them: both into
    // D4, C4 also into D7 and C7 into D8.
    t.create(C4);
    t.create(C7);
    t.add(C4, D4);
    t.add(C7, D4);
    t.add(C4, D7);
    t.add(C7, D8);
}
// C3's rule: besides setting FLAG_HAT_DONE, the hat line puts C8 into D4.
void doneHaveHat2(KitTalk& t) { t.add(C8, D4); }
// Runs before the taken choice is marked: of the C4/C7 pair only the other counts.
void addMeetBird2(KitTalk& t) {
    // Example: C4 was taken earlier and C7 is taken now. used(C4) holds, so C6 joins D4 even
    // though C7 is not marked yet.
    if (t.used(C4) || t.used(C7)) t.add(C6, D4);
    // The fuller set joins D5 only once C6, C3 and one of C2 or C1 are all taken. The line after
    // it adds C8 alone as soon as either C6 or C3 is taken.
    if (t.used(C6) && t.used(C3) && (t.used(C2) || t.used(C1))) {
        t.add(C2, D5);
        t.add(C1, D5);
        t.add(C8, D5);
    }
    if (t.used(C6) || t.used(C3)) t.add(C8, D5);
}
void addWeDo2(KitTalk& t) {
    // Once both C4 and C7 are taken there is nothing left to spread. Otherwise both go into D0 and
    // D2, the dialogs that C2 and C1 lead to.
    if (t.used(C4) && t.used(C7)) return;
    for (int8_t d : {D0, D2}) {
        t.add(C7, d);
        t.add(C4, d);
    }
}

// Row index is the D label, not frame order: D8 (1695-1772) comes last even though its frames come
// before D4's.
constexpr DialogRow kDialogs36400[] = {
    {.first = 0, .last = 124, .choices = {C1, C6, X, X}},
    {.first = 135, .last = 274, .choices = {C2, C1, C6, X}},
    {.first = 285, .last = 539, .choices = {C2, C6, X, X}},
    {.first = 1005, .last = 1046, .choices = {C0, X, X, X}},
    {.first = 1785, .last = 1971, .choices = {C5, C3, X, X}},
    {.first = 2895, .last = 3069, .choices = {C3, C6, X, X}},
    {.first = 3075, .last = 3403, .choices = {C5, X, X, X}},
    {.first = 3405, .last = 3559, .choices = {C6, X, X, X}},
    {.first = 1695, .last = 1772, .choices = {C6, C3, X, X}},
};
// Trace from kTalk36400's first dialog D3, which offers C0. C0 leads to D6, which offers C5. C5's
// rule proveDeed opens C4 and C7 and leads to D7.
constexpr ChoiceRow kChoices36400[] = {
    {.line = 0, .next = D6},
    {.line = 1, .next = D2, .rule = addWeDo2},
    {.line = 2, .next = D0, .rule = addWeDo2},
    {.line = 3, .next = D1, .setFlag = FLAG_HAT_DONE, .made = ChoiceMade::WhileFlagClear, .madeFlag = FLAG_HAT_DONE,
     .rule = doneHaveHat2},
    {.line = 4, .next = D8, .made = ChoiceMade::ByRule, .rule = addMeetBird2},
    {.line = 5, .next = D7, .rule = proveDeed},
    {.line = 6, .next = D4},
    {.line = 7, .next = D5, .made = ChoiceMade::ByRule, .rule = addMeetBird2},
    {.line = 8},
};

// ---------------------------------------------------------------- Rm36500

void againThanks3(KitTalk& t) {
    // C4 leads to D5, which offers C3 and C5. C6 is added there only if C5 was taken earlier.
    if (t.used(C5)) t.add(C6, D5);
}

// D3 (540-759) offers C5 and C4. C5 leads to D4 and C4 leads to D5.
constexpr DialogRow kDialogs36500[] = {
    {.first = 0, .last = 124, .choices = {C1, C6, X, X}},
    {.first = 135, .last = 274, .choices = {C1, C2, C6, X}},
    {.first = 285, .last = 539, .choices = {C2, C6, X, X}},
    {.first = 540, .last = 759, .choices = {C5, C4, X, X}},
    {.first = 765, .last = 867, .choices = {C3, C4, C6, X}},
    {.first = 870, .last = 996, .choices = {C3, C5, X, X}},
    {.first = 1282, .last = 1446, .choices = {C0, X, X, X}},
};
// C3 sets FLAG_HAT_DONE, the flag its .madeFlag names, and the hat rows of Rm36400 and Rm36600
// name the same flag. C5 sets FLAG_YURI_NUMBER, which end36500 reads.
constexpr ChoiceRow kChoices36500[] = {
    {.line = 0, .next = D3},
    {.line = 1, .next = D2},
    {.line = 2, .next = D0},
    {.line = 3, .next = D1, .setFlag = FLAG_HAT_DONE, .made = ChoiceMade::WhileFlagClear, .madeFlag = FLAG_HAT_DONE},
    {.line = 4, .next = D5, .rule = againThanks3},
    {.line = 5, .next = D4, .setFlag = FLAG_YURI_NUMBER},
    {.line = 6},
};

// ---------------------------------------------------------------- Rm36600

void infoDeed(KitTalk& t) {
    // C11's rule, leading to D10. It creates C10 and offers it in D7 and D10. Later rules add C10
    // elsewhere only while infoDeedWaiting holds.
    t.create(C10);
    t.add(C10, D7);
    t.add(C10, D10);
}
// C1 and C2 both lead to D9 and mark C2 used, so after either one, C2 counts as taken in every
// used test.
void tellAboutBS(KitTalk& t) { t.markUsed(C2); }
// True while C10 exists from infoDeed, C12 has been taken and C10 has not. Only then do the rules
// below copy C10 next to C12.
bool infoDeedWaiting(const KitTalk& t) { return t.used(C12) && t.exists(C10) && !t.used(C10); }
void doneHaveHat(KitTalk& t) {
    // C7's rule: C12 goes into D1, with C10 alongside while it is waiting.
    t.add(C12, D1);
    if (infoDeedWaiting(t)) t.add(C10, D1);
}
void numberOfYuri(KitTalk& t) {
    // C5's rule: C12 reaches D4 only if C7 was taken before.
    if (t.used(C7)) t.add(C12, D4);
    if (infoDeedWaiting(t)) t.add(C10, D4);
}
void addMeetBird(KitTalk& t) {
    // Rule of C3, C4 and C6: C12 goes into D0, D1 and D2. If C5 was already taken, C7 and C2 also
    // go into D12, the dialog that C6 leads to.
    for (int8_t d : {D0, D1, D2}) t.add(C12, d);
    if (infoDeedWaiting(t)) {
        t.add(C10, D0);
        t.add(C10, D2);
    }
    if (t.used(C5)) {
        t.add(C7, D12);
        t.add(C2, D12);
    }
}
void addEveryoneNoise(KitTalk& t) {
    // C13's rule. Both branches put C4 and C3 into D8, C13's own next dialog. C14 joins only on
    // the first branch, which needs C12, C7 and one of C4 or C3.
    if (t.used(C12) && t.used(C7) && (t.used(C4) || t.used(C3))) {
        t.add(C4, D8);
        t.add(C3, D8);
        t.add(C14, D8);
    }
    if (t.used(C12) && t.used(C0)) {
        t.add(C4, D8);
        t.add(C3, D8);
    }
}

// kTalk36600 opens on D6, which offers C0 and C1. C0 leads to D3 and C1 leads to D9.
constexpr DialogRow kDialogs36600[] = {
    {.first = 0, .last = 124, .choices = {C0, C2, C3, X}},
    {.first = 135, .last = 274, .choices = {C0, C2, C3, X}},
    {.first = 285, .last = 539, .choices = {C0, C2, C4, X}},
    {.first = 540, .last = 759, .choices = {C5, C6, X, X}},
    {.first = 765, .last = 867, .choices = {C7, C6, C2, X}},
    {},   // no D5 in this scene
    {.choices = {C0, C1, X, X}},   // shown at once: no segment leads here
    {.first = 1785, .last = 1971, .choices = {C11, C0, X, X}},
    {.first = 2895, .last = 3069, .choices = {C7, C0, C12, X}},
    {.first = 3075, .last = 3403, .choices = {C11, C0, X, X}},
    {.first = 3405, .last = 3559, .choices = {C12, C0, X, X}},
    {.first = 1695, .last = 1772, .choices = {C13, C12, C0, X}},
    {.first = 870, .last = 996, .choices = {C5, X, X, X}},
};
// C10 and C14 appear in no dialog row. They are offered only where the rules above add them, and
// C10 leads to D11.
constexpr ChoiceRow kChoices36600[] = {
    {.line = 0, .next = D3},
    {.line = 1, .next = D9, .rule = tellAboutBS},
    {.line = 2, .next = D9, .rule = tellAboutBS},
    {.line = 3, .next = D2, .rule = addMeetBird},
    {.line = 4, .next = D0, .rule = addMeetBird},
    {.line = 5, .next = D4, .setFlag = FLAG_YURI_NUMBER, .rule = numberOfYuri},
    {.line = 6, .next = D12, .rule = addMeetBird},
    {.line = 7, .next = D1, .setFlag = FLAG_HAT_DONE, .made = ChoiceMade::WhileFlagClear, .madeFlag = FLAG_HAT_DONE,
     .rule = doneHaveHat},
    {.line = 8, .made = ChoiceMade::ByRule},   // no C8 or C9 in this scene
    {.line = 9, .made = ChoiceMade::ByRule},
    {.line = 10, .next = D11, .made = ChoiceMade::ByRule},
    {.line = 11, .next = D10, .rule = infoDeed},
    {.line = 12, .next = D7},
    {.line = 13, .next = D8, .rule = addEveryoneNoise},
    {.line = 14},
};

// ---------------------------------------------------------------- Rm36700

constexpr DialogRow kDialogs36700[] = {
    {.first = 1980, .last = 2085},   // these three end the scene after their segment
    {.first = 2100, .last = 2352, .choices = {C2, C3, X, X}},
    {.first = 2355, .last = 2543},
    {.first = 2550, .last = 2740},
    {},   // no D4 in this scene
    {.first = 2840, .last = 2887, .choices = {C0, C1, X, X}},
};
// D5 offers C0 and C1. C0 and C3 set FLAG_YING_MOVED and C2 sets FLAG_YING_IN_BULLPEN. C1 leads to
// D1, the only later dialog with choices (C2, C3).
constexpr ChoiceRow kChoices36700[] = {
    {.line = 0, .next = D0, .setFlag = FLAG_YING_MOVED},
    {.line = 1, .next = D1, .made = ChoiceMade::WhileFlagClear, .madeFlag = FLAG_INI_FIRST_LINE},
    {.line = 2, .next = D2, .setFlag = FLAG_YING_IN_BULLPEN},
    {.line = 3, .next = D3, .setFlag = FLAG_YING_MOVED},
};

// ---------------------------------------------------------------- scripts

void startTalk36400(StepScript& s) { kitStartConversation(kTalk36400, &s); }
void startTalk36500(StepScript& s) { kitStartConversation(kTalk36500, &s); }
void startTalk36600(StepScript& s) { kitStartConversation(kTalk36600, &s); }
void startTalk36700(StepScript& s) { kitStartConversation(kTalk36700, &s); }

// Stops the movie left open by the MOVIE_DOUBLE_KEEP_OPEN segments before switching to the map.
void backToTheMap() {
    kitStopConversationMovie();
    kitSwitchRoom("Rm1000");
}
// FLAG_YURI_NUMBER is set by C5 in Rm36500 or Rm36600, and nothing here clears it. Once set, every
// later end36500 or end36600 sends the mail.
void sendYurisNumber() {
    if (flagOn(FLAG_YURI_NUMBER)) TextMail::send("Yuri's Number: Rezoza, Vavezi M.", 98090);
}
void setAll(std::initializer_list<int> flags) {
    for (int f : flags) flagSet(f);
}

// Setting FLAG_SPOKEN makes scene36400 return null on later visits. FLAG_EMBASSY_FIRST_SCENE is
// one of the flags the entrance reads to choose a hand-over.
void end36400(StepScript&) {
    setAll({FLAG_SPOKEN, FLAG_EMBASSY_TALK_DONE, FLAG_EMBASSY_FIRST_SCENE, FLAG_YING_TAKEN, FLAG_MAP_BIRDSONG});
    backToTheMap();
}
// FLAG_HEADQUARTERS_SCENE is another of the entrance's hand-over flags. It is set before the
// number mail and the switch to the map.
void end36500(StepScript&) {
    setAll({FLAG_SPOKEN, FLAG_EMBASSY_TALK_DONE, FLAG_HEADQUARTERS_SCENE, FLAG_YING_TAKEN});
    sendYurisNumber();
    backToTheMap();
}
void end36600(StepScript&) {
    setAll({FLAG_EMBASSY_TALK_DONE, FLAG_YING_TAKEN, FLAG_MAP_BIRDSONG, FLAG_SPOKEN});
    sendYurisNumber();
    backToTheMap();
}
// Unlike the other ends, this one sets no FLAG_EMBASSY_TALK_DONE, and it sets FLAG_SPOKEN only
// after stopping the movie.
void end36700(StepScript&) {
    setAll({FLAG_CAPTAIN_SCENE, FLAG_YING_TAKEN});
    kitStopConversationMovie();
    flagSet(FLAG_SPOKEN);
    kitSwitchRoom("Rm1000");
}

// The first step sets the live flag that kTalk36400 names, plays the introduction 3570-4007 and
// ends on the movie. Only then does the conversation step run.
constexpr Step kEnter36400[] = {
    {.setFlag = FLAG_EMBASSY_FIRST_TALK_LIVE, .end = StepEnd::Movie, .file = kMovie, .first = 3570,
     .last = 4007, .mode = MOVIE_DOUBLE_KEEP_OPEN},
    step::call(startTalk36400),
    step::call(end36400),
};
constexpr Step kEnter36500[] = {
    {.setFlag = FLAG_HEADQUARTERS_TALK_LIVE, .end = StepEnd::Movie, .file = kMovie, .first = 1282,
     .last = 1446, .mode = MOVIE_DOUBLE_KEEP_OPEN},
    step::call(startTalk36500),
    step::call(end36500),
};
// Plays 1005-1446, which ends with the 1282-1446 range that a later visit plays alone.
constexpr Step kFirstMeeting36600{.setFlag = FLAG_JOINT_TALK_LIVE, .end = StepEnd::Movie, .file = kMovie,
                                  .first = 1005, .last = 1446, .mode = MOVIE_DOUBLE_KEEP_OPEN};
// FLAG_SPOKEN picks the opening: if set, only the short range plays; if clear, kFirstMeeting36600
// plays. Both set FLAG_JOINT_TALK_LIVE.
constexpr Step kEnter36600[] = {
    step::ifFlag(FLAG_SPOKEN,
                 {.setFlag = FLAG_JOINT_TALK_LIVE, .end = StepEnd::Movie, .file = kMovie, .first = 1282,
                  .last = 1446, .mode = MOVIE_DOUBLE_KEEP_OPEN},
                 kFirstMeeting36600),
    step::call(startTalk36600),
    step::call(end36600),
};

// Without SPOKEN the room plays the first segment for itself; its cue plays
// the second for the script.
void firstSegment36700(StepScript& s) {
    if (!gameMovie) return;
    gameMovie->setRange(1005, 1052);
    // The room, not the script, is the movie's target. Rm36700::cue runs when 1005-1052 ends and
    // plays 2750-2847 for the script.
    gameMovie->play(kMovie, s.room(), 0, MOVIE_DOUBLE_KEEP_OPEN, 0);
}
constexpr Step kAfterTheVisit36700{.setFlag = FLAG_CAPTAIN_TALK_LIVE, .run = firstSegment36700};
// Both branches end with 2750-2847 played for the script: directly when FLAG_SPOKEN is set, and
// through firstSegment36700 and the room's cue when it is clear.
constexpr Step kEnter36700[] = {
    step::ifFlag(FLAG_SPOKEN,
                 {.setFlag = FLAG_CAPTAIN_TALK_LIVE, .end = StepEnd::Movie, .file = kMovie, .first = 2750,
                  .last = 2847, .mode = MOVIE_DOUBLE_KEEP_OPEN},
                 kAfterTheVisit36700),
    step::call(startTalk36700),
    step::call(end36700),
};

constexpr ScriptTable kScript36400{"EnterScript36400", kEnter36400};
constexpr ScriptTable kScript36500{"EnterScript36500", kEnter36500};
constexpr ScriptTable kScript36600{"EnterScript36600", kEnter36600};
constexpr ScriptTable kScript36700{"EnterScript36700", kEnter36700};

constexpr ExitRow kExit36400[] = {{.name = "SouthExit36400", .base = ExitBase::South}};
constexpr ExitRow kExit36500[] = {{.name = "SouthExit36500", .base = ExitBase::South}};
constexpr ExitRow kExit36600[] = {{.name = "SouthExit36600", .base = ExitBase::South}};

// ---------------------------------------------------------------- rooms

// A scene room: no picture of its own while the scene plays (the movie
// covers the play area); otherwise the entrance picture and its exit.
const ScriptTable* scene36400() { return flagOn(FLAG_SPOKEN) ? nullptr : &kScript36400; }
// Rm36500's scene plays only after a first conversation has set FLAG_SPOKEN and once
// FLAG_IMAGE_MAIL_READ is set. Rm36400's plays only before any conversation.
const ScriptTable* scene36500() {
    return flagOn(FLAG_SPOKEN) && flagOn(FLAG_IMAGE_MAIL_READ) ? &kScript36500 : nullptr;
}
// Rm36600 and Rm36700 return their script whatever the flags.
const ScriptTable* scene36600() { return &kScript36600; }
const ScriptTable* scene36700() { return &kScript36700; }
void showEntrance(KitRoom& room) { room.drawPic(36000); }
constexpr EntryStep kSceneEntry[] = {KitStep::RoomInit, KitStep::BarEntered, KitStep::Build,
                                     KitStep::Scene,    showEntrance,        KitStep::ControlsOn};

class Rm36700 : public KitRoom {
public:
    Rm36700() : KitRoom(kRm36700Table) {}
    // The cast finds the room's running StepScript. A missing script, or one of another type, gets
    // no segment.
    void cue() override {
        if (auto* s = dynamic_cast<StepScript*>(script)) s->playRange(kMovie, 2750, 2847, MOVIE_DOUBLE_KEEP_OPEN);
    }
};

} // namespace

// liveFlag is the flag each enter script sets in its first step. firstDialog D3 is 1005-1046 and
// offers C0.
const ConversationTable kTalk36400{.movie = kMovie, .messages = 36400, .dialogs = kDialogs36400,
                                   .choices = kChoices36400, .liveFlag = FLAG_EMBASSY_FIRST_TALK_LIVE,
                                   .firstDialog = D3};
// Starts on D6 (1282-1446, offering C0), the same range kEnter36500 plays just before.
const ConversationTable kTalk36500{.movie = kMovie, .messages = 36500, .dialogs = kDialogs36500,
                                   .choices = kChoices36500, .liveFlag = FLAG_HEADQUARTERS_TALK_LIVE,
                                   .firstDialog = D6};
const ConversationTable kTalk36600{.movie = kMovie, .messages = 36000, .dialogs = kDialogs36600,
                                   .choices = kChoices36600, .liveFlag = FLAG_JOINT_TALK_LIVE, .firstDialog = D6};
// Starts on D5 (2840-2887), after the 2750-2847 range that both opening branches play.
const ConversationTable kTalk36700{.movie = kMovie, .messages = 36700, .dialogs = kDialogs36700,
                                   .choices = kChoices36700, .liveFlag = FLAG_CAPTAIN_TALK_LIVE, .firstDialog = D5};

// Once end36400 has set FLAG_SPOKEN, scene36400 returns null, so a later entry gets the entrance
// picture and exit.
const RoomTable kRm36400Table{.name = "Rm36400", .exits = kExit36400, .entry = &kScript36400,
                              .conversation = &kTalk36400, .steps = kSceneEntry, .scene = scene36400};
const RoomTable kRm36500Table{.name = "Rm36500", .exits = kExit36500, .entry = &kScript36500,
                              .conversation = &kTalk36500, .steps = kSceneEntry, .scene = scene36500};
const RoomTable kRm36600Table{.name = "Rm36600", .exits = kExit36600, .entry = &kScript36600,
                              .conversation = &kTalk36600, .steps = kSceneEntry, .scene = scene36600};
// No exits: the room is left only through end36700's switch to Rm1000.
const RoomTable kRm36700Table{.name = "Rm36700", .entry = &kScript36700, .conversation = &kTalk36700,
                              .steps = kSceneEntry, .scene = scene36700};

Room* makeRm36400() { return new KitRoom(kRm36400Table); }
Room* makeRm36500() { return new KitRoom(kRm36500Table); }
Room* makeRm36600() { return new KitRoom(kRm36600Table); }
// Rm36700 needs its own class for the cue; the other three scenes are plain KitRooms over their
// tables.
Room* makeRm36700() { return new Rm36700; }
