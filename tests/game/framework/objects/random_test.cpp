#include "game/framework/objects/random.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_parts.h"

namespace {

TEST(GameRandom, KnownSequenceAndRange) {
    // The C library generator the game was written against, seeded with 1.
    gameSeedRandom(1);
    EXPECT_EQ(gameRandom(), 41);
    EXPECT_EQ(gameRandom(), 18467);
    EXPECT_EQ(gameRandom(), 6334);
    for (int i = 0; i < 10000; ++i) {
        int r = gameRandom();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, GAME_RANDOM_MAX);
    }
}

TEST(GameRandom, SeedSettingMakesRunsRepeat) {
    platform::HeadlessSettings settings;
    platform::HeadlessClock clock;
    settings.set("QUORVANE_SEED", "1234");
    gameSeedRandomFromSettings(settings, clock);
    int a = gameRandom(), b = gameRandom();
    clock.advance(777);   // the clock does not matter once a seed is set
    gameSeedRandomFromSettings(settings, clock);
    EXPECT_EQ(gameRandom(), a);
    EXPECT_EQ(gameRandom(), b);
    // Without the setting the clock seeds it.
    settings.unset("QUORVANE_SEED");
    clock.set(1);
    gameSeedRandomFromSettings(settings, clock);
    EXPECT_EQ(gameRandom(), 41);
}

} // namespace
