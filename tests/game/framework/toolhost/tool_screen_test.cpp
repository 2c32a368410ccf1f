// The tool host's screens and their history, and the timer that runs as a
// member of the open host.
#include <cstdint>
#include <string>
#include <vector>

#include "game/framework/story/flags.h"
#include "tests/game/framework/toolhost/toolhost_fixture.h"

namespace {

// Counts its cues; may run something when cued.
class CueCounter : public Object {
public:
    CueCounter() { name = "CueCounter"; }
    void cue() override {
        ++cues;
        if (onCue) onCue();
    }
    int cues = 0;
    void (*onCue)() = nullptr;
};

// ---------------------------------------------------------------- history

TEST_F(ToolHostTest, HistoryBackAndForward) {
    openHost();   // the first test screen: tool 41
    nextScreen(1);
    nextScreen(2);
    nextScreen(3);
    EXPECT_EQ(historyNumbers(), (std::vector<int>{3, 2, 1, 41}));
    EXPECT_EQ(currentNumber(), 3);

    // Back twice, then forward once: the middle entry.
    EXPECT_EQ(screenHistory->back()->toolNumber, 2);
    EXPECT_EQ(screenHistory->back()->toolNumber, 1);
    EXPECT_EQ(screenHistory->forward()->toolNumber, 2);

    // A new screen after going back drops the newer entries.
    nextScreen(7);
    EXPECT_EQ(historyNumbers(), (std::vector<int>{7, 2, 1, 41}));
    EXPECT_EQ(currentNumber(), 7);
    webState[5] = 1;
    EXPECT_EQ(screenHistory->forward(), nullptr);
    EXPECT_EQ(webState[5], 0);

    // Back from the oldest: the back flag goes and there is nothing.
    while (screenHistory->back()) {}
    EXPECT_EQ(currentNumber(), 41);
    webState[6] = 1;
    EXPECT_EQ(screenHistory->back(), nullptr);
    EXPECT_EQ(webState[6], 0);
    EXPECT_EQ(currentNumber(), 41);
    EXPECT_EQ(screenHistory->findByNumber(2)->toolNumber, 2);
    EXPECT_EQ(screenHistory->findByNumber(3), nullptr);
}

TEST_F(ToolHostTest, RebuildingFromTheHistoryReusesTheEntry) {
    openHost();
    nextScreen(1);
    HistoryEntry* back = screenHistory->back();
    ASSERT_NE(back, nullptr);
    webState[7] = 1;
    ToolScreen* rebuilt = nextScreen(back->toolNumber);
    EXPECT_EQ(rebuilt->historyEntry.get(), back);
    EXPECT_EQ(webState[7], 0);
    EXPECT_EQ(historyNumbers(), (std::vector<int>{1, 41}));
    EXPECT_EQ(webState[6], 0);   // the oldest is current
}

// ---------------------------------------------------------------- ToolScreen.init

TEST_F(ToolHostTest, ScreenInitReportCodeHelpPageAndEntry) {
    struct Case {
        int toolNumber;
        int reportCode;   // pageState[0] afterwards, from 7
        int helpPage;     // pageState[1] afterwards, from 1234
        bool entry;
    };
    const Case cases[] = {
        {41, 41, DEFAULT_HELP_PAGE, true},   {0, 7, DEFAULT_HELP_PAGE, true},
        {24, 7, DEFAULT_HELP_PAGE, true},    {27, 7, DEFAULT_HELP_PAGE, true},
        {30, 7, DEFAULT_HELP_PAGE, true},    {49, 7, DEFAULT_HELP_PAGE, true},
        {10100, 7, DEFAULT_HELP_PAGE, true}, {61, 7, 1234, false},
        {26, 26, DEFAULT_HELP_PAGE, true},
    };
    openHost();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toolNumber);
        pageState[0] = 7;
        pageState[1] = 1234;
        const int entries = screenHistory->count();
        ToolScreen* screen = nextScreen(c.toolNumber);
        EXPECT_EQ(pageState[0], c.reportCode);
        EXPECT_EQ(pageState[1], c.helpPage);
        EXPECT_EQ(screen->historyEntry.get() != nullptr, c.entry);
        EXPECT_EQ(screenHistory->count(), entries + (c.entry ? 1 : 0));
        EXPECT_EQ(currentPuzzle->currentScreen.get(), screen);
    }
    // A page opened by name keeps the report code and its name.
    pageState[0] = 7;
    currentPuzzle->dispose();
    auto* page = new NumberedScreen(std::string(300, 'p'));
    EXPECT_EQ(pageState[0], 7);
    EXPECT_EQ(page->historyEntry->toolNumber, PAGE_BY_NAME);
    EXPECT_EQ(page->historyEntry->pageName, std::string(MAX_PAGE_NAME, 'p'));
}

// ---------------------------------------------------------------- IntrPuzzTimer

TEST_F(ToolHostTest, TimerCountsWholeSecondBoundaries) {
    openHost();
    auto* client = new CueCounter;
    auto* timer = new IntrPuzzTimer;
    timer->setSeconds(2, client);
    EXPECT_EQ(currentPuzzle->lastNode()->element(), timer);   // the end of the host
    const uint32_t clocks[] = {119, 150, 179};                 // second 1: stamped, then waiting
    for (uint32_t clock : clocks) {
        gameClock = clock;
        timer->doit();
    }
    EXPECT_EQ(client->cues, 0);
    gameClock = 180;   // second 3: two boundaries crossed, 61 ticks after the first run
    timer->doit();
    EXPECT_EQ(client->cues, 1);
    EXPECT_TRUE(timer->inDeathList());
    EXPECT_EQ(currentPuzzle->indexOf(timer), -1);
    h.ticks(1);
    objDestroy(client);
}

TEST_F(ToolHostTest, TimerRunsAllThreeCountersInOnePass) {
    openHost();
    auto* client = new CueCounter;
    auto* timer = new IntrPuzzTimer;
    gameClock = 100;
    timer->setTicks(3, client);
    timer->doit();   // stamps the ticks
    timer->setCycles(1);
    gameClock = 103;
    timer->doit();   // the cycles cue; the ticks still count down in this pass
    EXPECT_EQ(timer->cycles, 0);
    EXPECT_EQ(timer->ticks, 0);
    EXPECT_EQ(client->cues, 1);   // the first cue forgot the client
    h.ticks(1);
    objDestroy(client);
}

TEST_F(ToolHostTest, TimerWhoseClientClosesTheHost) {
    openHost();
    auto* client = new CueCounter;
    client->onCue = [] { currentPuzzle->close(); };
    (new IntrPuzzTimer)->setCycles(2, client);
    h.ticks(4);
    EXPECT_EQ(client->cues, 1);
    EXPECT_EQ(currentPuzzle, nullptr);
    EXPECT_EQ(inputMode, MODE_NORMAL);
    EXPECT_TRUE(storyFlags->test(TEST_FLAG_HOST_CLOSED));
    EXPECT_EQ(objDeferredCount(), 0);
    objDestroy(client);
}

} // namespace
