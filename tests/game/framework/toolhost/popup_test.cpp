// Popup panels over a tool screen: they take every event while open and go
// with the host that holds them.
#include "game/framework/story/flags.h"
#include "game/framework/toolhost/popup.h"
#include "tests/game/framework/toolhost/toolhost_fixture.h"

namespace {

TEST_F(ToolHostTest, PopupTakesEveryEventAndPlacesChildrenFromItsOrigin) {
    openHost();
    h.click(centreX(TEST_TOOLS_POPUP), centreY(TEST_TOOLS_POPUP));
    ASSERT_NE(currentPopup.get(), nullptr);
    EXPECT_EQ(currentPuzzle->routing, ROUTE_POPUP);
    auto* close = dynamic_cast<PopupButton*>(popupChildren->at(0));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->x, TEST_TOOLS_PANEL_X + TEST_TOOLS_PANEL_CLOSE_DX);
    EXPECT_EQ(close->y, TEST_TOOLS_PANEL_Y + TEST_TOOLS_PANEL_CLOSE_DY);

    // Outside the panel: neither the screen's button nor the kept exit.
    h.click(centreX(TEST_TOOLS_NEXT) - 20, centreY(TEST_TOOLS_NEXT));
    h.click(centreX(TEST_TOOLS_EXIT), centreY(TEST_TOOLS_EXIT));
    h.ticks(1);
    ASSERT_NE(currentPuzzle, nullptr);
    EXPECT_EQ(currentPuzzle->currentScreen->historyEntry->toolNumber, TEST_TOOL_FIRST);

    // Its own button closes it; the screen takes events again.
    h.click(close->x + 10, close->y + 10);
    EXPECT_TRUE(storyFlags->test(TEST_FLAG_POPUP_CLOSED));
    EXPECT_EQ(currentPuzzle->routing, 0);
    h.ticks(1);
    EXPECT_EQ(currentPopup.get(), nullptr);
    EXPECT_EQ(popupChildren.get(), nullptr);
    h.click(centreX(TEST_TOOLS_NEXT), centreY(TEST_TOOLS_NEXT));
    EXPECT_EQ(currentPuzzle->currentScreen->historyEntry->toolNumber, TEST_TOOL_SECOND);
}

TEST_F(ToolHostTest, ClosingTheHostTakesAnOpenPopup) {
    openHost();
    h.click(centreX(TEST_TOOLS_POPUP), centreY(TEST_TOOLS_POPUP));
    ASSERT_NE(currentPopup.get(), nullptr);
    currentPuzzle->close();
    h.ticks(1);
    EXPECT_EQ(currentPopup.get(), nullptr);
    EXPECT_EQ(popupChildren.get(), nullptr);
    EXPECT_EQ(objDeferredCount(), 0);
}

} // namespace
