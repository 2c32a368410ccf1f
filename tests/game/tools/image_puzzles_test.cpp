// The five image puzzles on the demo data: openings, overlays, the record
// that carries them between screens, the report buttons and their judging.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/framework/story/flags.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/game/services.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/email_send.h"
#include "game/framework/hypertext/pc_tools.h"
#include "game/framework/hypertext/reports.h"
#include "game/tools/image_puzzles.h"
#include "game/tools/image_tool.h"
#include "game/tools/match.h"
#include "dvelt/shell/playarea.h"
#include "tests/support/tool_harness.h"
#include "tools/mkdata/image_demo.h"

namespace {

using quorvane::MailRecord;
using quorvane::ToolHarness;

// Returns true when the given sound number appears anywhere in the list of started sounds, using a
// linear search.
bool started(const std::vector<int>& sounds, int sound) {
    return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
}

// Each test gets a fresh harness `t`, because gtest builds a new fixture for every test; `start`
// forwards the flags to the harness start.
class ImagePuzzleTest : public ::testing::Test {
protected:
    void start(const std::vector<int>& flags = {}) { ASSERT_TRUE(t.start(flags)); }
    // `currentPuzzle` may already be null, so it is checked first. The one tick lets the close
    // take effect before callers check that the image tool and picture are cleared.
    void closeHost() {
        if (currentPuzzle) currentPuzzle->close();
        t.ticks(1);
    }
    // Collects the subjects in inbox order, so tests can look up a mail by its exact subject.
    std::vector<std::string> inboxSubjects() {
        std::vector<std::string> s;
        for (const MailRecord& m : t.inbox()) s.push_back(m.subject);
        return s;
    }

    ToolHarness t;
};

// Table-driven: each case opens one tool, settles it, checks narration, flags and buttons, then
// closes the host so the next case starts with no image tool or picture.
TEST_F(ImagePuzzleTest, EachPuzzleOpensWithItsPhotographsFlagsAndNarration) {
    start();
    // `homeDisabled` means the home button's cel is at or past `BUTTON_DISABLED`. `computerWord`
    // is 0 for tools 31, 34 and 35, and the tool's own number for 36 and 37. A zero `flag` means
    // no flag is checked.
    struct Case {
        int tool;
        const char* link;        // null: by number
        int flag;                // set on opening; 0 none
        bool homeDisabled;
        int computerWord;        // pcTools[2] after opening
        std::vector<int> narration;
        int photographs;
        int overview;
        bool ownReport;
    };
    // Tool 35 is the only one with three photographs, a match button and no report of its own.
    // Tool 34 has two photographs, so it also gets an overlay button.
    const Case cases[] = {
        {31, "PUZZPLATE", 119, true, 0, {40020, 40133}, 1, 151, true},
        {34, "PUZZTANK", 120, true, 0, {40135}, 2, 158, true},
        {35, "PUZZORRIN", 0, false, 0, {40136}, 3, 178, false},
        {36, "PUZZIMAGEPEG", 686, false, 36, {}, 1, 101, true},
        {37, nullptr, 691, false, 37, {}, 1, 127, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        // Reset to 0 before every opening, so the `computerWord` check sees only what this opening
        // wrote and not the previous case's value.
        t.setPcTool(PC_IMAGE_PUZZLE, 0);
        ASSERT_TRUE(c.link ? t.openLink(c.link) : t.openTool(c.tool));
        EXPECT_EQ(t.screenTool(), c.tool);
        // Checked before settling, because only tools 31 and 34 take the controls away while they
        // open.
        if (c.tool == 31 || c.tool == 34) {
            EXPECT_FALSE(currentUser->controls);
        }
        ASSERT_TRUE(t.settle());
        // The sounds are read after settling, so every narration stream the opening starts is in
        // the list.
        const std::vector<int> sounds = t.soundsStarted();
        for (int sound : c.narration) EXPECT_TRUE(started(sounds, sound)) << sound;
        if (c.flag) {
            EXPECT_TRUE(t.flag(c.flag));
        }
        EXPECT_EQ(webHomeButton.get()->cel >= BUTTON_DISABLED, c.homeDisabled);
        EXPECT_EQ(t.pcTool(PC_IMAGE_PUZZLE), c.computerWord);
        EXPECT_EQ(pictureCount, c.photographs);
        // An overlay button exists exactly when there is more than one photograph to combine.
        EXPECT_EQ(t.member("OverlayButton") != nullptr, c.photographs > 1);
        EXPECT_EQ(currentPicture.get()->numbers[0], c.overview);
        EXPECT_EQ(currentPicture.get(), pictureButtons[0].get()->picture.get());
        EXPECT_EQ(imageReportButton.get() != nullptr, c.ownReport);
        // Bit 0 of the shared report button's flags is set exactly when the tool has its own image
        // report.
        EXPECT_EQ((reportButton.get()->flags & 1u) != 0, c.ownReport);
        EXPECT_EQ(t.member("ImageMatchButton") != nullptr, c.tool == 35);
        closeHost();
        EXPECT_EQ(currentImageTool.get(), nullptr);
        EXPECT_EQ(currentPicture.get(), nullptr);
    }

    // Flag 714 picks the other photographs and overlays.
    t.setFlag(FLAG_TOOLS_SKIP_ANIMATION);
    // Opened with the skip-animation flag set and no reset of the computer word. Tool 34's first
    // two overviews become 358 and 364 instead of 158, and the first combined set starts with 371.
    ASSERT_TRUE(t.openTool(34));
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(pictureButtons[0].get()->picture.get()->numbers[0], 358);
    EXPECT_EQ(pictureButtons[1].get()->picture.get()->numbers[0], 364);
    EXPECT_EQ(combinedSets[0][0], 371);
}

TEST_F(ImagePuzzleTest, ThePanelOverlaysTwoTickedPhotographs) {
    start();
    ASSERT_TRUE(t.openTool(35));
    ASSERT_TRUE(t.settle());
    // The panel's boxes and combine button, from its corner at 120,130.
    const int boxX = 120 + 48 + 8, boxY[3] = {130 + 52 + 8, 130 + 98 + 8, 130 + 144 + 8};
    const int combineX = 120 + 7 + 35, combineY = 130 + 190 + 12;
    // `boxes` holds indices into `boxY`, ticked in order. `firstNumber` is the overlay's first
    // number, and `sound` is the sound expected after combining.
    struct Case {
        std::vector<int> boxes;
        int firstNumber;   // 0: nothing combined
        int sound;
    };
    // Each pair gives its own overlay. A lone box combines nothing and plays 40036. Three boxes
    // behave like {0, 1}, because the third tick is refused.
    const Case cases[] = {
        {{0, 1}, 192, 40033}, {{0, 2}, 121, 40034}, {{1, 2}, 115, 40035}, {{1}, 0, 40036}, {{0, 1, 2}, 192, 40033},
    };
    for (const Case& c : cases) {
        // Every case reopens the panel, and each opening is expected to start sound 40032.
        ASSERT_TRUE(t.click("OverlayButton"));
        ASSERT_NE(combinePopup.get(), nullptr);
        EXPECT_TRUE(started(t.soundsStarted(), 40032));
        for (int box : c.boxes) t.click(boxX, boxY[box]);   // a third box is refused
        t.soundsStarted();
        // Kept so that a failed combine can be shown to leave the picture on screen unchanged.
        Picture* before = currentPicture.get();
        t.click(combineX, combineY);
        EXPECT_TRUE(started(t.soundsStarted(), c.sound));
        if (c.firstNumber) {
            EXPECT_EQ(combinePopup.get(), nullptr);
            ASSERT_NE(combinedPicture.get(), nullptr);
            EXPECT_EQ(currentPicture.get(), combinedPicture.get());
            EXPECT_EQ(currentPicture.get()->numbers[0], c.firstNumber);
        } else {
            EXPECT_NE(combinePopup.get(), nullptr);   // the panel stays
            EXPECT_EQ(currentPicture.get(), before);
            // The panel is disposed by hand, with one tick, so the next case's overlay click opens
            // a fresh panel.
            combinePopup.get()->dispose();
            t.ticks(1);
        }
    }
    // Choosing a photograph drops the overlay.
    ASSERT_TRUE(t.click("PicButt"));
    // Picking a photograph clears the combined picture, so the overlay no longer exists.
    EXPECT_EQ(combinedPicture.get(), nullptr);
}

// The match button's right half: the overlay button, made after it, lies
// over the rest.
void clickMatchButton(ToolHarness& t) {
    ASSERT_NE(t.member("ImageMatchButton"), nullptr);
    t.click(500, 360);
}

// The match button hands the picture on screen to the face tool: the
// overlay while one is shown, else the chosen photograph, drawn as the image
// tool showed it.
TEST_F(ImagePuzzleTest, TheMatchButtonOpensTheFaceToolOnThePictureShown) {
    using quorvane::mkdata::imagePhotoPixel;
    start();
    ASSERT_TRUE(t.openTool(35));
    ASSERT_TRUE(t.settle());
    ASSERT_TRUE(t.click("OverlayButton"));
    // These are boxes 0 and 1 in the panel test's table, so the overlay's first number is 192.
    t.click(120 + 48 + 8, 130 + 52 + 8);   // boxes 1 and 2
    t.click(120 + 48 + 8, 130 + 98 + 8);
    t.click(120 + 7 + 35, 130 + 190 + 12);
    ASSERT_NE(combinedPicture.get(), nullptr);
    clickMatchButton(t);
    t.ticks(1);
    EXPECT_EQ(t.screenTool(), 33);
    ASSERT_NE(matchTool.get(), nullptr);
    // The overlay gives `subjectView` 3; the second photograph below gives 1.
    EXPECT_EQ(matchTool->subjectView, 3);
    // Opening the face tool closes the image tool, and its match button goes with it.
    EXPECT_EQ(currentImageTool.get(), nullptr);
    EXPECT_EQ(t.member("ImageMatchButton"), nullptr);
    // The overlay's overview, shrunk to 256 by 186 at 7,89: the pixel at
    // 90,50 into it comes from 140,75 of the overview.
    const std::vector<uint16_t> screen = t.game().playArea();
    // The index is row `SUBJECT_Y` + 50 times `APP_PLAY_WIDTH`, plus column `SUBJECT_X` + 90. The
    // expected value comes from the demo generator's pixel for overview 192 at 140,75.
    EXPECT_EQ(screen[static_cast<size_t>(SUBJECT_Y + 50) * APP_PLAY_WIDTH + SUBJECT_X + 90],
              imagePhotoPixel(192, 140, 75));

    // Back on the puzzle, the second photograph zoomed twice.
    ASSERT_TRUE(t.openTool(35));
    ASSERT_TRUE(t.settle());
    // Clicking the second picture button shows that photograph, which drops the overlay made
    // earlier.
    t.click(PICTURE_BUTTON_X + 10, 122 + 10);
    ASSERT_EQ(combinedPicture.get(), nullptr);
    // Each click in the image area zooms one level, so two clicks reach level 2.
    t.click(IMAGE_AREA_X + 300, IMAGE_AREA_Y + 200);
    t.click(IMAGE_AREA_X + 100, IMAGE_AREA_Y + 100);
    ASSERT_EQ(currentPicture.get()->level, 2);
    clickMatchButton(t);
    t.ticks(1);
    EXPECT_EQ(t.screenTool(), 33);
    ASSERT_NE(matchTool.get(), nullptr);
    EXPECT_EQ(matchTool->subjectView, 1);
}

TEST_F(ImagePuzzleTest, TheRecordCarriesZoomAndPhotographsToTheNextPuzzle) {
    start();
    ASSERT_TRUE(t.openTool(36));
    ASSERT_TRUE(t.settle());
    t.click(IMAGE_AREA_X + 300, IMAGE_AREA_Y + 250);
    t.click(IMAGE_AREA_X + 50, IMAGE_AREA_Y + 50);
    ASSERT_EQ(currentPicture.get()->level, 2);
    // The windows are copied before leaving, to compare against the restored picture.
    const auto windows = currentPicture.get()->windows;
    // Zeroed so that a later 0 proves the reopening restored the record instead of setting the
    // tool up again, which would write 36.
    t.setPcTool(PC_IMAGE_PUZZLE, 0);

    ASSERT_TRUE(t.openTool(0));   // the screen saves its state on leaving
    ASSERT_NE(imageInfo.get(), nullptr);
    ASSERT_TRUE(t.openTool(36));
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(t.pcTool(PC_IMAGE_PUZZLE), 0);   // restored, not set up again
    Picture* picture = currentPicture.get();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->level, 2);
    EXPECT_EQ(picture->quadrant, 4);
    EXPECT_EQ(picture->windows[1].left, windows[1].left);
    EXPECT_EQ(picture->numbers[0], 101);

    closeHost();
    EXPECT_EQ(imageInfo.get(), nullptr);   // the record lasts one host visit
}

TEST_F(ImagePuzzleTest, ReportsJudgeSetFlagsAndSendMails) {
    start({5});
    // Tools 31 and 34 close the host after any report.
    struct CloseCase {
        int tool;
        int answer;
        int questionFlag, answeredFlag;
        bool right;
    };
    const CloseCase closing[] = {
        {31, 0, 119, 244, true}, {31, 2, 119, 244, false}, {34, 3, 120, 245, true}, {34, 1, 120, 245, false},
    };
    for (const CloseCase& c : closing) {
        SCOPED_TRACE(c.tool);
        // Both flags are cleared so each case is judged afresh. The question flag is set again by
        // the opening itself.
        t.setFlag(c.answeredFlag, false);
        t.setFlag(FLAG_REPORT_SENT, false);
        ASSERT_TRUE(t.openTool(c.tool));
        ASSERT_TRUE(t.settle());
        t.judge({c.answer});
        EXPECT_TRUE(t.flag(FLAG_REPORT_SENT));
        EXPECT_EQ(t.flag(c.answeredFlag), c.right);
        EXPECT_EQ(t.flag(c.questionFlag), !c.right);
        EXPECT_EQ(t.host(), nullptr);
    }

    // Tool 36: two warnings, the right answer, and nothing more once solved.
    ASSERT_TRUE(t.openTool(36));
    ASSERT_TRUE(t.settle());
    // The first wrong answer sets 705 and the second sets 706, and each of them sends a warning
    // mail.
    t.judge({0, 1});
    EXPECT_TRUE(t.flag(705));
    t.judge({4, 0});
    EXPECT_TRUE(t.flag(706));
    const std::vector<std::string> warnings = inboxSubjects();
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "That's not the projectile: Reze, Zuduz"), warnings.end());
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "Stop guessing: Reze, Zuduz"), warnings.end());
    // With the suspect found too, the right answer calls the urgent meeting.
    t.setFlag(5);
    ASSERT_TRUE(t.openTool(36));
    // With flag 5 set, the right answer {4, 4} sets 140, 263 and 225, and puts the computer word
    // back to 0.
    t.judge({4, 4});
    EXPECT_TRUE(t.flag(140));
    EXPECT_TRUE(t.flag(263));
    EXPECT_TRUE(t.flag(225));
    EXPECT_EQ(t.pcTool(PC_IMAGE_PUZZLE), 0);
    // The mail count is taken after solving, to show that a judge on the solved tool adds nothing.
    const size_t mails = t.inbox().size();
    ASSERT_TRUE(t.openTool(36));
    t.judge({0, 0});   // solved: neither judged nor counted
    EXPECT_EQ(t.inbox().size(), mails);
    // Two earlier misses are on record, yet the judge after solving does not count as a third, so
    // no game over happens.
    EXPECT_EQ(t.gameOverReason(), -1);
}

TEST_F(ImagePuzzleTest, TheCapsReportReplacesTheMailAndOffersByFlags) {
    start({41});
    ASSERT_TRUE(t.openTool(37));
    ASSERT_TRUE(t.settle());
    // The image report replaces the mail form with form 214 and sets flag 682. The offers follow
    // the start flags.
    ASSERT_TRUE(t.click("ImageReportButton37"));
    ASSERT_NE(emailSend.get(), nullptr);
    EXPECT_EQ(emailSend.get()->form, 214);
    EXPECT_TRUE(t.flag(682));
    EXPECT_TRUE(t.offered(0, 3));    // flag 41
    EXPECT_FALSE(t.offered(1, 2));   // flag 42 clear
    // The form is disposed by hand, with one tick, before judging directly.
    emailSend.get()->dispose();
    t.ticks(1);

    // A wrong answer here sets 707.
    t.judge({0, 0});
    EXPECT_TRUE(t.flag(707));
    // The video tool flag is set before the right answer {3, 2}. Unlike tools 31 and 34, the host
    // stays open afterwards.
    t.setFlag(FLAG_VIDEO_TOOL_OPEN);
    t.judge({3, 2});
    EXPECT_TRUE(t.flag(FLAG_REPORT_SENT));
    EXPECT_EQ(t.pcTool(PC_IMAGE_PUZZLE), 0);
    ASSERT_NE(t.host(), nullptr);
    bool settleMail = false;
    // The settle mail is found by its exact subject, and its movie, flag and attachment are then
    // checked.
    for (const MailRecord& m : t.inbox())
        if (m.subject == "Settle the score: Vavurode, Dodazi J.") {
            settleMail = true;
            EXPECT_EQ(m.movie, "35020.avi");
            EXPECT_EQ(m.flag, 174);
            EXPECT_EQ(m.attachmentTitle, "Help Badman");
            EXPECT_EQ(m.attachmentPage, 98113);
        }
    EXPECT_TRUE(settleMail);
}

TEST_F(ImagePuzzleTest, TheThirdMissEndsTheGame) {
    // Each tool gets its own harness, started with that tool's two miss flags already set, so one
    // wrong answer is the third miss.
    for (int tool : {36, 37}) {
        SCOPED_TRACE(tool);
        ToolHarness game;
        ASSERT_TRUE(game.start(tool == 36 ? std::vector<int>{705, 706} : std::vector<int>{707, 708}));
        ASSERT_TRUE(game.openTool(tool));
        ASSERT_TRUE(game.settle());
        // Tool 37 is judged with the video tool flag set, as in the caps report test.
        if (tool == 37) game.setFlag(FLAG_VIDEO_TOOL_OPEN);
        const size_t mails = game.inbox().size();
        game.judge({0, 0});
        game.ticks(2);
        // The third miss ends the game with reason 4, closes the host and sends no mail.
        EXPECT_EQ(game.gameOverReason(), 4);
        EXPECT_EQ(game.host(), nullptr);
        EXPECT_EQ(game.inbox().size(), mails);
    }
}

TEST_F(ImagePuzzleTest, TheBrowsersReportBuildsThePuzzlesButton) {
    // Flag 119 is the one tool 31 sets on opening. With it set, the browser's report offers both
    // (0, 3) and (0, 4) on form 200.
    start({119});
    ASSERT_TRUE(t.openTool(0));
    ASSERT_NE(reportButton.get(), nullptr);
    ASSERT_TRUE(t.click("ReportButton"));
    ASSERT_NE(emailSend.get(), nullptr);
    EXPECT_EQ(emailSend.get()->form, 200);
    EXPECT_TRUE(t.offered(0, 3));
    EXPECT_TRUE(t.offered(0, 4));
}

} // namespace

namespace {

// The narrations' streams broken: each "plays" nothing.
void breakNarrations(quorvane::mkdata::DataBuilder& builder) {
    // Each of the three narrations that tools 31 and 34 start is given the four bytes "none" in
    // place of sound data.
    for (int stream : {40020, 40133, 40135})
        builder.addStreamed(std::to_string(stream) + ".WAV", quorvane::mkdata::Bytes{'n', 'o', 'n', 'e'});
}

TEST(ImageNarration, ANarrationThatCannotPlayGivesTheControlsBack) {
    ToolHarness t;
    t.addFixture(breakNarrations);
    ASSERT_TRUE(t.start());
    for (int tool : {31, 34}) {
        SCOPED_TRACE(tool);
        ASSERT_TRUE(t.openTool(tool));
        // The controls are still taken away at opening, even though the narration cannot play.
        EXPECT_FALSE(currentUser->controls);
        ASSERT_TRUE(t.settle(100));
        if (currentPuzzle) currentPuzzle->close();
        t.ticks(1);
    }
    // Each broken narration says so in its box.
    EXPECT_FALSE(t.game().boxTexts().empty());
    // `rfind` from position 0 returns 0 only when the text begins with the prefix, so every box
    // must start with "Can't find sound ".
    for (const std::string& text : t.game().boxTexts()) EXPECT_EQ(text.rfind("Can't find sound ", 0), 0u) << text;
}

} // namespace
