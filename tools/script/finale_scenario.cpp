// The words of the story's last scenes: the suite's two story words and the
// dacha's failure word, for `word` and `expect word`.
#include <cstdint>

#include "game/framework/story/story_state.h"
#include "game/rooms/field/dacha_room.h"
#include "tools/script/scenario_table.h"
#include "tools/script/scenario_words.h"

namespace quorvane {

namespace {

constexpr ScenarioWord kFinaleWords[] = {
    {"suiteState", [] { return static_cast<int>(suiteState); },
     [](int v) { suiteState = static_cast<int16_t>(v); }, INT16_MIN, INT16_MAX},
    {"suiteExitState", [] { return static_cast<int>(suiteExitState); },
     [](int v) { suiteExitState = static_cast<int16_t>(v); }, INT16_MIN, INT16_MAX},
    {"dachaFailed", [] { return static_cast<int>(dachaFailed); }, [](int v) { dachaFailed = v; }},
};

} // namespace

void registerFinaleScenario(ScenarioTable&) { addScenarioWords(kFinaleWords); }

} // namespace quorvane
