#include <gtest/gtest.h>

#include <cstdint>

#include "dvelt/shell/appclock.h"
#include "dvelt/shell/engine.h"
#include "dvelt/shell/memory.h"
#include "platform/headless/headless_platform.h"
#include "tests/dvelt/echo_dialogs.h"

namespace {
struct EngineBase : ::testing::Test {
    platform::HeadlessPlatform hp;
    void SetUp() override { engSetPlatform(&hp.platform()); }
    void TearDown() override {
        appResetPlayArea();
        engSetPlatform(nullptr);
    }
};
} // namespace

TEST_F(EngineBase, BudgetIsHalfThePhysicalMemoryAndCacheFactorPer8MB) {
    constexpr uint32_t MB = 1024 * 1024;
    struct Case { uint32_t bytes; int32_t factor; } cases[] = {
        {16 * MB, 3}, {16 * MB - MB / 10, 2}, {8 * MB - 1, 1}, {256 * MB, 33}, {0xFFFFFFFFu, 512},
    };
    for (const auto& c : cases) {
        hp.machine().setPhysicalMemoryBytes(c.bytes);
        memInit();
        EXPECT_EQ(memPhysicalSize(), c.bytes);
        EXPECT_EQ(memBudget(), static_cast<int32_t>(c.bytes / 2)) << c.bytes;
        EXPECT_EQ(memCacheFactor(), c.factor) << c.bytes;
    }
}

// Blocks of 64 KB or more (screens, planes, pictures) start on a 4 KB page,
// so the rows of a 512-pixel screen never cross one (blits store across a
// page boundary at several times the cost); blocks of 256 bytes or more
// start on a 64-byte cache line, smaller ones are 16-byte aligned.
TEST_F(EngineBase, AllocationsAreZeroedAlignedAndTakeAtLeastTheirSizeFromTheBudget) {
    memInit();
    const int32_t before = memBudget();
    auto alignment = [](size_t bytes) -> uintptr_t { return bytes >= 64 * 1024 ? 4096 : bytes >= 256 ? 64 : 16; };
    for (size_t bytes : {size_t{10}, size_t{255}, size_t{256}, size_t{64 * 1024 - 1}, size_t{64 * 1024},
                         size_t{512 * 480 * 2}}) {
        auto* block = static_cast<unsigned char*>(memAlloc(bytes));
        ASSERT_NE(block, nullptr);
        size_t nonZero = 0;
        for (size_t i = 0; i < bytes; ++i) nonZero += block[i] != 0;
        EXPECT_EQ(nonZero, 0u) << bytes;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignment(bytes), 0u) << bytes;
        EXPECT_LE(memBudget(), before - static_cast<int32_t>(bytes)) << bytes;
        memFree(block);
        EXPECT_EQ(memBudget(), before) << bytes;
    }
    memFree(nullptr);
    EXPECT_EQ(memBudget(), before);
}

TEST_F(EngineBase, NoMemoryLeftShowsItsBoxAndEndsWithOne) {
    EchoDialogs echo;
    hp.platform().dialogs = &echo;
    memInit();
    EXPECT_EXIT(memAlloc(SIZE_MAX), ::testing::ExitedWithCode(1),
                "\\[Error!\\|1\\] The program requires 20 MB of free disk space\\. Please free the required "
                "disk space and try again\\.");
}

TEST_F(EngineBase, BudgetMayGoNegative) {
    hp.machine().setPhysicalMemoryBytes(64);
    memInit();
    void* block = memAlloc(1000);
    EXPECT_LT(memBudget(), 0);
    memFree(block);
    EXPECT_EQ(memBudget(), 32);
}

TEST_F(EngineBase, ClockCountsFromStartAndStaysMonotonicAcrossTheTimerWrap) {
    hp.clock().set(0xFFFFFF00u);
    appStartClock();
    EXPECT_EQ(appClock(), 0u);
    hp.clock().advance(0x80);
    EXPECT_EQ(appClock(), 0x80u);
    // The wrap lands well above the elapsed time: the raw reading is still
    // larger than the last result, so only the raw-to-raw comparison sees it.
    uint32_t last = appClock();
    uint64_t elapsed = 0x80;
    for (uint32_t step : {0x100u, 0x10u, 0x1000u, 1u, 0x20000u}) {
        hp.clock().advance(step);
        elapsed += step;
        uint32_t now = appClock();
        EXPECT_GE(now, last);
        EXPECT_LE(elapsed - now, 1u);    // the wrap offset counts from 0xFFFFFFFF
        last = now;
    }
}

TEST_F(EngineBase, ClockWithoutAWrapIsTheReadingMinusTheStart) {
    hp.clock().set(1000);
    appStartClock();
    hp.clock().set(1500);
    EXPECT_EQ(appClock(), 500u);
    EXPECT_EQ(appClock(), 500u);
}

TEST_F(EngineBase, PlayAreaIsSetOnceAndSpriteCapacityNeedsAtLeast40) {
    EXPECT_EQ(appPlayAreaWidth(), 640);
    EXPECT_EQ(appPlayAreaHeight(), 480);
    EXPECT_EQ(appSpriteCapacity(), 40);
    appSetPlayArea(512, 480, 356);
    appSetPlayArea(320, 200, 50);
    EXPECT_EQ(appPlayAreaWidth(), 512);
    EXPECT_EQ(appPlayAreaHeight(), 480);
    EXPECT_EQ(appSpriteCapacity(), 356);
    appSetSpriteCapacity(39);
    EXPECT_EQ(appSpriteCapacity(), 356);
    appSetSpriteCapacity(40);
    EXPECT_EQ(appSpriteCapacity(), 40);
}
