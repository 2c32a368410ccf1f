// The desk telephone on the demo data through the headless harness: what a
// dialled number plays and leaves, the bank's codes, the message key, the
// incoming calls, and the keys that must do nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/objects/list.h"
#include "game/framework/conversations/dialog.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/movie/movie_log.h"
#include "game/framework/saves/save_game.h"
#include "game/framework/objects/script.h"
#include "game/framework/sound/sound_log.h"
#include "game/framework/input/user.h"
#include "game/framework/views/view.h"
#include "game/framework/hypertext/mail.h"
#include "game/framework/hypertext/phone_keypad.h"
#include "game/framework/hypertext/video_call.h"
#include "dvelt/shell/playarea.h"
#include "tests/support/demo_data.h"
#include "tests/support/golden.h"
#include "tools/harness/harness.h"
#include "tools/mkdata/demo.h"
#include "tools/mkdata/sgm_writer.h"

namespace {

// A point handed to h.click: each key, and each of the line, message and hang-up buttons, is
// pressed by clicking at its centre.
struct KeyAt {
    int x, y;
};
// Centres of the number keys by key value, and of the three buttons.
constexpr KeyAt kKeyCentres[12] = {{396, 340}, {337, 231}, {389, 231}, {441, 231}, {339, 267}, {391, 267},
                                   {444, 267}, {341, 303}, {394, 303}, {447, 303}, {450, 340}, {343, 340}};
// The line, message and hang-up buttons. press() clicks these points exactly, so if the keypad art
// moves they must move with it.
constexpr KeyAt kLine{250, 231}, kMessage{250, 200}, kHangUp{251, 266};

// Turns a braced list of sound numbers into a vector so it can be joined with operator+ and
// compared with heard. For example, sounds({SOUND_DIAL_TONE}) is a one-element vector.
std::vector<int> sounds(std::initializer_list<int> list) { return list; }
// Maps each character to the tone phoneKeyTone gives for its key value. It uses the same mapping
// as dial and kKeyCentres: '*' is key 11, '#' is key 10, and a digit is its own value. For
// example, "1*2#" yields the tones of keys 1, 11, 2 and 10, in that order.
std::vector<int> tones(const std::string& keys) {
    std::vector<int> out;
    for (char c : keys) out.push_back(phoneKeyTone(c == '*' ? 11 : c == '#' ? 10 : c - '0'));
    return out;
}
// Appends b to a copy of a and returns it. This lets expectations chain in play order, as in
// tones(keys) + sounds({SOUND_RINGING}) + c.played.
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Boots the headless harness on generated demo data and drives a PhoneKeyPad room by clicks. Every
// sound that starts is recorded in heard, so a test compares the whole sequence at once.
class PhoneTest : public ::testing::Test {
protected:
    // The demo data folder is written once before the suite's first test and removed after its
    // last, so all tests of the suite share it.
    static void SetUpTestSuite() { demo().write("phone"); }
    static void TearDownTestSuite() { demo().remove(); }
    // A function-local static, made on first use, so both suite hooks and every test reach the
    // same folder object.
    static DemoDataFolder& demo() {
        static DemoDataFolder folder;
        return folder;
    }
    // Virtual so that a subclass can boot on other data; PhoneMissingSoundTest overrides it with
    // its own folder.
    virtual std::string dataFolder() { return demo().path().string(); }
    // The settings must be in place before h.boot(), which must return 0. The two ticks after it
    // let the game come up before a test starts.
    void SetUp() override {
        h.settings().set("QUORVANE_DATA", dataFolder());
        h.settings().set("QUORVANE_SAVE_DIR", demo().saves().string());
        h.settings().set("QUORVANE_SEED", "1");
        h.setBootAreas(true);
        ASSERT_EQ(h.boot(), 0);
        h.ticks(2);
    }

    // A fresh phone: every story flag clear but `flags`.
    void enter(int mode, std::initializer_list<int> flags = {}) {
        // What a call of the case before left playing.
        if (gameMovie) {
            // The client is cleared before stop(), so whatever waited on the previous case's movie
            // is not told of its end inside the new keypad.
            gameMovie->client = nullptr;
            gameMovie->stop();
        }
        // A conversation left by a video call is disposed and inputMode is reset, so the new
        // keypad starts in normal input.
        if (currentConversation) currentConversation->dispose();
        inputMode = MODE_NORMAL;
        // Every flag word is zeroed before the given flags are set. Otherwise a line left open or
        // a bank mode left by an earlier case would change what the keys do.
        std::fill(std::begin(storyFlags->words), std::end(storyFlags->words), 0u);
        for (int f : flags) storyFlags->set(f);
        // A fresh keypad room each time. Two passes let it come up, and heard is then cleared so
        // its entry sounds are not counted against the test.
        gameObject->switchRoom(new PhoneKeyPad(mode));
        run(2);
        heard.clear();
    }
    // Filtered out in listen(), so no expected list ever needs to include it.
    static constexpr int kNewMailSound = 40002;

    // Passes, noting every sound that starts but the new-mail notice (some
    // flags the phone sets send mail).
    void run(int passes) {
        // Each pass is one tick followed by listen(), so heard keeps the order in which sounds
        // started, tick by tick.
        for (int i = 0; i < passes; ++i) {
            h.ticks(1);
            listen();
        }
    }
    // The sound log is emptied after each read so no sound is counted twice; heard keeps growing
    // until a test clears it.
    void listen() {
        for (int n : soundsStarted())
            if (n != kNewMailSound) heard.push_back(n);
        soundsStartedClear();
    }
    // Raised while a key's action runs. dial() waits for it to drop before pressing the next key,
    // and settle() treats it as work still in progress.
    bool busy() const { return storyFlags->test(FLAG_PHONE_KEY_BUSY) != 0; }
    // Runs until the room's script has nothing more to do (or `limit` passes).
    void settle(int limit = 600) {
        // Returns at the first pass where no key is busy, the controls are back and no other
        // script waits. After limit passes it returns anyway and leaves the outcome to the test's
        // expectations.
        for (int i = 0; i < limit; ++i) {
            run(1);
            if (!busy() && !inputBlocked() && !scriptWaits()) return;
        }
    }
    // With no currentUser this counts as not blocked; only a user whose controls are 0 blocks.
    bool inputBlocked() const { return currentUser && currentUser->controls == 0; }
    // DialingProcedure and BlakeTeletalkScript stay attached while they wait for the player, so
    // they count as idle. A doomed script counts as idle as well; any other live room script means
    // work remains.
    bool scriptWaits() const {
        Script* s = currentRoom ? currentRoom->script : nullptr;
        return s && !s->isDoomed() && s->name != "DialingProcedure" && s->name != "BlakeTeletalkScript";
    }
    // The listen() right after the click puts the key's own tone into heard before the next pass
    // runs.
    void press(KeyAt at) {
        h.click(at.x, at.y);
        listen();
    }
    // Each key once the last has ended, like a player.
    void dial(const std::string& keys) {
        // Same key mapping as tones(). After each press it waits up to 200 passes for the busy
        // flag to clear, so keys never overlap as they would from a fast clicker.
        for (char c : keys) {
            const int key = c == '*' ? 11 : c == '#' ? 10 : c - '0';
            press(kKeyCentres[key]);
            for (int i = 0; i < 200 && busy(); ++i) run(1);
        }
    }
    // Ten passes after the line key give the dial tone time to start; the dialling test expects it
    // in heard before the first digit.
    void openLine() {
        press(kLine);
        run(10);
    }
    // The name of the room's live script, or empty when there is none or it is doomed. An empty
    // name in a case, as after the bank greeting, means nothing was left running.
    std::string roomScript() const {
        Script* s = currentRoom ? currentRoom->script : nullptr;
        return s && !s->isDoomed() ? s->name : std::string();
    }
    // Reads the display places from the highest index down, skipping views whose lowest flag bit
    // is set. The result runs left to right, newest last; after "012" it is {0, 1, 2}.
    std::vector<int> shownDigits() const {
        std::vector<int> cels;
        for (int k = PHONE_DISPLAY_PLACES - 1; k >= 0; --k)
            if (View* v = phoneDisplay[k].get(); v && !(v->flags & 1u)) cels.push_back(v->cel);
        return cels;
    }

    // Each test gets a fresh fixture object, so each test boots its own harness.
    quorvane::Harness h;
    std::vector<int> heard;
};

// A number dialled on an open line: what it plays (after the dial tone), the
// script the room is left with, the flags it leaves.
TEST_F(PhoneTest, ADialledNumberPlaysItsAnnouncementOrHandsOver) {
    // Fifteen digits. The leading 011 is what raises the expected number length to fifteen (see
    // the next test).
    const std::string international = "011441715550909";
    struct Case {
        const char* what;
        int mode;
        std::vector<int> flags;
        std::string keys;
        std::vector<int> played;   // after the tones and the ringing
        std::string script;
        // Flags in setAfter must be set and flags in clearAfter must be clear once the case
        // settles.
        std::vector<int> setAfter, clearAfter;
    };
    // Flags given as plain numbers are set before the line opens. For example, the embassy
    // caller's number connects only with flag 158 on the embassy phone; once flag 339 is set, it
    // gets the unknown-number announcement.
    const Case cases[] = {
        {"an unknown number", PHONE_EMBASSY, {}, "5550123", {SOUND_NUMBER_UNKNOWN}, "DialingProcedure", {},
         {FLAG_PHONE_LINE_OPEN}},
        {"the second local number", PHONE_LANGLEY, {}, "9762888", {SOUND_SECOND_NUMBER}, "DialingProcedure", {},
         {FLAG_PHONE_LINE_OPEN}},
        {"the international number with the call allowed", PHONE_LANGLEY, {FLAG_BLAKE_CALL_ALLOWED}, international,
         {}, "BlakeTeletalkScript", {FLAG_BLAKE_CALLED}, {FLAG_PHONE_LINE_OPEN}},
        {"the international number again", PHONE_EMBASSY, {FLAG_BLAKE_CALL_ALLOWED, FLAG_BLAKE_CALLED},
         international, {SOUND_NUMBER_UNKNOWN}, "DialingProcedure", {}, {}},
        {"the international number before it is allowed", PHONE_EMBASSY, {}, international,
         {SOUND_NUMBER_UNKNOWN}, "DialingProcedure", {}, {FLAG_BLAKE_CALLED}},
        {"the embassy caller's number", PHONE_EMBASSY, {158}, "2334819", {}, "EnterScriptYuriVO35000", {339, 560, 350},
         {FLAG_PHONE_LINE_OPEN}},
        {"the embassy caller's number on the Langley phone", PHONE_LANGLEY, {158}, "2334819",
         {SOUND_NUMBER_UNKNOWN}, "DialingProcedure", {}, {339}},
        {"the embassy caller's number once called", PHONE_EMBASSY, {158, 339}, "2334819", {SOUND_NUMBER_UNKNOWN},
         "DialingProcedure", {}, {}},
        {"the bank on the Langley phone", PHONE_LANGLEY, {}, "13104739200", {SOUND_BANK_GREETING}, "",
         {FLAG_PHONE_BANK_MODE, FLAG_PHONE_LINE_OPEN}, {}},
        {"the bank's first seven digits on the embassy phone", PHONE_EMBASSY, {}, "1310473", {SOUND_NUMBER_UNKNOWN},
         "DialingProcedure", {}, {FLAG_PHONE_BANK_MODE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enter(c.mode);
        // enter() sets no flags here, so the case's flags are applied after the fresh room comes
        // up but before the line opens.
        for (int f : c.flags) storyFlags->set(f);
        openLine();
        // Only the dial tone has played before the first key.
        EXPECT_EQ(heard, sounds({SOUND_DIAL_TONE}));
        heard.clear();
        dial(c.keys);
        settle();
        // Expected order: one tone per key, then the ringing, then the case's sounds. For example,
        // "5550123" gives seven tones, the ringing, then SOUND_NUMBER_UNKNOWN.
        EXPECT_EQ(heard, tones(c.keys) + sounds({SOUND_RINGING}) + c.played);
        EXPECT_EQ(roomScript(), c.script);
        for (int f : c.setAfter) EXPECT_NE(storyFlags->test(f), 0) << f;
        for (int f : c.clearAfter) EXPECT_EQ(storyFlags->test(f), 0) << f;
        // Left in DialingProcedure, the number has been taken and cleared: no digits counted, an
        // empty display and the controls given back.
        if (c.script == "DialingProcedure") {
            EXPECT_EQ(phoneDigitCount, 0);
            EXPECT_TRUE(shownDigits().empty());
            EXPECT_FALSE(inputBlocked());
        }
    }
}

// Digits on the line before a number is complete: the length they make
// and what the display shows (newest at the right, at most twelve).
TEST_F(PhoneTest, TheFirstDigitsDecideTheLengthAndTheDisplayShowsTheLastTwelve) {
    // length is the expected phoneNumberLength and count the expected phoneDigitCount after the
    // keys.
    struct Case {
        const char* what;
        int mode;
        std::string keys;
        int length, count;
        std::vector<int> shown;
    };
    // In "1*2#" four tones play but only 2 digits count. In the fourteen-digit case the display
    // drops the leading "01" and keeps the last twelve.
    const Case cases[] = {
        {"011 makes fifteen", PHONE_EMBASSY, "011", 15, 3, {0, 1, 1}},
        {"another start keeps seven", PHONE_EMBASSY, "012", 7, 3, {0, 1, 2}},
        {"a first 1 on the Langley phone makes eleven", PHONE_LANGLEY, "1", 11, 1, {1}},
        {"a first 1 on the embassy phone keeps seven", PHONE_EMBASSY, "123", 7, 3, {1, 2, 3}},
        {"fourteen digits show the last twelve", PHONE_EMBASSY, "01144171555090", 15, 14,
         {1, 4, 4, 1, 7, 1, 5, 5, 5, 0, 9, 0}},
        {"a symbol key sounds and is overwritten", PHONE_EMBASSY, "1*2#", 7, 2, {1, 2}},
    };
    // The numbers are all incomplete, so only the key tones are expected: no ringing follows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enter(c.mode);
        openLine();
        heard.clear();
        dial(c.keys);
        EXPECT_EQ(heard, tones(c.keys));
        EXPECT_EQ(phoneNumberLength, c.length);
        EXPECT_EQ(phoneDigitCount, c.count);
        std::vector<int> shown = shownDigits();
        EXPECT_EQ(shown, c.shown);
    }
    // A symbol key stands in the place of the next digit until that digit comes.
    enter(PHONE_EMBASSY);
    openLine();
    dial("5*");
    EXPECT_EQ(phoneDigits[1], 11);
    dial("6");
    EXPECT_EQ(phoneDigits[1], 6);
}

// Three situations where keys must have no effect: no line yet, a line just hung up, and the
// message key on the Langley phone.
TEST_F(PhoneTest, KeysOutOfTurnDoNothing) {
    // Before the line key.
    enter(PHONE_EMBASSY);
    // Without the line key a digit plays nothing, counts nothing and never raises the busy flag.
    dial("5");
    run(20);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(phoneDigitCount, 0);
    EXPECT_EQ(storyFlags->test(FLAG_PHONE_KEY_BUSY), 0);

    // Hanging up mid-number closes the line; digits then do nothing.
    openLine();
    dial("55");
    heard.clear();
    // Hanging up plays only its key sound. It then resets the count to 0 and the length to seven,
    // empties the display, and clears both the line-open and hanging-up flags.
    press(kHangUp);
    settle();
    EXPECT_EQ(heard, sounds({SOUND_HANG_UP_KEY}));
    EXPECT_EQ(phoneDigitCount, 0);
    EXPECT_EQ(phoneNumberLength, 7);
    EXPECT_TRUE(shownDigits().empty());
    EXPECT_EQ(storyFlags->test(FLAG_PHONE_LINE_OPEN), 0);
    EXPECT_EQ(storyFlags->test(FLAG_PHONE_HANGING_UP), 0);
    heard.clear();
    dial("5");
    run(20);
    EXPECT_TRUE(heard.empty());

    // The message key on the Langley phone.
    enter(PHONE_LANGLEY, {FLAG_PHONE_MESSAGE_WAITING, 388});
    press(kMessage);
    run(30);
    EXPECT_TRUE(heard.empty());
    EXPECT_NE(storyFlags->test(FLAG_PHONE_MESSAGE_WAITING), 0);
}

// The bank's menu: a code after the greeting, or a code dialled with the
// menu left open by an earlier visit.
TEST_F(PhoneTest, BankCodesPlayTheirMessageThenTheClosing) {
    // Each case dials the bank's number first; the code is the four digits that follow.
    struct Case {
        const char* what;
        std::string code;
        std::vector<int> played;
    };
    // Each known code plays its own recording and then the closing; an unknown code plays the
    // closing alone.
    const Case cases[] = {
        {"the second code", "6190", {150002, SOUND_BANK_CLOSING}},
        {"the fourteenth code", "4316", {150015, SOUND_BANK_CLOSING}},
        {"the last code", "8235", {150019, SOUND_BANK_CLOSING}},
        {"an unknown code", "1111", {SOUND_BANK_CLOSING}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enter(PHONE_LANGLEY);
        openLine();
        // The bank's eleven-digit number switches the phone into bank mode with a four-digit
        // length, so the next four keys form a code.
        dial("13104739200");
        settle();
        ASSERT_NE(storyFlags->test(FLAG_PHONE_BANK_MODE), 0);
        EXPECT_EQ(phoneNumberLength, 4);
        heard.clear();
        dial(c.code);
        settle();
        EXPECT_EQ(heard, tones(c.code) + c.played);
        EXPECT_TRUE(shownDigits().empty());
        // After a code, bank mode and the line are both closed and the length is back to seven,
        // ready for an ordinary number.
        EXPECT_EQ(storyFlags->test(FLAG_PHONE_BANK_MODE), 0);
        EXPECT_EQ(storyFlags->test(FLAG_PHONE_LINE_OPEN), 0);
        EXPECT_EQ(phoneNumberLength, 7);
        EXPECT_FALSE(inputBlocked());
    }
    // Left with the menu waiting: the next four digits are a code.
    enter(PHONE_LANGLEY, {FLAG_PHONE_BANK_MODE});
    openLine();
    heard.clear();
    dial("6190");
    settle();
    EXPECT_EQ(heard, tones("6190") + sounds({150002, SOUND_BANK_CLOSING}));
}

// Flags 388 and 387 choose between the two recordings of the first message. With neither set, the
// first message plays nothing but still sets flag 493.
TEST_F(PhoneTest, TheMessageKeyPlaysWhatWaits) {
    struct Case {
        const char* what;
        std::vector<int> flags;
        std::vector<int> played;
        std::vector<int> setAfter;
    };
    const Case cases[] = {
        {"the first message, one telling", {FLAG_PHONE_MESSAGE_WAITING, 388}, {35126}, {493, 344}},
        {"the first message, the other telling", {FLAG_PHONE_MESSAGE_WAITING, 387}, {35125}, {493, 344}},
        {"the first message with nothing to say", {FLAG_PHONE_MESSAGE_WAITING}, {}, {493}},
        {"the second message", {FLAG_PHONE_MESSAGE_WAITING_2}, {35109}, {162, 338}},
        {"both", {FLAG_PHONE_MESSAGE_WAITING, FLAG_PHONE_MESSAGE_WAITING_2, 388}, {35126, 35109}, {493, 162}},
        {"a new message comes in after the second", {FLAG_PHONE_MESSAGE_WAITING_2, 384, 594, 387},
         {35109, 35125}, {493, 344, 162}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enter(PHONE_EMBASSY);
        for (int f : c.flags) storyFlags->set(f);
        // enter() built the room before the flags existed. A second switch lets the room see the
        // waiting flags on entry, where it adds the MessageBlink lamp.
        gameObject->switchRoom(new PhoneKeyPad(PHONE_EMBASSY));   // the lamp shows on entry
        run(2);
        bool lamp = false;
        // Looks through the cast for a member named MessageBlink; one is enough.
        for (Node* n = cast->firstNode(); n; n = n->next)
            lamp = lamp || (n->element() && n->element()->name == "MessageBlink");
        EXPECT_TRUE(lamp);
        heard.clear();
        press(kMessage);
        settle();
        // The message key's sound comes first, then the waiting recordings in order. Both waiting
        // flags must end clear.
        EXPECT_EQ(heard, sounds({SOUND_MESSAGE_KEY}) + c.played);
        for (int f : c.setAfter) EXPECT_NE(storyFlags->test(f), 0) << f;
        EXPECT_EQ(storyFlags->test(FLAG_PHONE_MESSAGE_WAITING), 0);
        EXPECT_EQ(storyFlags->test(FLAG_PHONE_MESSAGE_WAITING_2), 0);
        EXPECT_FALSE(inputBlocked());
    }
}

// The keypad with a number on its display (golden/phone.txt).
TEST_F(PhoneTest, TheKeypadWithANumberLooksAsBefore) {
    // Six of seven digits keep the number incomplete, so the display still shows them when the
    // picture is hashed.
    enter(PHONE_LANGLEY);
    openLine();
    dial("555012");
    run(5);
    golden::expectHash(std::string(QUORVANE_GOLDEN_DIR) + "/phone.txt", "keypad_number", h.playArea(),
                       APP_PLAY_WIDTH, APP_PLAY_HEIGHT);
}

// Both calls ring on either phone; the player is back at the desk after.
TEST_F(PhoneTest, IncomingCallsRingOnEitherPhoneAndLeadBackToTheDesk) {
    // deskSounds lists sounds the desk room starts on entry, expected after the call's own sound.
    struct Case {
        const char* what;
        int mode;
        std::vector<int> flags;
        int sound;
        std::vector<int> setAfter;
        const char* desk;
        std::vector<int> deskSounds;   // the desk's own ambience once back
    };
    const Case cases[] = {
        {"call A, embassy", PHONE_EMBASSY, {201, 295}, 35111, {475, 169, 560}, "Rm35100", {}},
        {"call A, Langley", PHONE_LANGLEY, {201, 295}, 35111, {475, 169, 560}, "Rm24100", {24000}},
        {"call B, embassy", PHONE_EMBASSY, {186, 168}, 35110, {165, 437, 447, 348, 318}, "Rm35100", {}},
        {"call B, Langley", PHONE_LANGLEY, {186, 168}, 35110, {165, 437, 447, 348, 318}, "Rm24100", {24000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // enter() is not used here, because the flags must be set before the room is made: the
        // keypad decides on entry whether a call rings.
        std::fill(std::begin(storyFlags->words), std::end(storyFlags->words), 0u);
        for (int f : c.flags) storyFlags->set(f);
        heard.clear();
        gameObject->switchRoom(new PhoneKeyPad(c.mode));
        // No features exist while the call rings, so no key can be clicked.
        EXPECT_EQ(features->count(), 0);   // no keys while it rings
        // Runs until the room is no longer the keypad, up to 200 passes.
        for (int i = 0; i < 200 && h.roomName() == "PhoneKeyPad"; ++i) run(1);
        std::vector<int> expected = sounds({c.sound});
        expected.insert(expected.end(), c.deskSounds.begin(), c.deskSounds.end());
        EXPECT_EQ(heard, expected);
        EXPECT_EQ(h.roomName(), c.desk);
        for (int f : c.setAfter) EXPECT_NE(storyFlags->test(f), 0) << f;
        // The call-taken flag is cleared again once the player is back, and the system menu is
        // allowed.
        EXPECT_EQ(storyFlags->test(FLAG_PHONE_CALL_TAKEN), 0);
        EXPECT_EQ(systemMenuAllowed, 1);
    }
    // Taken once, a call does not ring again.
    heard.clear();
    // Flag 475, which call A sets, is on here: the same entry flags no longer ring, and the keys
    // are present.
    enter(PHONE_EMBASSY, {201, 295, 475});
    EXPECT_GT(features->count(), 0);
}

// ---------------------------------------------------------------- the video call

class VideoCallTest : public PhoneTest {
protected:
    // The movie log is cleared after dialling, so callRanges() starts with the call itself. The
    // helper waits up to 100 passes for BlakeTeletalkScript to take over the room.
    void callBlake() {
        enter(PHONE_LANGLEY, {FLAG_BLAKE_CALL_ALLOWED});
        openLine();
        dial("011441715550909");
        moviePlaysClear();
        for (int i = 0; i < 100 && roomScript() != "BlakeTeletalkScript"; ++i) run(1);
        ASSERT_EQ(roomScript(), "BlakeTeletalkScript");
    }
    // Passes until the conversation offers its choices (false after `limit`).
    bool choicesShown(int limit = 3000) {
        // Ready only in conversation mode, with a first choice present and the controls given; all
        // three are needed before a click can land.
        for (int i = 0; i < limit; ++i) {
            if (inputMode == MODE_CONVERSATION && conversationChoice(1) && currentUser->controls) return true;
            run(1);
        }
        return false;
    }
    // Clicks the centre of the choice's rectangle, so a choice is made the same way a player would
    // make it.
    void choose(int n) {
        DItem* item = conversationChoice(n);
        ASSERT_NE(item, nullptr) << "choice " << n;
        h.click((item->left + item->right) / 2, (item->top + item->bottom) / 2);
    }
    // Counts the shown items of the current Dialog; with no conversation it returns 0.
    int shownChoices() {
        Dialog* d = currentConversation ? currentConversation->current.get() : nullptr;
        return d ? static_cast<int>(d->shownItems().size()) : 0;
    }
    // Keeps only plays of BLAKE_CALL_MOVIE, as first and last frame, in the order the log holds
    // them.
    std::vector<std::pair<int, int>> callRanges() {
        std::vector<std::pair<int, int>> ranges;
        for (const MoviePlay& p : moviePlays())
            if (p.file == BLAKE_CALL_MOVIE) ranges.emplace_back(p.first, p.last);
        return ranges;
    }
    // Needs both the expected subject and the expected movie on a VideoMail; any other mail in the
    // inbox is ignored.
    bool mailArrived() {
        for (Node* n = mailInbox ? mailInbox->firstNode() : nullptr; n; n = n->next)
            if (auto* m = dynamic_cast<VideoMail*>(n->element());
                m && m->subject == BLAKE_CALL_MAIL && m->movie == BLAKE_CALL_MAIL_MOVIE)
                return true;
        return false;
    }
    // Runs until `done` or `limit` passes, noting whether the hang-up
    // object was last seen armed before it went.
    template <class Done>
    void runWatchingHangUp(Done done, int limit) {
        // The armed value is sampled before each pass, so lastArmed ends as the value from the
        // last pass on which blakeHangUp still existed.
        for (int i = 0; i < limit && !done(); ++i) {
            if (BlakeHangUpObject* o = blakeHangUp.get()) lastArmed = o->armed;
            run(1);
        }
    }
    // -1 means the hang-up object was never seen.
    int lastArmed = -1;
    // Searches the permanent list by name, ignoring an object already in the death list, since
    // that one is only waiting to be freed.
    bool hangUpObjectAlive() {
        for (Node* n = permanentList ? permanentList->firstNode() : nullptr; n; n = n->next)
            if (n->element() && n->element()->name == "Blake's hang up obj" && !n->element()->inDeathList()) return true;
        return false;
    }
};

using Ranges = std::vector<std::pair<int, int>>;

TEST_F(VideoCallTest, BothBranchesOutOfTheThirdDialogEndWithTheFlagAndTheMail) {
    struct Case {
        const char* what;
        int branch;        // the choice taken on B2
        Ranges segments;   // after B2
    };
    // The two branches play the same segments after B2, with the first two in swapped order; both
    // end on the single frame 390.
    const Case cases[] = {
        {"asking who he is", 1, {{390, 642}, {240, 383}, {645, 704}, {705, 846}, {390, 390}}},
        {"asking for a name check", 2, {{240, 383}, {390, 642}, {645, 704}, {705, 846}, {390, 390}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Choice 1 at the first two Dialogs, the case's branch at the third (two choices), then
        // three Dialogs with one choice each.
        callBlake();
        ASSERT_TRUE(choicesShown());
        choose(1);
        ASSERT_TRUE(choicesShown());
        choose(1);
        ASSERT_TRUE(choicesShown());
        EXPECT_EQ(shownChoices(), 2);
        choose(c.branch);
        for (int step = 0; step < 3; ++step) {
            ASSERT_TRUE(choicesShown()) << step;
            EXPECT_EQ(shownChoices(), 1);
            choose(1);
        }
        runWatchingHangUp([] { return storyFlags->test(FLAG_BLAKE_CALL_DONE) != 0; }, 4000);
        EXPECT_NE(storyFlags->test(FLAG_BLAKE_CALL_DONE), 0);
        EXPECT_EQ(lastArmed, 0);   // never disposed while armed
        run(2);
        EXPECT_TRUE(mailArrived());
        // The segments of the opening Dialogs, the same on both branches, come first.
        Ranges expected{{0, 19}, {30, 95}, {134, 236}};
        expected.insert(expected.end(), c.segments.begin(), c.segments.end());
        EXPECT_EQ(callRanges(), expected);
        EXPECT_FALSE(hangUpObjectAlive());
        EXPECT_EQ(blakeHangUp.get(), nullptr);
        EXPECT_EQ(currentConversation, nullptr);
        EXPECT_FALSE(inputBlocked());
        EXPECT_NE(storyFlags->test(FLAG_BLAKE_CALLED), 0);
    }
}

TEST_F(VideoCallTest, BlakeUrgesAfterSevenSecondsAndHangsUpFiveSecondsLater) {
    callBlake();
    ASSERT_TRUE(choicesShown());
    // The first Dialog comes with the call itself: no urging there.
    run(60 * 10);
    EXPECT_EQ(callRanges(), (Ranges{{0, 19}}));
    choose(1);
    ASSERT_TRUE(choicesShown());
    // Idle at a Dialog with choices: the urge, then frame 390 and the end.
    for (int i = 0; i < 3000 && !(blakeHangUp.get() && blakeHangUp->armed); ++i) run(1);
    ASSERT_NE(blakeHangUp.get(), nullptr);
    EXPECT_EQ(callRanges(), (Ranges{{0, 19}, {30, 95}, {BLAKE_URGE_FIRST, BLAKE_URGE_LAST}}));
    runWatchingHangUp([] { return storyFlags->test(FLAG_BLAKE_CALLED) == 0; }, 3000);
    EXPECT_EQ(storyFlags->test(FLAG_BLAKE_CALLED), 0);
    EXPECT_EQ(lastArmed, 0);   // never disposed while armed
    // The urge runs to its end, frame 390 follows, and the call-placed flag is cleared, so no mail
    // is sent.
    EXPECT_EQ(callRanges(), (Ranges{{0, 19}, {30, 95}, {105, 132}, {390, 390}}));
    run(2);
    EXPECT_EQ(storyFlags->test(FLAG_BLAKE_CALL_DONE), 0);
    EXPECT_FALSE(mailArrived());
    EXPECT_FALSE(hangUpObjectAlive());
    EXPECT_EQ(currentConversation, nullptr);
    EXPECT_EQ(inputMode, MODE_NORMAL);

    // The number can be dialled again: the call starts from its beginning.
    openLine();
    dial("011441715550909");
    moviePlaysClear();
    for (int i = 0; i < 100 && callRanges().empty(); ++i) run(1);
    EXPECT_EQ(callRanges(), (Ranges{{0, 19}}));
}

TEST_F(VideoCallTest, AChoiceDuringTheUrgeCutsItShortAndNoHangUpFollows) {
    callBlake();
    ASSERT_TRUE(choicesShown());
    choose(1);
    ASSERT_TRUE(choicesShown());
    for (int i = 0; i < 3000 && !(blakeHangUp.get() && blakeHangUp->armed); ++i) run(1);
    ASSERT_TRUE(blakeHangUp.get() && blakeHangUp->armed);
    // Five passes into the urge, the choice disarms the object and drops its script. The urge's
    // range stays in the log, followed by the next segment.
    run(5);   // mid-urge: the timer is the movie's client
    choose(1);
    EXPECT_EQ(blakeHangUp->armed, 0);
    EXPECT_EQ(blakeHangUp->script, nullptr);
    ASSERT_TRUE(choicesShown());
    EXPECT_EQ(callRanges(), (Ranges{{0, 19}, {30, 95}, {105, 132}, {134, 236}}));
    // A choice within the seven seconds: no urge at all.
    run(60 * 3);
    choose(1);
    ASSERT_TRUE(choicesShown());
    EXPECT_EQ(callRanges(), (Ranges{{0, 19}, {30, 95}, {105, 132}, {134, 236}, {390, 642}}));
    EXPECT_NE(storyFlags->test(FLAG_BLAKE_CALLED), 0);
}

// The call cut short by leaving the room takes its hang-up object and timer
// along: nothing urges or hangs up over the next room.
TEST_F(VideoCallTest, LeavingTheKeypadMidCallEndsTheHangUpTimer) {
    callBlake();
    ASSERT_TRUE(choicesShown());
    choose(1);
    ASSERT_TRUE(choicesShown());
    ASSERT_NE(blakeHangUp.get(), nullptr);
    ASSERT_NE(blakeHangUp->script, nullptr);
    // A fresh keypad room replaces the one holding the call.
    gameObject->switchRoom(new PhoneKeyPad(PHONE_LANGLEY));
    run(2);
    EXPECT_FALSE(hangUpObjectAlive());
    // Fifteen seconds is more than the seven-plus-five an urge and hang-up would need, yet nothing
    // follows the first two segments, and the call-placed flag is still set.
    run(60 * 15);
    EXPECT_EQ(callRanges(), (Ranges{{0, 19}, {30, 95}}));
    EXPECT_NE(storyFlags->test(FLAG_BLAKE_CALLED), 0);
}

// A restore mid-call leaves the keypad: the hang-up object and its timer go
// with the call.
TEST_F(VideoCallTest, ARestoreMidCallEndsTheHangUpTimer) {
    // A save of a new game placed in Rm1000 is written into the saves folder before the call, so
    // the restore leaves the keypad.
    const std::filesystem::path save = demo().saves() / "midcall.sgm";
    quorvane::mkdata::SgmSpec spec = quorvane::mkdata::sgmNewGame();
    spec.room = "Rm1000";
    const quorvane::mkdata::Bytes bytes = quorvane::mkdata::sgmBytes(spec);
    std::ofstream(save, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    callBlake();
    ASSERT_TRUE(choicesShown());
    choose(1);
    ASSERT_TRUE(choicesShown());
    ASSERT_NE(blakeHangUp.get(), nullptr);
    ASSERT_NE(blakeHangUp->script, nullptr);
    // The restore takes the file name alone; the file is deleted once the check has run.
    ASSERT_TRUE(restoreGameFrom("midcall.sgm"));
    run(60 * 15);
    std::filesystem::remove(save);
    EXPECT_EQ(h.roomName(), "Rm1000");
    EXPECT_FALSE(hangUpObjectAlive());
    EXPECT_EQ(blakeHangUp.get(), nullptr);
    EXPECT_EQ(callRanges(), (Ranges{{0, 19}, {30, 95}}));
}

// The demo data with the ringing, the announcement and the bank's sounds
// broken: each "plays" nothing.
class PhoneMissingSoundTest : public PhoneTest {
protected:
    // The folder name includes the process id, so concurrent runs do not share it. Five sounds are
    // replaced by a four-byte body.
    static void SetUpTestSuite() {
        folder() = std::filesystem::temp_directory_path() / ("quorvane-phone-mute-" + std::to_string(::getpid()));
        DemoDataFolder::writeWith(folder(), [](quorvane::mkdata::DataBuilder& builder) {
            for (int sound : {SOUND_RINGING, SOUND_NUMBER_UNKNOWN, SOUND_BANK_GREETING, 150002, SOUND_BANK_CLOSING})
                builder.add(quorvane::mkdata::TYPE_SOUND, sound, quorvane::mkdata::Bytes{'n', 'o', 'n', 'e'});
        });
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(folder()); }
    // A function-local static, so the path set in SetUpTestSuite is still there for
    // TearDownTestSuite and dataFolder().
    static std::filesystem::path& folder() {
        static std::filesystem::path path;
        return path;
    }
    // The boot in PhoneTest::SetUp reads this folder instead of the shared demo data.
    std::string dataFolder() override { return folder().string(); }
};

// Without its ringing or announcement, an unknown number still ends in DialingProcedure with the
// line closed and the controls back.
TEST_F(PhoneMissingSoundTest, AMissingRingingAnnouncementOrBankSoundGivesTheControlsBack) {
    enter(PHONE_LANGLEY);
    openLine();
    dial("5550123");
    settle();
    EXPECT_EQ(roomScript(), "DialingProcedure");
    EXPECT_FALSE(inputBlocked());
    EXPECT_EQ(storyFlags->test(FLAG_PHONE_LINE_OPEN), 0);
    EXPECT_EQ(phoneDigitCount, 0);

    openLine();
    // The bank's greeting also fails, yet bank mode is entered and a code can still be dialled.
    dial("13104739200");
    settle();
    EXPECT_NE(storyFlags->test(FLAG_PHONE_BANK_MODE), 0);
    EXPECT_FALSE(inputBlocked());
    dial("6190");
    settle();
    EXPECT_FALSE(inputBlocked());
    EXPECT_EQ(storyFlags->test(FLAG_PHONE_BANK_MODE), 0);
    EXPECT_EQ(storyFlags->test(FLAG_PHONE_LINE_OPEN), 0);
    // Six message boxes in all, in the order they appeared.
    EXPECT_EQ(phoneNumberLength, 7);
    // Each missing sound said so.
    EXPECT_EQ(h.boxTexts(), (std::vector<std::string>{"Can't find sound 1320", "Can't find sound 1301",
                                                      "Can't find sound 1320", "Can't find sound 150000",
                                                      "Can't find sound 150002", "Can't find sound 150014"}));
}

}  // namespace
