// The scenario runner's hand: an item taken into the player's hand as a
// click on it in the open briefcase would (owned, current, held, its verb in
// `heldItemVerb`), so a script can offer it to a hotspot.
//
//   hold N        item N (0-31) carried and held
#include <string>

#include "game/framework/game/game.h"
#include "game/framework/interface/invent.h"
#include "tools/harness/harness.h"
#include "tools/script/scenario_table.h"

namespace quorvane {

namespace {

bool hold(ScenarioRun& run, const std::string& args) {
    long index = -1;
    if (!scenarioInt(args, index) || index < 0 || index >= MAX_INVENTORY)
        return run.error("hold needs an item index 0-31");
    if (!run.game()) return false;
    if (!invent) return run.error("hold needs the inventory (the game has not booted its content)");
    invent->add(static_cast<int>(index));
    invent->hideCurrent();
    if (invItem* item = invent->item(static_cast<int>(index))) item->hold();
    if (gameObject) gameObject->restoreCursor();
    return true;
}

} // namespace

void registerItemScenario(ScenarioTable& table) { table.addCommand("hold", hold); }

} // namespace quorvane
