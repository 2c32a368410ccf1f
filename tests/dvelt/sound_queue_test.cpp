// The completion queue across threads: posters on another thread, callbacks
// only on the main thread, a full queue waits but never overflows silently.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "tests/dvelt/sound_fixture.h"

namespace {

std::atomic<int> posted{0};

// The queue wait is process-wide: every test gets the usual one back, even
// when an assertion ended it early.
class SoundQueueTest : public SoundEngineTest {
protected:
    void TearDown() override {
        sndSetQueueWaitMs(2000);
        audio().setPumpOnPass(true);
        SoundEngineTest::TearDown();
    }
    void fillQueue() {
        for (int i = 0; i < SND_QUEUE_SIZE; ++i) sndPost(SNDQ_PLAIN, record, 100 + i, 0);
    }
    static std::vector<int> plainCalls() {
        std::vector<int> v;
        for (int i = 0; i < SND_QUEUE_SIZE; ++i) v.push_back(100 + i);
        return v;
    }
};

// Tags the two sounds that take turns on one channel.
std::vector<char> heard;
void recordFirst(int) { heard.push_back('A'); }
void recordSecond(int) { heard.push_back('B'); }

} // namespace

TEST_F(SoundQueueTest, FullQueueMakesThePosterWaitForTheDrain) {
    start(false);
    sndSetQueueWaitMs(5000);
    fillQueue();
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
    EXPECT_EQ(calls, plainCalls());
    sndService();
    ASSERT_EQ(calls.size(), size_t(SND_QUEUE_SIZE) + 1);
    EXPECT_EQ(calls.back(), 99);
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(SoundQueueTest, QueueStillFullAfterTheWaitIsFatalOnTheMainThread) {
    start(false);
    echoBoxes();
    sndSetQueueWaitMs(50);
    fillQueue();
    std::thread poster([] { sndPost(SNDQ_PLAIN, record, 99, 0); });
    poster.join();
    EXPECT_EQ(sndQueuePending(), SND_QUEUE_SIZE);
    EXPECT_EXIT(sndService(), ::testing::ExitedWithCode(1), fatalShown(5));
}

// A sample ends on the mixing thread while the queue is full: the end waits
// for room without holding the mixer, so the game can still ask about its
// sounds and the main loop's drain makes the room.
TEST_F(SoundQueueTest, AnEndReportedIntoAFullQueueWaitsWithoutHoldingTheMixer) {
    start(false);
    audio().setPumpOnPass(false);
    // Long enough never to run out here: the drain, not the wait, must end it.
    sndSetQueueWaitMs(20000);
    fillQueue();
    int a = sndPlay(1, 127, 64, 64, record);
    ASSERT_GE(a, 0);
    std::thread mixing([this] { audio().pumpTo(150); });
    while (sndChannelId(a) != -1) std::this_thread::yield();   // the end is being posted
    EXPECT_EQ(sndIsPlaying(a), 0);
    sndService();
    mixing.join();
    sndService();
    std::vector<int> expected = plainCalls();
    expected.push_back(a);
    EXPECT_EQ(calls, expected);
}

// The mixer on a thread of its own, as SDL runs it: ends and refills are
// reported there, the game hears of them only on the main thread. The mixing
// thread runs on until both ends were heard, whatever the two threads' speeds:
// a stream whose refills come late plays silence meanwhile but still ends.
TEST_F(SoundQueueTest, EndsFromTheMixingThreadReachTheGameOnTheMainThread) {
    start(false);
    audio().setPumpOnPass(false);
    int a = sndPlay(1, 127, 64, 64, record);
    int s = sndStream(10, 127, 64, 64, record);
    ASSERT_GE(a, 0);
    ASSERT_GE(s, 0);
    constexpr uint32_t kGiveUpMs = 600000;   // virtual time: only a lost end gets this far
    std::atomic<bool> heardBoth{false};
    std::atomic<bool> mixingDone{false};
    std::thread mixing([&] {
        for (uint32_t ms = 1; !heardBoth.load() && ms <= kGiveUpMs; ++ms) audio().pumpTo(ms);
        mixingDone = true;
    });
    while (calls.size() < 2 && !mixingDone.load()) {
        sndService();
        std::this_thread::yield();
    }
    heardBoth = true;
    mixing.join();
    sndService();
    std::vector<int> sorted = calls;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected{a, s};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected);
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(sndChannelId(s), -1);
}

// A sound ends, the game stops its channel before the end was delivered and
// starts another sound there: the old end is dropped, the new sound plays on
// and later reports its own end.
TEST_F(SoundQueueTest, AStoppedChannelsQueuedEndNeverReachesTheNextSound) {
    start(false);
    struct Case {
        const char* label;
        int (*play)(SndCallback);
    } cases[] = {
        {"sample", [](SndCallback cb) { return sndPlay(1, 127, 64, 64, cb); }},
        {"stream", [](SndCallback cb) { return sndStream(11, 127, 64, 64, cb); }},
    };
    uint32_t now = 0;
    for (const Case& c : cases) {
        heard.clear();
        int first = c.play(recordFirst);
        ASSERT_GE(first, 0) << c.label;
        now += 300;
        audio().pumpTo(now);   // ended; the end waits in the queue
        ASSERT_EQ(sndChannelId(first), -1) << c.label;
        sndStop(first);
        int second = c.play(recordSecond);
        ASSERT_EQ(second, first) << c.label << ": the freed channel is taken again";
        serviceAt(now);
        EXPECT_TRUE(heard.empty()) << c.label;
        EXPECT_NE(sndChannelId(second), -1) << c.label << ": the new sound plays on";
        now += 300;
        serviceAt(now);
        serviceAt(now);
        EXPECT_EQ(heard, std::vector<char>{'B'}) << c.label;
        EXPECT_EQ(sndChannelId(second), -1) << c.label;
    }
    EXPECT_TRUE(hp_.dialogs().boxes().empty()) << "stopping an ended channel is no failure";
}
