/*
 * Keeps the sound numbers started, in one static vector that is built on first use.
 */
#include "game/framework/sound/sound_log.h"

#include <cstddef>

namespace {

constexpr size_t kKept = 256;

std::vector<int>& started() {
    static std::vector<int> log;
    return log;
}

} // namespace

void soundLogStart(int number) {
    std::vector<int>& log = started();
    // At 256 entries the oldest 128 are dropped, so right after a push the log holds 129 entries.
    if (log.size() >= kKept) log.erase(log.begin(), log.begin() + kKept / 2);
    log.push_back(number);
}

const std::vector<int>& soundsStarted() { return started(); }
void soundsStartedClear() { started().clear(); }
