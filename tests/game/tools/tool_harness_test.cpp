// Every screen the factory can build opens in the browser host by tool
// number and by link name, runs, and leaves with the host: input mode back,
// no host, nothing left behind (the sanitizer build checks the last).
#include <gtest/gtest.h>

#include <string>

#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/movie/movie.h"
#include "game/framework/toolhost/screen_factory.h"
#include "game/framework/toolhost/tool_screen.h"
#include "tests/support/tool_harness.h"

namespace {

using quorvane::ToolHarness;

void closeAndCheck(ToolHarness& t, const std::string& what) {
    ASSERT_NE(t.host(), nullptr) << what;
    t.host()->close();
    t.ticks(2);
    EXPECT_EQ(t.host(), nullptr) << what;
    EXPECT_EQ(t.game().inputMode(), 0) << what;
    EXPECT_EQ(t.room(), "RmTestToolbox") << what;
    // A screen that took the sound driver for its movie gives it back, or
    // no later sound could play.
    EXPECT_EQ(soundDriverReleased, 0) << what;
}

TEST(ToolHarnessSmoke, EveryRegisteredToolOpensTicksAndClosesByNumber) {
    ToolHarness t;
    ASSERT_TRUE(t.start());
    const std::vector<int> tools = registeredToolNumbers();
    ASSERT_FALSE(tools.empty());
    for (int tool : tools) {
        const std::string what = "tool " + std::to_string(tool);
        ASSERT_TRUE(t.openTool(tool)) << what;
        EXPECT_EQ(t.game().inputMode(), 10) << what;
        EXPECT_NE(t.screen(), nullptr) << what;
        t.ticks(30);
        closeAndCheck(t, what);
    }
}

TEST(ToolHarnessSmoke, EveryRegisteredLinkOpensTicksAndCloses) {
    ToolHarness t;
    ASSERT_TRUE(t.start());
    for (const std::string& link : registeredLinkNames()) {
        ASSERT_TRUE(t.openLink(link)) << link;
        EXPECT_NE(t.screen(), nullptr) << link;
        t.ticks(30);
        closeAndCheck(t, link);
    }
}

TEST(ToolHarnessSmoke, AToolOpenedByNumberTakesANewHistoryEntry) {
    ToolHarness t;
    ASSERT_TRUE(t.start());
    ASSERT_TRUE(t.openTool(TOOL_HOME_PAGE));
    ASSERT_TRUE(t.openTool(28));   // the data page
    EXPECT_EQ(t.screenTool(), 28);
    ASSERT_NE(screenHistory, nullptr);
    EXPECT_EQ(screenHistory->count(), 2);
}

} // namespace
