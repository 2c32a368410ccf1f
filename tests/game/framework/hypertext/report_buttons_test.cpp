// The report buttons on the demo data through the headless harness: which
// form a button opens, when a report is due, how the chapter and mole-hunt
// forms judge their answers, and a form whose host closes under it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/framework/hypertext/email_send_fixture.h"

namespace {

using namespace quorvane::mkdata;
using namespace email_send_tests;

// The newest mail of the inbox, as "text SUBJECT PAGE", "voice SUBJECT
// SOUND PICTURE" or "none".
std::string newestMail() {
    // Only the first node is read, and it stands for the newest mail; a null inbox, an empty one,
    // or a first mail that is neither TextMail nor VoiceMail all give "none".
    Node* n = mailInbox ? mailInbox->firstNode() : nullptr;
    if (auto* text = n ? dynamic_cast<TextMail*>(n->element()) : nullptr)
        return "text " + text->subject + " " + std::to_string(text->page);
    if (auto* voice = n ? dynamic_cast<VoiceMail*>(n->element()) : nullptr)
        return "voice " + voice->subject + " " + std::to_string(voice->sound) + " " + std::to_string(voice->picture);
    return "none";
}

// reportChoices is one flat array of lists, REPORT_LIST_ENTRIES slots each, so entry e of list 1
// sits at REPORT_LIST_ENTRIES + e; the indices of nonzero slots come back in ascending order, and
// none gives an empty vector.
std::vector<int> offeredEntries(int list) {
    std::vector<int> entries;
    for (int e = 0; e < REPORT_LIST_ENTRIES; ++e)
        if (reportChoices[list * REPORT_LIST_ENTRIES + e]) entries.push_back(e);
    return entries;
}

// The plain button chooses: flag 695 wins, then 120 and 119 (the image
// tool's reports), then the report code.
struct ChoiceCase {
    std::vector<int> flags;
    // Written to pageState[0] after start and before the button acts.
    int code;
    const char* button;
    int form;
};
class ChooseReportTest : public EmailSendTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ChooseReportTest, PicksTheButtonAndItsForm) {
    const ChoiceCase c = GetParam();
    start(c.flags);
    // The code is set only after start, so the report code the button reads is this case's value.
    pageState[0] = c.code;
    // Acting replaces reportButton with the chosen button, so the name is checked on the new
    // object.
    reportButton->action();
    ASSERT_NE(reportButton.get(), nullptr);
    EXPECT_EQ(reportButton->name, c.button);
    ASSERT_NE(emailSend.get(), nullptr);
    EXPECT_EQ(emailSend->form, c.form);
    // The form cues the chosen button, so the judgement of a send comes back to it.
    EXPECT_EQ(emailSend->cueObject.get(), reportButton.get());
    // The mole-hunt due flag stays set exactly when 695 is among the case's flags.
    EXPECT_EQ(storyFlags->test(FLAG_MOLE_HUNT_DUE), std::find(c.flags.begin(), c.flags.end(), 695) != c.flags.end());
}

// Priority in numbers: {695,140} with code 48 still opens the mole hunt (299); {140} with code 5
// opens the chapter form 207, but adding 184 drops back to the plain form 229; code 48 alone picks
// the cipher button, and flag 234 undoes that.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseReportTest,
    ::testing::Values(ChoiceCase{{695}, 5, "MoleHuntReportButton", 299},
                      ChoiceCase{{695, 140}, 48, "MoleHuntReportButton", 299},
                      ChoiceCase{{120, 140}, 5, "ImageReportButton34", 201},
                      ChoiceCase{{119, 136}, 5, "ImageReportButton31", 200},
                      ChoiceCase{{140}, 5, "ChapterReportButton", 207},
                      ChoiceCase{{140, 415}, 39, "ChapterReportButton", 208},
                      ChoiceCase{{140, 184}, 5, "ReportButton", 229}, ChoiceCase{{}, 5, "ReportButton", 229},
                      ChoiceCase{{140}, 23, "ReportButton", 229}, ChoiceCase{{136}, 99, "ReportButton", 230},
                      ChoiceCase{{}, 48, "CipherReportButton48", 206},   // the cipher tool's own
                      ChoiceCase{{234}, 48, "ReportButton", 229}));

struct DueCase {
    int code;
    std::vector<int> flags;
    int due;
};
class ReportDueTest : public EmailSendTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(ReportDueTest, ByTheReportCodeAndItsFlags) {
    const DueCase c = GetParam();
    start(c.flags);
    pageState[0] = c.code;
    // reportDue answers 1 or 0 from the report code and the flags set at start.
    EXPECT_EQ(reportDue(), c.due);
    EXPECT_FALSE(storyFlags->test(FLAG_MOLE_HUNT_DUE));   // asked once, cleared
}

// Each flag can cancel a due report: code 26 with {160,688} is due, adding 679 makes it not; code
// 48 is due unless 234 is set; code 60 with no flags is not due.
INSTANTIATE_TEST_SUITE_P(
    Codes, ReportDueTest,
    ::testing::Values(DueCase{26, {160, 688}, 1}, DueCase{1, {160, 688, 679}, 0}, DueCase{5, {140, 687}, 1},
                      DueCase{39, {140, 687, 678}, 0}, DueCase{22, {140, 184, 687}, 0},
                      DueCase{32, {136, 685}, 1}, DueCase{36, {5, 686}, 1}, DueCase{57, {}, 1},
                      DueCase{37, {682}, 0}, DueCase{48, {}, 1}, DueCase{48, {234}, 0},
                      DueCase{58, {201, 170}, 1}, DueCase{59, {201, 170, 168}, 0}, DueCase{58, {}, 1},
                      DueCase{59, {680}, 0}, DueCase{60, {}, 0}, DueCase{5, {695, 140, 687}, 0}));

// The chapter report: (flags, answers) -> (form, mail, flags).
struct JudgeCase {
    std::vector<int> flags;
    int form;
    // Copied into reportAnswers from index 0 before the send; later slots keep whatever they held.
    std::vector<int32_t> answers;
    std::string mail;
    // Flags that must read set after the judgement; clearAfter lists those that must read clear.
    std::vector<int> setAfter;
    std::vector<int> clearAfter;
};
class ChapterJudgingTest : public EmailSendTest, public ::testing::WithParamInterface<JudgeCase> {};

TEST_P(ChapterJudgingTest, JudgesTheAnswers) {
    const JudgeCase c = GetParam();
    start(c.flags);
    pageState[0] = 5;
    // The chapter button is put in by hand, after disposing the old one, so the chapter form opens
    // whatever the flags would choose; {415,184} then gets form 230 and no mail.
    auto* button = new ChapterReportButton;
    reportButton->dispose();
    reportButton = button;
    button->action();
    ASSERT_NE(emailSend.get(), nullptr);
    EXPECT_EQ(emailSend->form, c.form);
    EXPECT_TRUE(storyFlags->test(FLAG_CHAPTER_FORM_OPENED));
    for (size_t i = 0; i < c.answers.size(); ++i) reportAnswers[i] = c.answers[i];
    emailSend->send();
    // The mail is looked for only after one tick following the send.
    h.ticks(1);
    EXPECT_EQ(newestMail(), c.mail);
    for (int f : c.setAfter) EXPECT_TRUE(storyFlags->test(f)) << f;
    for (int f : c.clearAfter) EXPECT_FALSE(storyFlags->test(f)) << f;
    ASSERT_NE(reportButton.get(), nullptr);   // finished: a fresh plain button
    EXPECT_EQ(reportButton->name, "ReportButton");
}

// Ends in a space so the appended page completes the subject line, as 98901 or 98900.
const std::string kStillMore = "text There's still more: Reze, Zuduz M. ";
const std::string kNoGood = "voice No good: Reze, Zuduz M. 98007 408";
const std::string kGoodWork = "voice Good Work: Vavurode, Dodazi J. 98900 412";

// The second form (208, flag 415) takes three answers: {5,0,2} or {0,5,2} earn Good Work, set 184
// and 578 and clear 3, while {0,5,1} gets "No Dice" and sets 3, which opens a one-answer third
// form 209.
INSTANTIATE_TEST_SUITE_P(
    Table, ChapterJudgingTest,
    ::testing::Values(JudgeCase{{140}, 207, {4}, kStillMore + "98901", {415}, {}},
                      JudgeCase{{140}, 207, {5}, kStillMore + "98900", {415}, {}},
                      JudgeCase{{140}, 207, {0}, kNoGood, {}, {415}},
                      JudgeCase{{140, 415}, 208, {5, 0, 2}, kGoodWork, {184, 578}, {3}},
                      JudgeCase{{140, 415}, 208, {0, 5, 2}, kGoodWork, {184, 578}, {3}},
                      JudgeCase{{140, 415}, 208, {0, 5, 1}, "text No Dice 98902", {3}, {184}},
                      JudgeCase{{140, 415}, 208, {1, 5, 2}, kNoGood, {}, {3, 184}},
                      JudgeCase{{140, 415, 3}, 209, {2}, kGoodWork, {184, 578}, {}},
                      JudgeCase{{140, 415, 3}, 209, {5}, kNoGood, {}, {184}},
                      JudgeCase{{415, 184}, 230, {4}, "none", {}, {3}}));

// The video tool's redraw may close the host while it is being made (a
// tool's report can end it); the form closed through the real buttons,
// sent or not, goes on without the host and the redraw made for it goes.
ObjectRef<Script> redrawMade;
// Reset before the click, so the test can check that exactly one redraw was made.
int redrawsMade = 0;

// Stands in for toolRedrawScript: it closes the current puzzle, if any, in the middle of making
// the redraw, and keeps a reference to the new script that must read null once the script is
// thrown away.
Script* redrawClosingTheHost(int) {
    if (currentPuzzle) currentPuzzle->close();
    auto* redraw = new Script;
    redrawMade = redraw;
    ++redrawsMade;
    return redraw;
}

class RedrawClosesHostTest : public EmailSendTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RedrawClosesHostTest, TheFormClosesWithoutItsHost) {
    start({140, FLAG_VIDEO_TOOL_OPEN});   // no sounds: the buttons act at once
    // The starting puzzle is replaced by a NumberedScreen with code 5, given one tick to settle
    // before the click.
    currentPuzzle->dispose();
    new NumberedScreen(5);                 // the chapter report is due
    h.ticks(1);
    // Restores the original hook when the test leaves, even through an early ASSERT return, so
    // later tests see the real redraw.
    struct HookGuard {
        Script* (*before)(int) = toolRedrawScript;
        ~HookGuard() { toolRedrawScript = before; }
    } guard;
    toolRedrawScript = redrawClosingTheHost;
    redrawsMade = 0;
    clickView(reportButton.get());
    ASSERT_NE(emailSend.get(), nullptr);
    ASSERT_EQ(reportButton->name, "ChapterReportButton");
    const bool send = std::string(GetParam()) == "SendButton";
    // For the send case the first shown line is picked, settling between picks, until the form
    // stops offering choices; for the close case only the first untilIdle runs.
    for (untilIdle(); send && emailSend && emailSend->showsChoices(); untilIdle()) {
        ASSERT_FALSE(shownLines().empty());
        pick(shownLines()[0]->index);
    }
    clickView(formButton(GetParam()));
    h.ticks(2);
    EXPECT_EQ(emailSend.get(), nullptr);
    EXPECT_EQ(currentPuzzle, nullptr);
    // The hook runs once even though the host is closed inside it.
    EXPECT_EQ(redrawsMade, 1);
    EXPECT_EQ(redrawMade.get(), nullptr);   // made, then thrown away
    EXPECT_TRUE(controlsOn());
    // A mail arrives only when the form was sent.
    EXPECT_EQ(newestMail() != "none", send) << newestMail();
}

INSTANTIATE_TEST_SUITE_P(Buttons, RedrawClosesHostTest, ::testing::Values("SendButton", "CloseButton"));

// What the chapter forms offer, by the flags.
TEST_F(EmailSendTest, TheChapterFormsOfferWhatTheStoryAllows) {
    start({99, 72, 69, 89});
    ChapterReportButton first;
    first.action();
    // With flags 99, 72, 69 and 89 the first form offers list 0 without entry 5.
    EXPECT_EQ(offeredEntries(0), (std::vector<int>{0, 1, 2, 3, 4, 6}));
    // Each form is disposed before the next button opens another.
    emailSend->dispose();
    // Flag 415 moves the chapter report to form 208 with three lists.
    storyFlags->set(415);
    ChapterReportButton second;
    second.action();
    EXPECT_EQ(emailSend->form, 208);
    EXPECT_EQ(offeredEntries(0), (std::vector<int>{0, 1, 2, 3, 6}));
    EXPECT_EQ(offeredEntries(1), offeredEntries(0));
    EXPECT_EQ(offeredEntries(2), (std::vector<int>{1, 11, 12}));
    emailSend->dispose();
    // Flag 3 moves it on to form 209, whose second list is empty.
    storyFlags->set(3);
    ChapterReportButton third;
    third.action();
    EXPECT_EQ(emailSend->form, 209);
    EXPECT_EQ(offeredEntries(0), (std::vector<int>{1, 11, 12}));
    EXPECT_TRUE(offeredEntries(1).empty());
    emailSend->dispose();
    // A final tick after the last dispose.
    h.ticks(1);
}

struct MoleCase {
    std::vector<int> flags;
    std::vector<int> offered;
    std::string mail;
};
class MoleHuntTest : public EmailSendTest, public ::testing::WithParamInterface<MoleCase> {};

TEST_P(MoleHuntTest, OffersByTheFlagsAndAnswersWithoutReading) {
    const MoleCase c = GetParam();
    start(c.flags);
    // Setting the due flag by hand makes the plain button hand over to the mole-hunt button,
    // whatever the flags.
    storyFlags->set(FLAG_MOLE_HUNT_DUE);
    reportButton->action();
    ASSERT_EQ(reportButton->name, "MoleHuntReportButton");
    ASSERT_NE(emailSend.get(), nullptr);
    EXPECT_EQ(emailSend->form, 299);
    EXPECT_EQ(offeredEntries(0), c.offered);
    // Answer 7 must not change the mail; {104,105} still gets page 98223, and {105} alone gets no
    // mail.
    reportAnswers[0] = 7;   // not read
    emailSend->send();
    h.ticks(1);
    EXPECT_EQ(newestMail(), c.mail);
    EXPECT_EQ(reportButton->name, "ReportButton");
}

INSTANTIATE_TEST_SUITE_P(
    Flags, MoleHuntTest,
    ::testing::Values(MoleCase{{104, 105}, {1, 2, 3, 7, 8, 9}, "text Mole Hunt: Verlow, Adrian 98223"},
                      MoleCase{{104}, {1, 2, 7, 8, 9}, "text Mole Hunt: Verlow, Adrian 98221"},
                      MoleCase{{107, 110, 109}, {0, 1, 2, 4, 5, 6}, "text Mole Hunt: Verlow, Adrian 98220"},
                      MoleCase{{105}, {1, 2, 3}, "none"}));

// A report whose judgement ends the game (a tool's third miss): the cue
// runs inside the chrome, closes the host that owns the button, then
// switches to the game-over room.
class ThirdMissButton : public ReportButton {
public:
    ThirdMissButton() { name = "ThirdMissButton"; }
    // Opens the form with itself as cue object, so sending reaches cue.
    void action() override { new EmailSend(FORM_NOTHING_DUE_LATE, this); }
    // The cue ends the game while the form's host is still closing.
    void cue() override { gameOver(GAME_OVER_FIRED); }
};

TEST_F(EmailSendTest, AThirdMissClosesTheHostFromInsideItAndEndsTheGame) {
    h.setBootAreas(true);
    start();
    // The start button is disposed before the replacement takes the slot.
    reportButton->dispose();
    reportButton = new ThirdMissButton;
    clickView(reportButton.get());
    h.ticks(1);
    ASSERT_NE(emailSend.get(), nullptr);
    untilIdle();
    clickView(formButton("SendButton"));
    // Stops as soon as the host is gone; the 600-tick bound makes a host that never closes fail
    // instead of hanging.
    for (int t = 0; t < 600 && currentPuzzle; ++t) h.ticks(1);
    EXPECT_EQ(currentPuzzle, nullptr);
    // The button owned by the closed host is gone with it.
    EXPECT_EQ(reportButton.get(), nullptr);
    ASSERT_NE(currentRoom, nullptr);
    EXPECT_EQ(currentRoom->name, "Rm60000");
    // The game-over room carries the reason the cue passed.
    EXPECT_EQ(gameOverReasonOf(currentRoom), GAME_OVER_FIRED);
}

} // namespace
