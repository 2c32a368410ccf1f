// Reading each kind of mail in each mailbox: video mails and their attachments,
// text mails coming back through the history, the archive, and voice mails.
#include "tests/game/framework/hypertext/mail_page_fixture.h"

#include "dvelt/sound/winsndh.h"

namespace mail_page_tests {

// ---------------------------------------------------------------- reading

TEST_F(MailPageTest, ReadingEachKindInEachMailbox) {
    // flag 0 means the row checks no flag; mode says which mailbox the line is clicked in.
    struct Case {
        const char* what;
        std::function<void()> send;
        const char* subject;
        int mode;
        int flag;           // set by reading; 0 none
        bool leftInbox;     // the mail left the inbox
    };
    // Flag 703 belongs only to the cue row, and the check on currentPuzzle->client relies on that.
    const Case cases[] = {
        {"video, inbox", [] { VideoMail::sendLater("v", "500.avi", 700, 0); }, "v", MAILBOX_INBOX, 700, true},
        {"video with a cue object, inbox", [this] { VideoMail::sendWithCue("v", "500.avi", 703, &cueTarget); }, "v",
         MAILBOX_INBOX, 703, true},
        {"text, inbox", [] { TextMail::sendLater("t", 98110, 701, 0); }, "t", MAILBOX_INBOX, 701, true},
        {"voice, inbox", [] { VoiceMail::sendLater("s", 98002, 408, 702, 0); }, "s", MAILBOX_INBOX, 702, true},
        {"video, archive", [] { VideoMail::archive("v", "500.avi", nullptr, MAIL_ARCHIVE_APPEND); }, "v",
         MAILBOX_ARCHIVE, 0, false},
        {"text, archive", [] { TextMail::archive("t", 98110, MAIL_ARCHIVE_APPEND); }, "t", MAILBOX_ARCHIVE, 0,
         false},
        {"voice, archive", [] { VoiceMail::archive("s", 98002, 408, MAIL_ARCHIVE_APPEND); }, "s", MAILBOX_ARCHIVE,
         0, false},
    };
    // Each row clears both mailboxes and the flags, then opens a fresh page from home, so rows
    // cannot see each other's mail.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mailInbox->dispose();
        mailArchive->dispose();
        storyFlags->reset();
        c.send();
        webGoHome();
        openPage();
        if (c.mode == MAILBOX_ARCHIVE) {
            clickView(vlinksPage->archiveButton.get());
            settle();
        }
        ASSERT_EQ(shown(), std::vector<std::string>{c.subject});
        clickLine(c.subject);
        // Text and voice mails end idle, while a video ends with its close button up and the
        // controls given back; either stops the wait.
        ASSERT_TRUE(until([&] { return idle() || (videoCloseButton && controls()); }));
        h.ticks(2);
        // One copy in the archive either way; the list shows the mailbox again.
        EXPECT_EQ(subjects(mailArchive), std::vector<std::string>{c.subject});
        EXPECT_TRUE(subjects(mailInbox).empty());
        if (c.flag) {
            EXPECT_TRUE(flagSet(c.flag));
        }
        // The host cues the mail's cue object when it closes.
        EXPECT_EQ(currentPuzzle->client.get() == &cueTarget, c.flag == 703);
        currentPuzzle->client = nullptr;
        // A text mail stays open in the reading window, so it is closed to get back to the list.
        if (mailTextShown()) {
            EXPECT_EQ(comWindow->view, VIEW_MAIL_READING);
            clickView(vlinksPage->closeButton.get());
        }
        settle();
        // Rows read from the inbox leave its list empty, while archive rows still show their line.
        EXPECT_EQ(shown().empty(), c.leftInbox);
        EXPECT_EQ(comWindow->view, c.mode == MAILBOX_INBOX ? VIEW_MAIL_INBOX : VIEW_MAIL_ARCHIVE);
    }
}

TEST_F(MailPageTest, AMailInTheArchiveIsNotCopiedTwiceAndTheLiveCallsAreNeverCopied) {
    // The same subject and movie are archived first, then sent to the inbox.
    VideoMail::archive("v", "500.avi", nullptr, MAIL_ARCHIVE_APPEND);
    VideoMail::send("v", "500.avi");
    openPage();
    clickLine("v");
    settle();
    EXPECT_EQ(subjects(mailArchive), std::vector<std::string>{"v"});
    EXPECT_TRUE(subjects(mailInbox).empty());
    EXPECT_EQ(shown(), std::vector<std::string>{});
}

TEST_F(MailPageTest, AVideoMailPlaysInTheSmallWindowAndSetsItsFlag) {
    VideoMail::sendLater("clip", "500.avi", 700, 0);
    openPage();
    moviePlaysClear();
    clickLine("clip");
    // While the panel shows, the host has VideoBlink and no AttachBlink.
    ASSERT_TRUE(until([] { return videoPanel.get() != nullptr; }));
    EXPECT_NE(hostObjectNamed(currentPuzzle, "VideoBlink"), nullptr);
    EXPECT_EQ(hostObjectNamed(currentPuzzle, "AttachBlink"), nullptr);
    settle();
    // Exactly one movie plays, and once it ends the panel and its close button are gone and the
    // inbox view is back.
    ASSERT_EQ(moviePlays().size(), 1u);
    EXPECT_EQ(moviePlays()[0].file, "500.avi");
    EXPECT_TRUE(flagSet(700));
    EXPECT_EQ(videoPanel.get(), nullptr);
    EXPECT_EQ(videoCloseButton.get(), nullptr);
    EXPECT_EQ(comWindow->view, VIEW_MAIL_INBOX);
    EXPECT_EQ(inputMode, MODE_TOOL_SCREEN);
}

TEST_F(MailPageTest, AnAttachmentStaysUntilTheVideoCloseButton) {
    VideoMail::sendWithAttachment("with page", "500.avi", MailAttachment::make("More", 98140));
    openPage();
    clickLine("with page");
    ASSERT_TRUE(until([] { return mailPageText.get() != nullptr && controls(); }));
    EXPECT_TRUE(mailPageText->attachment);
    EXPECT_NE(hostObjectNamed(currentPuzzle, "AttachBlink"), nullptr);
    EXPECT_EQ(hostObjectNamed(currentPuzzle, "VideoBlink"), nullptr);
    // The mail leaves the inbox when its movie ends, even though the attachment is still showing.
    EXPECT_TRUE(subjects(mailInbox).empty()) << "read when the movie ended";
    // 200 ticks later the text and the panel are both still up: only the video close button takes
    // them down.
    h.ticks(200);
    EXPECT_NE(mailPageText.get(), nullptr);
    EXPECT_NE(videoPanel.get(), nullptr);
    // Leaving now stores no text mail to come back to.
    vlinksPage->saveState();
    ASSERT_NE(comlinkInfo.get(), nullptr);
    // Page 0 means no text mail was stored to come back to.
    EXPECT_EQ(comlinkInfo->page, 0);
    clickView(videoCloseButton.get());
    EXPECT_EQ(videoCloseButton.get(), nullptr);
    settle();
    EXPECT_EQ(mailPageText.get(), nullptr);
    EXPECT_EQ(videoPanel.get(), nullptr);
    EXPECT_FALSE(mailTextShown());
}

TEST_F(MailPageTest, AStaleTextPageIsNotStoredWhileAnAttachmentShows) {
    TextMail::send("note", 98110);
    VideoMail::sendWithAttachment("with page", "500.avi", MailAttachment::make("More", 98140));
    openPage();
    clickLine("note");
    settle();
    ASSERT_EQ(openMailPage, 98110);
    clickView(vlinksPage->inboxButton.get());
    settle();
    // Forces the text page number back as a previous read leaves it, so saving with the attachment
    // up must still store page 0.
    openMailPage = 98110;   // as a page read earlier leaves it
    clickLine("with page");
    ASSERT_TRUE(until([] { return mailPageText.get() != nullptr && controls(); }));
    vlinksPage->saveState();
    EXPECT_EQ(comlinkInfo->page, 0);
}

TEST_F(MailPageTest, ATextMailComesBackThroughTheHistoryAndTheInboxThroughTheLink) {
    TextMail::send("note", 98110);
    openPage();
    clickLine("note");
    settle();
    ASSERT_NE(mailPageText.get(), nullptr);
    EXPECT_FALSE(mailPageText->attachment);
    EXPECT_EQ(comWindow->view, VIEW_MAIL_READING);
    EXPECT_TRUE(flagSet(226));
    EXPECT_EQ(subjects(mailArchive), std::vector<std::string>{"note"});

    // Going home from a shown text mail removes the page and its text.
    clickView(dynamic_cast<View*>(hostObjectNamed(puzzleObjects, "webhome")));
    EXPECT_EQ(vlinksPage.get(), nullptr);
    EXPECT_EQ(mailPageText.get(), nullptr);
    // Going back brings the page and the same text 98110 back after one tick, with the window
    // fully open and the close button shown.
    clickView(dynamic_cast<View*>(hostObjectNamed(puzzleObjects, "webback")));
    h.ticks(1);
    ASSERT_NE(vlinksPage.get(), nullptr);
    ASSERT_NE(mailPageText.get(), nullptr) << "the same text at once";
    EXPECT_EQ(mailPageText->number, 98110);
    EXPECT_EQ(comWindow->cel, 9);
    EXPECT_FALSE(vlinksPage->closeButton->flags & 1u);

    // Through the home page's mail link: the inbox.
    webGoHome();
    // Entering through the home page's comlink instead opens the inbox, with no text mail shown.
    clickView(dynamic_cast<View*>(hostObjectNamed(currentPuzzle, "comlink")));
    ASSERT_TRUE(until([] { return vlinksPage.get() != nullptr; }));
    settle();
    EXPECT_EQ(mailPageText.get(), nullptr);
    EXPECT_EQ(comWindow->view, VIEW_MAIL_INBOX);
}

TEST_F(MailPageTest, TheArchiveKeepsItsTextMailAndTheCloseButtonGoesBackToTheList) {
    TextMail::archive("old note", 98110, MAIL_ARCHIVE_APPEND);
    openPage();
    clickView(vlinksPage->archiveButton.get());
    settle();
    // Switching to the archive sets the page's help state to MAIL_HELP_ARCHIVE.
    EXPECT_EQ(pageState[1], MAIL_HELP_ARCHIVE);
    clickLine("old note");
    settle();
    EXPECT_NE(mailPageText.get(), nullptr);
    EXPECT_TRUE(flagSet(226)) << "the text rules run in the archive too";
    clickView(vlinksPage->closeButton.get());
    settle();
    EXPECT_EQ(mailPageText.get(), nullptr);
    EXPECT_EQ(comWindow->view, VIEW_MAIL_ARCHIVE);
    EXPECT_EQ(shown(), std::vector<std::string>{"old note"});
    // After closing the archived text, no text page is stored for returning.
    EXPECT_EQ(comlinkInfo->page, 0);
}

TEST_F(MailPageTest, TheOperationsButtonKeepsTheShownTextAndOpensItsPage) {
    TextMail::send("note", 98110);
    openPage();
    clickLine("note");
    settle();
    // The operations button leaves the mail page, shows MAIL_OPERATIONS_PAGE and stores the open
    // text 98110 to return to.
    clickView(dynamic_cast<View*>(hostObjectNamed(currentPuzzle, "opmanager")));
    EXPECT_EQ(vlinksPage.get(), nullptr);
    auto* shownPage = dynamic_cast<HTMLPage*>(currentPuzzle->currentScreen.get());
    ASSERT_NE(shownPage, nullptr);
    EXPECT_EQ(shownPage->number, MAIL_OPERATIONS_PAGE);
    ASSERT_NE(comlinkInfo.get(), nullptr);
    EXPECT_EQ(comlinkInfo->page, 98110);
}

// ---------------------------------------------------------------- voice

TEST_F(MailPageTest, AVoiceMailPlaysOverItsPortraitAndRunsItsFollowUps) {
    VoiceMail::send("voice", 98900, 408);
    openPage();
    clickLine("voice");
    // comLinkback exists only while the voice plays; the sound is checked as playing and
    // skippable.
    ASSERT_TRUE(until([] { return hostObjectNamed(currentPuzzle, "comLinkback") != nullptr; }));
    EXPECT_TRUE(vlinksPage->voiceSound->isPlaying());
    EXPECT_TRUE(vlinksPage->voiceSound->skippable);
    settle();
    EXPECT_EQ(hostObjectNamed(currentPuzzle, "comLinkback"), nullptr);
    // After the voice, its follow-up has sent a new mail, which is the only line now shown.
    EXPECT_EQ(subjects(mailInbox), std::vector<std::string>{"Report Immediately: Source Unknown"});
    EXPECT_EQ(subjects(mailArchive), std::vector<std::string>{"voice"});
    EXPECT_EQ(shown(), std::vector<std::string>{"Report Immediately: Source Unknown"});
}

TEST_F(MailPageTest, AVoiceThatCannotBeStreamedStillReadsTheMail) {
    VoiceMail::send("lost voice", 97777, 408);   // no such file
    openPage();
    // Clears the harness's message boxes, so only boxes raised by this read are checked.
    h.clearBoxes();
    // On the demo data a missing file plays its silent stand-in: here the
    // sound driver is away, so nothing can stream it.
    sndReleaseDriver();
    clickLine("lost voice");
    settle();
    sndAcquireDriver();
    // The voice says so in its box (and any sound after it, with no driver).
    const std::vector<std::string> boxes = h.boxTexts();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front(), "Can't find sound 97777");
    // rfind(prefix, 0) == 0 is a starts-with test: every box must be a "Can't find sound" message.
    for (const std::string& text : boxes) EXPECT_EQ(text.rfind("Can't find sound ", 0), 0u) << text;
    EXPECT_TRUE(controls());
    // Even with no sound, the mail is read: it moves to the archive and the inbox window is fully
    // open again.
    EXPECT_TRUE(subjects(mailInbox).empty());
    EXPECT_EQ(subjects(mailArchive), std::vector<std::string>{"lost voice"});
    EXPECT_EQ(comWindow->view, VIEW_MAIL_INBOX);
    EXPECT_EQ(comWindow->cel, 9);
}

}  // namespace mail_page_tests
