// The scenario runner's view of the room's cast: the names of the drawn
// objects in `cast`, in order, so a script can tell that a view is shown or
// has gone (`expect features` lists the hotspots, not the views).
//
//   expect cast NAME ...        the names of the cast's drawn views, in order
//   expect cast none            nothing drawn
#include <sstream>
#include <string>

#include "game/framework/game/game.h"
#include "game/framework/objects/list.h"
#include "game/framework/views/view.h"
#include "tools/harness/harness.h"
#include "tools/script/scenario_table.h"

namespace quorvane {

namespace {

bool expectCast(Harness&, const std::string& args, std::string& wanted, std::string& found) {
    if (args.empty()) {
        found = "expect cast needs names (or none)";
        return false;
    }
    std::istringstream in(args);
    std::string name;
    wanted.clear();
    while (in >> name) wanted += (wanted.empty() ? "" : ", ") + name;
    std::string now;
    for (Node* n = cast ? cast->firstNode() : nullptr; n; n = n->next) {
        auto* view = dynamic_cast<View*>(n->element());
        if (!view || !view->drawn()) continue;
        now += (now.empty() ? "" : ", ") + view->name;
    }
    wanted = "cast " + wanted;
    found = "cast " + (now.empty() ? std::string("none") : now);
    return true;
}

} // namespace

void registerCastScenario(ScenarioTable& table) { table.addExpectation("cast", expectCast); }

} // namespace quorvane
