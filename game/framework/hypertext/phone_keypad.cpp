/*
 * Runs the desk phone close-up as a room with twelve number keys plus line, message and hang-up
 * keys, each a feature whose handler starts a step script on the room. Digits go into phoneDigits
 * as pressed; each key script shows them on the display, sounds the key and, once the count
 * reaches the expected length, starts the dialling script. That script rings, compares the number
 * and hands over to a call, the bank's voice menu or an error sound. Story flags lock the scripts
 * against each other: digits need the line open, and a sounding key or a hang-up refuses other
 * presses. A waiting incoming call takes over the room at init before any key is added.
 */
#include "game/framework/hypertext/phone_keypad.h"

#include <algorithm>
#include <span>

#include "dvelt/gfx/cursor.h"
#include "game/framework/sound/ambient.h"
#include "game/framework/input/cursor.h"
#include "game/framework/views/cycle.h"
#include "game/framework/rooms/room_music.h"
#include "game/framework/story/flags.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/views/view.h"
#include "game/framework/hypertext/office_calls.h"
#include "game/framework/hypertext/pc_screen.h"
#include "game/framework/hypertext/video_call.h"
#include "game/framework/hypertext/yuri_call.h"

// Declared outside the unnamed namespace because keyUp starts it while its definition follows that
// namespace.
Script* makeDialingProcedure();

// PHONE_EMBASSY or PHONE_LANGLEY, set by the room's constructor; picks the desk room to return to
// and some call rules.
int32_t phoneMode = PHONE_EMBASSY;
// Digits in pressing order; numberKey writes at phoneDigitCount and keyUp then moves the count on.
int32_t phoneDigits[PHONE_MAX_DIGITS] = {};
int32_t phoneDigitCount = 0;
// Digits that complete a number: 7 for a local number, 15 after the international prefix, 11 in
// Langley when the first digit is 1, and 4 while the bank waits for a code.
int32_t phoneNumberLength = 7;
// Filled by compareNumber with 0 where that stored number was dialled and 1 otherwise.
int32_t phoneMatch[4] = {};
// Index into kBankCodes of the code last matched, or PHONE_NO_BANK_CODE.
int32_t phoneBankMatch = PHONE_NO_BANK_CODE;
// Display places from right to left; place 0 shows the newest digit.
ObjectRef<View> phoneDisplay[PHONE_DISPLAY_PLACES];

namespace {

// ---------------------------------------------------------------- fixed content

struct KeyPlace {
    int x, y;
};
// Number keys by key value: 0-9, then the two symbol keys 10 and 11.
constexpr KeyPlace kKeys[12] = {{375, 329}, {316, 220}, {368, 220}, {420, 220}, {318, 256}, {370, 256},
                                {423, 256}, {320, 292}, {373, 292}, {426, 292}, {429, 329}, {322, 329}};
constexpr int kKeyWidth = 42, kKeyHeight = 22;
constexpr int kKeyTones[12] = {1312, 1311, 1312, 1313, 1314, 1315, 1316, 1317, 1316, 1314, 1311, 1311};

// Place k sits at x 410 - 30k: place 0 at 410, place 2 at 350.
constexpr int kDisplayRightX = 410, kDisplayStep = 30, kDisplayY = 70;

struct PressView {
    const char* name;
    int view, cel, x, y;
};
constexpr PressView kLinePress{"LinePress", VIEW_PHONE_BUTTON_PRESS, 0, 213, 221};
constexpr PressView kMessagePress{"MessagePress", VIEW_PHONE_BUTTON_PRESS, 0, 213, 186};
constexpr PressView kHangPress{"HangPress", VIEW_PHONE_BUTTON_PRESS, 2, 214, 256};
constexpr int kLampX = 295, kLampY = 326, kLampSpeed = 8;

// Stored numbers, one digit per entry.
constexpr int kInternational[15] = {0, 1, 1, 4, 4, 1, 7, 1, 5, 5, 5, 0, 9, 0, 9};
constexpr int kFirstLocal[7] = {2, 3, 3, 4, 8, 1, 9};
constexpr int kSecondLocal[7] = {9, 7, 6, 2, 8, 8, 8};
constexpr int kBankNumber[11] = {1, 3, 1, 0, 4, 7, 3, 9, 2, 0, 0};
// The first three digits that switch the expected length to 15.
constexpr int kInternationalPrefix[3] = {0, 1, 1};

// Each entry is one four-digit code; its index picks the bank's answer through phoneBankMessage.
constexpr std::array<std::array<int, 4>, 17> kBankCodes = {{{4, 0, 7, 3}, {6, 1, 9, 0}, {2, 8, 5, 7}, {9, 3, 1, 4},
                                                            {5, 6, 0, 2}, {7, 2, 4, 8}, {1, 9, 3, 6}, {8, 4, 7, 1},
                                                            {3, 0, 6, 5}, {6, 8, 2, 9}, {5, 1, 9, 7}, {2, 7, 4, 0},
                                                            {9, 5, 8, 3}, {4, 3, 1, 6}, {7, 0, 6, 2}, {1, 8, 9, 4},
                                                            {8, 2, 3, 5}}};
// Answers for code indexes 13 to 16.
constexpr int kBankSoundsAfterTwelve[4] = {150015, 150017, 150018, 150019};

// An incoming call: the test that it waits, the flags that taking it raises, and the sound it
// plays.
struct IncomingCall {
    bool (*waits)();
    // Negative entries are skipped by init.
    std::array<int, 6> setFlags;     // ended by -1
    int sound;
};
// Checked in order at init; only the first call that waits is taken.
constexpr IncomingCall kIncomingCalls[] = {
    {callAWaits, {FLAG_FIRST_OFFICE_CALL_TAKEN, FLAG_ONYX_CUT_SCENE, FLAG_YURI_HEARD, -1, -1, -1}, 35111},
    {callBWaits,
     {FLAG_SECOND_OFFICE_CALL_TAKEN, FLAG_ALLEY_SCENE_BLOCK, FLAG_SECOND_OFFICE_CALL_2, FLAG_SECOND_OFFICE_CALL,
      FLAG_LENA_CALL_B, -1},
     35110},
};

void setFlag(int n) {
    if (storyFlags) storyFlags->set(n);
}
void clearFlag(int n) {
    if (storyFlags) storyFlags->clear(n);
}

// ---------------------------------------------------------------- shared pieces

void attachToRoom(Script* script) {
    // Without a room the script is destroyed at once instead of being left without an owner.
    if (Room* room = currentRoom) room->attachScript(script);
    else objDestroy(script);
}

// Langley returns to Rm24100, anything else to Rm35100.
const char* deskRoom() { return phoneMode == PHONE_LANGLEY ? "Rm24100" : "Rm35100"; }

void blockInput() {
    if (gameObject) gameObject->blockInput();
}
void unblockInput() {
    if (gameObject) gameObject->unblockInput();
}
void stopAmbient() {
    if (ambientSound) ambientSound->stop();
}

// One press picture at a time per button kind; the room's cast takes what is
// left when it goes.
ObjectRef<View> linePress, messagePress, hangPress, keyPress;
ObjectRef<Prop> messageLamp;

// A new press of the same kind disposes the old picture first, so at most one shows per slot.
void showPress(ObjectRef<View>& slot, const PressView& row) {
    if (View* old = slot.get()) old->dispose();
    auto* view = new View;
    view->name = row.name;
    view->setView(row.view);
    view->cel = row.cel;
    view->init(row.x, row.y);
    view->makeOpaque();
    slot = view;
}

// The slot is emptied before the view goes.
void removePress(ObjectRef<View>& slot) {
    if (View* view = slot.get()) {
        slot = nullptr;
        view->dispose();
    }
}

// Only hides the places; the views stay for the next digits.
void hideDisplay() {
    for (ObjectRef<View>& place : phoneDisplay)
        if (View* v = place.get()) v->hide();
}

// True when at least N digits are held and the first N equal the stored number; any digits after
// them are ignored.
template <size_t N>
bool dialled(const int (&number)[N]) {
    if (phoneDigitCount < static_cast<int>(N)) return false;
    return std::equal(std::begin(number), std::end(number), phoneDigits);
}

// The message lamp blinks for ever: each pass of the loop starts the next.
class MessageLamp : public Prop {
public:
    // Each cue resets to cel 0 and starts an end-of-loop cycle that cues this lamp again at its
    // end, so it keeps looping until disposed.
    MessageLamp() { name = "MessageBlink"; }
    void cue() override {
        setCel(0);
        attachCycler(new EndLoop(this, this));
    }
};

// ---------------------------------------------------------------- scripts

Script* makeBankService(int firstState);
Script* makeMessageScript(int firstState);

// A script whose first cue runs row `firstState`.
StepScript* startingAt(StepScript* script, int firstState) {
    // The state is set one below, so the first cue advances into row firstState;
    // makeBankService(2) begins at bankCheckCode.
    script->state = firstState - 1;
    return script;
}

// -- incoming call

int incomingSound = 0;

// The sound of the call chosen in init; kept at file level because step functions receive only the
// script.
void playIncoming(StepScript& s) { s.playSound(incomingSound); }
// Gives back the interface bar and input that init took, then returns to the desk room.
void incomingDone(StepScript&) {
    if (interfaceBar) interfaceBar->enable();
    unblockInput();
    kitSwitchRoom(deskRoom());
}
constexpr Step kIncomingSteps[] = {step::call(playIncoming), step::wait(2), step::call(incomingDone)};

// -- line key

void lineDown(StepScript&) { showPress(linePress, kLinePress); }
// Plays the dial tone once on the ambient channel.
void dialTone(StepScript&) {
    removePress(linePress);
    if (!ambientSound) return;
    ambientSound->loops = 0;
    ambientSound->playNumberFor(SOUND_DIAL_TONE, nullptr);
}
constexpr Step kLineSteps[] = {{.run = lineDown, .end = StepEnd::Ticks, .count = 3},
                               {.run = dialTone, .end = StepEnd::Ticks, .count = 1}, step::dispose()};

// -- number keys

class KeyPressScript : public StepScript {
public:
    KeyPressScript(int keyValue, std::span<const Step> steps) : StepScript("KeyPressScript", steps), key(keyValue) {}
    int key;
};

// Valid only for scripts built as KeyPressScript, which every script running kKeySteps is.
int keyOf(StepScript& s) { return static_cast<KeyPressScript&>(s).key; }

// Stopping the ambient sound silences the dial tone at the first key.
void keyDown(StepScript& s) {
    stopAmbient();
    const int key = keyOf(s);
    const PressView row{"KeyPress", VIEW_PHONE_KEY_PRESS, key, kKeys[key].x, kKeys[key].y};
    showPress(keyPress, row);
}

// Outside bank mode a number key refreshes the display: place k shows phoneDigits[count - k],
// where count still indexes the digit just stored. Example: keys 2, 3, 3 give count 2 at the third
// key, so places 0, 1, 2 show 3, 3, 2. Symbol keys only sound.
void keyTone(StepScript& s) {
    const int key = keyOf(s);
    if (key < 10 && !flagOn(FLAG_PHONE_BANK_MODE)) {
        const int last = std::min(phoneDigitCount, PHONE_DISPLAY_PLACES - 1);
        for (int k = 0; k <= last; ++k) {
            View* place = phoneDisplay[k].get();
            if (!place) continue;
            place->setCel(phoneDigits[phoneDigitCount - k]);
            place->show();
        }
    }
    s.playSound(phoneKeyTone(key));
}

// Symbol keys do not advance the count, so the next key overwrites their entry. At three digits
// the prefix picks 15 or 7; bank mode then forces 4, and in Langley a leading 1 forces 11 on every
// key. Until the count equals the length the key script just ends; at the length it starts the
// bank check at row 2 or the dialling script.
void keyUp(StepScript& s) {
    removePress(keyPress);
    clearFlag(FLAG_PHONE_KEY_BUSY);
    if (keyOf(s) < 10) ++phoneDigitCount;
    if (phoneDigitCount == 3) phoneNumberLength = std::equal(std::begin(kInternationalPrefix),
                                                             std::end(kInternationalPrefix), phoneDigits)
                                                      ? 15
                                                      : 7;
    if (flagOn(FLAG_PHONE_BANK_MODE)) phoneNumberLength = 4;
    else if (phoneMode == PHONE_LANGLEY && phoneDigitCount > 0 && phoneDigits[0] == 1) phoneNumberLength = 11;
    if (phoneDigitCount != phoneNumberLength) {
        s.dispose();
        return;
    }
    if (flagOn(FLAG_PHONE_BANK_MODE)) attachToRoom(makeBankService(2));
    else attachToRoom(makeDialingProcedure());
}

constexpr Step kKeySteps[] = {{.run = keyDown, .end = StepEnd::Ticks, .count = 3}, step::call(keyTone),
                              step::call(keyUp)};

// -- dialling

void ring(StepScript& s) { s.playSound(SOUND_RINGING); }

// Clears the line and hands the room to a call or message script.
void handOver(Script* next) {
    if (gameMovie) gameMovie->stop();
    curUseSystemCursor(CUR_ARROW);
    hideDisplay();
    phoneDigitCount = 0;
    clearFlag(FLAG_PHONE_LINE_OPEN);
    attachToRoom(next);
}

// Each length compares only its own stored numbers; the others stay 1. Branches go in order: the
// international number while FLAG_BLAKE_CALL_ALLOWED holds and FLAG_BLAKE_CALLED does not; the
// first local number in the embassy with FLAG_HEADQUARTERS_SCENE and no FLAG_YURI_CALLED; the
// second local number; the bank number, which enters bank mode at the greeting; otherwise the
// unknown-number sound.
void compareNumber(StepScript& s) {
    std::fill(std::begin(phoneMatch), std::end(phoneMatch), 0);
    if (phoneNumberLength == 7) {
        phoneMatch[0] = phoneMatch[3] = 1;
        phoneMatch[1] = !dialled(kFirstLocal);
        phoneMatch[2] = !dialled(kSecondLocal);
    } else if (phoneNumberLength == 11) {
        phoneMatch[0] = phoneMatch[1] = phoneMatch[2] = 1;
        phoneMatch[3] = !dialled(kBankNumber);
    } else {
        phoneMatch[1] = phoneMatch[2] = phoneMatch[3] = 1;
        phoneMatch[0] = !dialled(kInternational);
    }
    if (!phoneMatch[0] && flagOn(FLAG_BLAKE_CALL_ALLOWED) && !flagOn(FLAG_BLAKE_CALLED)) {
        setFlag(FLAG_BLAKE_CALLED);
        handOver(makeBlakeTeletalkScript());
    } else if (phoneMode == PHONE_EMBASSY && !phoneMatch[1] && !flagOn(FLAG_YURI_CALLED) &&
               flagOn(FLAG_HEADQUARTERS_SCENE)) {
        setFlag(FLAG_YURI_CALLED);
        setFlag(FLAG_YURI_HEARD);
        handOver(makeEnterScriptYuriVO35000());
    } else if (!phoneMatch[2]) {
        clearFlag(FLAG_PHONE_LINE_OPEN);
        s.playSound(SOUND_SECOND_NUMBER);
    } else if (!phoneMatch[3]) {
        setFlag(FLAG_PHONE_BANK_MODE);
        hideDisplay();
        attachToRoom(makeBankService(0));
    } else {
        clearFlag(FLAG_PHONE_LINE_OPEN);
        s.playSound(SOUND_NUMBER_UNKNOWN);
    }
}

// Last row: empties display and number and lets input back.
void lineClosed(StepScript&) {
    hideDisplay();
    phoneDigitCount = 0;
    unblockInput();
}

constexpr Step kDialSteps[] = {{.block = true, .run = ring}, step::wait(4), step::call(compareNumber),
                               step::call(lineClosed)};

// -- the bank's voice menu

void bankGreeting(StepScript& s) { s.playSound(SOUND_BANK_GREETING); }
// Empties the number and expects four digits, then frees input and ends this script; the fourth
// key in bank mode starts a new bank script at the check.
void bankWaitsForCode(StepScript& s) {
    phoneDigitCount = 0;
    phoneNumberLength = 4;
    unblockInput();
    s.dispose();
}
// Searches the seventeen codes in order; the first equal to the four digits sets phoneBankMatch
// and plays its answer. No match starts a fresh bank script at row 3, the wait before the closing.
void bankCheckCode(StepScript& s) {
    blockInput();
    phoneBankMatch = PHONE_NO_BANK_CODE;
    for (size_t i = 0; i < kBankCodes.size(); ++i)
        if (std::equal(kBankCodes[i].begin(), kBankCodes[i].end(), phoneDigits)) {
            phoneBankMatch = static_cast<int32_t>(i);
            break;
        }
    if (phoneBankMatch == PHONE_NO_BANK_CODE) attachToRoom(makeBankService(3));
    else s.playSound(phoneBankMessage(phoneBankMatch));
}
void bankClosing(StepScript& s) { s.playSound(SOUND_BANK_CLOSING); }
// Puts back the local length and clears bank mode and the open line, so dialling again needs the
// line key.
void bankDone(StepScript& s) {
    unblockInput();
    phoneDigitCount = 0;
    phoneNumberLength = 7;
    clearFlag(FLAG_PHONE_BANK_MODE);
    clearFlag(FLAG_PHONE_LINE_OPEN);
    s.dispose();
}
// Rows by index: 0 greeting, 1 wait for code, 2 check, 3 to 6 closing.
constexpr Step kBankSteps[] = {step::call(bankGreeting), step::call(bankWaitsForCode), step::call(bankCheckCode),
                               step::wait(2),            step::call(bankClosing),      step::wait(2),
                               step::call(bankDone)};

// -- the message key

void messageDown(StepScript&) { showPress(messagePress, kMessagePress); }
void messageKeySound(StepScript& s) {
    removePress(messagePress);
    s.playSound(SOUND_MESSAGE_KEY);
}
// With no message waiting it moves straight on. Otherwise it marks the message played, and only
// with FLAG_MAX_SPARED or FLAG_MAX_BETRAYED set plays 35126 for the first or 35125 for the second;
// else it moves on silently.
void firstMessage(StepScript& s) {
    if (!flagOn(FLAG_PHONE_MESSAGE_WAITING)) {
        s.cue();
        return;
    }
    clearFlag(FLAG_PHONE_MESSAGE_WAITING);
    setFlag(FLAG_MESSAGE_PLAYED);
    if (flagOn(FLAG_MAX_SPARED) || flagOn(FLAG_MAX_BETRAYED)) {
        setFlag(FLAG_MESSAGE_HEARD);
        s.playSound(flagOn(FLAG_MAX_SPARED) ? 35126 : 35125);
        return;
    }
    s.cue();
}
void secondMessage(StepScript& s) {
    if (!flagOn(FLAG_PHONE_MESSAGE_WAITING_2)) {
        s.cue();
        return;
    }
    clearFlag(FLAG_PHONE_MESSAGE_WAITING_2);
    setFlag(FLAG_SECOND_MESSAGE_HEARD_A);
    setFlag(FLAG_SECOND_MESSAGE_HEARD_B);
    s.playSound(35109);
}
// When these flags hold, raises the waiting flag and starts a new message script at row 2, so
// firstMessage plays it.
void newMessage(StepScript& s) {
    if (flagOn(FLAG_APARTMENT_TALKED) && flagOn(FLAG_NEW_MESSAGE_B) && !flagOn(FLAG_MESSAGE_PLAYED)) {
        setFlag(FLAG_PHONE_MESSAGE_WAITING);
        attachToRoom(makeMessageScript(2));
        return;
    }
    s.cue();
}
void messagesDone(StepScript& s) {
    unblockInput();
    s.dispose();
}
constexpr Step kMessageSteps[] = {
    {.run = messageDown, .end = StepEnd::Ticks, .count = 2},
    step::call(messageKeySound),
    step::wait(2),
    step::call(firstMessage),
    step::wait(2),
    step::call(secondMessage),
    step::call(newMessage),
    step::call(messagesDone),
};

// -- the hang-up key

void hangUpStart(StepScript&) { stopAmbient(); }
// Resets the number to an empty local one before the hang-up sound.
void hangUpKey(StepScript& s) {
    phoneDigitCount = 0;
    phoneNumberLength = 7;
    showPress(hangPress, kHangPress);
    s.playSound(SOUND_HANG_UP_KEY);
}
// Clears all three locks, so every key works again.
void hangUpDone(StepScript& s) {
    clearFlag(FLAG_PHONE_LINE_OPEN);
    clearFlag(FLAG_PHONE_HANGING_UP);
    clearFlag(FLAG_PHONE_BANK_MODE);
    s.dispose();
}
constexpr Step kHangSteps[] = {
    {.run = hangUpStart, .end = StepEnd::Ticks, .count = 2},
    step::call(hangUpKey),
    step::wait(2),
    step::call([](StepScript&) { removePress(hangPress); }, StepEnd::CueSelf),
    step::call([](StepScript&) { hideDisplay(); }, StepEnd::CueSelf),
    step::call(hangUpDone),
};

Script* makeBankService(int firstState) {
    return startingAt(new StepScript("BankService", kBankSteps), firstState);
}
Script* makeMessageScript(int firstState) {
    return startingAt(new StepScript("MessageScript", kMessageSteps), firstState);
}

// ---------------------------------------------------------------- keys

int lineKey(Feature&, int) {
    // Ignored while the line is open or hanging up; still returns 1, so the click counts as
    // handled.
    if (flagOn(FLAG_PHONE_LINE_OPEN) || flagOn(FLAG_PHONE_HANGING_UP)) return 1;
    setFlag(FLAG_PHONE_LINE_OPEN);
    attachToRoom(new StepScript("LineScript", kLineSteps));
    return 1;
}

// Returns 0 in Langley or while another action runs; with no message waiting the click is handled
// and does nothing. Otherwise the lamp goes and the message script starts from row 0.
int messageKey(Feature&, int) {
    if (phoneMode == PHONE_LANGLEY || flagOn(FLAG_PHONE_HANGING_UP) || flagOn(FLAG_PHONE_KEY_BUSY) ||
        flagOn(FLAG_PHONE_LINE_OPEN))
        return 0;
    if (!flagOn(FLAG_PHONE_MESSAGE_WAITING) && !flagOn(FLAG_PHONE_MESSAGE_WAITING_2)) return 1;
    blockInput();
    if (Prop* lamp = messageLamp.get()) {
        messageLamp = nullptr;
        lamp->dispose();
    }
    attachToRoom(makeMessageScript(0));
    return 1;
}

int hangUpKeyPressed(Feature&, int) {
    // Refused while a key sounds or a hang-up already runs; raising the hang-up flag then locks
    // the other keys until hangUpDone.
    if (flagOn(FLAG_PHONE_KEY_BUSY) || flagOn(FLAG_PHONE_HANGING_UP)) return 1;
    setFlag(FLAG_PHONE_HANGING_UP);
    phoneDigitCount = 0;
    attachToRoom(new StepScript("HangButtonScript", kHangSteps));
    return 1;
}

template <int Key>
int numberKey(Feature&, int) {
    // Digits need the line open, no key sounding and no hang-up running; the busy flag then holds
    // until keyUp, so only one key is handled at a time.
    if (flagOn(FLAG_PHONE_KEY_BUSY) || !flagOn(FLAG_PHONE_LINE_OPEN) || flagOn(FLAG_PHONE_HANGING_UP)) return 1;
    // A number is complete at fifteen digits at most; nothing is stored past the end.
    if (phoneDigitCount < 0 || phoneDigitCount >= PHONE_MAX_DIGITS) return 1;
    setFlag(FLAG_PHONE_KEY_BUSY);
    phoneDigits[phoneDigitCount] = Key;
    attachToRoom(new KeyPressScript(Key, kKeySteps));
    return 1;
}

constexpr KitRect keyRect(int key) { return {kKeys[key].x, kKeys[key].y, kKeyWidth, kKeyHeight}; }

constexpr FeatureRow kButtons[] = {
    {.name = "HangUpButton", .rect = {214, 256, 75, 20}, .answer = hangUpKeyPressed},
    {.name = "MessageButton", .rect = {213, 190, 75, 20}, .answer = messageKey},
    {.name = "LineButton", .rect = {213, 221, 75, 20}, .answer = lineKey},
};

constexpr FeatureRow kNumberKeys[] = {
    {.name = "NumberKeyFeature", .rect = keyRect(0), .answer = numberKey<0>},
    {.name = "NumberKeyFeature", .rect = keyRect(1), .answer = numberKey<1>},
    {.name = "NumberKeyFeature", .rect = keyRect(2), .answer = numberKey<2>},
    {.name = "NumberKeyFeature", .rect = keyRect(3), .answer = numberKey<3>},
    {.name = "NumberKeyFeature", .rect = keyRect(4), .answer = numberKey<4>},
    {.name = "NumberKeyFeature", .rect = keyRect(5), .answer = numberKey<5>},
    {.name = "NumberKeyFeature", .rect = keyRect(6), .answer = numberKey<6>},
    {.name = "NumberKeyFeature", .rect = keyRect(7), .answer = numberKey<7>},
    {.name = "NumberKeyFeature", .rect = keyRect(8), .answer = numberKey<8>},
    {.name = "NumberKeyFeature", .rect = keyRect(9), .answer = numberKey<9>},
    {.name = "NumberKeyFeature", .rect = keyRect(10), .answer = numberKey<10>},
    {.name = "NumberKeyFeature", .rect = keyRect(11), .answer = numberKey<11>},
};

// The way back to the desk; refused while a key sounds or the phone hangs up.
class PhoneSouthExit : public SouthExit {
public:
    PhoneSouthExit() {
        name = "SouthExitPhone";
        addVerb(VERB_NORMAL);
        setRect(SOUTH_EXIT_RECT.x, SOUTH_EXIT_RECT.y, SOUTH_EXIT_RECT.w, SOUTH_EXIT_RECT.h);
    }
    void highlight() override {
        if (!SouthCursor || !gameObject) {
            SouthExit::highlight();
            return;
        }
        gameObject->setGameCursor(SouthCursor);
        animateCursor();
    }
    // Refused while a key sounds or the phone hangs up; otherwise gives back the interface bar,
    // stops the line sound and closes the line before returning to the desk.
    int actOnVerb(int verb) override {
        if (verb != VERB_NORMAL) return 0;
        if (flagOn(FLAG_PHONE_KEY_BUSY) || flagOn(FLAG_PHONE_HANGING_UP)) return 1;
        if (interfaceBar) interfaceBar->enable();
        stopAmbient();
        clearFlag(FLAG_PHONE_LINE_OPEN);
        kitSwitchRoom(deskRoom());
        return 1;
    }
};

} // namespace

Script* makeDialingProcedure() { return new StepScript("DialingProcedure", kDialSteps); }

// ---------------------------------------------------------------- the room

PhoneKeyPad::PhoneKeyPad(int mode) {
    name = "PhoneKeyPad";
    showMode = 0;
    // The local length and mode are set before init runs.
    phoneNumberLength = 7;
    phoneMode = mode;
}

// Undoes what init and an incoming call left: the call-taken flag and the disabled system menu.
PhoneKeyPad::~PhoneKeyPad() {
    if (flagOn(FLAG_PHONE_CALL_TAKEN)) clearFlag(FLAG_PHONE_CALL_TAKEN);
    systemMenuAllowed = 1;
}

// Input is blocked from the start; an incoming call keeps it blocked until incomingDone, otherwise
// it is released before the keys are added.
void PhoneKeyPad::init() {
    drawPic(PHONE_PICTURE);
    Room::init();
    phoneDigitCount = 0;
    if (interfaceBar) interfaceBar->disable();
    systemMenuAllowed = 0;
    stopRoomMusic();
    blockInput();

    // The message lamp shows only in the embassy, while either message waits.
    if (phoneMode == PHONE_EMBASSY && (flagOn(FLAG_PHONE_MESSAGE_WAITING) || flagOn(FLAG_PHONE_MESSAGE_WAITING_2))) {
        auto* lamp = new MessageLamp;
        lamp->setView(VIEW_PHONE_MESSAGE_LAMP);
        lamp->cycleSpeed = kLampSpeed;
        lamp->init(kLampX, kLampY);
        messageLamp = lamp;
        lamp->cue();
    }

    // A taken call returns before any key, exit or display is made, so the keypad is never usable
    // during it.
    for (const IncomingCall& call : kIncomingCalls) {
        if (!call.waits()) continue;
        for (int f : call.setFlags)
            if (f >= 0) setFlag(f);
        setFlag(FLAG_PHONE_CALL_TAKEN);
        incomingSound = call.sound;
        attachScript(new StepScript("IncomingCallScript", kIncomingSteps));
        return;
    }

    unblockInput();
    for (const FeatureRow& row : kButtons) kitAddFeature(row);
    new PhoneSouthExit;
    for (const FeatureRow& row : kNumberKeys) kitAddFeature(row);
    for (int k = 0; k < PHONE_DISPLAY_PLACES; ++k) {
        auto* place = new View;
        place->name = "KeyDisplay";
        place->setView(VIEW_PHONE_DISPLAY);
        place->init(kDisplayRightX - kDisplayStep * k, kDisplayY);
        place->hide();
        phoneDisplay[k] = place;
    }
    if (normalCursor) normalCursor->showNormalImage();
}

// ---------------------------------------------------------------- data and boot

std::span<const FeatureRow> phoneButtonRows() { return kButtons; }
std::span<const FeatureRow> phoneNumberKeyRows() { return kNumberKeys; }

// Out-of-range keys get an empty area.
PhoneKeyArea phoneKeyArea(int key) {
    if (key < 0 || key >= 12) return {0, 0, 0, 0};
    return {kKeys[key].x, kKeys[key].y, kKeyWidth, kKeyHeight};
}

// Out-of-range keys get the tone of key 1.
int phoneKeyTone(int key) { return key >= 0 && key < 12 ? kKeyTones[key] : kKeyTones[1]; }

// Indexes 0 to 12 map to 150001 + index, so 5 gives 150006; 13 to 16 come from the table, so 14
// gives 150017; anything else gives the closing sound.
int phoneBankMessage(int index) {
    if (index >= 0 && index <= 12) return 150001 + index;
    if (index >= 13 && index <= 16) return kBankSoundsAfterTwelve[index - 13];
    return SOUND_BANK_CLOSING;
}

void phoneResetGlobals() {
    phoneMode = PHONE_EMBASSY;
    std::fill(std::begin(phoneDigits), std::end(phoneDigits), 0);
    phoneDigitCount = 0;
    phoneNumberLength = 7;
    std::fill(std::begin(phoneMatch), std::end(phoneMatch), 0);
    phoneBankMatch = PHONE_NO_BANK_CODE;
    for (ObjectRef<View>& place : phoneDisplay) place = nullptr;
}

// Resets the computer screen's globals as well as the phone's.
void phoneBoot() {
    phoneResetGlobals();
    pcScreenResetGlobals();
}
