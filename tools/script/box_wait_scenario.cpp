// A player who leaves a box up a while, or the window:
//
//   answer after MS    the next box, system dialog, file dialog or volume
//                      panel stays up MS milliseconds of the virtual clock
//                      before it takes its answer (the answer queued with
//                      `answer`, or the headless default)
//   focus away MS      the window loses the focus, MS milliseconds of the
//                      virtual clock pass, and it is activated again
#include <string>

#include "tools/harness/harness.h"
#include "tools/script/scenario_table.h"

namespace quorvane {

namespace {

// Ten minutes outlast any wait a scene counts; more is a typo.
constexpr long kLongestMs = 10 * 60 * 1000;

bool milliseconds(ScenarioRun& run, const std::string& args, const char* command, long& ms) {
    if (!scenarioInt(args, ms) || ms < 0 || ms > kLongestMs)
        return run.error(std::string(command) + " needs milliseconds (0 to 600000)");
    return true;
}

bool answerAfter(ScenarioRun& run, const std::string& args) {
    long ms = 0;
    if (!milliseconds(run, args, "answer after", ms)) return false;
    Harness* game = run.game();
    if (!game) return false;
    game->holdNextBox(static_cast<uint32_t>(ms));
    return true;
}

bool focusAway(ScenarioRun& run, const std::string& args) {
    long ms = 0;
    if (!milliseconds(run, args, "focus away", ms)) return false;
    Harness* game = run.game();
    if (!game) return false;
    game->away(static_cast<uint32_t>(ms));
    return true;
}

} // namespace

void registerBoxWaitScenario(ScenarioTable& table) {
    table.addCommand("answer after", answerAfter);
    table.addCommand("focus away", focusAway);
}

} // namespace quorvane
