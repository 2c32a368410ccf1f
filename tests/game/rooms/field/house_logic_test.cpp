// The decisions of Blake's house and the London door, without rooms: the
// close-up count, Blake's wait, the opening segment, the conversation over
// its real table (seeded walks), and the bell.
#include <random>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "game/framework/game/game.h"
#include "game/framework/rooms/kit_conversation.h"
#include "game/rooms/field/house_logic.h"
#include "game/rooms/field/house_rooms.h"

namespace {

TEST(HouseLogic, TheSecondTellingCloseUpWhileAwayBringsBlake) {
    struct Case {
        std::vector<std::pair<int, bool>> notes;   // code, flag 296
        std::vector<bool> cues;
        int count, last;
    };
    const Case kCases[] = {
        {{}, {}, 0, SEEN_NOTHING},
        {{{SEEN_BOOK, true}}, {false}, 1, SEEN_BOOK},
        {{{SEEN_POWERBOOK, true}, {SEEN_CD, true}}, {false, true}, 2, SEEN_CD},
        {{{SEEN_CD, true}, {SEEN_CD, true}, {SEEN_BOOK, true}}, {false, true, false}, 3, SEEN_BOOK},
        // Once Blake is back (296 clear) nothing counts.
        {{{SEEN_CD, false}, {SEEN_BOOK, false}}, {false, false}, 0, SEEN_NOTHING},
        {{{SEEN_CD, true}, {SEEN_BOOK, false}, {SEEN_POWERBOOK, true}}, {false, false, true}, 2, SEEN_POWERBOOK},
    };
    for (const Case& c : kCases) {
        CloseUpTracker t;
        std::vector<bool> cues;
        for (auto [code, away] : c.notes) cues.push_back(noteCloseUp(t, code, away));
        EXPECT_EQ(cues, c.cues);
        EXPECT_EQ(t.closeUpCount, c.count);
        EXPECT_EQ(t.lastCloseUp, c.last);
    }
}

TEST(HouseLogic, BlakeWaitsAgainOnlyBehindAToolScreenOrAConversation) {
    EXPECT_EQ(blakeWaitEnds(MODE_NORMAL), BlakeWaitEnd::Return);
    EXPECT_EQ(blakeWaitEnds(MODE_INSET), BlakeWaitEnd::Return);
    EXPECT_EQ(blakeWaitEnds(MODE_INVENTORY_CLOSEUP), BlakeWaitEnd::Return);
    EXPECT_EQ(blakeWaitEnds(MODE_TOOL_SCREEN), BlakeWaitEnd::WaitAgain);
    EXPECT_EQ(blakeWaitEnds(MODE_CONVERSATION), BlakeWaitEnd::WaitAgain);
}

TEST(HouseLogic, OpeningSegmentByWhatWasSeenLast) {
    EXPECT_EQ(openingRange(SEEN_POWERBOOK), (FrameRange{720, 974}));
    EXPECT_EQ(openingRange(SEEN_CD), (FrameRange{2910, 3242}));
    EXPECT_EQ(openingRange(SEEN_BOOK), (FrameRange{2580, 2899}));
    EXPECT_FALSE(openingRange(SEEN_NOTHING));
    EXPECT_FALSE(openingRange(-1));
}

// The message line of each row: the choice's own number.
std::vector<int> linesOf(const std::vector<int>& rows) {
    std::vector<int> lines;
    for (int r : rows) lines.push_back(kBlakeConversation.choices[static_cast<size_t>(r)].line);
    return lines;
}
int rowOfLine(int line) {
    for (size_t i = 0; i < kBlakeConversation.choices.size(); ++i)
        if (kBlakeConversation.choices[i].line == line) return static_cast<int>(i);
    return -1;
}

TEST(BlakeConversation, DialogsOfferTheirChoicesInDisplayOrder) {
    const std::vector<int> kOrder[] = {{0, 2, 5}, {3, 6, 4}, {2, 4, 7}, {1, 6, 4}, {}};
    for (int d = 0; d < 5; ++d) EXPECT_EQ(linesOf(shownChoices(kBlakeConversation, d, 0)), kOrder[d]) << "B" << d + 1;
    const int kNext[] = {1, 1, 3, 3, 4, 4, 2, 1};   // by line: B2 B2 B4 B4 B5 B5 B3 B2
    for (int line = 0; line < 8; ++line) {
        uint32_t used = 0;
        EXPECT_EQ(take(kBlakeConversation, rowOfLine(line), used), kNext[line]) << "line " << line;
    }
    const int kFrames[][2] = {{990, 1479}, {1485, 1790}, {1800, 2153}, {2160, 2429}, {2445, 2515}};
    for (int d = 0; d < 5; ++d) {
        EXPECT_EQ(kBlakeConversation.dialogs[static_cast<size_t>(d)].first, kFrames[d][0]);
        EXPECT_EQ(kBlakeConversation.dialogs[static_cast<size_t>(d)].last, kFrames[d][1]);
    }
}

TEST(BlakeConversation, TakingAChoiceUsesUpWhatItExcludes) {
    const std::pair<int, std::set<int>> kExclusions[] = {
        {0, {0, 1, 7}}, {1, {0, 1, 7}}, {2, {2, 3}}, {3, {2, 3}}, {4, {4}}, {5, {5}}, {6, {6}}, {7, {7}},
    };
    for (const auto& [line, usedLines] : kExclusions) {
        uint32_t used = 0;
        take(kBlakeConversation, rowOfLine(line), used);
        std::set<int> got;
        for (int row = 0; row < 8; ++row)
            if (used & (1u << row)) got.insert(kBlakeConversation.choices[static_cast<size_t>(row)].line);
        EXPECT_EQ(got, usedLines) << "line " << line;
    }
}

// Seeded walks from B1, the player picking at random and sometimes waiting
// for the watchdog: every Dialog but B5 offers a choice, no used or excluded
// line comes back, each walk ends at B5, at most one watchdog runs, and the
// prompt plays at most once per Dialog shown.
TEST(BlakeConversation, RandomWalksEndAtTheLastDialog) {
    for (unsigned seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        uint32_t used = 0;
        int dialog = 0;
        int watchdogs = 1;   // armed when the talk starts
        bool promptIdle = true;
        std::set<int> gone;
        int steps = 0;
        while (dialog != 4 && steps++ < 20) {
            std::vector<int> shown = shownChoices(kBlakeConversation, dialog, used);
            ASSERT_FALSE(shown.empty()) << "B" << dialog + 1;
            for (int row : shown) EXPECT_FALSE(gone.count(kBlakeConversation.choices[static_cast<size_t>(row)].line));
            int prompts = 0;
            if (rng() % 3 == 0 && watchdogs == 1) {   // the player waits: the watchdog fires once
                watchdogs = 0;
                EXPECT_EQ(promptCue(promptIdle), PromptCue::Play);
                EXPECT_EQ(promptCue(promptIdle), PromptCue::Over);
                ++prompts;
            }
            EXPECT_LE(prompts, 1);
            const int row = shown[rng() % shown.size()];
            watchdogs = 0;   // the choice stops it
            const int line = kBlakeConversation.choices[static_cast<size_t>(row)].line;
            gone.insert(line);
            if (line == 0 || line == 1) gone.insert({0, 1, 7});
            if (line == 2 || line == 3) gone.insert({2, 3});
            dialog = take(kBlakeConversation, row, used);
            if (armsWatchdog(kBlakeConversation, dialog, used)) ++watchdogs;
            EXPECT_LE(watchdogs, 1);
        }
        EXPECT_EQ(dialog, 4);
        EXPECT_FALSE(armsWatchdog(kBlakeConversation, 4, used));
    }
}

TEST(LondonDoor, TheBellOverEveryStateOfTheDoor) {
    for (int bits = 0; bits < 32; ++bits) {
        DoorWords w{.bellRinging = (bits & 1) != 0, .helloRunning = (bits & 2) != 0,
                    .doorAnswered = (bits & 4) != 0, .helloRepeated = (bits & 8) != 0};
        const bool talkOver = (bits & 16) != 0;
        SCOPED_TRACE(bits);
        const BellOutcome out = ringBell(w, talkOver);
        EXPECT_EQ(doorBusy(w), w.bellRinging || w.helloRunning);
        // The bell rings unless it already does; the answer never depends on it.
        EXPECT_EQ(out.ring, !w.bellRinging);
        if (w.helloRunning || talkOver) {
            EXPECT_EQ(out.answer, DoorAnswer::None);
            EXPECT_FALSE(out.eastExitNow);
        } else if (w.doorAnswered) {
            EXPECT_EQ(out.answer, DoorAnswer::Repeat);
            EXPECT_FALSE(out.eastExitNow);
        } else {
            EXPECT_EQ(out.answer, DoorAnswer::First);
            EXPECT_TRUE(out.eastExitNow);
        }
    }
    EXPECT_EQ(repeatedAnswerSound(false), 1093);
    EXPECT_EQ(repeatedAnswerSound(true), 1094);
}

} // namespace
