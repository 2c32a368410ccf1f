// The target watch in scenarios:
//
//   until frame N        ticks until the open movie shows file frame N or a
//                        later one (counted from 0, as `expect frame` and
//                        `expect plays` count); a failure when none is open
//                        for that long
//
// and, for `word` and `expect word` while the watch is open, its words
// stopFrame (0-2425), notLive, atTarget and ended (0-1). With no watch open
// they read 0 and take nothing.
#include <string>

#include "dvelt/movie/sfx.h"
#include "game/action/target_watch.h"
#include "game/framework/movie/movie.h"
#include "tools/harness/harness.h"
#include "tools/script/scenario_table.h"
#include "tools/script/scenario_words.h"

namespace quorvane {

namespace {

constexpr int kUntilFrameTicks = 60000;

// The file frame the open movie shows, -1 when none is open.
int shownFrame() {
    if (!gameMovie || !sfxIsMovieOpen()) return -1;
    return gameMovie->currentFrame() - 1;
}

bool untilFrame(ScenarioRun& run, const std::string& args) {
    long frame = 0;
    if (!scenarioInt(args, frame) || frame < 0) return run.error("until frame needs a frame number from 0");
    Harness* game = run.game();
    if (!game) return false;
    for (int i = 0; i < kUntilFrameTicks && game->running(); ++i) {
        if (shownFrame() >= frame) return true;
        game->ticks(1);
    }
    if (shownFrame() >= frame) return true;
    run.failed("frame " + std::to_string(frame),
               shownFrame() < 0 ? "no movie open" : "frame " + std::to_string(shownFrame()));
    return true;
}

template <int32_t action::WatchState::*Word>
int getWord() {
    const action::TargetWatch* w = action::currentWatch();
    return w ? w->words.*Word : 0;
}

template <int32_t action::WatchState::*Word>
void setWord(int value) {
    if (action::TargetWatch* w = action::currentWatch()) w->words.*Word = value;
}

constexpr ScenarioWord kWords[] = {
    {"stopFrame", getWord<&action::WatchState::stopFrame>, setWord<&action::WatchState::stopFrame>, 0,
     action::WATCH_FEED_LAST},
    {"notLive", getWord<&action::WatchState::notLive>, setWord<&action::WatchState::notLive>, 0, 1},
    {"atTarget", getWord<&action::WatchState::atTarget>, setWord<&action::WatchState::atTarget>, 0, 1},
    {"ended", getWord<&action::WatchState::ended>, setWord<&action::WatchState::ended>, 0, 1},
};

}  // namespace

void registerWatchScenario(ScenarioTable& table) {
    addScenarioWords(kWords);
    table.addCommand("until frame", untilFrame);
}

}  // namespace quorvane
