#pragma once
// The desk telephone close up: a room of its own with a line key, a message
// key, a hang-up key, twelve number keys, a twelve-digit display and a
// message lamp. The dialled number decides what happens: the video call, a
// recorded message, an announcement, or the bank's voice menu, which takes a
// four-digit access code. On entry one of two incoming calls may ring
// instead.
//
// The phone's states are story flags, so they outlive the room where the
// story needs it (the bank menu left open makes the next four digits a code).
// Every script is attached to the room, which replaces the one running.
#include <array>
#include <cstdint>
#include <span>

#include "game/framework/game/game.h"
#include "game/framework/objects/object.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/story/story_flags.h"

class Script;
class View;

// Which phone: the embassy office's (its exit leads to Rm35100; the message
// key and lamp work) or the Langley office's (exit to Rm24100; eleven-digit
// numbers starting with 1 can be dialled).
constexpr int PHONE_EMBASSY = 0;
constexpr int PHONE_LANGLEY = 1;

class PhoneKeyPad : public Room {
public:
    explicit PhoneKeyPad(int mode);
    // After an incoming call only flag 644 is cleared; the system dialog is
    // allowed again either way.
    ~PhoneKeyPad() override;
    int onEvent(EventRecord*) override { return 0; }
    void init() override;
};

// ---------------------------------------------------------------- state

constexpr int PHONE_MAX_DIGITS = 16;
constexpr int PHONE_DISPLAY_PLACES = 12;
constexpr int PHONE_NO_BANK_CODE = 999;

extern int32_t phoneMode;
extern int32_t phoneDigits[PHONE_MAX_DIGITS];   // key values: 0-9 digits, 10 and 11 the symbol keys
extern int32_t phoneDigitCount;
extern int32_t phoneNumberLength;                // 7, 15, 11, or 4 for a bank code
extern int32_t phoneMatch[4];                    // 0 = equal: 15-digit, first 7, second 7, 11-digit
extern int32_t phoneBankMatch;                   // index of the matching bank code, or 999
extern ObjectRef<View> phoneDisplay[PHONE_DISPLAY_PLACES];   // place 0 is the rightmost

// Start values (boot and tests).
void phoneResetGlobals();

// The phone's and the computer's words back to their start values.
void phoneBoot();

// ---------------------------------------------------------------- data

// Where number key `key` (0-11) lies: x, y, width, height.
struct PhoneKeyArea {
    int x, y, width, height;
};
PhoneKeyArea phoneKeyArea(int key);
// The keys' rows (the three buttons, then the twelve number keys), for the
// demo data's placeholder picture.
std::span<const FeatureRow> phoneButtonRows();
std::span<const FeatureRow> phoneNumberKeyRows();
// Key tone of a key value (the symbol keys share the tone of 1).
int phoneKeyTone(int key);
// Bank message of code index i: 150001 + i up to 12, then 150015, 150017-150019.
int phoneBankMessage(int index);

// Pictures and sounds.
constexpr int PHONE_PICTURE = 1300;
constexpr int VIEW_PHONE_KEY_PRESS = 1310;
constexpr int VIEW_PHONE_DISPLAY = 1320;
constexpr int VIEW_PHONE_BUTTON_PRESS = 1330;
constexpr int VIEW_PHONE_MESSAGE_LAMP = 1340;
constexpr int SOUND_DIAL_TONE = 1307;
constexpr int SOUND_MESSAGE_KEY = 1306;
constexpr int SOUND_HANG_UP_KEY = 1304;
constexpr int SOUND_RINGING = 1320;
constexpr int SOUND_NUMBER_UNKNOWN = 1301;
constexpr int SOUND_SECOND_NUMBER = 656;
constexpr int SOUND_BANK_GREETING = 150000;
constexpr int SOUND_BANK_CLOSING = 150014;
