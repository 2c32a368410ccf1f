#pragma once
// The game's one random generator. It gives 0..32767 like the C library the
// game was written against, so that "random modulo 3" picks have the same
// spread. Tests seed it (QUORVANE_SEED) and get the same run every time.
#include <cstdint>

constexpr int GAME_RANDOM_MAX = 32767;

void gameSeedRandom(uint32_t seed);
int gameRandom();   // 0 .. GAME_RANDOM_MAX

namespace platform { class Settings; class Clock; }
// QUORVANE_SEED when it is set, else the clock's milliseconds.
void gameSeedRandomFromSettings(const platform::Settings& settings, platform::Clock& clock);
