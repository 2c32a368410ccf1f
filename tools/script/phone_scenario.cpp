// The telephone keypad's and the office computer's scenario commands:
//
//   room PhoneKeyPad 0|1        the keypad room of the embassy (0) or Langley (1) phone
//   dial KEYS                   presses number keys: 0-9, * (key 11), # (key 10); each
//                               once the press before it has ended
//   pcscreen ROOM               the computer screen of room number ROOM over the room
//   pcbutton T                  clicks the computer's button of type T
//   expect pcbuttons T ...|none the computer's button types in adding order
#include <sstream>
#include <string>
#include <vector>

#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/hypertext/pc_screen.h"
#include "game/framework/hypertext/phone_keypad.h"
#include "tools/harness/harness.h"
#include "tools/script/scenario_table.h"

namespace {

using quorvane::Harness;
using quorvane::ScenarioRun;

// The most ticks dial waits for one key's press to end.
constexpr int kKeyPressTicks = 600;   // at most, for one key's press and tone

bool keypadRoom(ScenarioRun& run, const std::string& args) {
    long mode = 0;
    // The mode is checked before run.game(), so a bad argument is reported as an error without
    // touching the game.
    if (!quorvane::scenarioInt(args, mode) || (mode != PHONE_EMBASSY && mode != PHONE_LANGLEY))
        return run.error("room PhoneKeyPad needs 0 (embassy) or 1 (Langley)");
    if (!run.game()) return false;
    gameObject->switchRoom(new PhoneKeyPad(static_cast<int>(mode)));
    return true;
}

// Digits map to their own key number, '*' to 11 and '#' to 10; -1 marks any other character, which
// dial rejects.
int keyOf(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c == '*') return 11;
    if (c == '#') return 10;
    return -1;
}

// Spaces are dropped first, so "555 12" dials five keys; every key is checked before any click, so
// one bad key presses nothing.
bool dial(ScenarioRun& run, const std::string& args) {
    std::string keys;
    for (char c : args)
        if (c != ' ') keys += c;
    if (keys.empty()) return run.error("dial needs keys 0-9, * or #");
    for (char c : keys)
        if (keyOf(c) < 0) return run.error(std::string("dial: no key '") + c + "' (0-9, *, #)");
    Harness* game = run.game();
    if (!game) return false;
    for (char c : keys) {
        const PhoneKeyArea key = phoneKeyArea(keyOf(c));
        game->click(key.x + key.width / 2, key.y + key.height / 2);
        int waited = 0;
        // Waits a tick at a time while FLAG_PHONE_KEY_BUSY is set; when ticks(1) advances nothing,
        // waited jumps to the limit so the loop ends at once.
        while (storyFlags && storyFlags->test(FLAG_PHONE_KEY_BUSY) && waited < kKeyPressTicks)
            waited += game->ticks(1) > 0 ? 1 : kKeyPressTicks;
        // A key still sounding after the wait is a failed expectation; the keys after it are not
        // pressed and dial still returns true.
        if (storyFlags && storyFlags->test(FLAG_PHONE_KEY_BUSY)) {
            run.failed(std::string("key ") + c + " pressed and ended", "the key still sounds");
            return true;
        }
    }
    return true;
}

bool pcscreen(ScenarioRun& run, const std::string& args) {
    long room = 0;
    if (!quorvane::scenarioInt(args, room) || room < 0 || room > 99999)
        return run.error("pcscreen needs a room number");
    if (!run.game()) return false;
    // The screen is made with new over the room and not kept here; pcbutton reaches it through
    // pcScreen.
    new PCScreen(static_cast<int>(room));
    return true;
}

bool pcbutton(ScenarioRun& run, const std::string& args) {
    long type = 0;
    if (!quorvane::scenarioInt(args, type) || type < 0 || type > 9) return run.error("pcbutton needs a type 0-9");
    Harness* game = run.game();
    if (!game) return false;
    PCScreen* screen = pcScreen.get();
    if (!screen) {
        run.failed("pcbutton " + args, "no computer screen is up");
        return true;
    }
    // The first button of the wanted type is clicked: its index picks its x from buttonX, and
    // every button shares PC_BUTTON_Y.
    const std::vector<int> types = screen->buttonTypes();
    for (size_t i = 0; i < types.size(); ++i) {
        if (types[i] != type) continue;
        game->click(buttonX[i] + PC_BUTTON_SIZE / 2, PC_BUTTON_Y + PC_BUTTON_SIZE / 2);
        return true;
    }
    run.failed("pcbutton " + args, "no button of that type");
    return true;
}

// An empty list gives "none"; {3, 0, 7} gives "3 0 7".
std::string typesText(const std::vector<int>& types) {
    if (types.empty()) return "none";
    std::string text;
    for (int t : types) {
        if (!text.empty()) text += ' ';
        text += std::to_string(t);
    }
    return text;
}

bool expectPcButtons(Harness&, const std::string& args, std::string& wanted, std::string& found) {
    std::istringstream in(args);
    std::vector<int> want;
    std::string word;
    bool none = false;
    while (in >> word) {
        long t = 0;
        if (word == "none") none = true;
        else if (quorvane::scenarioInt(word, t) && t >= 0 && t <= 9) want.push_back(static_cast<int>(t));
        else {
            found = "expect pcbuttons needs types 0-9 or none";
            return false;
        }
    }
    // Rejects "none 3" (both true) and empty arguments (both false).
    if (none == !want.empty()) {   // "none" alone, or types alone
        found = "expect pcbuttons needs types 0-9 or none";
        return false;
    }
    wanted = "pcbuttons " + typesText(want);
    // "(no screen)" never equals a wanted text, which is always "none" or digits, so checking with
    // no screen up fails.
    found = "pcbuttons " + (pcScreen.get() ? typesText(pcScreen->buttonTypes()) : std::string("(no screen)"));
    return true;
}

} // namespace

namespace quorvane {

void registerPhoneScenario(ScenarioTable& table) {
    table.addCommand("room PhoneKeyPad", keypadRoom);
    table.addCommand("dial", dial);
    table.addCommand("pcscreen", pcscreen);
    table.addCommand("pcbutton", pcbutton);
    table.addExpectation("pcbuttons", expectPcButtons);
}

} // namespace quorvane
