// The runner's settings and started programs.
//
//   setting NAME VALUE              a QUORVANE_* setting the game starts with
//   expect started PROGRAM FOLDER   the one program started since the last
//                                   check, in that working folder
//   expect started none             nothing started since the last check
//
// Words of Razer's place: frankComing, phoneInsetUp, phoneLineBusy,
// womanCallHeard, ledBlinking (the message light blinks).
#include <sstream>
#include <string>

#include "game/rooms/home/razer_place.h"
#include "platform/headless/headless_parts.h"
#include "tools/harness/harness.h"
#include "tools/script/scenario_table.h"
#include "tools/script/scenario_words.h"

namespace quorvane {

namespace {

bool setting(ScenarioRun& run, const std::string& args) {
    std::istringstream in(args);
    std::string name, value, extra;
    in >> name >> value;
    if (name.rfind("QUORVANE_", 0) != 0 || value.empty() || (in >> extra))
        return run.error("setting needs a QUORVANE_ name and one value");
    return run.setting(name, value);
}

// Starts already looked at, so each check sees only what is new.
size_t startsChecked = 0;

bool expectStarted(Harness& game, const std::string& args, std::string& wanted, std::string& found) {
    const auto& starts = game.headless().processes().starts();
    if (startsChecked > starts.size()) startsChecked = 0;   // another game
    std::string seen;
    for (size_t i = startsChecked; i < starts.size(); ++i) {
        if (!seen.empty()) seen += "; ";
        seen += starts[i].path + " " + (starts[i].folder.empty() ? "-" : starts[i].folder);
        for (const std::string& a : starts[i].args) seen += " " + a;
    }
    startsChecked = starts.size();
    std::istringstream in(args);
    std::string program, folder, extra;
    in >> program >> folder;
    if (program.empty() || (program != "none" && folder.empty()) || (in >> extra)) {
        found = "expect started needs a program and its folder, or none";
        return false;
    }
    wanted = program == "none" ? "" : program + " " + folder;
    found = seen;
    return true;
}

constexpr ScenarioWord kRazerWords[] = {
    {"frankComing", [] { return razerPlace.frankComing; }, [](int v) { razerPlace.frankComing = v; }, 0, 1},
    {"phoneInsetUp", [] { return razerPlace.phoneInsetUp; }, [](int v) { razerPlace.phoneInsetUp = v; }, 0, 1},
    {"phoneLineBusy", [] { return razerPlace.phoneLineBusy; }, [](int v) { razerPlace.phoneLineBusy = v; }, 0, 1},
    {"womanCallHeard", [] { return razerPlace.womanCallHeard; }, [](int v) { razerPlace.womanCallHeard = v; }, 0, 1},
    {"ledBlinking", [] { return razerPlace.ledBlinking; }, [](int v) { razerPlace.ledBlinking = v; }, 0, 1},
};

} // namespace

void registerOfficeScenario(ScenarioTable& table) {
    addScenarioWords(kRazerWords);
    table.addCommand("setting", setting);
    table.addExpectation("started", expectStarted);
}

} // namespace quorvane
