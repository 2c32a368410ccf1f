// The interrogation room: its tables, the talk's graph as the story flags
// build it, the scene played through to each ending, the intercom, and
// leaving a scene room in the middle of its talk.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/framework/conversations/dialog.h"
#include "game/framework/story/flags.h"
#include "game/framework/rooms/kit_conversation.h"
#include "game/framework/movie/movie_log.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/input/user.h"
#include "game/rooms/home/ying_rooms.h"
#include "tests/support/room_test.h"
#include "tests/support/tool_harness.h"

namespace {

// Checks the rooms' tables by row name: Rm23000's south exit leads to Rm1000, Rm23100's leads back
// to Rm23000, each of Rm23100's three close-up features has its exact click rectangle and names
// its close-up view, and Rm23001 shares Rm23000's conversation while looping frames 110 to 113 of
// picture 1.
TEST(InterrogationRoomTables, ExitsCloseUpsAndWhatTheFactoryBuilds) {
    const ExitRow* south = exitNamed(kRm23000Table, "SouthExit23000");
    ASSERT_NE(south, nullptr);
    EXPECT_EQ(south->base, ExitBase::South);
    EXPECT_STREQ(south->to, "Rm1000");
    EXPECT_EQ(kRm23000Table.ambience, 23000);
    EXPECT_EQ(kRm23000Table.ambienceMode, AMBIENCE_BY_OPTION);
    const ExitRow* back = exitNamed(kRm23100Table, "SouthExit23100");
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->to, "Rm23000");
    // One expected close-up: the feature's name in Rm23100's table, its click rectangle as x, y,
    // width and height, and the view number its close-up row must name.
    struct CloseUp {
        const char* feature;
        KitRect rect;
        int view;
    };
    for (const CloseUp& c : {CloseUp{"Microphone23100", {130, 59, 68, 54}, 23120},
                             CloseUp{"TapePlayer23100", {58, 129, 107, 76}, 23140},
                             CloseUp{"PolygraphFinger23100", {204, 175, 55, 113}, 23160}}) {
        const FeatureRow* f = featureNamed(kRm23100Table, c.feature);
        ASSERT_NE(f, nullptr) << c.feature;
        EXPECT_EQ(f->rect.x, c.rect.x);
        EXPECT_EQ(f->rect.y, c.rect.y);
        EXPECT_EQ(f->rect.w, c.rect.w);
        EXPECT_EQ(f->rect.h, c.rect.h);
        ASSERT_NE(f->closeUp, nullptr);
        EXPECT_EQ(f->closeUp->view, c.view);
        // All three close-ups are expected at y 15, whatever their x.
        EXPECT_EQ(f->closeUp->rect.y, 15);
    }
    EXPECT_EQ(kRm23001Table.picture, 1);
    EXPECT_EQ(kRm23001Table.loop.first, 110);
    EXPECT_EQ(kRm23001Table.loop.last, 113);
    EXPECT_EQ(kRm23001Table.conversation, kRm23000Table.conversation);
}

// Drives the talk through a ToolHarness. scene starts a game with the given flags, shown reads the
// script line numbers of the choices on screen, and say clicks a choice by its line number, so
// each test reads as a path through the talk.
class InterrogationRoomTest : public ::testing::Test {
protected:
    // Ticks until done returns true, giving up after maxTicks (3000 by default); false means the
    // limit ran out first.
    bool waitFor(const std::function<bool()>& done, int maxTicks = 3000) { return t.ticksUntil(done, maxTicks); }
    // The choices count as up only when there is a conversation, choice 1 exists and the controls
    // are on, so say never clicks before the choices can answer.
    static bool choicesUp() {
        return currentConversation && conversationChoice(1) != nullptr && currentUser->controls;
    }
    // The lines shown, in order.
    static std::vector<int> shown() {
        // Walks the choices from 1 until conversationChoice returns null and maps each item,
        // through indexOf, to its table row's line; if the conversation is not a KitTalk every
        // entry is -1, so a comparison with real lines fails instead of crashing.
        std::vector<int> lines;
        auto* talk = dynamic_cast<KitTalk*>(currentConversation);
        for (int n = 1; DItem* item = conversationChoice(n); ++n)
            lines.push_back(talk ? talk->table().choices[static_cast<size_t>(talk->indexOf(item))].line : -1);
        return lines;
    }
    // Picks the shown choice of that line, then waits for the next Dialog
    // (or the end of the talk).
    void say(int line) {
        ASSERT_TRUE(waitFor(choicesUp)) << "line " << line;
        auto* talk = dynamic_cast<KitTalk*>(currentConversation);
        ASSERT_NE(talk, nullptr);
        // Compares each shown item's table line with the wanted one; the first match is clicked
        // and say returns.
        for (int n = 1; DItem* item = conversationChoice(n); ++n) {
            if (talk->table().choices[static_cast<size_t>(talk->indexOf(item))].line != line) continue;
            const int x = (item->left + item->right) / 2, y = (item->top + item->bottom) / 2;
            // The pointer is moved onto the choice and given a tick before the click, and one more
            // tick follows the click.
            t.game().move(x, y);
            t.ticks(1);
            t.click(x, y);
            t.ticks(1);
            return;
        }
        // Reached only when no shown choice carries that line. A failed ASSERT or FAIL here
        // returns from say alone, not from the calling test.
        FAIL() << "line " << line << " not shown";
    }
    // The vector is taken by value, so adding FLAG_YING_MOVED leaves the caller's list alone. The
    // movie log is cleared before the switch, so moviePlays holds only the scene's own plays.
    bool scene(std::vector<int> flags) {
        flags.push_back(FLAG_YING_MOVED);
        if (!t.start(flags)) return false;
        moviePlaysClear();
        kitSwitchRoom("Rm23000");
        return waitFor(choicesUp);
    }
    quorvane::ToolHarness t;
};

TEST_F(InterrogationRoomTest, YingBreaksThroughThePhotoAndThePayAndTheMailComesAtOnce) {
    ASSERT_TRUE(scene({153}));
    EXPECT_EQ(moviePlays().front().file, "23000.avi");
    EXPECT_EQ(moviePlays().front().first, 0);
    EXPECT_EQ(moviePlays().front().last, 113);
    EXPECT_TRUE(t.flag(FLAG_INTERROGATION_UNDER_WAY));
    EXPECT_TRUE(t.flag(FLAG_YING_TALK_LIVE));
    EXPECT_EQ(shown(), (std::vector<int>{1, 2}));
    // Line 2 leads through a Dialog that only passes on (D17, to D8).
    struct Step {
        int line;
        std::vector<int> next;
    };
    const Step steps[] = {
        {2, {9, 10}},  {10, {11, 12, 13}}, {12, {22, 23, 24}}, {22, {25, 26, 27}}, {26, {15, 16}},
        {15, {17, 16}}, {17, {28, 16}},    {28, {30}},         {30, {18}},         {18, {32}},
        {32, {20}},     // both firsts taken: line 20 opens on D15 (line 19 went with line 15)
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("line " + std::to_string(s.line));
        say(s.line);
        // say returns a tick after its click, so this waits for the next set of choices before
        // they are compared.
        ASSERT_TRUE(waitFor(choicesUp));
        EXPECT_EQ(shown(), s.next);
    }
    EXPECT_TRUE(t.flag(186));
    say(20);
    ASSERT_TRUE(waitFor([&] { return t.room() == "Rm1000"; }));
    EXPECT_FALSE(t.flag(FLAG_YING_TALK_LIVE));
    EXPECT_EQ(currentConversation, nullptr);
    EXPECT_TRUE(t.flag(FLAG_YING_TALK_STORY));
    // Two ticks pass before the inbox is read.
    t.ticks(2);
    EXPECT_TRUE(t.inboxHas("Killers for hire: Ziduzu, Rurova A."));
}

TEST_F(InterrogationRoomTest, ARestartEndsTheTalkForTheNextVisit) {
    ASSERT_TRUE(scene({}));
    EXPECT_EQ(shown(), (std::vector<int>{1, 0}));
    say(1);   // the photo choice's flag
    ASSERT_TRUE(waitFor(choicesUp));
    EXPECT_TRUE(t.flag(FLAG_PHOTO_AGAIN));
    EXPECT_EQ(shown(), (std::vector<int>{0, 5}));
    say(5);
    ASSERT_TRUE(waitFor(choicesUp));
    EXPECT_EQ(shown(), (std::vector<int>{0, 8}));
    say(8);
    ASSERT_TRUE(waitFor(choicesUp));
    EXPECT_EQ(shown(), (std::vector<int>{6, 7}));
    say(7);
    ASSERT_TRUE(waitFor([&] { return t.room() == "Rm1000"; }));
    EXPECT_FALSE(t.flag(FLAG_INTERROGATION_UNDER_WAY));
    EXPECT_FALSE(t.flag(FLAG_YING_TALK_LIVE));
    t.ticks(2);
    EXPECT_FALSE(t.inboxHas("Killers for hire: Ziduzu, Rurova A."));
    // The next visit plays the scene again.
    kitSwitchRoom("Rm23000");
    EXPECT_TRUE(waitFor(choicesUp));
}

TEST_F(InterrogationRoomTest, CallingMaxLeadsToTheIntercomWhichMovesYingBack) {
    ASSERT_TRUE(scene({}));
    say(1);
    say(5);
    say(8);
    say(6);
    ASSERT_TRUE(waitFor([&] { return t.room() == "Rm23002"; }));
    EXPECT_FALSE(t.flag(FLAG_CALL_MAX));
    ASSERT_TRUE(waitFor(choicesUp));
    EXPECT_TRUE(t.flag(FLAG_INTERCOM_LIVE));
    EXPECT_EQ(shown(), (std::vector<int>{0, 1}));
    say(1);
    ASSERT_TRUE(waitFor([&] { return t.room() == "Rm1000"; }));
    EXPECT_TRUE(t.flag(FLAG_YING_IN_BULLPEN));
    EXPECT_TRUE(t.flag(FLAG_INTERROGATION_UNDER_WAY));
    EXPECT_FALSE(t.flag(FLAG_INTERCOM_LIVE));
    EXPECT_EQ(currentConversation, nullptr);
}

TEST_F(InterrogationRoomTest, TheLockOutSaysLine33AndTheIntercomRestarts) {
    ASSERT_TRUE(scene({FLAG_INI_FIRST_LINE}));
    say(1);
    say(5);
    say(8);
    ASSERT_TRUE(waitFor(choicesUp));
    EXPECT_EQ(shown(), (std::vector<int>{33, 7}));
    say(33);
    ASSERT_TRUE(waitFor([&] { return t.room() == "Rm23002"; }));
    ASSERT_TRUE(waitFor(choicesUp));
    EXPECT_EQ(shown(), (std::vector<int>{0, 2}));
    say(2);
    ASSERT_TRUE(waitFor([&] { return t.room() == "Rm1000"; }));
    EXPECT_FALSE(t.flag(FLAG_INTERROGATION_UNDER_WAY));
    EXPECT_FALSE(t.flag(FLAG_YING_IN_BULLPEN));
}

TEST_F(InterrogationRoomTest, LeavingASceneRoomMidTalkDisposesItsTalk) {
    ASSERT_TRUE(t.start({FLAG_YING_MOVED}));
    for (const char* room : {"Rm23001", "Rm23002", "Rm23000"}) {
        SCOPED_TRACE(room);
        // Rm23000 sets this flag when its scene starts, as the earlier tests check. Clearing it
        // before each switch gives every room the same starting flags.
        t.setFlag(FLAG_INTERROGATION_UNDER_WAY, false);
        kitSwitchRoom(room);
        // The talk must be up before leaving, so the switch below always interrupts a live talk.
        ASSERT_TRUE(waitFor(choicesUp));
        kitSwitchRoom("Rm1000");
        t.ticks(3);
        EXPECT_EQ(t.room(), "Rm1000");
        EXPECT_EQ(currentConversation, nullptr);
        EXPECT_FALSE(t.flag(FLAG_YING_TALK_LIVE));
        EXPECT_FALSE(t.flag(FLAG_INTERCOM_LIVE));
    }
}

// A restored game may hold any mix of these flags (live flags naming talks
// that are not there among them).
TEST_F(InterrogationRoomTest, AnyMixOfTheStoryFlagsGivesAWorkingRoom) {
    // Each mix is tried in every room listed below.
    const std::vector<int> mixes[] = {
        {FLAG_YING_TALK_LIVE, FLAG_INTERCOM_LIVE},
        {FLAG_YING_MOVED, FLAG_INTERROGATION_UNDER_WAY, FLAG_YING_TALK_LIVE, 186, FLAG_CALL_MAX, FLAG_PHOTO_AGAIN},
        {FLAG_YING_IN_BULLPEN, FLAG_INTERROGATION_BEGUN, 484, FLAG_INI_FIRST_LINE, FLAG_INTERCOM_LIVE},
    };
    ASSERT_TRUE(t.start());
    // The intercom scene is only ever switched to: a save naming it is not restored.
    EXPECT_FALSE(isRoomRestorable("Rm23002"));
    // The same five rooms are the ones the loop below enters.
    for (const char* room : {"Rm23000", "Rm23001", "Rm23100", "Rm25000", "Rm25100"}) EXPECT_TRUE(isRoomRestorable(room));
    for (const auto& flags : mixes)
        for (const char* room : {"Rm23000", "Rm23001", "Rm23100", "Rm25000", "Rm25100"}) {
            SCOPED_TRACE(room);
            // The flags any mix may set are cleared before each run, so nothing left by the
            // previous room or mix carries over.
            for (int f : {186, 484, 533, 534, 606, 314, 315, 316, 317, 363, 364}) t.setFlag(f, false);
            for (int f : flags) t.setFlag(f);
            kitSwitchRoom(room);
            t.ticks(5);
            // After five ticks the room must still be the one switched to: no mix may send it
            // elsewhere.
            EXPECT_EQ(t.room(), room);
            kitSwitchRoom("Rm1000");
            t.ticks(3);
            EXPECT_EQ(t.room(), "Rm1000");
            EXPECT_EQ(currentConversation, nullptr);
        }
    // The mix with the bullpen locked out tells the player so.
    t.game().headless().dialogs().expectBoxes("Bullpen has been locked out.");
}

} // namespace
