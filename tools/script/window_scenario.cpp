// The window as the window manager sees it:
//
//   close window       the title bar's close button (or Alt+F4, a logout):
//                      the close request, delivered at once
#include <string>

#include "tools/harness/harness.h"
#include "tools/script/scenario_table.h"

namespace quorvane {

void registerWindowScenario(ScenarioTable& table) {
    table.addCommand("close window", [](ScenarioRun& run, const std::string& args) {
        if (!args.empty()) return run.error("close window takes nothing more");
        Harness* game = run.game();
        if (!game) return false;
        game->closeWindow();
        return true;
    });
}

} // namespace quorvane
