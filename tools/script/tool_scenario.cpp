// The tools' scenario commands and expectations:
//
//   tool N | tool "LINK"        opens tool N (a new history entry) or the screen of a
//                               "PUZZ..." link in the browser host (opened when none is up);
//                               "PUZZCLOSEYELLOW" closes the host, as that link does
//   pctools I N                 sets the computer's program word I to N
//   hover X Y | hover NAME      moves the pointer there and runs one tick
//   settle [MAX]                ticks until controls are on and the sprite cursor is
//                               back (at most MAX ticks, 600 when not given)
//   expect pctools I N          the computer's program word I
//   expect sounds N ...         the sounds started since the last check, in order
//                               ("none": nothing started)
//   expect gameover N           the game-over room is up with reason N
#include <sstream>
#include <string>
#include <vector>

#include "game/framework/game/game.h"
#include "game/framework/save_record/save_record.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/sound/sound_log.h"
#include "game/framework/hypertext/pc_tools.h"
#include "game/rooms/home/home_rooms.h"
#include "tools/harness/harness.h"
#include "tools/harness/tool_drive.h"
#include "tools/script/room_scenarios.h"
#include "tools/script/scenario_table.h"

namespace quorvane {

namespace {

constexpr int kSettleTicks = 600;

std::string trimmed(std::string text) {
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

bool tool(ScenarioRun& run, const std::string& args) {
    const std::string given = trimmed(args);
    if (given.empty()) return run.error("tool needs a number or a quoted link name");
    Harness* game = run.game();
    if (!game) return false;
    long number = 0;
    int built = 0;
    if (scenarioInt(given, number)) {
        built = toolOpen(static_cast<int>(number));
    } else {
        std::string link = given;
        if (link.size() >= 2 && link.front() == '"' && link.back() == '"') link = link.substr(1, link.size() - 2);
        built = toolOpenLink(link);
    }
    // A link that closes the host (PUZZCLOSEYELLOW) builds nothing.
    if (!built && currentPuzzle) return run.error("no screen for tool " + given);
    game->ticks(1);
    return true;
}

bool pctools(ScenarioRun& run, const std::string& args) {
    long index = 0, value = 0;
    if (!scenarioTwoInts(args, index, value) || index < 0 || index >= SAVE_PC_TOOLS)
        return run.error("pctools needs an index 0-9 and a number");
    if (!run.game()) return false;
    pcTools[index] = static_cast<int16_t>(value);
    return true;
}

bool hover(ScenarioRun& run, const std::string& args) {
    long x = 0, y = 0;
    Harness* game = run.game();
    if (!game) return false;
    if (!scenarioTwoInts(args, x, y)) {
        int px = 0, py = 0;
        std::string why;
        if (trimmed(args).empty()) return run.error("hover needs X Y or a name");
        if (!scenarioPointOfName(args, px, py, why)) return run.error(why);
        x = px;
        y = py;
    }
    toolHover(*game, static_cast<int>(x), static_cast<int>(y));
    return true;
}

bool settle(ScenarioRun& run, const std::string& args) {
    long most = kSettleTicks;
    if (!trimmed(args).empty() && (!scenarioInt(trimmed(args), most) || most < 0))
        return run.error("settle takes at most one number of ticks");
    Harness* game = run.game();
    if (!game) return false;
    if (!toolSettle(*game, static_cast<int>(most)))
        run.failed("settled within " + std::to_string(most) + " ticks", "controls or cursor still held");
    return true;
}

bool expectPcTools(Harness&, const std::string& args, std::string& wanted, std::string& found) {
    long index = 0, value = 0;
    if (!scenarioTwoInts(args, index, value) || index < 0 || index >= SAVE_PC_TOOLS) {
        found = "expect pctools needs an index 0-9 and a number";
        return false;
    }
    wanted = "pcTools." + std::to_string(index) + " " + std::to_string(value);
    found = "pcTools." + std::to_string(index) + " " + std::to_string(pcTools[index]);
    return true;
}

bool expectSounds(Harness&, const std::string& args, std::string& wanted, std::string& found) {
    std::istringstream in(args);
    std::string word;
    std::vector<std::string> want;
    while (in >> word) want.push_back(word);
    if (want.empty()) {
        found = "expect sounds needs one sound number or more, or none";
        return false;
    }
    wanted = "sounds";
    for (const std::string& w : want) wanted += " " + w;
    if (want.size() == 1 && want[0] == "none") wanted = "no sound started";
    found = "sounds";
    for (int n : soundsStarted()) {
        found += ' ';
        found += std::to_string(n);
    }
    if (soundsStarted().empty()) found = "no sound started";
    soundsStartedClear();
    return true;
}

bool expectGameOver(Harness&, const std::string& args, std::string& wanted, std::string& found) {
    long reason = 0;
    if (!scenarioInt(trimmed(args), reason)) {
        found = "expect gameover needs a reason";
        return false;
    }
    wanted = "game over " + std::to_string(reason);
    const int shown = gameOverReasonOf(currentRoom);
    found = shown < 0 ? "no game over" : "game over " + std::to_string(shown);
    return true;
}

} // namespace

void registerToolScenario(ScenarioTable& table) {
    table.addCommand("tool", tool);
    table.addCommand("pctools", pctools);
    table.addCommand("hover", hover);
    table.addCommand("settle", settle);
    table.addExpectation("pctools", expectPcTools);
    table.addExpectation("sounds", expectSounds);
    table.addExpectation("gameover", expectGameOver);
}

} // namespace quorvane
