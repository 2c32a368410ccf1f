// The trajectory tool's scenario expectation:
//
//   expect trajectory L X1 Y1 X2 Y2   the open tool's line at zoom level L
//   expect trajectory L unset         that level has no line
#include <sstream>
#include <string>

#include "game/tools/kat.h"
#include "tools/harness/harness.h"
#include "tools/script/scenario_table.h"

namespace quorvane {

namespace {

std::string described(const LevelLine& line) {
    if (!line.set) return "unset";
    return std::to_string(line.x1) + " " + std::to_string(line.y1) + " " + std::to_string(line.x2) + " " +
           std::to_string(line.y2);
}

bool expectTrajectory(Harness&, const std::string& args, std::string& wanted, std::string& found) {
    std::istringstream in(args);
    long level = -1;
    std::string rest, word;
    if (!(in >> level) || level < 0 || level >= KAT_LEVELS) {
        found = "expect trajectory needs a level 0-3";
        return false;
    }
    while (in >> word) rest += (rest.empty() ? "" : " ") + word;
    if (rest.empty()) {
        found = "expect trajectory needs four numbers or unset";
        return false;
    }
    wanted = "trajectory " + std::to_string(level) + " " + rest;
    KatTool* tool = katTool.get();
    found = tool ? "trajectory " + std::to_string(level) + " " + described(tool->lines.levels[level])
                 : "no trajectory tool open";
    return true;
}

} // namespace

void registerKatScenario(ScenarioTable& table) { table.addExpectation("trajectory", expectTrajectory); }

} // namespace quorvane
