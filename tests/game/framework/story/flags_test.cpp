#include "game/framework/story/flags.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "dvelt/shell/dirvelt.h"
#include "dvelt/shell/engine.h"
#include "game/framework/game/services.h"
#include "game/framework/hypertext/mail.h"
#include "platform/headless/headless_platform.h"

namespace {

std::string describe(const MailItem& m) {
    std::string what;
    std::string attached = "-";
    int32_t portrait = 0;
    if (auto* v = dynamic_cast<const VideoMail*>(&m)) {
        what = "video " + m.subject + " | " + v->movie;
        if (v->attachment) attached = v->attachment->subject + ":" + std::to_string(v->attachment->page);
    } else if (auto* t = dynamic_cast<const TextMail*>(&m)) {
        what = "text " + m.subject + " | " + std::to_string(t->page);
    } else if (auto* s = dynamic_cast<const VoiceMail*>(&m)) {
        what = "voice " + m.subject + " | " + std::to_string(s->sound);
        portrait = s->picture;
    }
    return what + " | " + std::to_string(portrait) + " | " + std::to_string(m.flag) + " | " +
           std::to_string(m.announced) + " | " + attached;
}

class FlagStore : public ::testing::Test {
protected:
    void SetUp() override {
        engSetPlatform(&headless.platform());
        installStandInServices();
        mailBootLists();
        storyFlags = new Flag;
        flags = storyFlags;
    }
    void TearDown() override {
        delete storyFlags;
        storyFlags = nullptr;
        mailShutdownLists();
    }
    // Pending mails count: the plot clock sends them with delays.
    bool mailed(const std::string& subject) {
        for (Node* n = mailInbox->firstNode(); n; n = n->next)
            if (static_cast<MailItem*>(n->element())->subject == subject) return true;
        return false;
    }

    platform::HeadlessPlatform headless;
    Flag* flags = nullptr;
};

TEST_F(FlagStore, SetClearTestAcrossTheWords) {
    for (int n : {0, 31, 32, 606, 799}) {
        EXPECT_EQ(flags->test(n), 0) << n;
        EXPECT_EQ(flags->set(n), 1);
        EXPECT_NE(flags->test(n), 0) << n;
    }
    EXPECT_EQ(flags->words[0], 0x80000001u);
    EXPECT_EQ(flags->words[1], 1u);
    EXPECT_EQ(flags->words[24], 0x80000000u);
    flags->clear(31);
    EXPECT_EQ(flags->test(31), 0);
    EXPECT_EQ(flags->name, "Flag");
    EXPECT_TRUE(headless.dialogs().boxes().empty());
}

TEST_F(FlagStore, BadFlagNumberShowsItsBoxAndRequestsAQuit) {
    EXPECT_EQ(flags->test(800), 0);
    ASSERT_EQ(headless.dialogs().boxes().size(), 1u);
    EXPECT_EQ(headless.dialogs().boxes()[0].text, "Exceed FLAG_SIZE=25");
    EXPECT_EQ(headless.dialogs().boxes()[0].caption, "Quorvane...");
    EXPECT_EQ(appQuitRequested(), 1);

    flags->clear(-1);
    EXPECT_EQ(headless.dialogs().boxes()[1].text, "Exceed FLAG_SIZE=25");

    // set() still runs the progress and plot steps, but touches no word.
    uint32_t before[FLAG_SIZE];
    std::copy(std::begin(flags->words), std::end(flags->words), before);
    EXPECT_EQ(flags->set(800), 1);
    EXPECT_EQ(headless.dialogs().boxes()[2].text, "Corrupted save game, please try another.");
    EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(flags->words)));
}

TEST_F(FlagStore, ProgressCounter) {
    // A flag listed three times counts its first three settings.
    for (int i = 0; i < 4; ++i) flags->set(133);
    EXPECT_EQ(flags->progressCount, 3u);
    // Flag 464 counts every time.
    flags->set(464);
    flags->set(464);
    EXPECT_EQ(flags->progressCount, 5u);
    EXPECT_EQ(flags->newProgress, 1);
    flags->set(1);   // untracked
    EXPECT_EQ(flags->newProgress, 0);
    EXPECT_EQ(flags->progressCount, 5u);
}

TEST_F(FlagStore, MarkersAreNeverFlagNumbers) {
    flags->set(186);   // arms events 1 and 2
    ASSERT_EQ(flags->plotEvents[2].trigger, PLOT_PENDING);
    int32_t due = flags->plotEvents[2].due;
    flags->set(PLOT_PENDING);   // a bad number: no re-arming, no counting
    EXPECT_EQ(flags->plotEvents[2].due, due);
    flags->set(TRACK_COUNTED);
    EXPECT_EQ(flags->progressCount, 1u);
    ASSERT_EQ(headless.dialogs().boxes().size(), 2u);
    for (const auto& box : headless.dialogs().boxes()) EXPECT_EQ(box.text, "Corrupted save game, please try another.");
}

TEST_F(FlagStore, PlotEventsFireAtTheirDueCountInEventOrder) {
    // With an open task (136 set, 5 clear) pending events wait for real progress.
    flags->set(136);
    flags->set(186);   // tracked: count 1; arms events 1 and 2 with due 1 + 1
    EXPECT_EQ(flags->progressCount, 1u);
    EXPECT_EQ(flags->plotEvents[1].trigger, PLOT_PENDING);
    EXPECT_EQ(flags->plotEvents[1].due, 2);
    EXPECT_EQ(flags->plotEvents[2].due, 2);
    EXPECT_EQ(flags->openTask, 1);
    EXPECT_FALSE(mailed("Dangerous new weapon: Vavurode, Dodazi J."));

    flags->set(149);   // tracked: count 2, both fire
    EXPECT_EQ(flags->plotEvents[1].trigger, PLOT_FIRED);
    EXPECT_EQ(flags->plotEvents[2].trigger, PLOT_FIRED);
    EXPECT_TRUE(mailed("Dangerous new weapon: Vavurode, Dodazi J."));
    EXPECT_EQ(flags->eventFired, 1);
}

TEST_F(FlagStore, WithNoOpenTaskTheCounterRunsOnToTheNextEvent) {
    // 384 is tracked (count 1) and arms event 3 (set 594) at due 1 + 3 = 4.
    // No task is open and an event is pending, so the same set runs the
    // counter on until it fires.
    flags->set(384);
    EXPECT_EQ(flags->progressCount, 4u);
    EXPECT_EQ(flags->plotEvents[3].trigger, PLOT_FIRED);
    EXPECT_EQ(flags->plotEvents[3].due, 4);
    EXPECT_NE(flags->test(594), 0);
}

TEST_F(FlagStore, RuleEventsArmWhenTheirRuleHolds) {
    flags->set(161);
    EXPECT_EQ(flags->plotEvents[9].trigger, PLOT_BY_RULE);
    flags->set(186);   // count 2; event 9's rule (161 and 186) holds now
    EXPECT_EQ(flags->plotEvents[9].trigger, PLOT_PENDING);
    EXPECT_EQ(flags->plotEvents[9].due, 3 + 2);
    EXPECT_EQ(flags->openTask, 1);                               // 186 set, 208 clear
    EXPECT_EQ(flags->plotEvents[12].trigger, PLOT_BY_RULE);      // its rule never holds
}

TEST_F(FlagStore, AFiringActionThatSetsAFlagRunsTheClockNested) {
    // 163 is tracked (count 1), arms event 8 (due 1) and, by rule, event 7 (due 3).
    flags->set(163);
    EXPECT_NE(flags->test(604), 0);   // event 8 fired at once
    EXPECT_EQ(flags->plotEvents[8].trigger, PLOT_FIRED);
    // The nested set of 604 counted nothing, so the counter did not run on.
    EXPECT_EQ(flags->plotEvents[7].trigger, PLOT_PENDING);
    EXPECT_EQ(flags->plotEvents[7].due, 3);
    EXPECT_EQ(flags->progressCount, 1u);
}

TEST_F(FlagStore, ADamagedTableCannotSpinTheCounter) {
    // A pending event whose due count lies behind the counter can never fire.
    flags->plotEvents[6] = {PLOT_PENDING, 0};
    flags->progressCount = 10;
    flags->set(103);   // tracked, arms nothing, no open task, an event pending
    EXPECT_EQ(flags->progressCount, 11u);
    EXPECT_EQ(flags->plotEvents[6].trigger, PLOT_PENDING);
    // A far-off due count is reached in one step, not counted up to.
    flags->plotEvents[6] = {PLOT_PENDING, 2000000000};
    flags->set(338);
    EXPECT_EQ(flags->progressCount, 2000000000u);
    EXPECT_EQ(flags->plotEvents[6].trigger, PLOT_FIRED);
}

TEST_F(FlagStore, ResetRestoresTheShippedTables) {
    flags->set(186);
    flags->set(5);
    flags->reset();
    EXPECT_EQ(flags->progressCount, 0u);
    EXPECT_EQ(flags->trackedFlags[15], 186);
    EXPECT_EQ(flags->plotEvents[1].trigger, 186);
    EXPECT_EQ(flags->plotEvents[1].due, 1);
    EXPECT_EQ(flags->test(5), 0);
}

// Every event of the plot clock fired alone from a new game: the flags it
// sets and the mails it sends, written out by hand from the story's table.
// A mail reads "kind subject | movie or page or sound | portrait | flag set on
// reading | held back (0) or delivered at once (1) | attached report", in
// inbox order (the newest first).
TEST_F(FlagStore, EachPlotEventDoesWhatTheStoryAsks) {
    struct Case {
        int event;
        std::vector<int> sets;
        std::vector<std::string> mails;
        bool counts;
    };
    const std::string dangerous =
        "video Dangerous new weapon: Vavurode, Dodazi J. | 25014.avi | 0 | 103 | 0 | Zoduv Report:99610";
    const std::string birdsong =
        "video Birdsong blew the cage: Rezoza, Vavezi M. | 53001.avi | 0 | 160 | 0 | Zoduv Report:2001";
    const Case cases[] = {
        {0, {593}, {}, true},
        {1, {}, {}, true},
        {2, {}, {dangerous}, true},
        {3, {594}, {}, true},
        {4, {597}, {}, true},
        {5, {334}, {birdsong}, true},
        {6, {}, {}, true},
        {7, {595}, {}, true},
        {8, {604}, {}, true},
        {9, {598}, {}, true},
        {10, {}, {"video On to the stakeout: Rezoza, Vavezi M. | 35202.avi | 0 | 171 | 0 | -"}, true},
        {11, {599}, {}, true},
        {12, {}, {}, true},
        {13, {}, {"voice Identify assassination weapon: Reze, Zuduz M. | 98002 | 408 | 139 | 0 | -"}, true},
        {14, {}, {}, true},
        {15, {}, {}, true},
        {16, {}, {}, true},
        {17, {}, {"video Red line communication: Oval Office | 35014.avi | 0 | 441 | 0 | -"}, true},
        {18, {}, {}, true},
        {19,
         {537},
         {"video Follow that lead: Vavurode, Dodazi J. | 356.avi | 0 | 0 | 0 | -",
          "text The break we needed: Reze, Zuduz M. | 98331 | 0 | 0 | 1 | -"},
         true},
        {20, {}, {}, false},
        {21, {}, {}, false},
    };
    constexpr int kQuietFlag = 700;   // tracked by nothing, arms nothing
    ASSERT_EQ(std::size(cases), static_cast<size_t>(PLOT_EVENT_COUNT));
    for (const Case& c : cases) {
        SCOPED_TRACE("event " + std::to_string(c.event));
        mailShutdownLists();
        mailBootLists();
        flags->reset();
        flags->plotEvents[c.event] = {PLOT_PENDING, 0};
        flags->set(kQuietFlag);
        EXPECT_EQ(flags->plotEvents[c.event].trigger, PLOT_FIRED);
        EXPECT_EQ(flags->eventFired, c.counts ? 1 : 0);

        std::vector<int> set;
        for (int n = 0; n < FLAG_COUNT; ++n)
            if (n != kQuietFlag && flags->test(n)) set.push_back(n);
        EXPECT_EQ(set, c.sets);

        std::vector<std::string> sent;
        for (Node* n = mailInbox->firstNode(); n; n = n->next) sent.push_back(describe(*static_cast<MailItem*>(n->element())));
        EXPECT_EQ(sent, c.mails);
    }
}

// The flags raw, as a restore leaves them, then one set of a flag that no
// table names, which runs the clock: what it finds open and what it arms.
class FlagRules : public FlagStore {
protected:
    static constexpr int kPlainFlag = 700;
    void raw(const std::vector<int>& on, uint32_t threshold = 0) {
        flags->reset();
        flags->progressThreshold = threshold;
        for (int f : on) flags->words[f / 32] |= 1u << (f % 32);
        flags->set(kPlainFlag);
    }
};

// A task the player has started and not finished holds the clock back. The
// pairs and the four longer rules, worked out by hand from the story's
// table: each is open with its first flag alone and closed once it is done.
TEST_F(FlagRules, ATaskIsOpenFromItsStartUntilItIsDone) {
    struct Case {
        std::vector<int> on;
        bool open;
    };
    const Case cases[] = {
        {{136}, true}, {{136, 5, 158, 339, 159}, false},
        {{142}, true}, {{142, 141, 184, 137, 384}, false},
        {{144}, true}, {{144, 145}, false},
        {{150}, true}, {{150, 151}, false},
        {{13}, true}, {{13, 592}, false},
        {{117}, true}, {{117, 154}, false},
        {{640}, true}, {{640, 155}, false},
        {{141, 184}, true}, {{141, 137}, true},
        {{5}, true}, {{5, 158, 339, 159}, false},
        {{137}, true}, {{158, 339}, true}, {{339}, true},
        {{186}, true}, {{186, 208}, false},
        {{162}, true}, {{162, 163}, false},
        {{437}, true}, {{437, 166}, false},
        {{346}, true}, {{346, 201}, false},
        {{169}, true}, {{169, 170, 168}, false},
        {{383}, true}, {{383, 42}, false},
        {{170}, true}, {{170, 168}, false},
        {{44}, true}, {{44, 40}, false},
        // The longer rules.
        {{151, 424}, true}, {{151, 424, 186, 208, 168, 756}, false},
        {{186, 208, 168}, true}, {{186, 208, 168, 756}, false}, {{186, 208, 168, 464}, false},
        {{186, 208, 168, 437, 166}, false},
        {{346, 201, 166}, true}, {{346, 201, 166, 169, 170, 168}, false},
        {{42, 307}, true}, {{42, 307, 175}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        std::string what;
        for (int f : c.on) what += std::to_string(f) + " ";
        SCOPED_TRACE(what);
        raw(c.on);
        EXPECT_EQ(flags->openTask, c.open ? 1 : 0);
    }
}

// The events that wait for a rule arm when it holds; Moscow (flag 319) holds
// the last two back.
TEST_F(FlagRules, RuleEventsArmOnlyWhileTheirRuleHolds) {
    struct Case {
        int event;
        std::vector<int> on;
        bool armed;
        uint32_t threshold = 0;
    };
    const Case cases[] = {
        {7, {163}, true}, {7, {163, 437}, false}, {7, {163, 437, 166}, true},
        {9, {161, 186}, true}, {9, {161}, false}, {9, {186}, false},
        {10, {352, 158, 151, 166}, true}, {10, {352, 158, 151, 756}, true}, {10, {352, 158, 151, 464}, true},
        {10, {352, 158, 151}, false}, {10, {158, 151, 166}, false}, {10, {352, 151, 166}, false},
        {10, {352, 158, 166}, false}, {10, {352, 158, 151, 166, 319}, false},
        {10, {352, 158, 151, 166}, false, 1},   // the counter has not reached the threshold
        {17, {168}, true}, {17, {168, 319}, false}, {17, {}, false},
        {12, {163, 161, 186, 352, 158, 151, 166, 168}, false},   // its rule never holds
    };
    for (const Case& c : cases) {
        std::string what = "event " + std::to_string(c.event) + ":";
        for (int f : c.on) what += " " + std::to_string(f);
        SCOPED_TRACE(what);
        raw(c.on, c.threshold);
        EXPECT_EQ(flags->plotEvents[c.event].trigger != PLOT_BY_RULE, c.armed);
    }
}

} // namespace

namespace {

// The named flags: one name per number (a name given twice does not build),
// each with the line that says what it is; the scenario runner finds them by
// name.
TEST(StoryFlagNames, OneNamePerFlag) {
    std::map<int, std::string_view> byNumber;
    for (const StoryFlagRow& row : kStoryFlagRows) {
        SCOPED_TRACE(std::string(row.name));
        EXPECT_GE(row.number, 0);
        EXPECT_LT(row.number, FLAG_COUNT);
        EXPECT_FALSE(row.meaning.empty());
        const auto [n, newNumber] = byNumber.emplace(row.number, row.name);
        EXPECT_TRUE(newNumber) << "flag " << row.number << " is also named " << n->second;
        EXPECT_EQ(storyFlagNumber(row.name), row.number);
    }
    EXPECT_EQ(storyFlagNumber("FLAG_SEQUENCE_STARTING"), FLAG_SEQUENCE_STARTING);
    EXPECT_EQ(storyFlagNumber("SEQUENCE"), -1);
    EXPECT_EQ(storyFlagNumber(""), -1);
}

} // namespace
