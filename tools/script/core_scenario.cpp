// The runner's own commands and expectations: settings, input, rooms, flags,
// boxes and dialogs, screenshots.
#include <sstream>
#include <string>
#include <vector>

#include "dvelt/shell/playarea.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/interface/inset.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/interface/invinset.h"
#include "game/framework/rooms/kit_conversation.h"
#include "game/framework/movie/movie.h"
#include "game/framework/rooms/room_registry.h"
#include "platform/env_settings.h"
#include "platform/png_writer.h"
#include "tools/harness/harness.h"
#include "tools/script/scenario.h"
#include "tools/script/room_scenarios.h"
#include "tools/script/scenario_table.h"
#include "tools/script/test_rooms.h"

namespace quorvane {

namespace {

// A flag by number, or by its name in the story's flag list.
bool flagAndState(const std::string& args, long& flag, bool& set) {
    // The first word is parsed as a number. If that fails it is looked up as a story flag name,
    // and the result must fall in 0 to FLAG_COUNT-1.
    std::istringstream in(args);
    std::string n, state, extra;
    in >> n >> state;
    if (!scenarioInt(n, flag)) flag = storyFlagNumber(n);
    // A third word is rejected.
    if (in >> extra || flag < 0 || flag >= FLAG_COUNT) return false;
    if (state != "set" && state != "clear") return false;
    // For example, "770 set" gives flag 770 with set true, and "770 clear" gives set false.
    set = state == "set";
    return true;
}

bool data(ScenarioRun& run, const std::string& args) {
    if (args.empty()) return run.error("data needs a folder");
    // The folder goes through run.path before it is stored as the QUORVANE_DATA setting.
    return run.setting("QUORVANE_DATA", run.path(args));
}

bool screen(ScenarioRun& run, const std::string& args) {
    long w = 0, h = 0;
    // Both sides must lie between the platform minimums and SCREEN_MAX_SIDE; anything outside is a
    // script error.
    if (!scenarioTwoInts(args, w, h) || w < platform::SCREEN_MIN_WIDTH || h < platform::SCREEN_MIN_HEIGHT ||
        w > platform::SCREEN_MAX_SIDE || h > platform::SCREEN_MAX_SIDE)
        return run.error("screen needs a width and height of at least 512 480 and at most 8192 a side");
    return run.screen(static_cast<int>(w), static_cast<int>(h));
}

bool seed(ScenarioRun& run, const std::string& args) {
    long n = 0;
    if (!scenarioInt(args, n)) return run.error("seed needs a number");
    // The text is checked as a number but stored as written.
    return run.setting("QUORVANE_SEED", args);
}

bool answer(ScenarioRun& run, const std::string& text) {
    if (text.empty()) return run.error("answer needs a text");
    Harness* game = run.game();
    if (!game) return false;
    // Keywords are matched without regard to case. OK, YES and NO answer a message box, SAVE to
    // CANCEL answer a system dialog, and any other text is queued as the next file dialog's file
    // name. This means a file named like a keyword cannot be queued here.
    const std::string word = scenarioUpper(text);
    if (word == "OK") game->answerBox(platform::BoxAnswer::Ok);
    else if (word == "YES") game->answerBox(platform::BoxAnswer::Yes);
    else if (word == "NO") game->answerBox(platform::BoxAnswer::No);
    else if (word == "SAVE") game->answerSystemDialog(platform::SYSDLG_SAVE);
    else if (word == "RESTORE") game->answerSystemDialog(platform::SYSDLG_RESTORE);
    else if (word == "VOLUME") game->answerSystemDialog(platform::SYSDLG_VOLUME);
    else if (word == "QUIT") game->answerSystemDialog(platform::SYSDLG_QUIT);
    else if (word == "CANCEL") game->answerSystemDialog(platform::SYSDLG_CANCEL);
    else game->headless().dialogs().queueFileName(run.path(text));
    return true;
}

bool ticks(ScenarioRun& run, const std::string& args) {
    long n = 0;
    // Zero ticks is accepted; negative counts are a script error.
    if (!scenarioInt(args, n) || n < 0) return run.error("ticks needs a count");
    Harness* game = run.game();
    if (!game) return false;
    game->ticks(static_cast<int>(n));
    return true;
}

enum class Pointer { Move, Click, RightClick };

bool pointer(ScenarioRun& run, const std::string& args, Pointer kind, const char* name) {
    long x = 0, y = 0;
    // Only click accepts a name, and only when its arguments are not two integers. For example,
    // "click Back" clicks by name and "click 10 20" clicks a point. move and rclick always need X
    // Y.
    const bool byName = kind == Pointer::Click && !args.empty() && !scenarioTwoInts(args, x, y);
    if (!byName && !scenarioTwoInts(args, x, y)) return run.error(std::string(name) + " needs X Y");
    Harness* game = run.game();
    if (!game) return false;
    if (byName) {
        // "click NAME": the centre of what bears that name on screen.
        int nx = 0, ny = 0;
        std::string why;
        if (!scenarioPointOfName(args, nx, ny, why)) {
            // A name that matches nothing on screen is a failed check, not a script error, so the
            // script goes on.
            run.failed("click " + args, why);
            return true;
        }
        x = nx;
        y = ny;
    }
    if (kind == Pointer::Move) game->move(static_cast<int>(x), static_cast<int>(y));
    else if (kind == Pointer::Click) game->click(static_cast<int>(x), static_cast<int>(y));
    else game->rightClick(static_cast<int>(x), static_cast<int>(y));
    return true;
}

bool key(ScenarioRun& run, const std::string& args) {
    const int code = scenarioKeyCode(args);
    if (code < 0) return run.error("unknown key '" + args + "'");
    Harness* game = run.game();
    if (!game) return false;
    game->key(static_cast<uint32_t>(code));
    return true;
}

bool room(ScenarioRun& run, const std::string& args) {
    // The name is checked against the registry before the game is asked for, so a typo is reported
    // as a script error.
    if (!isRoomRegistered(args)) return run.error("no room named '" + args + "'");
    if (!run.game()) return false;
    scenarioSwitchRoom(args);
    return true;
}

bool flag(ScenarioRun& run, const std::string& args) {
    long n = 0;
    bool set = false;
    if (!flagAndState(args, n, set)) return run.error("flag needs a number 0-799 or a flag's name, and set or clear");
    if (!run.game()) return false;
    // Writes the story flag directly; nothing in the game runs as a result.
    if (set) storyFlags->set(static_cast<int>(n));
    else storyFlags->clear(static_cast<int>(n));
    return true;
}

bool screenshot(ScenarioRun& run, const std::string& args) {
    if (args.empty()) return run.error("screenshot needs a file name");
    Harness* game = run.game();
    if (!game) return false;
    // Saves only the play area, as a PNG of APP_PLAY_WIDTH by APP_PLAY_HEIGHT with rows
    // APP_PLAY_WIDTH pixels apart.
    std::vector<uint16_t> pixels = game->playArea();
    if (!platform::pngWrite555(run.outputPath(args), pixels.data(), APP_PLAY_WIDTH, APP_PLAY_HEIGHT,
                               APP_PLAY_WIDTH))
        return run.error("cannot write '" + args + "'");
    return true;
}

bool expectRoom(Harness& game, const std::string& args, std::string& wanted, std::string& found) {
    if (args.empty()) {
        found = "expect room needs a name";
        return false;
    }
    const std::string shown = game.roomName();
    wanted = "room " + args;
    // An empty room name is reported as "no room".
    found = shown.empty() ? "no room" : "room " + shown;
    return true;
}

bool expectFlag(Harness&, const std::string& args, std::string& wanted, std::string& found) {
    long n = 0;
    bool set = false;
    if (!flagAndState(args, n, set)) {
        found = "expect flag needs a number 0-799 or a flag's name, and set or clear";
        return false;
    }
    const bool isSet = storyFlags && storyFlags->test(static_cast<int>(n));
    wanted = "flag " + std::to_string(n) + (set ? " set" : " clear");
    // On a match, found equals wanted. Otherwise found is just the actual state: wanted "flag 770
    // set" against found "clear".
    found = isSet == set ? wanted : (isSet ? "set" : "clear");
    return true;
}

bool expectMode(Harness& game, const std::string& args, std::string& wanted, std::string& found) {
    long n = 0;
    if (!scenarioInt(args, n)) {
        found = "expect mode needs a number";
        return false;
    }
    wanted = "mode " + std::to_string(n);
    found = "mode " + std::to_string(game.inputMode());
    return true;
}

bool expectBox(Harness& game, const std::string& args, std::string& wanted, std::string& found) {
    if (args.empty()) {
        found = "expect box needs a text";
        return false;
    }
    // Escapes are resolved for the comparison only; the report shows the text as written in the
    // script.
    const std::string text = scenarioUnescape(args);
    const std::vector<std::string> texts = game.boxTexts();
    wanted = "box \"" + args + "\"";
    // With no match, found lists every box on show, for example: boxes "A" "B".
    found = texts.empty() ? "no box" : "boxes";
    for (const std::string& t : texts) {
        if (t == text) {
            found = wanted;
            return true;
        }
        found += " \"" + t + "\"";
    }
    return true;
}

bool expectDialogs(Harness& game, const std::string& args, std::string& wanted, std::string& found) {
    long n = 0;
    if (!scenarioInt(args, n)) {
        found = "expect dialogs needs a number";
        return false;
    }
    wanted = std::to_string(n) + " system dialogs";
    // Counts every system dialog recorded by the headless dialogs so far.
    found = std::to_string(game.headless().dialogs().systemDialogs().size()) + " system dialogs";
    return true;
}

bool expectEnded(Harness& game, const std::string&, std::string& wanted, std::string& found) {
    wanted = "the game to have ended";
    found = game.running() ? "it still running" : wanted;
    return true;
}

} // namespace

void scenarioSwitchRoom(const std::string& roomName) {
    // The game leaves a scene or a conversation only through its end or a
    // game over (the rooms end their talks themselves). The movie a scene
    // keeps open between segments goes here as a game over closes it: the
    // next room's movie would be read from that file.
    if (gameMovie && gameMovie->open) kitStopConversationMovie();
    // Nothing of the old room may outlive it, as on a game over: the host
    // (a tool screen, the browser, a page), then the close-up under it (the
    // computer's screen) and the inventory's.
    closeRoomScreens();
    // The new room is built and switched to only after the old room's screens are closed.
    gameObject->switchRoom(buildRoomNamed(roomName));
}

void registerCoreScenario(ScenarioTable& table) {
    // The test rooms are registered along with the commands so that "room" can find them.
    registerScenarioTestRooms();
    table.addCommand("data", data);
    table.addCommand("screen", screen);
    table.addCommand("seed", seed);
    table.addCommand("answer", answer);
    table.addCommand("ticks", ticks);
    table.addCommand("move", [](ScenarioRun& run, const std::string& args) {
        return pointer(run, args, Pointer::Move, "move");
    });
    table.addCommand("click", [](ScenarioRun& run, const std::string& args) {
        return pointer(run, args, Pointer::Click, "click");
    });
    table.addCommand("rclick", [](ScenarioRun& run, const std::string& args) {
        return pointer(run, args, Pointer::RightClick, "rclick");
    });
    table.addCommand("key", key);
    table.addCommand("room", room);
    table.addCommand("flag", flag);
    table.addCommand("screenshot", screenshot);
    // Restarts the game through the run, with whatever settings the script has made.
    table.addCommand("restart", [](ScenarioRun& run, const std::string&) { return run.restart(); });
    table.addExpectation("room", expectRoom);
    table.addExpectation("flag", expectFlag);
    table.addExpectation("mode", expectMode);
    table.addExpectation("box", expectBox);
    table.addExpectation("dialogs", expectDialogs);
    table.addExpectation("ended", expectEnded);
}

// Names from the table are tried first. Then a single letter or digit gives its upper-case ASCII
// code, F1 to F12 give 112 to 123, and a plain number from 1 to 255 is taken as it is. Anything
// else gives -1.
int scenarioKeyCode(const std::string& text) {
    struct Named {
        const char* name;
        int code;
    };
    static const Named names[] = {
        {"BACKSPACE", 8}, {"TAB", 9},     {"ENTER", 13},  {"RETURN", 13}, {"SHIFT", 16},
        {"CONTROL", 17},  {"ESC", 27},    {"ESCAPE", 27}, {"SPACE", 32},  {"PAGEUP", 33},
        {"PAGEDOWN", 34}, {"END", 35},    {"HOME", 36},   {"LEFT", 37},   {"UP", 38},
        {"RIGHT", 39},    {"DOWN", 40},   {"INSERT", 45}, {"DELETE", 46},
    };
    const std::string word = scenarioUpper(text);
    for (const Named& n : names)
        if (word == n.name) return n.code;
    // Letters are already upper-cased, so "a" and "A" both give 65, and a lone "F" gives 70.
    if (word.size() == 1 && ((word[0] >= 'A' && word[0] <= 'Z') || (word[0] >= '0' && word[0] <= '9')))
        return word[0];
    if (word.size() >= 2 && word[0] == 'F') {
        long f = 0;
        // 111 plus the function key's number, for example "f5" gives 116.
        if (scenarioInt(word.substr(1), f) && f >= 1 && f <= 12) return static_cast<int>(111 + f);
    }
    long code = 0;
    // Falls back to the raw text as a key code, for example "200" gives 200.
    if (scenarioInt(text, code) && code > 0 && code < 256) return static_cast<int>(code);
    return -1;
}

} // namespace quorvane
