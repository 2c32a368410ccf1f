// The pursuit puzzle's words for `word` and `expect word` while it is up:
// the puzzle's ("turns", "agentsDown", "scans" ...) and each agent's
// ("Henderson.health", "Schiff.room" ...), each within its range. With no
// puzzle up they read 0 and take nothing.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "game/action/pursuit_objects.h"
#include "tools/script/scenario_table.h"
#include "tools/script/scenario_words.h"

namespace quorvane {

namespace {

constexpr size_t kMaxWords = 64;

const std::vector<std::string>& names() {
    static const std::vector<std::string> all = action::pursuitWordNames();
    return all;
}

int32_t* wordAt(size_t index) {
    action::BadmanPuzzle* puzzle = action::currentBadman();
    if (!puzzle || index >= names().size()) return nullptr;
    return action::pursuitWord(puzzle->words, names()[index].c_str()).word;
}

template <size_t I>
int getWord() {
    const int32_t* w = wordAt(I);
    return w ? *w : 0;
}

template <size_t I>
void setWord(int value) {
    if (int32_t* w = wordAt(I)) *w = value;
}

template <size_t... I>
std::vector<ScenarioWord> makeWords(std::index_sequence<I...>) {
    constexpr std::array<int (*)(), sizeof...(I)> getters{getWord<I>...};
    constexpr std::array<void (*)(int), sizeof...(I)> setters{setWord<I>...};
    std::vector<ScenarioWord> words;
    action::PursuitState probe;   // only for the ranges
    for (size_t i = 0; i < names().size() && i < sizeof...(I); ++i) {
        const action::PursuitWord w = action::pursuitWord(probe, names()[i].c_str());
        words.push_back({names()[i].c_str(), getters[i], setters[i], w.low, w.high});
    }
    return words;
}

} // namespace

void registerPursuitScenario(ScenarioTable&) {
    static const std::vector<ScenarioWord> words = makeWords(std::make_index_sequence<kMaxWords>{});
    addScenarioWords(words);
}

} // namespace quorvane
