// The report form on the demo data through the headless harness: typing,
// choice lists and their columns, the answers, Send, Cancel and Close, the
// page kept painted behind the form, and how the form looks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/framework/hypertext/email_send_fixture.h"

namespace {

using namespace quorvane::mkdata;
using namespace email_send_tests;

const std::filesystem::path kGoldenFile = std::filesystem::path(QUORVANE_GOLDEN_DIR) / "reports.txt";

TEST_F(EmailSendTest, TheFormStandsInItsPlacesAndTypesItsText) {
    start();
    new EmailSend(FORM_NOTHING_DUE, nullptr);
    EXPECT_FALSE(controlsOn());   // while the opening sound plays
    ASSERT_NE(emailSend.get(), nullptr);
    EXPECT_EQ(emailSend->x, 20);
    EXPECT_EQ(emailSend->y, 20);
    EXPECT_EQ(currentPuzzle->routing, ROUTE_POPUP);
    struct Row {
        const char* name;
        int x, y, loop;
    };
    for (const Row& row : {Row{"SendButton", 128, 250, 2}, Row{"CancelButton", 219, 250, 3},
                           Row{"CloseButton", 310, 29, 5}}) {
        View* button = formButton(row.name);
        ASSERT_NE(button, nullptr) << row.name;
        EXPECT_EQ(button->x, row.x) << row.name;
        EXPECT_EQ(button->y, row.y) << row.name;
        EXPECT_EQ(button->loop, row.loop) << row.name;
    }
    // The form takes the events before its buttons.
    EXPECT_EQ(popupChildren->firstNode()->element(), emailSend.get());
    untilIdle();
    EXPECT_EQ(formTexts(), (std::vector<std::string>{"To: Headquarters", "From: Raduz", "Subject: Status",
                                                      "Status: "}));
    EXPECT_TRUE(emailSend->showsChoices());
    ASSERT_EQ(shownLines().size(), 3u);   // CHOICES= offers every entry
    EXPECT_EQ(shownLines()[0]->label->colour, CHOICE_LINE_COLOUR);
    EXPECT_EQ(popupNamed("ChoiceFrame"), 5);
    EXPECT_EQ(popupNamed("ChoiceBar"), 1);
}

// Two IFCHOICES= lists read lists 0 and 1 of the offered entries; the
// answers land in words 0 and 1 in the order they were picked, and each
// answer is written into the form.
TEST_F(EmailSendTest, TwoListsUseTheirOwnOfferedEntriesAndAnswerInPickOrder) {
    start();
    clearReportChoices();
    offerChoice(0, 0);
    offerChoice(0, 2);
    offerChoice(1, 1);
    reportAnswers[3] = 9;   // cleared by the form
    new EmailSend(DEMO_FORM_TWO_LISTS, nullptr);
    untilIdle();
    std::vector<int> offered;
    for (ChoiceLine* line : shownLines()) offered.push_back(line->index);
    EXPECT_EQ(offered, (std::vector<int>{0, 2}));
    pick(2);
    EXPECT_TRUE(formShows("a2"));
    untilIdle();
    offered.clear();
    for (ChoiceLine* line : shownLines()) offered.push_back(line->index);
    EXPECT_EQ(offered, (std::vector<int>{1}));
    pick(1);
    untilIdle();
    EXPECT_TRUE(formShows("b1"));
    EXPECT_TRUE(formShows(DEMO_FORM_END));
    EXPECT_EQ(std::vector<int32_t>(reportAnswers, reportAnswers + 4), (std::vector<int32_t>{2, 1, 0, 0}));
    EXPECT_EQ(emailSend->listCount, 2);
    EXPECT_EQ(popupNamed("ChoiceFrame"), 0);   // gone with the answer
}

// An answer is written where its list stood; the form's next line starts
// on a line of its own, not run on after the answer ("Plate finding 0End of
// report.").
TEST_F(EmailSendTest, TextAfterAnAnsweredListStartsItsOwnLine) {
    constexpr int kPlateForm = 200;
    start();
    clearReportChoices();
    offerChoice(0, 0);
    new EmailSend(kPlateForm, nullptr);
    untilIdle();
    pick(0);
    untilIdle();
    std::map<std::string, const HyperPrint*> runs;
    List* list = emailSend->file->runs;
    for (Node* n = list ? list->firstNode() : nullptr; n; n = n->next)
        if (auto* run = dynamic_cast<HyperPrint*>(n->element())) runs[run->text] = run;
    ASSERT_TRUE(runs.count("Finding: ") && runs.count("Plate finding 0") && runs.count("End of report."));
    EXPECT_EQ(runs["Plate finding 0"]->y, runs["Finding: "]->y);
    EXPECT_EQ(runs["Plate finding 0"]->x, runs["Finding: "]->x + runs["Finding: "]->drawnWidth);
    EXPECT_GT(runs["End of report."]->y, runs["Plate finding 0"]->y);
    EXPECT_EQ(runs["End of report."]->x, runs["Finding: "]->x);
}

// A list with nothing offered shows no frame and does not stop the typing,
// but counts: the next list is list 1.
TEST_F(EmailSendTest, AnEmptyListCountsAndShowsNoFrame) {
    start();
    clearReportChoices();
    offerChoice(1, 2);
    new EmailSend(DEMO_FORM_TWO_LISTS, nullptr);
    untilIdle();
    ASSERT_TRUE(emailSend->showsChoices());
    EXPECT_EQ(emailSend->listCount, 2);
    ASSERT_EQ(shownLines().size(), 1u);
    EXPECT_EQ(shownLines()[0]->index, 2);
    EXPECT_EQ(popupNamed("ChoiceFrame"), 5);   // the second list's frame only
    pick(2);
    untilIdle();
    EXPECT_EQ(reportAnswers[0], 2);
}

// Thirty entries from a pen at y 100: lines 15 apart; once y passes 375 a
// second column starts right of the first.
TEST_F(EmailSendTest, ThirtyEntriesFromY100OpenASecondColumn) {
    start({FLAG_VIDEO_TOOL_OPEN});
    auto* form = new EmailSend(DEMO_FORM_PERCENT, nullptr);
    form->file->reader.penX = 55;
    form->file->reader.penY = 100;
    std::vector<std::string> entries;
    for (int i = 0; i < 30; ++i) entries.push_back("Entry " + std::to_string(i));
    form->choiceShown = 0;
    if (List* lines = choiceLines.get()) lines->dispose();
    form->showChoices(entries, 0);
    const std::vector<ChoiceLine*> lines = shownLines();
    ASSERT_EQ(lines.size(), 30u);
    int widest = 0;
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(lines[static_cast<size_t>(i)]->left, 70) << i;
        EXPECT_EQ(lines[static_cast<size_t>(i)]->top, 115 + 15 * i) << i;
        widest = std::max(widest, lines[static_cast<size_t>(i)]->right - lines[static_cast<size_t>(i)]->left);
    }
    for (int i = 18; i < 30; ++i) {
        EXPECT_EQ(lines[static_cast<size_t>(i)]->left, 70 + widest + 15) << i;
        EXPECT_EQ(lines[static_cast<size_t>(i)]->top, 115 + 15 * (i - 18)) << i;
    }
}

// The frame stands as far right of the widest entry's ink as left of the
// entries' ink (the right border used to nearly touch the text). Read from
// the screen: ink is anything but the frame's own fill inside its edges.
TEST_F(EmailSendTest, TheFrameLeavesAsMuchRoomRightOfTheTextAsLeft) {
    start({FLAG_VIDEO_TOOL_OPEN});
    auto* form = new EmailSend(DEMO_FORM_PERCENT, nullptr);
    form->file->reader.penX = 55;
    form->file->reader.penY = 100;
    const std::vector<std::vector<std::string>> lists = {
        {"Plate finding 0", "Plate finding 3", "Plate finding 4"},
        {"Wombat", "A much longer entry, with words"},
        {"MW", "WM"},
    };
    for (const std::vector<std::string>& entries : lists) {
        form->choiceShown = 0;
        if (List* lines = choiceLines.get()) lines->dispose();
        form->showChoices(entries, 0);
        h.ticks(2);
        ASSERT_TRUE(form->frame[3] && form->frame[4]);
        const std::vector<uint16_t> screen = h.playArea();
        auto at = [&](int x, int y) { return screen[static_cast<size_t>(y) * APP_PLAY_WIDTH + static_cast<size_t>(x)]; };
        const View& left = *form->frame[3];
        const View& right = *form->frame[4];
        const int inside = left.x + left.width, outside = right.x;   // the columns between the edges
        const uint16_t fill = at(inside + 1, form->file->reader.penY + 3);
        int firstInk = outside, lastInk = inside - 1;
        for (ChoiceLine* line : shownLines())
            for (int y = line->top; y < line->bottom; ++y)
                for (int x = inside; x < outside; ++x)
                    if (at(x, y) != fill) {
                        firstInk = std::min(firstInk, x);
                        lastInk = std::max(lastInk, x);
                    }
        ASSERT_LT(firstInk, outside) << entries[0] << ": no text inside the frame";
        const int leftRoom = firstInk - inside, rightRoom = outside - 1 - lastInk;
        EXPECT_GE(rightRoom, leftRoom - 2) << entries.back() << ": " << leftRoom << " px left of the text, "
                                           << rightRoom << " right of it";
    }
}

// A form with six lists: the sixth would read past the offered entries and
// the answers, so it is dropped and the typing goes on to the end.
TEST_F(EmailSendTest, ASixthListIsDroppedAndTypingGoesOn) {
    start({FLAG_VIDEO_TOOL_OPEN});
    clearReportChoices();
    for (int list = 0; list < REPORT_LISTS; ++list) offerChoice(list, 0);
    new EmailSend(DEMO_FORM_SIX_LISTS, nullptr);
    for (int list = 0; list < REPORT_LISTS; ++list) {
        untilIdle();
        ASSERT_TRUE(emailSend->showsChoices()) << list;
        pick(0);
    }
    untilIdle();
    EXPECT_FALSE(emailSend->showsChoices());
    EXPECT_TRUE(formShows(DEMO_FORM_END));
    EXPECT_FALSE(formShows("e5"));
    EXPECT_EQ(emailSend->listCount, REPORT_LISTS);
    EXPECT_EQ(emailSend->answersCount, REPORT_LISTS);
}

TEST_F(EmailSendTest, EntriesAreDrawnAsTheyStand) {
    start();
    new EmailSend(DEMO_FORM_PERCENT, nullptr);
    untilIdle();
    ASSERT_EQ(shownLines().size(), 2u);
    EXPECT_EQ(shownLines()[0]->label->text, "100% sure");
    EXPECT_EQ(shownLines()[1]->label->text, "%s%d%n");
    EXPECT_GT(shownLines()[1]->label->drawnWidth, 0);
    pick(1);
    EXPECT_TRUE(formShows("%s%d%n"));
}

// Send and Cancel wait while the form types; Close only waits for the
// typing, not for an answer.
TEST_F(EmailSendTest, ButtonsWaitForTheTypewriter) {
    start();
    CueCounter button;
    new EmailSend(FORM_NOTHING_DUE, &button);
    for (int t = 0; t < 200 && !emailSend->typing(); ++t) h.ticks(1);
    ASSERT_TRUE(emailSend->typing());
    clickView(formButton("SendButton"));
    clickView(formButton("CloseButton"));
    h.ticks(1);
    EXPECT_NE(emailSend.get(), nullptr);
    EXPECT_FALSE(emailSend->sound->isPlaying());
    untilIdle();
    ASSERT_TRUE(emailSend->showsChoices());
    clickView(formButton("SendButton"));
    clickView(formButton("CancelButton"));
    EXPECT_FALSE(emailSend->sound->isPlaying());
    clickView(formButton("CloseButton"));
    EXPECT_TRUE(emailSend->sound->isPlaying());
    EXPECT_FALSE(controlsOn());
    for (int t = 0; t < 600 && emailSend; ++t) h.ticks(1);
    EXPECT_EQ(emailSend.get(), nullptr);
    EXPECT_TRUE(controlsOn());
    EXPECT_EQ(button.cues, 0);
}

// Send closes the form (and its popup list) first and cues the button
// after; a button gone before the sound ends is not cued. With flag 568
// nothing sounds and Send acts at once.
struct SendCase {
    bool videoTool;
    bool buttonDies;
};
class SendTest : public EmailSendTest, public ::testing::WithParamInterface<SendCase> {};

TEST_P(SendTest, TheFormGoesBeforeItsButtonIsCued) {
    const SendCase c = GetParam();
    start(c.videoTool ? std::vector<int>{FLAG_VIDEO_TOOL_OPEN} : std::vector<int>{});
    auto* button = new CueCounter;
    ObjectRef<CueCounter> alive = button;
    new EmailSend(FORM_NOTHING_DUE_LATE, button);
    EXPECT_EQ(emailSend->sound->isPlaying(), !c.videoTool);
    untilIdle();
    EXPECT_EQ(typingSound, nullptr);
    clickView(formButton("SendButton"));
    if (c.videoTool) {
        EXPECT_EQ(emailSend.get(), nullptr);   // at once
    } else {
        EXPECT_TRUE(emailSend->sound->isPlaying());
        if (c.buttonDies) objDestroy(button);
    }
    for (int t = 0; t < 600 && (emailSend || !controlsOn()); ++t) h.ticks(1);
    EXPECT_EQ(emailSend.get(), nullptr);
    EXPECT_TRUE(controlsOn());
    EXPECT_EQ(currentPuzzle->routing, 0);
    if (c.buttonDies) {
        EXPECT_EQ(alive.get(), nullptr);
        return;
    }
    ASSERT_NE(alive.get(), nullptr);
    EXPECT_EQ(alive->cues, 1);
    EXPECT_FALSE(alive->formOpenWhenCued);
    EXPECT_FALSE(alive->popupWhenCued);
    objDestroy(button);
}

INSTANTIATE_TEST_SUITE_P(Cases, SendTest,
                         ::testing::Values(SendCase{false, false}, SendCase{true, false}, SendCase{false, true}));

// The plain report button on a page: the page stays painted behind an
// empty report page; the form (229, or 230 with flag 136) ends with the
// page rebuilt and a fresh plain button, however it closes.
struct PlainCase {
    bool late;
    const char* closeWith;   // "SendButton", "CancelButton", "CloseButton"
};
class PlainReportTest : public EmailSendTest, public ::testing::WithParamInterface<PlainCase> {};

TEST_P(PlainReportTest, TheFormStandsOnAReportPageAndThePageComesBack) {
    const PlainCase c = GetParam();
    start(c.late ? std::vector<int>{FLAG_FULL_BRIEFING_GIVEN} : std::vector<int>{});
    currentPuzzle->dispose();
    new HTMLPage(DEMO_PAGE_END);
    h.ticks(1);
    ReportButton* first = reportButton.get();
    ASSERT_NE(first, nullptr);
    clickView(first);
    h.ticks(1);
    ASSERT_NE(emailSend.get(), nullptr);
    EXPECT_EQ(emailSend->form, c.late ? FORM_NOTHING_DUE_LATE : FORM_NOTHING_DUE);
    EXPECT_EQ(currentPuzzle->currentScreen->name, "reportpage");
    EXPECT_EQ(currentPuzzle->currentScreen->historyEntry.get(), nullptr);
    EXPECT_FALSE(storyFlags->test(FLAG_PAGE_TEXT_KEPT));
    EXPECT_NE(reportButton.get(), first);
    untilIdle();
    if (emailSend->showsChoices()) pick(0);
    untilIdle();
    clickView(formButton(c.closeWith));
    for (int t = 0; t < 600 && (emailSend || !controlsOn()); ++t) h.ticks(1);
    ASSERT_EQ(emailSend.get(), nullptr);
    auto* page = dynamic_cast<HTMLPage*>(currentPuzzle->currentScreen.get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->number, DEMO_PAGE_END);
    ASSERT_NE(reportButton.get(), nullptr);
    EXPECT_EQ(reportButton->name, "ReportButton");
    EXPECT_FALSE(reportButton->flags & 1u);
    h.ticks(2);
}

INSTANTIATE_TEST_SUITE_P(Closing, PlainReportTest,
                         ::testing::Values(PlainCase{false, "SendButton"}, PlainCase{true, "SendButton"},
                                           PlainCase{false, "CancelButton"}, PlainCase{false, "CloseButton"}));

// Over a tool with a button of its own the fresh plain button hides; tools
// 31 and 34 hide it only after a form closed unsent.
struct HiddenCase {
    int tool;
    bool sent;
    bool hidden;
};
class HiddenButtonTest : public EmailSendTest, public ::testing::WithParamInterface<HiddenCase> {};


TEST_P(HiddenButtonTest, AfterTheFormOverATool) {
    const HiddenCase c = GetParam();
    start({234});   // the Ying note reported: tool 48 gets the plain form too
    currentPuzzle->dispose();
    new NumberedScreen(c.tool);
    h.ticks(1);
    storyFlags->set(FLAG_VIDEO_TOOL_OPEN);   // no sounds: the buttons act at once
    reportButton->action();
    ASSERT_NE(emailSend.get(), nullptr);
    untilIdle();
    if (emailSend->showsChoices()) pick(0);
    untilIdle();
    clickView(formButton(c.sent ? "SendButton" : "CancelButton"));
    h.ticks(1);
    ASSERT_EQ(emailSend.get(), nullptr);
    ASSERT_NE(reportButton.get(), nullptr);
    EXPECT_EQ((reportButton->flags & 1u) != 0, c.hidden);
}

INSTANTIATE_TEST_SUITE_P(Tools, HiddenButtonTest,
                         ::testing::Values(HiddenCase{1, true, true}, HiddenCase{23, false, true},
                                           HiddenCase{25, true, false}, HiddenCase{31, true, false},
                                           HiddenCase{31, false, true}, HiddenCase{34, false, true},
                                           HiddenCase{48, true, true}, HiddenCase{58, false, true},
                                           HiddenCase{60, false, false}));


// A report chosen from the home page or from a text mail on the mail page:
// the page's text stays painted behind the form, pixel for pixel, as it
// does behind a form chosen on a hypertext page.
struct KeptTextCase {
    const char* name;
    bool mailPage;
};
class KeptTextTest : public EmailSendTest, public ::testing::WithParamInterface<KeptTextCase> {};

TEST_P(KeptTextTest, ThePageTextStaysPaintedBehindTheForm) {
    const KeptTextCase c = GetParam();
    start();
    HTMLFile* text = currentHTMLFile;
    if (c.mailPage) {
        TextMail::send("note", DEMO_PAGE_END);
        auto* mail = dynamic_cast<IntrPuzzButton*>(comlinkButton.get());
        ASSERT_NE(mail, nullptr);
        {
            ObjectRun run(mail);
            mail->action();
        }
        auto idle = [] { return vlinksPage && !vlinksPage->script && controlsOn(); };
        for (int t = 0; t < 2000 && !idle(); ++t) h.ticks(1);
        ASSERT_TRUE(idle());
        ASSERT_EQ(mailLines ? mailLines->count() : 0, 1);
        auto* line = dynamic_cast<Feature*>(mailLines->firstNode()->element());
        ASSERT_NE(line, nullptr);
        h.move((line->left + line->right) / 2, (line->top + line->bottom) / 2);
        h.click((line->left + line->right) / 2, (line->top + line->bottom) / 2);
        for (int t = 0; t < 2000 && !(idle() && mailPageText); ++t) h.ticks(1);
        ASSERT_NE(mailPageText.get(), nullptr);
        text = mailPageText->file;
    }
    ASSERT_NE(text, nullptr);
    struct Box {
        int left, top, right, bottom;   // right and bottom outside
    };
    std::vector<Box> runs;
    for (Node* n = text->runs->firstNode(); n; n = n->next)
        if (auto* run = dynamic_cast<HyperPrint*>(n->element()); run && run->size.width > 0)
            runs.push_back({run->x, run->y, run->x + run->size.width, run->y + run->size.height});
    ASSERT_FALSE(runs.empty());
    const int offX = APP_PLAY_WIDTH - 2, offY = APP_PLAY_HEIGHT - 2;   // the pointer off the text
    h.move(offX, offY);
    h.ticks(2);
    const std::vector<uint16_t> before = h.playArea();

    clickView(reportButton.get());
    h.move(offX, offY);
    h.ticks(2);
    ASSERT_NE(emailSend.get(), nullptr);
    EXPECT_EQ(currentPuzzle->currentScreen->name, "reportpage");
    const std::vector<uint16_t> after = h.playArea();
    // The picture behind the sprites: the text is painted into it, also
    // where the form's panel covers it.
    Plane* plane = backPlane(gameObject->background);
    ASSERT_TRUE(plane && plane->background && plane->background->depth == 16);
    const Bitmap& picture = *plane->background;
    ASSERT_GE(picture.width, APP_PLAY_WIDTH);
    ASSERT_GE(picture.height, APP_PLAY_HEIGHT);
    auto painted = [&](int x, int y) {
        uint16_t pixel;
        std::memcpy(&pixel, picture.pixels + static_cast<size_t>(y) * picture.bytesPerRow + static_cast<size_t>(x) * 2,
                    sizeof pixel);
        return pixel;
    };

    const Box form{emailSend->left, emailSend->top, emailSend->right + 1, emailSend->bottom + 1};
    int textPixels = 0, notPainted = 0, changedOnScreen = 0;
    for (const Box& r : runs)
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const size_t i = static_cast<size_t>(y) * APP_PLAY_WIDTH + static_cast<size_t>(x);
                ++textPixels;
                notPainted += painted(x, y) != before[i];
                const bool underForm = x >= form.left && x < form.right && y >= form.top && y < form.bottom;
                changedOnScreen += !underForm && after[i] != before[i];
            }
    EXPECT_EQ(notPainted, 0) << "of " << textPixels << " pixels of the page's text";
    EXPECT_EQ(changedOnScreen, 0) << "of " << textPixels << " pixels of the page's text";
}

INSTANTIATE_TEST_SUITE_P(Pages, KeptTextTest,
                         ::testing::Values(KeptTextCase{"HomePage", false}, KeptTextCase{"MailPage", true}),
                         [](const ::testing::TestParamInfo<KeptTextCase>& param) { return param.param.name; });

// The browser's home page, and the first chapter report waiting at its
// choice list (the page text kept painted behind the form), against
// golden/reports.txt.
TEST_F(EmailSendTest, TheHomePageAndAFormWithItsListLookAsTheyDid) {
    start({140, 99, 4});
    h.move(500, 470);
    h.ticks(30);
    golden::expectHash(kGoldenFile, "home", h.playArea(), APP_PLAY_WIDTH, APP_PLAY_HEIGHT);
    currentPuzzle->dispose();
    new HTMLPage(DEMO_PAGE_FIELD_REPORT);
    h.ticks(2);
    reportButton->action();
    untilIdle();
    ASSERT_EQ(emailSend->form, FORM_CHAPTER_FIRST);
    ASSERT_TRUE(emailSend->showsChoices());
    h.move(shownLines()[0]->left + 2, shownLines()[0]->top + 2);   // the bar over the first line
    h.ticks(2);
    golden::expectHash(kGoldenFile, "form", h.playArea(), APP_PLAY_WIDTH, APP_PLAY_HEIGHT);
}

} // namespace