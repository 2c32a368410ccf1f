// Objects of the tool host deleted or cleared while one of their own
// operations runs: the host, its screen and its member walks carry on.
#include "game/framework/toolhost/screen_objects.h"
#include "tests/game/framework/toolhost/toolhost_fixture.h"
#include "tools/mkdata/toolhost_demo.h"

namespace {

using namespace quorvane::mkdata;

class CloseAndLeaveButton : public ScreenButton {
public:
    void action() override {
        currentPuzzle->close();
        gameObject->switchRoom(buildRoomNamed("RmTestTools"));
    }
};

TEST_F(ToolHostTest, ButtonThatClosesTheHostAndSwitchesRoom) {
    openHost();
    auto* button = new CloseAndLeaveButton;
    button->initView(300, 100, DEMO_TOOL_VIEW, DEMO_TOOL_BUTTON_LOOP, 0);
    h.click(310, 110);
    EXPECT_EQ(currentPuzzle, nullptr);
    EXPECT_EQ(inputMode, MODE_NORMAL);
    EXPECT_EQ(h.roomName(), "RmTestTools");
    h.ticks(2);
    EXPECT_EQ(objDeferredCount(), 0);
    h.click(centreX(TEST_TOOLS_TERMINAL), centreY(TEST_TOOLS_TERMINAL));
    EXPECT_NE(currentPuzzle, nullptr);
}

TEST_F(ToolHostTest, ButtonsThatReplaceTheirOwnScreenAndCloseTheHost) {
    h.click(centreX(TEST_TOOLS_TERMINAL), centreY(TEST_TOOLS_TERMINAL));   // the room's terminal
    ASSERT_NE(currentPuzzle, nullptr);
    EXPECT_EQ(currentPuzzle->name, "TestHost");
    // "next" clears the screen holding it and builds the second; "back"
    // does the same through the history.
    h.click(centreX(TEST_TOOLS_NEXT), centreY(TEST_TOOLS_NEXT));
    EXPECT_EQ(currentPuzzle->currentScreen->historyEntry->toolNumber, TEST_TOOL_SECOND);
    EXPECT_EQ(pageState[0], TEST_TOOL_SECOND);
    h.click(centreX(TEST_TOOLS_NEXT), centreY(TEST_TOOLS_NEXT));
    EXPECT_EQ(currentPuzzle->currentScreen->historyEntry->toolNumber, TEST_TOOL_FIRST);
    EXPECT_EQ(screenHistory->count(), 2);
    h.ticks(2);
    // The kept exit button closes the host from inside puzzleObjects' walk.
    h.click(centreX(TEST_TOOLS_EXIT), centreY(TEST_TOOLS_EXIT));
    EXPECT_EQ(currentPuzzle, nullptr);
    EXPECT_EQ(inputMode, MODE_NORMAL);
    h.ticks(2);
    EXPECT_EQ(objDeferredCount(), 0);
}

// A member whose doit clears the whole screen: the walk goes on over the
// removed current and next members.
class ScreenClearingProp : public ScreenProp {
public:
    void doit() override {
        ScreenProp::doit();
        if (currentPuzzle) currentPuzzle->dispose();
    }
};

// A button that disposes itself and then changes the host's picture, whose
// first step empties deathList while the button's action still runs.
class RepaintingButton : public ScreenButton {
public:
    void action() override {
        dispose();
        currentPuzzle->drawPic(DEMO_TOOL_PICTURE);
        name = "repainted";   // still alive here
    }
};

TEST_F(ToolHostTest, EmptyingDeathListMidTickSparesTheRunningObject) {
    openHost();
    auto* button = new RepaintingButton;
    button->initView(300, 100, DEMO_TOOL_VIEW, DEMO_TOOL_BUTTON_LOOP, 0);
    h.click(310, 110);
    EXPECT_EQ(currentPuzzle->plane, gameObject->background);
    EXPECT_EQ(objDeferredCount(), 0);   // deleted once the click was handled
}

TEST_F(ToolHostTest, MemberWalksSurviveRemovalOfCurrentAndNextMember) {
    openHost();
    auto* last = new ScreenProp;
    last->initView(0, 0, DEMO_TOOL_VIEW, DEMO_TOOL_PROP_LOOP, 0);
    auto* clearing = new ScreenClearingProp;
    clearing->initView(0, 0, DEMO_TOOL_VIEW, DEMO_TOOL_PROP_LOOP, 0);
    auto* first = new ScreenProp;
    first->initView(0, 0, DEMO_TOOL_VIEW, DEMO_TOOL_PROP_LOOP, 0);
    h.ticks(2);
    EXPECT_TRUE(currentPuzzle->isEmpty());
    EXPECT_EQ(objDeferredCount(), 0);
}

} // namespace
