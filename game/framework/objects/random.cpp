/*
 * A seedable linear congruential generator for the game's random numbers, with a seed from
 * QUORVANE_SEED when that setting holds text and from the clock otherwise.
 */
#include "game/framework/objects/random.h"

#include "platform/clock.h"
#include "platform/settings.h"

namespace {
uint32_t state = 1;
}

void gameSeedRandom(uint32_t seed) { state = seed; }

int gameRandom() {
    // The classic linear congruential step; the top 15 of the low 31 bits.
    state = state * 214013u + 2531011u;
    // Bits 16 to 30 of the new state, so 0..32767; seed 1 gives state 2745024, which yields 41.
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

void gameSeedRandomFromSettings(const platform::Settings& settings, platform::Clock& clock) {
    auto text = settings.get("QUORVANE_SEED");
    // A setting that is present but empty falls back to the clock.
    if (text && !text->empty()) {
        long seed = settings.getInt("QUORVANE_SEED", 0);
        gameSeedRandom(static_cast<uint32_t>(seed));
        return;
    }
    gameSeedRandom(clock.milliseconds());
}
