// The van's screen: the lead-in, the puzzle over the room, the alert taken
// off the bar, and the outcome read from the flags once the puzzle closes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/action/pursuit_objects.h"
#include "game/action/pursuit_state.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/movie/movie_log.h"
#include "game/framework/rooms/room_kit.h"
#include "game/rooms/home/home_rooms.h"
#include "tests/support/tool_harness.h"

namespace {

using namespace action;

// The table holds one feature, the screen at x 175, y 375, 19 by 23, and two scripts; the puzzle
// script's first step plays 41502.avi.
TEST(Rm41500, TableHoldsThePictureTheScreenAndBothScripts) {
    EXPECT_STREQ(kRm41500Table.name, "Rm41500");
    EXPECT_EQ(kRm41500Table.picture, 41500);
    ASSERT_EQ(kRm41500Table.features.size(), 1u);
    const FeatureRow& screen = kRm41500Table.features[0];
    EXPECT_STREQ(screen.name, "Screen41500");
    EXPECT_EQ(screen.rect.x, 175);
    EXPECT_EQ(screen.rect.y, 375);
    EXPECT_EQ(screen.rect.w, 19);
    EXPECT_EQ(screen.rect.h, 23);
    ASSERT_EQ(kRm41500Table.scripts.size(), 2u);
    EXPECT_STREQ(kRm41500Table.scripts[0].name, "EnterBadmanPuzzle41500");
    EXPECT_STREQ(kRm41500Table.scripts[1].name, "EnterScript41500");
    EXPECT_STREQ(kRm41500Table.scripts[0].steps[0].file, "41502.avi");
}

class Rm41500Play : public ::testing::Test {
protected:
    // The room entered, the screen clicked; true once the puzzle is up.
    bool startPuzzle(bool withAlert) {
        // Starts with FLAG_PURSUIT_SEEN set and returns false if the harness fails to start.
        if (!t.start({FLAG_PURSUIT_SEEN})) return false;
        kitSwitchRoom("Rm41500");
        t.ticks(3);
        // The alert goes on the bar only when asked, so a test can see the puzzle take it off.
        if (withAlert && interfaceBar) interfaceBar->showPDAProp();
        // Cleared just before the click, so the lead-in is the first play logged.
        moviePlaysClear();
        // (184, 386) lies inside the screen rectangle, 9 and 11 pixels in from its top-left
        // corner.
        t.click(184, 386);   // the screen
        // Polls one tick at a time, for up to 1000 ticks, until the puzzle is up.
        for (int i = 0; i < 1000 && !currentBadman(); ++i) t.ticks(1);
        return currentBadman() != nullptr;
    }
    quorvane::ToolHarness t;
};

TEST_F(Rm41500Play, TheScreenPlaysTheLeadInThenStartsThePuzzleAndTakesTheAlertOff) {
    ASSERT_TRUE(startPuzzle(true));
    ASSERT_FALSE(moviePlays().empty());
    EXPECT_EQ(moviePlays().front().file, "41502.avi");
    EXPECT_EQ(currentPuzzle->name, "badman");
    EXPECT_EQ(pdaProp, nullptr);
    EXPECT_EQ(interfaceBar->alertShown, 0);
    EXPECT_EQ(t.room(), "Rm41500");
}

struct Outcome {
    std::vector<int> flags;
    const char* room;
    int reason;   // -1: no game over
};

TEST_F(Rm41500Play, TheOutcomeFollowsTheFlagsByPrecedence) {
    // The rows run from highest precedence down. Caught overrides trap and time up, leading to
    // Rm37200 with no game over. Trap over time up gives reason 2, time up alone gives 1, and no
    // flag gives 4.
    const Outcome outcomes[] = {
        {{FLAG_PURSUIT_CAUGHT, FLAG_PURSUIT_TRAP, FLAG_PURSUIT_TIME_UP}, "Rm37200", -1},
        {{FLAG_PURSUIT_TRAP, FLAG_PURSUIT_TIME_UP}, "Rm60000", 2},
        {{FLAG_PURSUIT_TIME_UP}, "Rm60000", 1},
        {{}, "Rm60000", 4},
    };
    for (const Outcome& o : outcomes) {
        // A fresh harness for each row, so flags from one row never reach the next.
        quorvane::ToolHarness run;
        ASSERT_TRUE(run.start({FLAG_PURSUIT_SEEN}));
        kitSwitchRoom("Rm41500");
        run.ticks(3);
        run.click(184, 386);
        for (int i = 0; i < 1000 && !currentBadman(); ++i) run.ticks(1);
        ASSERT_NE(currentBadman(), nullptr);
        for (int flag : o.flags) run.setFlag(flag);
        // The flags are set while the puzzle is up and read only when it closes.
        currentBadman()->close();
        run.ticks(20);
        EXPECT_EQ(run.room(), o.room);
        EXPECT_EQ(run.gameOverReason(), o.reason);
        // FLAG_PURSUIT_WON is set exactly when there is no game over.
        EXPECT_EQ(run.flag(FLAG_PURSUIT_WON), o.reason < 0);
    }
}

} // namespace
