// The interrogation's words for `word` and `expect word` while it is up:
// "pulse", "intensity" (0-2) and "highestAsked". With no interrogation up
// they read 0 and take nothing.
#include "game/action/ying_interrogation.h"
#include "tools/script/scenario_table.h"
#include "tools/script/scenario_words.h"

namespace quorvane {

namespace {

action::YingWords* words() {
    action::YingInterrogation* screen = action::currentInterrogation;
    return screen && !screen->closed() ? &screen->words : nullptr;
}

constexpr int kMaxPulse = 999;

constexpr ScenarioWord kWords[] = {
    {"pulse", [] { return words() ? static_cast<int>(words()->pulse) : 0; },
     [](int v) {
         if (action::YingInterrogation* s = action::currentInterrogation; s && !s->closed()) {
             s->words.pulse = static_cast<uint32_t>(v);
             s->showPulse();
         }
     },
     0, kMaxPulse},
    {"intensity", [] { return words() ? words()->intensity : 0; },
     [](int v) {
         if (action::YingWords* w = words()) w->intensity = v;
     },
     0, action::YING_INTENSITIES - 1},
    {"highestAsked", [] { return words() ? static_cast<int>(words()->highestAsked) : 0; },
     [](int v) {
         if (action::YingWords* w = words()) w->highestAsked = static_cast<uint32_t>(v);
     },
     0, kMaxPulse},
};

} // namespace

void registerYingScenario(ScenarioTable&) { addScenarioWords(kWords); }

} // namespace quorvane
