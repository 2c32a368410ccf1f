/*
 * Holds every scenario word in one list, made on first use and kept in the order words were added;
 * a lookup walks it by name.
 */
#include "tools/script/scenario_words.h"

#include <vector>

namespace quorvane {

namespace {
std::vector<ScenarioWord>& words() {
    static std::vector<ScenarioWord> all;
    return all;
}
} // namespace

void addScenarioWords(std::span<const ScenarioWord> added) {
    // A name already listed keeps its first word, so a later duplicate is dropped.
    for (const ScenarioWord& w : added)
        if (!findScenarioWord(w.name)) words().push_back(w);
}

const ScenarioWord* findScenarioWord(const std::string& name) {
    for (const ScenarioWord& w : words())
        if (name == w.name) return &w;
    return nullptr;
}

std::span<const ScenarioWord> scenarioWords() { return words(); }

} // namespace quorvane
