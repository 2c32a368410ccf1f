// A player who leaves a box up a while:
//
//   answer after MS    the next box, system dialog, file dialog or volume
//                      panel stays up MS milliseconds of the virtual clock
//                      before it takes its answer (the answer queued with
//                      `answer`, or the headless default)
#include <string>

#include "tools/harness/harness.h"
#include "tools/script/scenario_table.h"

namespace quorvane {

namespace {

// Ten minutes outlast any wait a scene counts; more is a typo.
constexpr long kLongestMs = 10 * 60 * 1000;

bool answerAfter(ScenarioRun& run, const std::string& args) {
    long ms = 0;
    if (!scenarioInt(args, ms) || ms < 0 || ms > kLongestMs)
        return run.error("answer after needs milliseconds (0 to 600000)");
    Harness* game = run.game();
    if (!game) return false;
    game->holdNextBox(static_cast<uint32_t>(ms));
    return true;
}

} // namespace

void registerBoxWaitScenario(ScenarioTable& table) { table.addCommand("answer after", answerAfter); }

} // namespace quorvane
