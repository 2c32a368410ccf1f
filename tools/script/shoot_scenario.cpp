// The shooting sequences in the scenario runner: the run's words for `word`
// and `expect word` (the clock digits, lives, the target's cell), so a script
// can take a short cut where a walk through the grid would be long.
#include "game/action/shoot_state.h"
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
    {"fightActive", [] { return static_cast<int>(st().fightActive); },
     [](int v) { st().fightActive = static_cast<int16_t>(v); }},
};

} // namespace

void registerShootScenario(ScenarioTable&) { addScenarioWords(kShootWords); }

} // namespace quorvane
