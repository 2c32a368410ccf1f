// The mail page's list and its pages, the window slide and the wire dot, how
// the page looks, and leaving it in the middle of anything.
#include "tests/game/framework/hypertext/mail_page_fixture.h"

namespace mail_page_tests {

// Every hash in this file is checked against this one golden file, under a name per capture.
const std::filesystem::path kGoldenFile = std::filesystem::path(QUORVANE_GOLDEN_DIR) / "mail_page.txt";

// ---------------------------------------------------------------- the list

TEST_F(MailPageTest, OnlyPendingMailShowsAnEmptyListWithoutANextButton) {
    // Both mails are sent for later, so neither is due when the page opens.
    TextMail::sendLater("later", 98110, 0, 100);
    VideoMail::sendLater("much later", "500.avi", 0, 200);
    openPage();
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(vlinksPage->nextButton.get(), nullptr);
    EXPECT_EQ(vlinksPage->prevButton.get(), nullptr);
    // Cel 9 is the last cel of the window's slide, so the window is fully open even with nothing
    // to list.
    EXPECT_EQ(comWindow->view, VIEW_MAIL_INBOX);
    EXPECT_EQ(comWindow->cel, 9);
}

TEST_F(MailPageTest, ListPagesFollowTheDrawnLineHeightAndSkipPendingMail) {
    // Find how many lines fit, from the drawn label height.
    for (int i = 0; i < 30; ++i) TextMail::send("probe " + std::to_string(i), 90000 + i);
    openPage();
    const int perPage = vlinksPage->linesPerPage;
    ASSERT_GT(perPage, 1);
    ASSERT_LT(perPage, 30);
    EXPECT_EQ(static_cast<int>(shown().size()), perPage);
    EXPECT_GT(vlinksPage->lineHeight, 0);

    struct Case {
        int due;
        bool next;
    };
    // Exactly perPage due mails must give no next button; one more must give one.
    for (const Case& c : {Case{perPage, false}, Case{perPage + 1, true}}) {
        mailInbox->dispose();
        // Newest first: send the last one first. Pending mails lie between
        // the due ones from the page boundary on.
        for (int i = c.due - 1; i >= 0; --i) {
            TextMail::send("due " + std::to_string(i), 91000 + i);
            if (i == perPage) TextMail::sendLater("pending", 92000, 0, 500);
        }
        // The list is rebuilt in place from page 0 rather than reopening the page, so the
        // linesPerPage measured above still applies.
        vlinksPage->pageIndex = 0;
        mailLines->dispose();
        vlinksPage->buildList();
        EXPECT_EQ(static_cast<int>(shown().size()), perPage) << c.due;
        EXPECT_EQ(vlinksPage->nextButton.get() != nullptr, c.next) << c.due;
    }
    // Next: page 2 starts with the first due mail not shown, past the pending one.
    clickView(vlinksPage->nextButton.get());
    EXPECT_EQ(vlinksPage->pageIndex, 1);
    EXPECT_EQ(shown(), std::vector<std::string>{"due " + std::to_string(perPage)});
    EXPECT_NE(vlinksPage->prevButton.get(), nullptr);
    EXPECT_EQ(vlinksPage->nextButton.get(), nullptr);
    clickView(vlinksPage->prevButton.get());
    EXPECT_EQ(vlinksPage->pageIndex, 0);
    EXPECT_EQ(shown().front(), "due 0");
    EXPECT_EQ(vlinksPage->prevButton.get(), nullptr);
}

TEST_F(MailPageTest, SubjectsAreDrawnAsTheyStand) {
    // The % signs must reach the label unchanged and be drawn.
    TextMail::send("100% sure: %s %d", 98110);
    openPage();
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0], "100% sure: %s %d");
    EXPECT_TRUE(lines()[0]->label->shown());
}

// ---------------------------------------------------------------- slide and dot

TEST_F(MailPageTest, TheWindowSlidesThroughItsTableBothWays) {
    openPage();
    for (int view : {VIEW_MAIL_INBOX, VIEW_MAIL_READING, VIEW_MAIL_ARCHIVE}) {
        ComWindow* w = comWindow.get();
        w->open(view, nullptr);
        // Selects this view's ten x positions in comWindowX: ten per view, counted from
        // VIEW_MAIL_INBOX.
        const int offset = (view - VIEW_MAIL_INBOX) * 10;
        std::vector<int> xs{w->x}, cels{w->cel};
        // Records x only when the cel changes. The 20-sample cap ends the loop if the slide never
        // reaches cel 9.
        while (w->cel != 9 && static_cast<int>(xs.size()) < 20) {
            h.ticks(MAIL_SLIDE_TICKS);
            if (w->cel != cels.back()) {
                cels.push_back(w->cel);
                xs.push_back(w->x);
            }
        }
        // The opening run must be exactly cels 0 to 9, each at its table x.
        ASSERT_EQ(cels.size(), 10u) << view;
        for (int c = 0; c < 10; ++c) {
            EXPECT_EQ(cels[static_cast<size_t>(c)], c) << view;
            EXPECT_EQ(xs[static_cast<size_t>(c)], comWindowX[offset + c]) << view << " cel " << c;
        }
        EXPECT_EQ(w->y, MAIL_WINDOW_Y);
        h.ticks(MAIL_SLIDE_TICKS + 1);
        // Flag bit 0 clear means the close button is shown; it is set again as soon as close()
        // starts.
        EXPECT_FALSE(vlinksPage->closeButton->flags & 1u) << "shown once open";
        w->close(nullptr);
        EXPECT_TRUE(vlinksPage->closeButton->flags & 1u);
        // Closing must step back through cels 8 to 0, each within 20 ticks and at the same table x
        // as on the way in.
        for (int c = 8; c >= 0; --c) {
            ASSERT_TRUE(until([&] { return w->cel == c; }, 20)) << view << " closing to " << c;
            EXPECT_EQ(w->x, comWindowX[offset + c]);
        }
        h.ticks(MAIL_SLIDE_TICKS + 1);
        EXPECT_TRUE(w->flags & 1u) << "hidden once closed";
    }
}

TEST_F(MailPageTest, TheWireDotRunsTheWholePathAndTurnsAtBothEnds) {
    openPage();
    clickView(vlinksPage->closeButton.get());
    settle();
    WireDot* dot = wireDot.get();
    ASSERT_NE(dot, nullptr);
    // The first sample is the dot's starting cel, which the pattern below expects to be 0.
    std::vector<int> cels{dot->cel};
    while (cels.size() < 70) {
        h.ticks(1);
        if (dot->cel != cels.back()) {
            cels.push_back(dot->cel);
            EXPECT_EQ(dot->x, wireDotPath[dot->cel][0]);
            EXPECT_EQ(dot->y, wireDotPath[dot->cel][1]);
        }
    }
    // The cels bounce over 0..32: with c = i mod 64, sample 40 must be cel 24, sample 64 cel 0
    // again.
    for (size_t i = 0; i < cels.size(); ++i) {
        const int c = static_cast<int>(i % 64);
        EXPECT_EQ(cels[i], c <= 32 ? c : 64 - c) << i;
    }
    // A list button stops it at its next step.
    clickView(vlinksPage->archiveButton.get());
    settle();
    EXPECT_EQ(wireDot.get(), nullptr);
    EXPECT_EQ(comWindow->view, VIEW_MAIL_ARCHIVE);
}
// ---------------------------------------------------------------- goldens

// The inbox, a text mail and the video panel with its attachment, against
// golden/mail_page.txt.
TEST_F(MailPageTest, TheInboxATextAndAnAttachmentLookAsTheyDid) {
    TextMail::send("note", 98110);
    VoiceMail::send("voice", 98002, 408);
    VideoMail::sendWithAttachment("with page", "500.avi", MailAttachment::make("More", 98140));
    openPage();
    // Parks the pointer in the corner and ticks once before each capture, so every hash is taken
    // with the pointer in the same place.
    h.move(0, 0);
    h.ticks(1);
    golden::expectHash(kGoldenFile, "inbox", h.playArea(), APP_PLAY_WIDTH, APP_PLAY_HEIGHT);
    clickLine("note");
    settle();
    h.move(0, 0);
    h.ticks(1);
    golden::expectHash(kGoldenFile, "text", h.playArea(), APP_PLAY_WIDTH, APP_PLAY_HEIGHT);
    clickView(vlinksPage->inboxButton.get());
    settle();
    clickLine("with page");
    // The attachment capture waits for the attachment's text and the controls instead of settling.
    ASSERT_TRUE(until([] { return mailPageText.get() != nullptr && controls(); }));
    h.move(0, 0);
    h.ticks(1);
    golden::expectHash(kGoldenFile, "attachment", h.playArea(), APP_PLAY_WIDTH, APP_PLAY_HEIGHT);
}

// ---------------------------------------------------------------- leaving mid-way

TEST_F(MailPageTest, LeavingThePageInTheMiddleOfAnythingLeavesNothingBehind) {
    enum class Leave { Back, Home, Disconnect };
    enum class During { Slide, Text, Attachment, Voice, ButtonMidSlide };
    for (During during : {During::Slide, During::Text, During::Attachment, During::Voice, During::ButtonMidSlide})
        for (Leave leave : {Leave::Back, Leave::Home, Leave::Disconnect}) {
            // The trace number is during * 10 + leave, so Voice with Disconnect shows as 32.
            SCOPED_TRACE(static_cast<int>(during) * 10 + static_cast<int>(leave));
            // A Disconnect in the previous run leaves no puzzle, so the browser home is reopened
            // first.
            if (!currentPuzzle) {
                openBrowserHome();
                h.ticks(1);
            }
            mailInbox->dispose();
            mailArchive->dispose();
            TextMail::send("note", 98110);
            VideoMail::sendWithAttachment("with page", "500.avi", MailAttachment::make("More", 98140));
            VoiceMail::send("voice", 98900, 408);
            if (leave == Leave::Back) {
                // Something to go back to.
                currentPuzzle->dispose();
                new HTMLPage(92800);
                h.ticks(1);
            }
            auto* button = dynamic_cast<ComlinkButton*>(comlinkButton.get());
            ASSERT_NE(button, nullptr);
            {
                // The page is opened without settle(), so the Slide case leaves it mid-slide.
                ObjectRun run(button);
                button->action();
            }
            switch (during) {
            case During::Slide: h.ticks(20); break;
            case During::Text:
                settle();
                clickLine("note");
                settle();
                break;
            case During::Attachment:
                settle();
                clickLine("with page");
                ASSERT_TRUE(until([] { return mailPageText.get() != nullptr && controls(); }));
                break;
            case During::Voice:
                settle();
                clickLine("voice");
                h.ticks(30);
                break;
            case During::ButtonMidSlide:
                settle();
                clickView(vlinksPage->archiveButton.get());
                h.ticks(14);
                // After 14 ticks the archive slide must still be running. The controls are handed
                // back so the inbox click lands during it.
                ASSERT_TRUE(vlinksPage->script != nullptr);
                currentUser->setControls(1);
                clickView(vlinksPage->inboxButton.get());
                h.ticks(3);
                break;
            }
            // Each way of leaving is tried against every state, and three ticks later none of the
            // page's global objects may remain.
            if (leave == Leave::Back) webGoBack();
            else if (leave == Leave::Home) webGoHome();
            else webDisconnect();
            h.ticks(3);
            EXPECT_EQ(vlinksPage.get(), nullptr);
            EXPECT_EQ(comWindow.get(), nullptr);
            EXPECT_EQ(mailLines.get(), nullptr);
            EXPECT_EQ(videoPanel.get(), nullptr);
            EXPECT_EQ(videoCloseButton.get(), nullptr);
            EXPECT_EQ(mailPageText.get(), nullptr);
            EXPECT_EQ(wireDot.get(), nullptr);
            // Sixty more ticks and restored controls keep the next run from inheriting this one's
            // leftovers.
            h.ticks(60);
            currentUser->setControls(1);
        }
}

// Same mid-slide click as the ButtonMidSlide case, but the page is kept to see how the window ends
// up.
TEST_F(MailPageTest, AButtonMidSlideEndsInOneOpenWindow) {
    openPage();
    clickView(vlinksPage->archiveButton.get());
    h.ticks(14);   // the window is sliding in again
    currentUser->setControls(1);
    clickView(vlinksPage->inboxButton.get());
    settle();
    EXPECT_EQ(comWindow->view, VIEW_MAIL_INBOX);
    EXPECT_EQ(comWindow->cel, 9);
    // No timer remains once settled; the 40 extra ticks then check that the cel stays at 9.
    EXPECT_EQ(comWindow->timer.get(), nullptr);
    h.ticks(40);
    EXPECT_EQ(comWindow->cel, 9) << "no second slide left running";
}


}  // namespace mail_page_tests
