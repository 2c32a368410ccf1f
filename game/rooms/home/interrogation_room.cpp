// The interrogation room, where the player questions Ying once the bullpen
// has moved him here; the intercom scene that may follow, and the polygraph
// close-ups. Rm23001 and Rm23100 are built only when a saved game names
// them.
//
// The two conversations depend on story flags read when they are built
// (153, 205, 534, 606): their rows are written out as data below, and the
// few rows that follow a flag are resolved at the build.
#include <array>

#include "game/framework/sound/ambient.h"
#include "game/framework/story/flags.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/game/main_game.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/hypertext/mail.h"
#include "game/rooms/home/ying_rooms.h"

namespace {

// The talk's movie; the scene's opening step and Rm23001's loop also play parts of it.
constexpr const char* kTalkMovie = "23000.avi";
constexpr const char* kIntercomMovie = "23002.avi";
// Passed as .messages to the talk and intercom conversation tables.
constexpr int kTalkMessages = 23000, kIntercomMessages = 23002;

// Every flag write in this file goes through this helper, so none happens while storyFlags is
// null.
void setFlag(int n, bool on = true) {
    if (!storyFlags) return;
    if (on) storyFlags->set(n);
    else storyFlags->clear(n);
}

// ---------------------------------------------------------------- the talk
//
// Choices by row (each row one object, shared by every Dialog that lists
// it); Dialogs by row, D1 first.
enum TalkChoice : int8_t {
    C_PHOTO,   // line 2 with flag 153 or 205, else line 0
    C_L1, C_L3, C_L4, C_L5,
    C_VLINK,   // line 6, or 33 with flag 606
    C_L7, C_L8, C_L9, C_L10, C_L11, C_L12, C_L13, C_L14, C_L15, C_L16, C_L17, C_L18, C_L19, C_L20, C_L21,
    C_L22, C_L23, C_L24, C_L25, C_L26, C_L27, C_L28, C_L29, C_L30,
    C_PASS_D16, C_PASS_D8,   // the two hidden line-31 choices
    C_L32,
    TALK_CHOICES
};
enum TalkDialog : int8_t {
    D1, D2, D3, D4, D5, D6, D7, D8, D9, D10, D11, D12, D13, D14, D15, D16, D17, D18, D19, D20, D21, D22,
    // D1 is index 0, so a .next of D13 names the thirteenth dialog row; there are 25 rows in all.
    D23, D24, D25, TALK_DIALOGS
};
// In a Dialog's list: the photo choice only with flag 153 or 205.
constexpr int8_t PHOTO_IF_SEEN = -2;

// Ends a choice list; entries after it are not read.
constexpr int8_t NO = NO_CHOICE;

// Sets the same three flags as the BrokenYing story button. talkEnds, checkBroken and the bullpen
// all read FLAG_YING_TALKED.
void brokenYing(KitTalk&) {
    for (int f : {FLAG_YING_TALKED, FLAG_YING_TALK_STORY, FLAG_YING_TALK_STORY_2}) setFlag(f);
}
// Once the first photo choice (line 15) and the first pay choice (line 16)
// are both taken, the two last lines open.
void endBrokenYing(KitTalk& talk) {
    // The rule of L28 and L32. Choices L29 and L20 are made only by rule, so they exist only after
    // this creates them and adds them to D21 and D15.
    if (!talk.used(C_L15) || !talk.used(C_L16)) return;
    talk.create(C_L29);
    talk.add(C_L29, D21);
    talk.create(C_L20);
    talk.add(C_L20, D15);
}

// One row per dialog, in TalkDialog order. D3 and D17 list no choices and pass straight on through
// their hidden line-31 choice. D5 and D6 share a stretch of the movie, as do D8, D18 and D19; they
// differ only in what they offer.
constexpr DialogRow kTalkDialogRows[TALK_DIALOGS] = {
    {.first = 0, .last = 117, .choices = {C_L1, C_PHOTO, NO}},
    {.first = 120, .last = 207, .choices = {PHOTO_IF_SEEN, C_L3, C_L1, NO}},
    {.first = 270, .last = 307, .passOn = C_PASS_D16},
    {.first = 315, .last = 362, .choices = {PHOTO_IF_SEEN, C_L4, C_L1, NO}},
    {.first = 375, .last = 420, .choices = {C_PHOTO, C_L5, NO}},
    {.first = 375, .last = 420, .choices = {C_VLINK, C_L7, NO}},
    {.first = 825, .last = 957, .choices = {C_PHOTO, C_L8, NO}},
    {.first = 960, .last = 1013, .choices = {C_L9, C_L10, NO}},
    {.first = 1020, .last = 1129, .choices = {C_VLINK, C_L10, NO}},
    {.first = 1275, .last = 1448, .choices = {C_L11, C_L12, C_L13, NO}},
    {.first = 1740, .last = 1807, .choices = {C_VLINK, C_L14, NO}},
    {.first = 1815, .last = 1888, .choices = {C_L15, C_L16, NO}},
    {.first = 2205, .last = 2424, .choices = {C_L17, C_L16, NO}},
    {.first = 2430, .last = 2561, .choices = {C_L15, C_L18, NO}},
    {.first = 2625, .last = 2721, .choices = {C_L19, NO}},
    {.first = 110, .last = 113, .choices = {C_L8, C_L1, C_L21, NO}},
    {.first = 495, .last = 580, .passOn = C_PASS_D8},
    {.first = 960, .last = 1013, .choices = {C_L22, C_L23, C_L24, NO}},
    {.first = 960, .last = 1013, .choices = {C_L25, C_L26, C_L27, NO}},
    {.first = 2555, .last = 2614, .choices = {C_L28, C_L16, NO}},
    {.first = 2625, .last = 2720, .choices = {C_L30, NO}},
    {.first = 2555, .last = 2614, .choices = {C_L15, C_L32, NO}},
    {.first = 495, .last = 661, .choices = {C_L3, C_L1, NO}},
    {.first = 1560, .last = 1724, .choices = {C_L3, C_L1, NO}},
    {.first = 2790, .last = 2836, .choices = {C_L5, NO}},
};

// L15 and L19 both name kPegInfo as their .alsoUses list, and L16 and L30 both name kPayCheck.
constexpr std::array<int8_t, 4> kPegInfo = {C_L15, C_L19, NO, NO};
constexpr std::array<int8_t, 4> kPayCheck = {C_L16, C_L30, NO, NO};

// plain goes on to dialog next. restart sets no next and clears FLAG_INTERROGATION_UNDER_WAY,
// which lets yingScene play the scene again on the next entry to Rm23000 while FLAG_YING_MOVED
// holds.
constexpr ChoiceRow plain(int line, int next) { return {.line = line, .next = next}; }
constexpr ChoiceRow restart(int line) { return {.line = line, .clearFlag = FLAG_INTERROGATION_UNDER_WAY}; }

// The rows that do not follow a flag; C_PHOTO, C_L1 and C_VLINK are
// resolved at the build.
constexpr ChoiceRow kTalkChoiceRows[TALK_CHOICES] = {
    /* C_PHOTO */ {},
    /* C_L1 */ {},
    plain(3, D4),
    plain(4, D3),
    plain(5, D7),
    /* C_VLINK */ {},
    restart(7),
    plain(8, D6),
    plain(9, D9),
    plain(10, D10),
    plain(11, D11),
    plain(12, D18),
    plain(13, D11),
    restart(14),
    {.line = 15, .next = D13, .alsoUses = kPegInfo},
    {.line = 16, .next = D14, .alsoUses = kPayCheck},
    plain(17, D20),
    plain(18, D22),
    {.line = 19, .next = D13, .alsoUses = kPegInfo},
    {.line = 20, .made = ChoiceMade::ByRule},
    restart(21),
    plain(22, D19),
    plain(23, D11),
    plain(24, D11),
    plain(25, D11),
    {.line = 26, .next = D12, .rule = brokenYing},
    plain(27, D11),
    {.line = 28, .next = D21, .rule = endBrokenYing},
    {.line = 29, .made = ChoiceMade::ByRule},
    {.line = 30, .next = D14, .alsoUses = kPayCheck},
    plain(31, D16),
    plain(31, D8),
    {.line = 32, .next = D15, .rule = endBrokenYing},
};

// The talk as built now: the rows above with the flag rows resolved.
struct BuiltTalk {
    // Sized by the enum counts, so every index resolveTalk writes is in range.
    std::array<DialogRow, TALK_DIALOGS> dialogs;
    std::array<ChoiceRow, TALK_CHOICES> choices;
};
// Mutable storage behind kTalk: its spans point here, so each resolveTalk changes what kTalk
// offers.
BuiltTalk builtTalk;
const ConversationTable kTalk{.movie = kTalkMovie, .messages = kTalkMessages, .dialogs = builtTalk.dialogs,
                              .choices = builtTalk.choices, .liveFlag = FLAG_YING_TALK_LIVE};

// Rebuilds the talk from the constant rows on every call, so nothing from an earlier build carries
// over. The flags are read once here; a flag that a choice sets during the talk changes the rows
// only at the next build.
void resolveTalk() {
    const bool photoSeen = flagOn(FLAG_PHOTO_PRINTED_GOOD) || flagOn(FLAG_PRINTED_PHOTO);
    const bool photoAgain = flagOn(FLAG_PHOTO_AGAIN);
    for (int c = 0; c < TALK_CHOICES; ++c) builtTalk.choices[static_cast<size_t>(c)] = kTalkChoiceRows[c];
    // L1: back to the photo, or on to D5.
    builtTalk.choices[C_L1] = photoAgain ? ChoiceRow{.line = 1, .next = D25, .clearFlag = FLAG_PHOTO_AGAIN}
                                         : ChoiceRow{.line = 1, .next = D5, .setFlag = FLAG_PHOTO_AGAIN};
    // L2 with the photo seen (to the pass to D8), or printed (the photo
    // again); else L0.
    if (flagOn(FLAG_PHOTO_PRINTED_GOOD)) builtTalk.choices[C_PHOTO] = plain(2, D17);
    else if (photoSeen)
        builtTalk.choices[C_PHOTO] = photoAgain ? ChoiceRow{.line = 2, .next = D24, .clearFlag = FLAG_PHOTO_AGAIN}
                                                : ChoiceRow{.line = 2, .next = D23, .setFlag = FLAG_PHOTO_AGAIN};
    else builtTalk.choices[C_PHOTO] = plain(0, D2);
    builtTalk.choices[C_VLINK] = {.line = flagOn(FLAG_INI_FIRST_LINE) ? 33 : 6, .setFlag = FLAG_CALL_MAX};
    // Each dialog's list is copied without its PHOTO_IF_SEEN entries when no photo was printed,
    // and with them turned into C_PHOTO when one was. Example: D2 becomes {C_PHOTO, C_L3, C_L1,
    // NO} with a photo and {C_L3, C_L1, NO, NO} without. A list never grows, so n stays within 4.
    for (int d = 0; d < TALK_DIALOGS; ++d) {
        DialogRow row = kTalkDialogRows[d];
        std::array<int8_t, 4> listed = {NO, NO, NO, NO};
        size_t n = 0;
        for (int8_t c : row.choices) {
            if (c == NO) break;
            if (c == PHOTO_IF_SEEN) {
                if (!photoSeen) continue;
                c = C_PHOTO;
            }
            listed[n++] = c;
        }
        row.choices = listed;
        builtTalk.dialogs[static_cast<size_t>(d)] = row;
    }
}

// ---------------------------------------------------------------- the intercom

enum IntercomDialog : int8_t { E1, E2, E3, E4, INTERCOM_DIALOGS };
enum IntercomChoice : int8_t { C_CHECK_BROKEN, C_TO_BULLPEN, C_RESTART, INTERCOM_CHOICES };

// When Ying has not talked, the interrogation no longer counts as under way.
void checkBroken(KitTalk&) {
    if (!flagOn(FLAG_YING_TALKED)) setFlag(FLAG_INTERROGATION_UNDER_WAY, false);
}
// Puts Ying in the bullpen with the interrogation under way; the bullpen starts the interrogation
// on entry only while FLAG_INTERROGATION_BEGUN is clear.
void moveToBullpen(KitTalk&) {
    setFlag(FLAG_YING_IN_BULLPEN);
    setFlag(FLAG_INTERROGATION_UNDER_WAY);
}

// Rows in IntercomChoice order; only E1 offers choices.
constexpr ChoiceRow kIntercomChoiceRows[INTERCOM_CHOICES] = {
    {.line = 0, .next = E3, .rule = checkBroken},
    {.line = 1, .next = E2, .rule = moveToBullpen},
    {.line = 2, .next = E4, .clearFlag = FLAG_INTERROGATION_UNDER_WAY},
};
struct BuiltIntercom {
    // E2 to E4 list no choices; resolveIntercom fills E1's list.
    std::array<DialogRow, INTERCOM_DIALOGS> dialogs = {
        DialogRow{.first = 0, .last = 31}, DialogRow{.first = 45, .last = 286}, DialogRow{.first = 300, .last = 417},
        DialogRow{.first = 300, .last = 372}};
};
BuiltIntercom builtIntercom;
const ConversationTable kIntercom{.movie = kIntercomMovie, .messages = kIntercomMessages,
                                  .dialogs = builtIntercom.dialogs, .choices = kIntercomChoiceRows,
                                  .liveFlag = FLAG_INTERCOM_LIVE};

// With FLAG_INI_FIRST_LINE the second choice restarts instead of moving Ying. This matches the
// bullpen, which never starts the interrogation under that flag.
void resolveIntercom() {
    const int8_t second = flagOn(FLAG_INI_FIRST_LINE) ? C_RESTART : C_TO_BULLPEN;
    builtIntercom.dialogs[E1].choices = {C_CHECK_BROKEN, second, NO, NO};
}

// ---------------------------------------------------------------- scripts

void sceneOpens(StepScript&) { setFlag(FLAG_YING_TALK_LIVE); }
// Resolves the rows just before starting, so the talk reflects the flags as they stand when the
// opening movie ends.
void talkStarts(StepScript& s) {
    resolveTalk();
    kitStartConversation(kTalk, &s);
}
// FLAG_CALL_MAX is cleared before the switch to Rm23002, so the next talk ends normally unless the
// link is taken again. Without that flag, the killers mail goes out with no delay when Ying has
// talked, and the room switches to the map.
void talkEnds(StepScript&) {
    kitStopConversationMovie();
    if (flagOn(FLAG_CALL_MAX)) {
        setFlag(FLAG_CALL_MAX, false);
        kitSwitchRoom("Rm23002");
        return;
    }
    if (flagOn(FLAG_YING_TALKED))
        TextMail::sendLater("Killers for hire: Ziduzu, Rurova A.", PAGE_KILLERS_FOR_HIRE, FLAG_KILLERS_MAIL_READ, 0);
    kitSwitchRoom("Rm1000");
}

// The first step marks the interrogation under way and plays the talk movie from 0 to 113. It
// keeps the movie open for the conversation that talkStarts begins; talkEnds runs after that.
constexpr Step kSceneSteps[] = {
    {.setFlag = FLAG_INTERROGATION_UNDER_WAY, .run = sceneOpens, .end = StepEnd::Movie, .file = kTalkMovie,
     .first = 0, .last = 113, .mode = MOVIE_DOUBLE_KEEP_OPEN},
    step::call(talkStarts),
    step::call(talkEnds),
};
constexpr ScriptTable kScene{"EnterScript23000", kSceneSteps};

void intercomOpens(StepScript&) { setFlag(FLAG_INTERCOM_LIVE); }
void intercomStarts(StepScript& s) {
    resolveIntercom();
    // When no conversation starts, the window setting is skipped.
    if (Conversation* c = kitStartConversation(kIntercom, &s)) c->windowed = 1;
}
void intercomEnds(StepScript&) {
    kitStopConversationMovie();
    kitSwitchRoom("Rm1000");
}

// The intercom movie plays at its own size and stays open for the windowed conversation.
constexpr Step kIntercomSteps[] = {
    {.run = intercomOpens, .end = StepEnd::Movie, .file = kIntercomMovie, .first = 0, .last = 31,
     .mode = MOVIE_OWN_SIZE_KEEP_OPEN},
    step::call(intercomStarts),
    step::call(intercomEnds),
};
constexpr ScriptTable kIntercomScene{"EnterIntercomScript23000", kIntercomSteps};

// ---------------------------------------------------------------- rooms

constexpr ExitRow kExits23000[] = {
    {.name = "SouthExit23000", .base = ExitBase::South, .to = "Rm1000"},
};
constexpr ExitRow kExits23100[] = {
    {.name = "SouthExit23100", .base = ExitBase::South, .still = true, .to = "Rm23000"},
};
// The one area every polygraph close-up opens in.
constexpr KitRect kCloseUpRect{0, 15, 512, 385};
constexpr CloseUpTable kMicrophone{.name = "MicrophoneInset23100", .view = 23120, .rect = kCloseUpRect};
constexpr CloseUpTable kTapePlayer{.name = "TapePlayerInset23100", .view = 23140, .rect = kCloseUpRect};
constexpr CloseUpTable kPolygraph{.name = "PolygraphInset23100", .view = 23160, .rect = kCloseUpRect};
constexpr FeatureRow kFeatures23100[] = {
    {.name = "Microphone23100", .rect = {130, 59, 68, 54}, .closeUp = &kMicrophone},
    {.name = "TapePlayer23100", .rect = {58, 129, 107, 76}, .closeUp = &kTapePlayer},
    {.name = "PolygraphFinger23100", .rect = {204, 175, 55, 113}, .closeUp = &kPolygraph},
};
constexpr ScriptTable kScripts23000[] = {kScene};
constexpr ScriptTable kScripts23002[] = {kIntercomScene};

// Both scene rooms dispose what is left of their talks when they are left;
// the disposal follows what exists (a restored live flag names nothing).
class Rm23000 : public KitRoom {
public:
    Rm23000() : KitRoom(kRm23000Table) {}
    // Leaving stops the ambience and music and ends any intercom conversation still left.
    ~Rm23000() override {
        if (ambientSound) ambientSound->stop();
        if (gameMusic) gameMusic->stop();
        kitEndConversation(kIntercom);
    }
};

// Once Ying has been moved here the interrogation's scene plays first (its
// movie covers the room).
const ScriptTable* yingScene() {
    // The scene plays only once Ying has been moved here and no interrogation is under way. A
    // restart clears the under-way flag, so the scene plays again.
    return flagOn(FLAG_YING_MOVED) && !flagOn(FLAG_INTERROGATION_UNDER_WAY) ? &kScene : nullptr;
}
void showRoom23000(KitRoom& room) { room.drawPic(23000); }
// KitStep::Scene runs before the picture is drawn.
constexpr EntryStep kEntry23000[] = {KitStep::RoomInit, KitStep::Build,      KitStep::BarEntered, KitStep::Scene,
                                     showRoom23000,     KitStep::ControlsOn, KitStep::Ambience};
constexpr EntryStep kEntry23002[] = {KitStep::RoomInit, KitStep::BarEntered, KitStep::Entry};

} // namespace

const RoomTable kRm23000Table{.name = "Rm23000", .ambience = 23000, .exits = kExits23000, .scripts = kScripts23000,
                              .conversation = &kTalk, .steps = kEntry23000, .scene = yingScene};
// Starts kScene as its entry script, with the talk movie looping over 110 to 113.
const RoomTable kRm23001Table{.name = "Rm23001", .picture = 1, .entry = &kScene,
                              .loop = {kTalkMovie, 110, 113}, .conversation = &kTalk};
const RoomTable kRm23002Table{.name = "Rm23002", .entry = &kIntercomScene, .scripts = kScripts23002,
                              .conversation = &kIntercom, .steps = kEntry23002};
const RoomTable kRm23100Table{.name = "Rm23100", .picture = 23100, .exits = kExits23100, .features = kFeatures23100};

// Resolves before returning, so callers see rows built from the current flags.
const ConversationTable& interrogationTalk() {
    resolveTalk();
    return kTalk;
}
const ConversationTable& intercomTalk() {
    resolveIntercom();
    return kIntercom;
}

Room* makeRm23000() { return new Rm23000; }
Room* makeRm23001() { return new KitRoom(kRm23001Table); }
Room* makeRm23002() { return new KitRoom(kRm23002Table); }
Room* makeRm23100() { return new KitRoom(kRm23100Table); }
