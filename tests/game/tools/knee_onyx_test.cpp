// The footage viewer and the records search on the demo data: the viewer's
// first frame, play and stop, leaving it mid-play and the hand-over; the
// search's links, report buttons and the judging of the destination.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "dvelt/shell/playarea.h"
#include "game/framework/input/cursor.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/toolhost/popup.h"
#include "game/framework/game/services.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/reports.h"
#include "game/tools/image_puzzles.h"
#include "game/tools/knee_viewer.h"
#include "game/tools/onyx_search.h"
#include "tests/support/golden.h"
#include "tests/support/tool_harness.h"

namespace {

using quorvane::MailRecord;
using quorvane::ToolHarness;

// Fixture for the footage viewer. Its helpers reach the live viewer through currentKneeViewer, and
// the harness t drives start-up, clicks, ticks and flags.
class KneeViewerTest : public ::testing::Test {
protected:
    // Dereferences currentKneeViewer without a check, so callers must first assert that a viewer
    // exists, as each test does after opening the tool.
    KneeViewer& viewer() { return *currentKneeViewer.get(); }
    // The viewer's own report button. Its cel reads BUTTON_DISABLED while the film plays and
    // BUTTON_UP once it stops.
    ReportButton* viewerReport() { return viewer().report.get(); }
    // The viewer keeps the system arrow: only the controls say it is ready.
    bool controlsBack(int maxTicks = 400) {
        // Advances one tick at a time and stops at the first tick where currentUser->controls
        // turns non-zero. It gives up after maxTicks, and the return value says which of the two
        // happened.
        for (int i = 0; i < maxTicks && !currentUser->controls; ++i) t.ticks(1);
        return currentUser->controls != 0;
    }
    ToolHarness t;
};

// Bit 0 of the browser's reportButton flags stays set for as long as the viewer shows a report
// button of its own.
TEST_F(KneeViewerTest, PlaysStopsGoesOnAndRestartsAtTheEnd) {
    ASSERT_TRUE(t.start());
    ASSERT_TRUE(t.openTool(KNEE_TOOL));
    ASSERT_NE(currentKneeViewer.get(), nullptr);
    EXPECT_TRUE(t.flag(FLAG_VIDEO_TOOL_OPEN));
    EXPECT_TRUE(reportButton.get()->flags & 1u);   // the viewer offers its own
    // The controls stay off for two ticks and two seconds.
    t.ticks(60);
    EXPECT_FALSE(currentUser->controls);
    ASSERT_TRUE(controlsBack());

    // Playing sets playing to 1, disables the viewer's report button and marks the tool screen
    // busy until stop.
    ASSERT_TRUE(t.click("kneeplaybutt"));
    EXPECT_EQ(viewer().playing, 1);
    EXPECT_EQ(viewerReport()->cel, BUTTON_DISABLED);
    EXPECT_TRUE(gameServices.toolScreenBusy());
    t.ticks(40);
    ASSERT_TRUE(t.click("kneestopbutt"));
    EXPECT_EQ(viewer().playing, 0);
    EXPECT_EQ(viewerReport()->cel, BUTTON_UP);
    // Forty ticks of play must have moved past frame 0. Stopping also closes gameMovie.
    const int reached = viewer().currentFrame;
    EXPECT_GT(reached, 0);
    EXPECT_FALSE(gameMovie->open);

    // Play after a stop goes on from the frame reached.
    ASSERT_TRUE(t.click("kneeplaybutt"));
    // Play after a stop resumes from the saved currentFrame instead of rewinding.
    EXPECT_EQ(viewer().currentFrame, reached);
    ASSERT_TRUE(t.click("kneestopbutt"));

    // Near the end: the film runs out, and the next play starts at 0.
    viewer().currentFrame = viewer().lastFrame - 2;
    ASSERT_TRUE(t.click("kneeplaybutt"));
    // Ticks until playing drops to 0 on its own, with 600 ticks as the limit.
    for (int i = 0; i < 600 && viewer().playing; ++i) t.ticks(1);
    EXPECT_EQ(viewer().playing, 0);
    // When the demo film ends, currentFrame is left at 380, and the report button comes back up.
    EXPECT_EQ(viewer().currentFrame, 380);
    EXPECT_EQ(viewerReport()->cel, BUTTON_UP);
    ASSERT_TRUE(t.click("kneeplaybutt"));
    // Because the last play ran to the end, the next play starts over at frame 0 rather than
    // resuming.
    EXPECT_EQ(viewer().currentFrame, 0);
    EXPECT_EQ(viewer().playing, 1);

    // Leaving mid-play: the film stops and the driver comes back.
    currentPuzzle->close();
    // Two ticks let the close finish. After them the viewer pointer is cleared, the movie is
    // closed, soundDriverReleased is back at 0, the open flag is cleared and the screen is no
    // longer busy.
    t.ticks(2);
    EXPECT_EQ(currentKneeViewer.get(), nullptr);
    EXPECT_FALSE(gameMovie->open);
    EXPECT_EQ(soundDriverReleased, 0);
    EXPECT_FALSE(t.flag(FLAG_VIDEO_TOOL_OPEN));
    EXPECT_FALSE(gameServices.toolScreenBusy());
}

// Opening the viewer through the PUZZKNEE link. A report judged while the viewer is up sets flag
// 707 but keeps KNEE_TOOL and its viewer on screen.
TEST_F(KneeViewerTest, HandsOverToThePuzzleAndJudgesItsReport) {
    ASSERT_TRUE(t.start());
    ASSERT_TRUE(t.openLink("PUZZKNEE"));
    ASSERT_TRUE(controlsBack());
    // A report judged over the viewer leaves it as it is.
    t.judge({0, 0});
    EXPECT_TRUE(t.flag(707));
    EXPECT_EQ(t.screenTool(), KNEE_TOOL);
    ASSERT_NE(currentKneeViewer.get(), nullptr);

    // kneeiabutt hands over to tool 37 after one tick. The viewer and its open flag are gone, and
    // the image report button exists instead.
    ASSERT_TRUE(t.click("kneeiabutt"));
    t.ticks(1);
    EXPECT_EQ(t.screenTool(), 37);
    EXPECT_EQ(currentKneeViewer.get(), nullptr);
    EXPECT_FALSE(t.flag(FLAG_VIDEO_TOOL_OPEN));
    EXPECT_NE(imageReportButton.get(), nullptr);
}

// ---------------------------------------------------------------- records search

TEST(OnyxMissMails, EachAnswerHasItsMail) {
    // a0 and a1 are the two answers given to onyxMissMail. sent is its expected return, and
    // subject and page are what the filled mail must carry.
    struct Case {
        int a0, a1;
        bool sent;
        const char* subject;
        int page;
    };
    // Subjects are compared exactly, so the spacing in "re:Onyx" and "re: Onyx" matters per row.
    // Answer pairs (0,4) and (9,4) share page 98357. An a1 of 11 or -1 sends nothing.
    const Case cases[] = {
        {11, 0, true, "Careless Analysis re: Onyx", 98353}, {1, 0, true, "Not enough evidence re: Onyx", 98364},
        {2, 1, true, "Careless Analysis re: Onyx", 98354},  {3, 1, true, "Final destination?", 98365},
        {2, 2, true, "Careless Analysis re: Onyx", 98355},  {6, 3, true, "Careless Analysis re: Onyx", 98356},
        {0, 4, true, "Careless Analysis re: Onyx", 98357},  {9, 4, true, "Careless Analysis re: Onyx", 98357},
        {0, 5, true, "Careless Analysis re: Onyx", 98358},  {1, 5, true, "Not enough evidence re:Onyx", 98364},
        {4, 6, true, "Careless Analysis re: Onyx", 98359},  {3, 6, true, "Not enough evidence re:Onyx", 98364},
        {2, 7, true, "Careless Analysis re: Onyx", 98360},  {0, 7, true, "Final destination?", 98365},
        {8, 8, true, "Careless Analysis re: Onyx", 98361},  {0, 8, true, "Not enough evidence re: Onyx", 98364},
        {10, 9, true, "Careless Analysis re: Onyx", 98362}, {0, 9, true, "Not enough evidence re: Onyx", 98364},
        {5, 10, true, "Careless Analysis re: Onyx", 98363}, {0, 11, false, "", 0},
        {0, -1, false, "", 0},
    };
    // Each row fills a fresh OnyxMissMail. Subject and page are checked only when a mail is sent,
    // and the answer pair is streamed so a failing row can be told apart.
    for (const Case& c : cases) {
        OnyxMissMail mail;
        EXPECT_EQ(onyxMissMail(c.a0, c.a1, mail), c.sent) << c.a0 << "," << c.a1;
        if (!c.sent) continue;
        EXPECT_EQ(mail.subject, c.subject) << c.a0 << "," << c.a1;
        EXPECT_EQ(mail.page, c.page) << c.a0 << "," << c.a1;
    }
}

class OnyxSearchTest : public ::testing::Test {
protected:
    // Returns an empty name when no onyx report button exists, so a missing button fails the
    // comparison instead of dereferencing null.
    std::string reportName() {
        ReportButton* own = onyxReportButton.get();
        return own ? own->name : "";
    }
    ToolHarness t;
};

TEST_F(OnyxSearchTest, ScreensOfferTheirReportAndLinksOpenTheirPages) {
    ASSERT_TRUE(t.start());
    struct Case {
        int tool;
        std::vector<int> flags;
        const char* button;
        int openFlag;
    };
    // Tool 58 keeps OnyxReportButton until both 201 and 170 are set; 201 alone is not enough. Tool
    // 59 always shows the destination button. Each screen sets its own open flag, 689 or 690.
    const Case cases[] = {
        {58, {}, "OnyxReportButton", 689},
        {58, {201}, "OnyxReportButton", 689},
        {58, {201, 170}, "OnyxDestinationReportButton", 689},
        {59, {}, "OnyxDestinationReportButton", 690},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        // Clears both gating flags before every row, so flags set by an earlier row do not leak
        // into the next.
        for (int f : {201, 170}) t.setFlag(f, false);
        for (int f : c.flags) t.setFlag(f);
        ASSERT_TRUE(t.openTool(c.tool));
        EXPECT_EQ(reportName(), c.button);
        EXPECT_TRUE(t.flag(c.openFlag));
        EXPECT_TRUE(reportButton.get()->flags & 1u);
        // After the close and one tick, the onyx report button must be gone as well.
        if (currentPuzzle) currentPuzzle->close();
        t.ticks(1);
        EXPECT_EQ(onyxReportButton.get(), nullptr);
    }

    // The first report sends its one mail once.
    t.setFlag(201, false);
    ASSERT_TRUE(t.openLink("PUZZONYXHUNTONE"));
    const size_t before = t.inbox().size();
    // Judging with no answers sets 201 and adds exactly one mail. Reopening tool 58 and judging
    // again adds none, because 201 is already set.
    t.judge({});
    EXPECT_TRUE(t.flag(201));
    ASSERT_EQ(t.inbox().size(), before + 1);
    EXPECT_EQ(t.inbox().front().subject, "Onyx info: Reze, Zuduz");
    ASSERT_TRUE(t.openTool(58));
    t.judge({});
    EXPECT_EQ(t.inbox().size(), before + 1);

    // A query link shows the link cursor and opens its page.
    t.hover(33 + 60, 105 + 20);
    EXPECT_EQ(gameObject->gameCursor, static_cast<Cursor*>(hyperCursor));
    t.hover(300, 400);
    EXPECT_EQ(gameObject->gameCursor, normalCursor);
    // Clicking the link leaves the OnyxHunt screen for its page and drops the onyx report button.
    t.click(33 + 60, 105 + 20);
    ASSERT_NE(currentPuzzle, nullptr);
    ASSERT_NE(currentPuzzle->currentScreen.get(), nullptr);
    EXPECT_EQ(currentPuzzle->currentScreen.get()->name.find("OnyxHunt"), std::string::npos);
    EXPECT_EQ(onyxReportButton.get(), nullptr);
}

TEST_F(OnyxSearchTest, TheDestinationIsJudgedAndTheThirdMissEndsTheGame) {
    ASSERT_TRUE(t.start({201, 170}));
    ASSERT_TRUE(t.openTool(59));
    const size_t before = t.inbox().size();
    // Answer (3,1) is the first miss: it sets 698 and sends "Final destination?", the mail
    // onyxMissMail gives for that pair. Answer (3,15) is the second miss: it sets 699 and adds no
    // mail.
    t.judge({3, 1});
    EXPECT_TRUE(t.flag(698));
    t.judge({3, 15});   // a miss without a mail
    EXPECT_TRUE(t.flag(699));
    EXPECT_EQ(t.inbox().size(), before + 1);
    EXPECT_EQ(t.inbox().front().subject, "Final destination?");
    // Even with 698 and 699 set, the right answer sets 44 and 168 rather than counting as a third
    // miss.
    t.judge({3, 4});    // right: judged before the misses
    EXPECT_TRUE(t.flag(44));
    EXPECT_TRUE(t.flag(168));
    // The inbox is counted only after the find, so story mails that follow it do not upset the
    // counts below.
    const size_t found = t.inbox().size();   // the story's follow-ups may come
    // While 168 is set, a wrong answer changes nothing: there is no game over (-1) and no mail.
    t.judge({0, 0});    // found already: nothing
    EXPECT_EQ(t.gameOverReason(), -1);
    EXPECT_EQ(t.inbox().size(), found);

    // With 168 cleared, the same answer becomes the third miss. Two ticks later the game ends with
    // reason 4, the host is closed and no mail is added.
    t.setFlag(168, false);
    t.judge({0, 0});
    t.ticks(2);
    EXPECT_EQ(t.gameOverReason(), 4);
    EXPECT_EQ(t.host(), nullptr);
    EXPECT_EQ(t.inbox().size(), found);
}

} // namespace

// ---------------------------------------------------------------- pictures

namespace {

// Each screenshot hashes the whole play area against a named entry in image.txt. The fixed font
// folder keeps the text pixels the same on every machine.
TEST(ImageGolden, ThePlateScannedThePanelTheViewerAndTheSearch) {
    const std::filesystem::path hashes = std::filesystem::path(QUORVANE_GOLDEN_DIR) / "image.txt";
    platform::HeadlessOptions options;
    options.fontFolder = QUORVANE_FONT_DIR;
    ToolHarness t(options);
    ASSERT_TRUE(t.start());
    const auto shot = [&](const char* name) {
        golden::expectHash(hashes, name, t.game().playArea(), APP_PLAY_WIDTH, APP_PLAY_HEIGHT);
    };

    ASSERT_TRUE(t.openTool(31));
    ASSERT_TRUE(t.settle());
    // Four clicks on tool 31, then ScanButton. settle waits until the tool is idle before the
    // picture is taken.
    for (auto [x, y] : {std::pair{316, 339}, {85, 224}, {154, 229}, {216, 229}}) t.click(x, y);
    ASSERT_TRUE(t.click("ScanButton"));
    ASSERT_TRUE(t.settle());
    // The pointer is parked at 470,470 so the cursor sits in the same place for every hash.
    t.hover(470, 470);
    shot("tool31-scanned");

    currentPuzzle->close();   // the next puzzle starts afresh, not from the record
    t.ticks(1);
    ASSERT_TRUE(t.openTool(35));
    ASSERT_TRUE(t.settle());
    // The overlay opens a popup, which is disposed and given a tick to go before the next tool
    // opens.
    ASSERT_TRUE(t.click("OverlayButton"));
    shot("tool35-panel");
    currentPopup.get()->dispose();
    t.ticks(1);

    ASSERT_TRUE(t.openTool(KNEE_TOOL));
    t.ticks(200);
    shot("tool57");

    ASSERT_TRUE(t.openTool(58));
    t.ticks(1);
    shot("tool58");
}

} // namespace
