// The completion queue across threads: posters on another thread, callbacks
// only on the main thread, a full queue waits but never overflows silently.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/dvelt/sound_fixture.h"

namespace {
std::atomic<int> posted{0};
}

TEST_F(SoundEngineTest, FullQueueMakesThePosterWaitForTheDrain) {
    start(false);
    sndSetQueueWaitMs(5000);
    for (int i = 0; i < SND_QUEUE_SIZE; ++i) sndPost(SNDQ_PLAIN, record, i, 0);
    posted = 0;
    std::thread poster([] {
        sndPost(SNDQ_PLAIN, record, 99, 0);
        posted = 1;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(posted.load(), 0) << "waits while the queue is full";
    EXPECT_EQ(sndQueuePending(), SND_QUEUE_SIZE) << "never appends to a full queue";
    sndService();
    poster.join();
    EXPECT_EQ(calls.size(), size_t(SND_QUEUE_SIZE));
    sndService();
    ASSERT_EQ(calls.size(), size_t(SND_QUEUE_SIZE) + 1);
    EXPECT_EQ(calls.back(), 99);
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
    sndSetQueueWaitMs(2000);
}

TEST_F(SoundEngineTest, QueueStillFullAfterTheWaitIsFatalOnTheMainThread) {
    start(false);
    echoBoxes();
    sndSetQueueWaitMs(50);
    for (int i = 0; i < SND_QUEUE_SIZE; ++i) sndPost(SNDQ_PLAIN, record, i, 0);
    std::thread poster([] { sndPost(SNDQ_PLAIN, record, 99, 0); });
    poster.join();
    EXPECT_EQ(sndQueuePending(), SND_QUEUE_SIZE);
    EXPECT_EXIT(sndService(), ::testing::ExitedWithCode(1), fatalShown(5));
    sndSetQueueWaitMs(2000);
}

// The mixer on a thread of its own, as SDL runs it: ends and refills are
// reported there, the game hears of them only on the main thread.
TEST_F(SoundEngineTest, EndsFromTheMixingThreadReachTheGameOnTheMainThread) {
    start(false);
    audio().setPumpOnPass(false);
    int a = sndPlay(1, 127, 64, 64, record);
    int s = sndStream(10, 127, 64, 64, record);
    ASSERT_GE(a, 0);
    ASSERT_GE(s, 0);
    std::atomic<bool> done{false};
    std::thread mixing([&] {
        for (uint32_t ms = 1; ms <= 9000; ++ms) audio().pumpTo(ms);
        done = true;
    });
    while (!done.load()) {
        sndService();
        std::this_thread::yield();
    }
    mixing.join();
    sndService();
    sndService();
    std::vector<int> sorted = calls;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected{a, s};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected);
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(sndChannelId(s), -1);
    audio().setPumpOnPass(true);
}
