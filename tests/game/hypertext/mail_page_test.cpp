// The mail page on the demo data through the headless harness: the list and
// its pages, the window slide and the wire dot, reading each kind of mail in
// each mailbox, coming back to a text mail, the story follow-ups of reading,
// the two live calls, and leaving the page in the middle of everything.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dvelt/shell/playarea.h"
#include "game/framework/dialog.h"
#include "game/framework/flags.h"
#include "game/framework/game.h"
#include "game/framework/intrface.h"
#include "game/framework/intrpuzz.h"
#include "game/framework/list.h"
#include "game/framework/movie.h"
#include "game/framework/movie_log.h"
#include "game/framework/print.h"
#include "game/framework/room_registry.h"
#include "game/framework/script.h"
#include "game/framework/sound_objects.h"
#include "game/framework/tool_screen.h"
#include "game/framework/user.h"
#include "game/hypertext/browser.h"
#include "game/hypertext/email_page.h"
#include "game/hypertext/html_file.h"
#include "game/hypertext/html_page.h"
#include "game/hypertext/mail.h"
#include "game/hypertext/mail_followups.h"
#include "game/hypertext/mail_page.h"
#include "game/hypertext/pc_tools.h"
#include "game/hypertext/teleconference.h"
#include "tests/support/demo_game_test.h"
#include "tests/support/golden.h"
#include "tools/harness/harness.h"
#include "tools/script/page_scenario.h"

namespace {

// Path of the golden hash file; each expectHash call below looks up one named entry in it
// ("inbox", "text", "attachment").
const std::filesystem::path kGoldenFile = std::filesystem::path(QUORVANE_GOLDEN_DIR) / "mail_page.txt";

// Reads as unset when storyFlags is null, so a check before the flags exist fails plainly instead
// of dereferencing null.
bool flagSet(int n) { return storyFlags && storyFlags->test(n); }

// Walks the list node by node and keeps only elements that are MailItem, in list order, so
// comparing with a vector also checks the order; a null list gives an empty vector.
std::vector<std::string> subjects(List* list) {
    std::vector<std::string> out;
    for (Node* n = list ? list->firstNode() : nullptr; n; n = n->next)
        if (auto* m = dynamic_cast<MailItem*>(n->element())) out.push_back(m->subject);
    return out;
}

// The MailLine rows the page currently has in the global mailLines list, top to bottom; other
// elements are skipped and an absent list gives none.
std::vector<MailLine*> lines() {
    std::vector<MailLine*> out;
    for (Node* n = mailLines ? mailLines->firstNode() : nullptr; n; n = n->next)
        if (auto* line = dynamic_cast<MailLine*>(n->element())) out.push_back(line);
    return out;
}

// A line without a label yields "?", so a missing label makes an equality check fail instead of
// dereferencing null.
std::vector<std::string> shown() {
    std::vector<std::string> out;
    for (MailLine* line : lines()) out.push_back(line->label ? line->label->text : "?");
    return out;
}

// Returns the first element with that name that is not doomed, so an object already marked for
// disposal counts as gone; null when the list is null or has no such element.
Object* hostObjectNamed(List* list, const std::string& objectName) {
    for (Node* n = list ? list->firstNode() : nullptr; n; n = n->next)
        if (Object* e = n->element(); e && e->name == objectName && !e->isDoomed()) return e;
    return nullptr;
}

// False when there is no current user, so waits on controls() keep ticking rather than crash.
bool controls() { return currentUser && currentUser->controls; }

// Every test starts on the browser home page in the test room, with the mail helpers below driving
// the page through the harness.
class MailPageTest : public DemoGameTest {
protected:
    // The order matters: the page test rooms are registered before RmTestPages is built by name,
    // the room gets two ticks to start, and one tick after opening home lets the puzzle exist
    // before it is checked.
    void SetUp() override {
        ASSERT_TRUE(bootDemo());
        registerPageTestRooms();
        gameObject->switchRoom(buildRoomNamed("RmTestPages"));
        h.ticks(2);
        openBrowserHome();
        h.ticks(1);
        ASSERT_NE(currentPuzzle, nullptr);
    }
    // mailBoxMode is a global that the archive clicks change, so it is put back to 0 after each
    // test instead of carrying over.
    void TearDown() override { mailBoxMode = 0; }

    // The page as the mail button opens it, once it is idle.
    void openPage() {
        auto* button = dynamic_cast<ComlinkButton*>(comlinkButton.get());
        ASSERT_NE(button, nullptr);
        {
            // The button's action runs inside an ObjectRun scope for the button, and that scope
            // closes before the new page is checked.
            ObjectRun run(button);
            button->action();
        }
        ASSERT_NE(vlinksPage.get(), nullptr);
        settle();
    }

    // All three must hold: a page that is sliding or reading still has a script, and the user may
    // be without controls while the page is otherwise still.
    bool idle() const { return vlinksPage && !vlinksPage->script && controls(); }

    // Ticks one at a time and stops as soon as the page is idle, so a quick page costs few ticks;
    // the assert only ends this helper, not the calling test body.
    void settle(int limit = 20000) {
        for (int i = 0; i < limit && !idle(); ++i) h.ticks(1);
        ASSERT_TRUE(idle()) << "the page is still busy";
    }

    // The pointer is moved before the click so hover state matches the click position, and one
    // tick lets the click be handled.
    void clickAt(int x, int y) {
        h.move(x, y);
        h.click(x, y);
        h.ticks(1);
    }

    // Clicks the centre of the view's rectangle with integer division, e.g. left 10 and right 21
    // click at x 15.
    void clickView(View* view) {
        ASSERT_NE(view, nullptr);
        clickAt((view->left + view->right) / 2, (view->top + view->bottom) / 2);
    }

    // Matches the label text exactly and clicks the centre of the first matching line; when no
    // line matches, the failure names the subject.
    void clickLine(const std::string& subject) {
        for (MailLine* line : lines())
            if (line->label && line->label->text == subject) {
                clickAt((line->left + line->right) / 2, (line->top + line->bottom) / 2);
                return;
            }
        FAIL() << "no line " << subject;
    }

    // Ticks until `done` holds (or the limit).
    bool until(const std::function<bool()>& done, int limit = 20000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            h.ticks(1);
        }
        return done();
    }

    // Its address is what the tests compare with currentPuzzle->client after a cued video mail.
    Object cueTarget;   // what a video mail may hand to the host to cue once it closes
};

// ---------------------------------------------------------------- the list

TEST_F(MailPageTest, OnlyPendingMailShowsAnEmptyListWithoutANextButton) {
    // Both mails are sent for a later time, so neither is due when the page opens and the list has
    // nothing to draw.
    TextMail::sendLater("later", 98110, 0, 100);
    VideoMail::sendLater("much later", "500.avi", 0, 200);
    openPage();
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(vlinksPage->nextButton.get(), nullptr);
    EXPECT_EQ(vlinksPage->prevButton.get(), nullptr);
    // Even with an empty list the window opens on the inbox view and reaches cel 9, the last cel
    // of its slide.
    EXPECT_EQ(comWindow->view, VIEW_MAIL_INBOX);
    EXPECT_EQ(comWindow->cel, 9);
}

// Thirty mails are more than a page, so the first page is full and its size is the page's own
// linesPerPage.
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
    // Exactly one page of due mail must give no next button, and one more must give one.
    for (const Case& c : {Case{perPage, false}, Case{perPage + 1, true}}) {
        mailInbox->dispose();
        // Newest first: send the last one first. Pending mails lie between
        // the due ones from the page boundary on.
        for (int i = c.due - 1; i >= 0; --i) {
            TextMail::send("due " + std::to_string(i), 91000 + i);
            if (i == perPage) TextMail::sendLater("pending", 92000, 0, 500);
        }
        // The list is rebuilt in place rather than by reopening the page: back to the first page,
        // old lines disposed, then buildList.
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
    // Printf-style markers and a percent sign in a subject must be drawn literally and not
    // formatted.
    TextMail::send("100% sure: %s %d", 98110);
    openPage();
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0], "100% sure: %s %d");
    EXPECT_TRUE(lines()[0]->label->shown());
}

// ---------------------------------------------------------------- slide and dot

TEST_F(MailPageTest, TheWindowSlidesThroughItsTableBothWays) {
    openPage();
    // The offset picks the view's block of ten x positions in comWindowX; the view one above
    // VIEW_MAIL_INBOX uses entries 10 to 19.
    for (int view : {VIEW_MAIL_INBOX, VIEW_MAIL_READING, VIEW_MAIL_ARCHIVE}) {
        ComWindow* w = comWindow.get();
        w->open(view, nullptr);
        const int offset = (view - VIEW_MAIL_INBOX) * 10;
        std::vector<int> xs{w->x}, cels{w->cel};
        // Records the x each time the cel changes, ticking one slide step at a time; the cap of 20
        // stops a window that never reaches cel 9.
        while (w->cel != 9 && static_cast<int>(xs.size()) < 20) {
            h.ticks(MAIL_SLIDE_TICKS);
            if (w->cel != cels.back()) {
                cels.push_back(w->cel);
                xs.push_back(w->x);
            }
        }
        ASSERT_EQ(cels.size(), 10u) << view;
        for (int c = 0; c < 10; ++c) {
            EXPECT_EQ(cels[static_cast<size_t>(c)], c) << view;
            EXPECT_EQ(xs[static_cast<size_t>(c)], comWindowX[offset + c]) << view << " cel " << c;
        }
        EXPECT_EQ(w->y, MAIL_WINDOW_Y);
        // One tick past the last step; bit 1 of the close button's flags clear means shown, set
        // means hidden.
        h.ticks(MAIL_SLIDE_TICKS + 1);
        EXPECT_FALSE(vlinksPage->closeButton->flags & 1u) << "shown once open";
        w->close(nullptr);
        EXPECT_TRUE(vlinksPage->closeButton->flags & 1u);
        // Closing steps the cels back from 8 to 0, each within 20 ticks, through the same x table
        // as opening.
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
    // Closing the reading window and settling leaves the wire dot running on the page.
    clickView(vlinksPage->closeButton.get());
    settle();
    WireDot* dot = wireDot.get();
    ASSERT_NE(dot, nullptr);
    std::vector<int> cels{dot->cel};
    // Collects 70 cel changes and checks each step's position against wireDotPath for that cel.
    while (cels.size() < 70) {
        h.ticks(1);
        if (dot->cel != cels.back()) {
            cels.push_back(dot->cel);
            EXPECT_EQ(dot->x, wireDotPath[dot->cel][0]);
            EXPECT_EQ(dot->y, wireDotPath[dot->cel][1]);
        }
    }
    // The dot runs up and back with a period of 64 changes: 0 to 32, then down to 1; index 40
    // gives c 40 and so cel 64 - 40 = 24, index 64 gives cel 0 again.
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

// ---------------------------------------------------------------- reading

TEST_F(MailPageTest, ReadingEachKindInEachMailbox) {
    // One row per kind of mail and mailbox; mode is the mailbox the list must come back to.
    struct Case {
        const char* what;
        std::function<void()> send;
        const char* subject;
        int mode;
        int flag;           // set by reading; 0 none
        bool leftInbox;     // the mail left the inbox
    };
    // The inbox rows send with a last argument of 0 so the mail is in the list at once; the cue
    // row passes cueTarget, and the archive rows add the mail straight to the archive.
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
    // Each row starts from empty mailboxes and cleared flags and goes home, so the page opens
    // fresh.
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
        // Waits for either the page to be idle again or a video close button with controls,
        // whichever the kind of mail leaves.
        ASSERT_TRUE(until([&] { return idle() || (videoCloseButton && controls()); }));
        h.ticks(2);
        // One copy in the archive either way; the list shows the mailbox again.
        EXPECT_EQ(subjects(mailArchive), std::vector<std::string>{c.subject});
        EXPECT_TRUE(subjects(mailInbox).empty());
        if (c.flag) EXPECT_TRUE(flagSet(c.flag));
        // The host cues the mail's cue object when it closes.
        EXPECT_EQ(currentPuzzle->client.get() == &cueTarget, c.flag == 703);
        currentPuzzle->client = nullptr;
        // A text mail leaves the window on the reading view, and the close button takes it back to
        // the list.
        if (mailTextShown()) {
            EXPECT_EQ(comWindow->view, VIEW_MAIL_READING);
            clickView(vlinksPage->closeButton.get());
        }
        settle();
        // Inbox rows leave an empty list; archive rows still show their mail.
        EXPECT_EQ(shown().empty(), c.leftInbox);
        EXPECT_EQ(comWindow->view, c.mode == MAILBOX_INBOX ? VIEW_MAIL_INBOX : VIEW_MAIL_ARCHIVE);
    }
}

// The mail is already in the archive before the same mail is sent and read from the inbox.
TEST_F(MailPageTest, AMailInTheArchiveIsNotCopiedTwiceAndTheLiveCallsAreNeverCopied) {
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
    // The movie log is cleared after opening, so only the plays from this click are counted.
    moviePlaysClear();
    clickLine("clip");
    // While the video plays, the host has a VideoBlink object and no AttachBlink.
    ASSERT_TRUE(until([] { return videoPanel.get() != nullptr; }));
    EXPECT_NE(hostObjectNamed(currentPuzzle, "VideoBlink"), nullptr);
    EXPECT_EQ(hostObjectNamed(currentPuzzle, "AttachBlink"), nullptr);
    // Once settled the single play is logged, flag 700 is set, the panel and its close button are
    // gone and the input mode is back to the tool screen.
    settle();
    ASSERT_EQ(moviePlays().size(), 1u);
    EXPECT_EQ(moviePlays()[0].file, "500.avi");
    EXPECT_TRUE(flagSet(700));
    EXPECT_EQ(videoPanel.get(), nullptr);
    EXPECT_EQ(videoCloseButton.get(), nullptr);
    EXPECT_EQ(comWindow->view, VIEW_MAIL_INBOX);
    EXPECT_EQ(inputMode, MODE_TOOL_SCREEN);
}

// A video mail with an attachment keeps its text and panel after the movie until the video close
// button is clicked.
TEST_F(MailPageTest, AnAttachmentStaysUntilTheVideoCloseButton) {
    VideoMail::sendWithAttachment("with page", "500.avi", MailAttachment::make("More", 98140));
    openPage();
    clickLine("with page");
    ASSERT_TRUE(until([] { return mailPageText.get() != nullptr && controls(); }));
    EXPECT_TRUE(mailPageText->attachment);
    EXPECT_NE(hostObjectNamed(currentPuzzle, "AttachBlink"), nullptr);
    EXPECT_EQ(hostObjectNamed(currentPuzzle, "VideoBlink"), nullptr);
    // The mail already counts as read once the movie ended, even though its attachment still
    // shows.
    EXPECT_TRUE(subjects(mailInbox).empty()) << "read when the movie ended";
    h.ticks(200);
    EXPECT_NE(mailPageText.get(), nullptr);
    EXPECT_NE(videoPanel.get(), nullptr);
    // Leaving now stores no text mail to come back to.
    vlinksPage->saveState();
    ASSERT_NE(comlinkInfo.get(), nullptr);
    EXPECT_EQ(comlinkInfo->page, 0);
    clickView(videoCloseButton.get());
    EXPECT_EQ(videoCloseButton.get(), nullptr);
    settle();
    EXPECT_EQ(mailPageText.get(), nullptr);
    EXPECT_EQ(videoPanel.get(), nullptr);
    EXPECT_FALSE(mailTextShown());
}

// A stale openMailPage value left from reading the text mail must not be stored while an
// attachment shows.
TEST_F(MailPageTest, AStaleTextPageIsNotStoredWhileAnAttachmentShows) {
    TextMail::send("note", 98110);
    VideoMail::sendWithAttachment("with page", "500.avi", MailAttachment::make("More", 98140));
    openPage();
    clickLine("note");
    settle();
    ASSERT_EQ(openMailPage, 98110);
    clickView(vlinksPage->inboxButton.get());
    settle();
    // Put back by hand, as a page read earlier leaves it, so saveState has a stale value to
    // ignore.
    openMailPage = 98110;   // as a page read earlier leaves it
    clickLine("with page");
    ASSERT_TRUE(until([] { return mailPageText.get() != nullptr && controls(); }));
    vlinksPage->saveState();
    EXPECT_EQ(comlinkInfo->page, 0);
}

// Reading a text mail sets flag 226 and archives it; leaving by home and coming back by the
// history reopens that text, while the home page's mail link opens the inbox.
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

    // webhome and webback are looked up among puzzleObjects, while comlink and opmanager are
    // looked up in currentPuzzle.
    clickView(dynamic_cast<View*>(hostObjectNamed(puzzleObjects, "webhome")));
    EXPECT_EQ(vlinksPage.get(), nullptr);
    EXPECT_EQ(mailPageText.get(), nullptr);
    // After one tick back, the page reopens straight on the same text, window at cel 9 and close
    // button shown, with no slide.
    clickView(dynamic_cast<View*>(hostObjectNamed(puzzleObjects, "webback")));
    h.ticks(1);
    ASSERT_NE(vlinksPage.get(), nullptr);
    ASSERT_NE(mailPageText.get(), nullptr) << "the same text at once";
    EXPECT_EQ(mailPageText->number, 98110);
    EXPECT_EQ(comWindow->cel, 9);
    EXPECT_FALSE(vlinksPage->closeButton->flags & 1u);

    // Through the home page's mail link: the inbox.
    webGoHome();
    // The mail link opens the page asynchronously, so the test waits for it to exist before
    // settling.
    clickView(dynamic_cast<View*>(hostObjectNamed(currentPuzzle, "comlink")));
    ASSERT_TRUE(until([] { return vlinksPage.get() != nullptr; }));
    settle();
    EXPECT_EQ(mailPageText.get(), nullptr);
    EXPECT_EQ(comWindow->view, VIEW_MAIL_INBOX);
}

// An archived text mail reads in the archive, runs the text rules, and the close button returns to
// the archive list with nothing stored to come back to.
TEST_F(MailPageTest, TheArchiveKeepsItsTextMailAndTheCloseButtonGoesBackToTheList) {
    TextMail::archive("old note", 98110, MAIL_ARCHIVE_APPEND);
    openPage();
    clickView(vlinksPage->archiveButton.get());
    settle();
    // Switching to the archive sets the second entry of pageState to MAIL_HELP_ARCHIVE.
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
    EXPECT_EQ(comlinkInfo->page, 0);
}

// The operations button leaves the mail page for MAIL_OPERATIONS_PAGE and stores the shown text's
// number in comlinkInfo so it can come back.
TEST_F(MailPageTest, TheOperationsButtonKeepsTheShownTextAndOpensItsPage) {
    TextMail::send("note", 98110);
    openPage();
    clickLine("note");
    settle();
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
    // While the voice plays the host has a comLinkback object and the sound is skippable;
    // afterwards that object is gone, the voice mail is archived and its follow-up mail is the one
    // listed.
    VoiceMail::send("voice", 98900, 408);
    openPage();
    clickLine("voice");
    ASSERT_TRUE(until([] { return hostObjectNamed(currentPuzzle, "comLinkback") != nullptr; }));
    EXPECT_TRUE(vlinksPage->voiceSound->isPlaying());
    EXPECT_TRUE(vlinksPage->voiceSound->skippable);
    settle();
    EXPECT_EQ(hostObjectNamed(currentPuzzle, "comLinkback"), nullptr);
    EXPECT_EQ(subjects(mailInbox), std::vector<std::string>{"Report Immediately: Source Unknown"});
    EXPECT_EQ(subjects(mailArchive), std::vector<std::string>{"voice"});
    EXPECT_EQ(shown(), std::vector<std::string>{"Report Immediately: Source Unknown"});
}

TEST_F(MailPageTest, AVoiceThatCannotBeStreamedStillReadsTheMail) {
    // Reading still completes when the sound is missing: one message box, controls back, the mail
    // archived and the window back on the inbox at cel 9.
    VoiceMail::send("lost voice", 97777, 408);   // no such file
    openPage();
    // Boxes are cleared after opening so only the message from this read is compared.
    h.clearBoxes();
    clickLine("lost voice");
    settle();
    EXPECT_EQ(h.boxTexts(), std::vector<std::string>{"Can't find sound 97777"});
    EXPECT_TRUE(controls());
    EXPECT_TRUE(subjects(mailInbox).empty());
    EXPECT_EQ(subjects(mailArchive), std::vector<std::string>{"lost voice"});
    EXPECT_EQ(comWindow->view, VIEW_MAIL_INBOX);
    EXPECT_EQ(comWindow->cel, 9);
}

// ---------------------------------------------------------------- follow-ups

TEST_F(MailPageTest, VideoFollowUpsFireOnTheirNamesAndFlags) {
    // tool is -1 when the row checks no pcTools entry; otherwise that entry must equal toolValue.
    struct Case {
        const char* movie;
        std::vector<int> flags;
        std::vector<int> wantFlags;
        std::vector<int> wantClear;
        std::vector<std::string> wantInbox;
        int tool = -1, toolValue = 0;
    };
    // Rows keyed on a movie name show that "164.avi" and "164.AVI" fire its rule while "164.Avi"
    // does not; rows with "x.avi" have no name rule, so only the preset flags decide, and a row
    // whose result flag is already preset adds nothing.
    const Case cases[] = {
        {"164.avi", {}, {576}, {424}, {"Bullpen is open: Vevozidiz, Razer"}},
        {"164.AVI", {}, {576}, {}, {"Bullpen is open: Vevozidiz, Razer"}},
        {"164.Avi", {}, {}, {576}, {}},
        {"1641.avi", {606}, {424}, {576}, {}},
        {"53001.avi", {}, {559}, {}, {}, 4, 1},   // two rows
        {"157.avi", {}, {188}, {}, {}, 5, 48},
        {"12002.avi", {}, {}, {}, {}, 8, 1},
        {"644.avi", {}, {}, {}, {}, 6, 1},
        {"634.avi", {}, {}, {}, {}, 1, 1},
        {"35202.avi", {}, {596}, {}, {}},
        {"1080.avi", {}, {105}, {}, {"No one above suspicion: Verlow, Adrian"}},
        {"657.avi", {}, {}, {}, {"Think twice, Raduz: Reze, Zuduz M."}},
        {"646.avi", {606}, {}, {}, {"Bullpen not an option: Vavurode, Dodazi J.",
                                    "Dangerous waters: Vavurode, Dodazi J."}},
        {"x.avi", {146}, {579}, {}, {"90.avi"}},
        {"x.avi", {146, 579}, {}, {}, {}},
        {"x.avi", {147}, {580}, {}, {"731.avi"}},
        {"x.avi", {419}, {581}, {}, {"Not the answer, Verlow, Adrian"}},
        {"x.avi", {593, 582}, {}, {255}, {}},
        {"x.avi", {593, 582, 145}, {255, 229, 275}, {593},
         {"Signs of betrayal: Verlow, Adrian", " Tracking Ying: Reze, Zuduz M.",
          "Ying's Beale codes: Ziduzu, Rurova A."}},
        {"x.avi", {440}, {450}, {}, {"CypherOne"}},
        {"x.avi", {440, 450}, {}, {}, {}},
        {"x.avi", {441}, {451}, {}, {"The pit's the priority: DCI Vizuzoda, Vover R."}},
        {"x.avi", {442, 489, 476, 477}, {452, 490, 518, 521}, {}, {}},
        {"x.avi", {605}, {531}, {}, {"Put Onyx out of business, Vizuzoda Vover R."}},
        {"x.avi", {532}, {533}, {}, {"Odds are slipping, Vizuzoda Vover R."}},
    };
    // Each row calls mailVideoFinished directly, without the page, after clearing flags, pc tools
    // and the inbox and setting the row's flags.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.movie) + " flags " + std::to_string(c.flags.size()));
        storyFlags->reset();
        resetPcTools();
        mailInbox->dispose();
        for (int f : c.flags) storyFlags->set(f);
        mailVideoFinished(c.movie);
        for (int f : c.wantFlags) EXPECT_TRUE(flagSet(f)) << f;
        for (int f : c.wantClear) EXPECT_FALSE(flagSet(f)) << f;
        EXPECT_EQ(subjects(mailInbox), c.wantInbox);
        if (c.tool >= 0) EXPECT_EQ(pcTools[c.tool], c.toolValue);
    }
}

// The same table form for mailTextOpened and mailVoiceFinished; pcTools[7] is checked in every
// row, including the rows that expect it 0.
TEST_F(MailPageTest, TextAndVoiceFollowUps) {
    struct Case {
        bool text;
        int number;
        std::vector<int> flags;
        std::vector<int> wantFlags;
        std::vector<std::string> wantInbox;
        int tool7;
    };
    const Case cases[] = {
        {true, 98070, {}, {104, 562}, {"It's all about access: Verlow, Adrian"}, 0},
        {true, 98070, {562}, {}, {}, 0},
        {true, 98110, {}, {226}, {}, 0},
        {false, 98900, {}, {}, {"Report Immediately: Source Unknown"}, 0},
        {false, 98002, {}, {561}, {}, 1},
        {false, 98002, {561}, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        storyFlags->reset();
        resetPcTools();
        mailInbox->dispose();
        for (int f : c.flags) storyFlags->set(f);
        if (c.text) mailTextOpened(c.number);
        else mailVoiceFinished(c.number);
        for (int f : c.wantFlags) EXPECT_TRUE(flagSet(f)) << f;
        EXPECT_EQ(subjects(mailInbox), c.wantInbox);
        EXPECT_EQ(pcTools[7], c.tool7);
    }
    // The follow-up of text mail 98070 is a video mail with an attachment for page 98341 and flag
    // 177; the first case above shows it is the inbox's first node.
    storyFlags->reset();
    mailInbox->dispose();
    mailTextOpened(98070);
    auto* mail = dynamic_cast<VideoMail*>(mailInbox->firstNode()->element());
    ASSERT_NE(mail, nullptr);
    ASSERT_NE(mail->attachment, nullptr);
    EXPECT_EQ(mail->attachment->page, 98341);
    EXPECT_EQ(mail->flag, 177);
}

TEST_F(MailPageTest, TheOpeningBlinksTheDisconnectButtonOnceItsMailIsRead) {
    // The follow-up below depends on the current room's name, so the room is renamed for both
    // cases.
    currentRoom->name = "Rm1270";
    for (bool dueLeft : {true, false}) {
        SCOPED_TRACE(dueLeft);
        mailInbox->dispose();
        // A QuitAlert left from the previous case is disposed and a tick lets it go before the
        // next case looks for one.
        if (Object* old = hostObjectNamed(puzzleObjects, "QuitAlert")) old->dispose();
        h.ticks(1);
        if (dueLeft) TextMail::send("left", 98110);
        mailVideoFinished("41.avi");
        auto* alert = dynamic_cast<View*>(hostObjectNamed(puzzleObjects, "QuitAlert"));
        // The alert appears only when no due mail is left in the inbox, at a fixed position and
        // cel on the web chrome view.
        EXPECT_EQ(alert != nullptr, !dueLeft);
        if (alert) {
            EXPECT_EQ(alert->x, 4);
            EXPECT_EQ(alert->y, 19);
            EXPECT_EQ(alert->view, VIEW_WEB_CHROME);
            EXPECT_EQ(alert->loop, WEB_LOOP_EXIT);
            EXPECT_EQ(alert->cel, 3);
        }
    }
}

// Reading "164.avi" from the inbox fires its rule; after the flag and inbox are cleared, reading
// the archived copy fires nothing.
TEST_F(MailPageTest, TheArchiveRunsNoVideoRulesButTheInboxDoes) {
    VideoMail::send("Bullpen", "164.avi");
    openPage();
    clickLine("Bullpen");
    settle();
    EXPECT_TRUE(flagSet(576));
    EXPECT_EQ(subjects(mailInbox), std::vector<std::string>{"Bullpen is open: Vevozidiz, Razer"});
    storyFlags->clear(576);
    mailInbox->dispose();
    clickView(vlinksPage->archiveButton.get());
    settle();
    clickLine("Bullpen");
    settle();
    EXPECT_FALSE(flagSet(576));
    EXPECT_TRUE(subjects(mailInbox).empty());
    EXPECT_EQ(subjects(mailArchive), std::vector<std::string>{"Bullpen"});
}

// ---------------------------------------------------------------- calls

class CallTest : public MailPageTest {
protected:
    // Reads the call's mail and walks its choices (1-based on show) in order.
    void walk(const char* movie, const std::vector<int>& picks) {
        // Alerts are allowed first when the bar exists, so the call's switch-off and restore can
        // be seen; the movie log is cleared after opening, so only the call's segments are logged.
        VideoMail::send("call", movie);
        if (interfaceBar) interfaceBar->alertAllowed = 1;
        openPage();
        moviePlaysClear();
        clickLine("call");
        // Before each pick the test waits for a first choice and controls, then clicks the pick-th
        // choice, counted from 1 as shown.
        for (int pick : picks) {
            ASSERT_TRUE(until([] { return conversationChoice(1) != nullptr && controls(); })) << pick;
            EXPECT_EQ(inputMode, MODE_CONVERSATION);
            DItem* choice = conversationChoice(pick);
            ASSERT_NE(choice, nullptr) << pick;
            clickAt((choice->left + choice->right) / 2, (choice->top + choice->bottom) / 2);
        }
        settle();
    }

    // Each logged play as "file:first-last", e.g. "100.avi:0-56".
    static std::vector<std::string> plays() {
        std::vector<std::string> out;
        for (const MoviePlay& p : moviePlays())
            out.push_back(p.file + ":" + std::to_string(p.first) + "-" + std::to_string(p.last));
        return out;
    }

    // Counts choices from 1 until conversationChoice returns null; a choice without print text
    // gives an empty string.
    static std::vector<std::string> choiceTexts() {
        std::vector<std::string> out;
        for (int n = 1; DItem* c = conversationChoice(n); ++n) out.push_back(c->print ? c->print->text : "");
        return out;
    }
};

TEST_F(CallTest, TheRezeCallPlaysItsSegmentsInChoiceOrder) {
    // H0 -> H1 (choice 0), H1 -> H3 (choice 2), H3 -> H2 (choice 1), H2 -> H4 (choice 3):
    // at H4 choices 2 and 3 are taken, so the call ends.
    walk("100.avi", {1, 2, 1, 1});
    // Five segments: one before the first choice and one after each of the four picks.
    EXPECT_EQ(plays(), (std::vector<std::string>{"100.avi:0-56", "100.avi:60-127", "100.avi:135-327",
                                                 "100.avi:330-507", "100.avi:510-827"}));
    EXPECT_TRUE(flagSet(FLAG_REZE_CALL_DONE));
    EXPECT_EQ(inputMode, MODE_TOOL_SCREEN);
    // The call leaves alerts allowed again, ends the conversation and archives nothing.
    EXPECT_EQ(interfaceBar->alertAllowed, 1);
    EXPECT_EQ(currentConversation, nullptr);
    EXPECT_TRUE(subjects(mailArchive).empty()) << "a live call is not archived";
    EXPECT_TRUE(subjects(mailInbox).empty());
}

TEST_F(CallTest, TheRezeCallKeepsTheAlertOffWhileItRuns) {
    VideoMail::send("call", "100.avi");
    interfaceBar->alertAllowed = 1;
    openPage();
    clickLine("call");
    ASSERT_TRUE(until([] { return conversationChoice(1) != nullptr; }));
    EXPECT_EQ(interfaceBar->alertAllowed, 0);
    // While the call runs alerts are off and the first screen offers one choice.
    EXPECT_EQ(choiceTexts(), std::vector<std::string>{"Patch me through, Reze"});
    // Leaving mid-call takes the call down and gives the word back.
    webDisconnect();
    h.ticks(2);
    EXPECT_EQ(currentConversation, nullptr);
    EXPECT_EQ(interfaceBar->alertAllowed, 1);
}

TEST_F(CallTest, TheMaxCallOffersByFlag395AndSetsItsEndingFlags) {
    struct Case {
        bool flag395;
        std::vector<int> picks;
        std::vector<std::string> firstScreen;
        int want;   // 352, 353 or 0
        std::vector<int> set, clear;
    };
    // Without FLAG_MAX_CALL_OFFERS the first screen has one choice; with it, two, and the picks
    // decide which flags end set or cleared.
    const Case cases[] = {
        {false, {1, 1}, {"Go on, Max"}, 352, {528, 308, 214}, {529, 353}},
        {true, {1}, {"Tell me about the pit", "Go on, Max"}, 353, {529, 214}, {528, 352}},
        {true, {2, 2}, {"Tell me about the pit", "Go on, Max"}, 353, {529, 214}, {528, 308, 352}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.picks) + (c.flag395 ? " with 395" : ""));
        storyFlags->reset();
        if (c.flag395) storyFlags->set(FLAG_MAX_CALL_OFFERS);
        mailInbox->dispose();
        VideoMail::send("call", "101.avi");
        webGoHome();
        openPage();
        clickLine("call");
        ASSERT_TRUE(until([] { return conversationChoice(1) != nullptr && controls(); }));
        EXPECT_EQ(choiceTexts(), c.firstScreen);
        std::vector<std::vector<std::string>> screens;
        // After the first pick, each later screen is waited for and its choices recorded before
        // picking, so screens[0] is the second screen.
        for (size_t i = 0; i < c.picks.size(); ++i) {
            if (i > 0) {
                ASSERT_TRUE(until([] { return conversationChoice(1) != nullptr && controls(); }));
                screens.push_back(choiceTexts());
            }
            DItem* choice = conversationChoice(c.picks[i]);
            ASSERT_NE(choice, nullptr);
            clickAt((choice->left + choice->right) / 2, (choice->top + choice->bottom) / 2);
        }
        settle();
        // Only the row without the flag and with a second screen checks that screen's choices.
        if (!c.flag395 && !screens.empty()) EXPECT_EQ(screens[0], std::vector<std::string>{"Pull them out"});
        for (int f : c.set) EXPECT_TRUE(flagSet(f)) << f;
        for (int f : c.clear) EXPECT_FALSE(flagSet(f)) << f;
        EXPECT_EQ(currentConversation, nullptr);
        EXPECT_EQ(inputMode, MODE_TOOL_SCREEN);
    }
}

// ---------------------------------------------------------------- goldens

// The inbox, a text mail and the video panel with its attachment, against
// golden/mail_page.txt.
TEST_F(MailPageTest, TheInboxATextAndAnAttachmentLookAsTheyDid) {
    TextMail::send("note", 98110);
    VoiceMail::send("voice", 98002, 408);
    VideoMail::sendWithAttachment("with page", "500.avi", MailAttachment::make("More", 98140));
    openPage();
    // The pointer is parked at the corner and one tick drawn before each hash, so it sits in the
    // same place in every capture.
    h.move(0, 0);
    h.ticks(1);
    golden::expectHash(kGoldenFile, "inbox", h.playArea(), APP_PLAY_WIDTH, APP_PLAY_HEIGHT);
    clickLine("note");
    settle();
    h.move(0, 0);
    h.ticks(1);
    golden::expectHash(kGoldenFile, "text", h.playArea(), APP_PLAY_WIDTH, APP_PLAY_HEIGHT);
    // Back to the inbox before the attachment mail, since the window is on the reading view after
    // the text.
    clickView(vlinksPage->inboxButton.get());
    settle();
    clickLine("with page");
    ASSERT_TRUE(until([] { return mailPageText.get() != nullptr && controls(); }));
    h.move(0, 0);
    h.ticks(1);
    golden::expectHash(kGoldenFile, "attachment", h.playArea(), APP_PLAY_WIDTH, APP_PLAY_HEIGHT);
}

// ---------------------------------------------------------------- leaving mid-way

TEST_F(MailPageTest, LeavingThePageInTheMiddleOfAnythingLeavesNothingBehind) {
    enum class Leave { Back, Home, Disconnect };
    enum class During { Slide, Text, Attachment, Voice, ButtonMidSlide };
    // Every way of being busy is crossed with every way of leaving, fifteen runs in all; the trace
    // id is during times ten plus leave, e.g. Voice with Disconnect gives 32.
    for (During during : {During::Slide, During::Text, During::Attachment, During::Voice, During::ButtonMidSlide})
        for (Leave leave : {Leave::Back, Leave::Home, Leave::Disconnect}) {
            SCOPED_TRACE(static_cast<int>(during) * 10 + static_cast<int>(leave));
            // A disconnect in the previous run can leave no puzzle, so the home page is opened
            // again.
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
            // The mail page is opened through the button's action without waiting, so Slide leaves
            // while the window is still opening.
            auto* button = dynamic_cast<ComlinkButton*>(comlinkButton.get());
            ASSERT_NE(button, nullptr);
            {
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
                // Fourteen ticks after the archive click the page script must still run; controls
                // are forced on so the inbox click is taken in the middle of it.
                h.ticks(14);
                ASSERT_TRUE(vlinksPage->script != nullptr);
                currentUser->setControls(1);
                clickView(vlinksPage->inboxButton.get());
                h.ticks(3);
                break;
            }
            if (leave == Leave::Back) webGoBack();
            else if (leave == Leave::Home) webGoHome();
            else webDisconnect();
            // Three ticks after leaving, each page object global must be gone, whatever was
            // running.
            h.ticks(3);
            EXPECT_EQ(vlinksPage.get(), nullptr);
            EXPECT_EQ(comWindow.get(), nullptr);
            EXPECT_EQ(mailLines.get(), nullptr);
            EXPECT_EQ(videoPanel.get(), nullptr);
            EXPECT_EQ(videoCloseButton.get(), nullptr);
            EXPECT_EQ(mailPageText.get(), nullptr);
            EXPECT_EQ(wireDot.get(), nullptr);
            // Sixty more ticks let anything left run out, and controls are restored so the next
            // run starts with input.
            h.ticks(60);
            currentUser->setControls(1);
        }
}

// A second list button during the slide must end in one open window on the inbox at cel 9 with no
// timer, still at cel 9 forty ticks later.
TEST_F(MailPageTest, AButtonMidSlideEndsInOneOpenWindow) {
    openPage();
    clickView(vlinksPage->archiveButton.get());
    h.ticks(14);   // the window is sliding in again
    currentUser->setControls(1);
    clickView(vlinksPage->inboxButton.get());
    settle();
    EXPECT_EQ(comWindow->view, VIEW_MAIL_INBOX);
    EXPECT_EQ(comWindow->cel, 9);
    EXPECT_EQ(comWindow->timer.get(), nullptr);
    h.ticks(40);
    EXPECT_EQ(comWindow->cel, 9) << "no second slide left running";
}

} // namespace
