// Words of the training rooms for `word` and `expect word`: timeoutRunning,
// timeoutCount, newsPlaying, lessonFailedOnce.
#include "game/rooms/home/training_rooms.h"
#include "tools/script/scenario_table.h"
#include "tools/script/scenario_words.h"

namespace quorvane {

namespace {

TrainingRooms& tr() { return trainingRooms; }

constexpr ScenarioWord kTrainingWords[] = {
    {"timeoutRunning", [] { return tr().timeoutRunning; }, [](int v) { tr().timeoutRunning = v; }, 0, 1},
    {"timeoutCount", [] { return tr().timeoutCount; }, [](int v) { tr().timeoutCount = v; }, 0, 1000},
    {"newsPlaying", [] { return tr().newsPlaying; }, [](int v) { tr().newsPlaying = v; }, 0, 1},
    {"lessonFailedOnce", [] { return tr().lessonFailedOnce; }, [](int v) { tr().lessonFailedOnce = v; }, 0, 1},
};

} // namespace

void registerTrainingScenario(ScenarioTable&) { addScenarioWords(kTrainingWords); }

} // namespace quorvane
