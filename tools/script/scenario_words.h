#pragma once
// Named words of the game state for `word NAME N` and `expect word NAME N`:
// the commands look a name up here after their own few, so each area adds
// the words it needs from its own registration function.
#include <climits>
#include <span>
#include <string>

namespace quorvane {

struct ScenarioWord {
    const char* name;
    int (*get)();
    void (*set)(int value);
    int low = INT_MIN, high = INT_MAX;   // `word` refuses a number outside
};

void addScenarioWords(std::span<const ScenarioWord> words);
const ScenarioWord* findScenarioWord(const std::string& name);   // null when none has that name
std::span<const ScenarioWord> scenarioWords();                   // every word added, in order

} // namespace quorvane
