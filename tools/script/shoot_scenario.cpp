// The shooting sequences in the scenario runner: the run's words for `word`
// and `expect word` (the clock digits, lives, the target's cell), so a script
// can take a short cut where a walk through the grid would be long; and a
// player who shoots every gunman as soon as he shows.
//
//   win fight [TICKS]     ticks until the fight is over (at most TICKS, 3600
//                         unless given), clicking each gunman once he shows
//   win fights TICKS      TICKS ticks where the player stands, winning each
//                         fight that comes (patrols walking into the cell)
#include <string>

#include "game/action/shoot_panel.h"
#include "game/action/shoot_state.h"
#include "game/framework/game/game.h"
#include "game/framework/objects/list.h"
#include "game/framework/views/view.h"
#include "tools/harness/harness.h"
#include "tools/script/scenario_table.h"
#include "tools/script/scenario_words.h"

namespace quorvane {

namespace {

action::ShootState& st() { return *action::shootState; }

constexpr ScenarioWord kShootWords[] = {
    {"targetCell", [] { return st().targetCell; }, [](int v) { st().targetCell = v; }},
    {"lives", [] { return static_cast<int>(st().lives); }, [](int v) { st().lives = v; }},
    {"clockMinutes", [] { return st().clockMinutes; }, [](int v) { st().clockMinutes = v; }},
    {"clockTens", [] { return st().clockTens; }, [](int v) { st().clockTens = v; }},
    {"clockUnits", [] { return st().clockUnits; }, [](int v) { st().clockUnits = v; }},
    {"currentCell", [] { return st().currentCell; }, [](int v) { st().currentCell = v; }},
    // The gunmen still to come where the player stands.
    {"cellGunmen", [] { return static_cast<int>(st().countAt(st().currentRow, st().currentCol)); },
     [](int v) { st().countAt(st().currentRow, st().currentCol) = v; }},
    // Squads on patrol; setting 0 stands them all down.
    {"squadsActive",
     [] {
         int n = 0;
         for (const action::Squad& q : st().squads) n += q.present && q.active ? 1 : 0;
         return n;
     },
     [](int v) {
         if (v == 0)
             for (action::Squad& q : st().squads) q.active = false;
     }},
    {"fightActive", [] { return static_cast<int>(st().fightActive); },
     [](int v) { st().fightActive = static_cast<int16_t>(v); }},
};

// A gunman in sight that has not been hit yet.
action::Gunman* gunmanInSight() {
    for (Node* n = cast ? cast->firstNode() : nullptr; n; n = n->next) {
        auto* g = dynamic_cast<action::Gunman*>(n->element());
        if (g && g->drawn() && !(g->flags & 1u) && !g->hit) return g;
    }
    return nullptr;
}

// Stands where the player is for TICKS ticks, winning each fight as it comes
// (the patrols walking into the player's cell).
bool winFights(ScenarioRun& run, const std::string& rest) {
    long ticks = 0;
    if (rest.find_first_not_of(' ') == std::string::npos || !scenarioInt(rest.substr(rest.find_first_not_of(' ')), ticks))
        return run.error("win fights needs a number of ticks");
    Harness* game = run.game();
    if (!game) return false;
    for (long i = 0; i < ticks; ++i) {
        if (action::shootState->fightActive)
            if (action::Gunman* g = gunmanInSight()) game->click((g->left + g->right) / 2, (g->top + g->bottom) / 2);
        game->ticks(1);
    }
    return true;
}

bool winFight(ScenarioRun& run, const std::string& args) {
    std::string rest = args;
    if (rest.rfind("fights", 0) == 0) return winFights(run, rest.substr(6));
    if (rest.rfind("fight", 0) != 0) return run.error("win needs fight [TICKS] or fights TICKS");
    rest = rest.substr(5);
    long limit = 3600;
    if (rest.find_first_not_of(' ') != std::string::npos && !scenarioInt(rest.substr(rest.find_first_not_of(' ')), limit))
        return run.error("win fight takes a number of ticks");
    Harness* game = run.game();
    if (!game) return false;
    for (long i = 0; i < limit && action::shootState->fightActive; ++i) {
        if (action::Gunman* g = gunmanInSight()) game->click((g->left + g->right) / 2, (g->top + g->bottom) / 2);
        game->ticks(1);
    }
    if (action::shootState->fightActive) run.failed("the fight won", "a fight still on");
    return true;
}

} // namespace

void registerShootScenario(ScenarioTable& table) {
    addScenarioWords(kShootWords);
    table.addCommand("win", winFight);
}

} // namespace quorvane
