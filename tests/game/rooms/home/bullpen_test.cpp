// The bullpen: its tables, the entry that starts the interrogation, and
// what follows its close by the flags it left (walked out, talked, broke
// down); the lock-out and a restored game that had begun it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/action/ying_interrogation.h"
#include "game/framework/conversations/dialog.h"
#include "game/framework/movie/movie_log.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/input/user.h"
#include "game/rooms/home/home_rooms.h"
#include "game/rooms/home/ying_rooms.h"
#include "tests/support/room_test.h"
#include "tests/support/tool_harness.h"

namespace {

using namespace action;

// Reads the static room tables directly, with no game running. The south exit leads to Rm1000, and
// the side room's west exit leads back to Rm25000.
TEST(BullpenTables, ExitsFeaturesAndTheSideView) {
    ASSERT_EQ(kRm25000Table.exits.size(), 1u);   // the east exit has no rectangle: not built
    const ExitRow* south = exitNamed(kRm25000Table, "SouthExit25000");
    ASSERT_NE(south, nullptr);
    EXPECT_EQ(south->base, ExitBase::Exit);
    EXPECT_STREQ(south->to, "Rm1000");
    EXPECT_EQ(south->rect.y, 360);
    // The control panel opens a close-up that has its own table row and view number. The
    // close-up's rectangle is 385 high, well above the panel's 148.
    const FeatureRow* panel = featureNamed(kRm25000Table, "Control Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->rect.x, 124);
    EXPECT_EQ(panel->rect.y, 93);
    EXPECT_EQ(panel->rect.w, 152);
    EXPECT_EQ(panel->rect.h, 148);
    ASSERT_NE(panel->closeUp, nullptr);
    EXPECT_STREQ(panel->closeUp->name, "ControlPanelInset25000");
    EXPECT_EQ(panel->closeUp->view, 25020);
    EXPECT_EQ(panel->closeUp->rect.y, 15);
    EXPECT_EQ(panel->closeUp->rect.h, 385);
    const ExitRow* west = exitNamed(kRm25100Table, "WestExit25100");
    ASSERT_NE(west, nullptr);
    EXPECT_STREQ(west->to, "Rm25000");
    EXPECT_EQ(west->rect.w, 30);
    EXPECT_EQ(west->rect.h, 330);
    EXPECT_EQ(kRm25100Table.picture, 25100);
}

// Each test gets a fresh harness in t. Tests start the game through interrogate(), or through
// t.start when they need other flags.
class BullpenTest : public ::testing::Test {
protected:
    // Forwards to the harness's ticksUntil. By default it gives up after 3000 ticks, so a stuck
    // interrogation fails instead of hanging.
    bool waitFor(const std::function<bool()>& done, int maxTicks = 3000) { return t.ticksUntil(done, maxTicks); }
    // Enters the bullpen with the flags; true once the interrogation's panel is up.
    bool interrogate(std::vector<int> flags = {FLAG_YING_IN_BULLPEN}) {
        // If start fails, this returns false before any room switch, so the caller's ASSERT
        // reports the boot and not a missing panel.
        if (!t.start(flags)) return false;
        // Clears the movie log so that moviePlays().front() is the first movie of this entry, not
        // one left over from start.
        moviePlaysClear();
        kitSwitchRoom("Rm25000");
        // Waits for the interrogation, its exit button and the player's controls together, so that
        // a click afterwards lands on a live button.
        return waitFor([] {
            return currentInterrogation && currentInterrogation->exitButton.get() && currentUser->controls;
        });
    }
    // Moves the pointer to the view's centre and lets a tick pass before clicking there. For
    // example, left 100, right 200, top 50, bottom 90 gives (150, 70).
    void clickView(View* v) {
        ASSERT_NE(v, nullptr);
        t.game().move((v->left + v->right) / 2, (v->top + v->bottom) / 2);
        t.ticks(1);
        t.click((v->left + v->right) / 2, (v->top + v->bottom) / 2);
    }
    quorvane::ToolHarness t;
};

TEST_F(BullpenTest, WalkingOutMovesYingAndSendsTheMail) {
    ASSERT_TRUE(interrogate());
    EXPECT_TRUE(t.flag(FLAG_INTERROGATION_BEGUN));
    EXPECT_EQ(t.room(), "Rm25000");
    EXPECT_EQ(moviePlays().front().first, YING_OPENING.first);
    // Sets the under-way flag by hand so the walk-out can be shown to clear it along with the
    // other two.
    t.setFlag(FLAG_INTERROGATION_UNDER_WAY);
    clickView(currentInterrogation->exitButton.get());
    // The host is gone as soon as the click is handled, before any room change.
    EXPECT_EQ(t.host(), nullptr);
    EXPECT_FALSE(currentUser->controls);   // the room's script takes over
    ASSERT_TRUE(waitFor([&] { return t.room() == "Rm1000"; }, 200));
    for (int f : {FLAG_YING_IN_BULLPEN, FLAG_INTERROGATION_BEGUN, FLAG_INTERROGATION_UNDER_WAY})
        EXPECT_FALSE(t.flag(f)) << f;
    EXPECT_TRUE(t.flag(FLAG_YING_MOVED));
    EXPECT_FALSE(t.flag(FLAG_YING_TALKED));
    // The mail comes well after the room change, so it gets its own longer wait.
    ASSERT_TRUE(waitFor([&] { return t.inboxHas("I've moved Ying: Rezoza, Vavezi M."); }, 1200));

    // Ying has gone: the next entry shows the plain room.
    kitSwitchRoom("Rm25000");
    // Five ticks are enough for the interrogation to have appeared if the room still started it.
    t.ticks(5);
    EXPECT_EQ(currentInterrogation, nullptr);
    EXPECT_FALSE(t.flag(FLAG_INTERROGATION_BEGUN));
    EXPECT_TRUE(waitFor([] { return currentUser->controls != 0; }, 120));
}

TEST_F(BullpenTest, AfterTheTalkTheMailSendsThePlayerOn) {
    ASSERT_TRUE(interrogate());
    // Straight to the end of the talk: the conversation's caller is the
    // talk script, whose end sets the flag and closes the host.
    currentInterrogation->words.readyToTalk = true;
    clickView(currentInterrogation->questionButtons[0].get());
    // Waits until the conversation shows at least its first choice, by which time its caller is
    // set.
    ASSERT_TRUE(waitFor([] { return currentConversation != nullptr && conversationChoice(1) != nullptr; }));
    Object* talkScript = currentConversation->caller.get();
    ASSERT_NE(talkScript, nullptr);
    // Cueing the caller stands in for finishing every line of the talk.
    talkScript->cue();
    ASSERT_TRUE(waitFor([&] { return t.room() == "Rm1000"; }, 200));
    EXPECT_TRUE(t.flag(FLAG_YING_TALKED));
    EXPECT_TRUE(t.flag(FLAG_YING_TALK_STORY));
    EXPECT_TRUE(t.flag(FLAG_YING_TALK_STORY_2));
    // The talk's ending leaves the moved flag unset, unlike the walk-out.
    EXPECT_FALSE(t.flag(FLAG_YING_MOVED));
    EXPECT_EQ(currentConversation, nullptr);
    ASSERT_TRUE(waitFor([&] { return t.inboxHas("Killers for hire: Ziduzu, Rurova A."); }, 1200));
}

TEST_F(BullpenTest, TheBreakdownEndsInJailEvenAfterATalk) {
    ASSERT_TRUE(interrogate());
    // The talked flag is set first to show that it does not save the player from jail.
    t.setFlag(FLAG_YING_TALKED);
    // At the breaking point, the third question button sets off the breakdown.
    currentInterrogation->words.breakingPoint = true;
    clickView(currentInterrogation->questionButtons[2].get());
    ASSERT_TRUE(waitFor([&] { return t.room() == "Rm60000"; }));
    EXPECT_TRUE(t.flag(FLAG_YING_BROKE_DOWN));
    EXPECT_EQ(t.gameOverReason(), 1);
    bool jailMovie = false;
    // Scans the whole movie log, because the jail movie need not be the first one played.
    for (const MoviePlay& p : moviePlays()) jailMovie = jailMovie || p.file == "25013.avi";
    EXPECT_TRUE(jailMovie);
}

TEST_F(BullpenTest, TheLockOutAndABegunInterrogationShowThePlainRoom) {
    // Each case gives the starting flags and whether the lock-out box must appear.
    struct Case {
        std::vector<int> flags;
        bool box;
    };
    // The three cases: the first-line flag gives the lock-out box; an interrogation already begun,
    // as in a restored game, gives the plain room with no box; no flags gives the plain room as
    // well.
    for (const Case& c : {Case{{FLAG_YING_IN_BULLPEN, FLAG_INI_FIRST_LINE}, true},
                          Case{{FLAG_YING_IN_BULLPEN, FLAG_INTERROGATION_BEGUN}, false}, Case{{}, false}}) {
        // Each case builds its own harness so that flags and boxes from one case cannot reach the
        // next.
        quorvane::ToolHarness run;
        ASSERT_TRUE(run.start(c.flags));
        kitSwitchRoom("Rm25000");
        run.ticks(5);
        EXPECT_EQ(currentInterrogation, nullptr);
        EXPECT_EQ(run.room(), "Rm25000");
        EXPECT_TRUE(currentUser->controls);
        bool lockedOutBox = false;
        for (const platform::RecordedBox& box : run.game().boxes())
            lockedOutBox = lockedOutBox || box.text == "Bullpen has been locked out.";
        EXPECT_EQ(lockedOutBox, c.box);
    }
}

} // namespace
