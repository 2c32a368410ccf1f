// Mail items, the inbox and the archive on the headless game: delivery,
// duplicates, the due test, the new-mail notice, reading and removal.
#include "game/framework/hypertext/mail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dvelt/movie/sfx.h"
#include "game/framework/sound/ambient.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/movie/movie.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/input/user.h"
#include "tests/game/framework/movie/movie_fixture.h"

namespace {

class MailTest : public MovieGameTest {
protected:
    // Clears the mailbox mode after each test so that a test which set the inbox or archive mode
    // does not leave it for the next one; the base fixture tears down afterwards.
    void TearDown() override {
        mailBoxMode = 0;
        MovieGameTest::TearDown();
    }
    // The notice sound has just started (the alert sound was idle before).
    static bool noticePlaying() { return alertSound->isPlaying() && alertSound->number == MAIL_SOUND; }
    // Stopping the alert sound lets the next noticePlaying() check see only a notice started after
    // this point.
    static void silence() { alertSound->stop(); }
    // Walks the list in order and skips any element that is not a MailItem, so the result holds
    // the subjects of mail only.
    static std::vector<std::string> subjects(List* list) {
        std::vector<std::string> out;
        for (Node* n = list->firstNode(); n; n = n->next)
            if (auto* m = dynamic_cast<MailItem*>(n->element())) out.push_back(m->subject);
        return out;
    }
    // Assumes the list is not empty and that its first element is a MailItem; the static_cast does
    // not check this.
    static MailItem* front(List* list) { return static_cast<MailItem*>(list->firstNode()->element()); }
};

// Duplicates are judged within one kind only. A text page number equal to a voice sound number
// still delivers. Movie names match only in the same case: "557.avi" and "557.AVI" both deliver. A
// pending first mail still blocks an immediate second mail.
TEST_F(MailTest, DuplicatesAreDroppedSilentlyPerKind) {
    struct Case {
        const char* what;
        std::function<bool()> first, second;
        bool secondDelivered;
    };
    const Case cases[] = {
        {"text, same page, first pending", [] { return TextMail::sendLater("a", 98002, 0, 100); },
         [] { return TextMail::send("b", 98002); }, false},
        {"text, other page", [] { return TextMail::send("a", 98002); }, [] { return TextMail::send("b", 98003); },
         true},
        {"voice, same sound", [] { return VoiceMail::send("a", 999, 408); },
         [] { return VoiceMail::sendLater("b", 999, 412, 0, 0); }, false},
        {"video, same movie, first pending", [] { return VideoMail::sendLater("a", "557.avi", 0, 500); },
         [] { return VideoMail::send("b", "557.avi"); }, false},
        {"video, movie differing in case", [] { return VideoMail::send("a", "557.avi"); },
         [] { return VideoMail::send("b", "557.AVI"); }, true},
        {"text page equal to a voice sound", [] { return VoiceMail::send("a", 500, 408); },
         [] { return TextMail::send("b", 500); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the inbox so that each case starts with no mail to clash with.
        mailInbox->dispose();
        ASSERT_TRUE(c.first());
        // Stops the first mail's notice so that the notice check below reflects only the second
        // send.
        silence();
        EXPECT_EQ(c.second(), c.secondDelivered);
        EXPECT_EQ(mailInbox->count(), c.secondDelivered ? 2 : 1);
        // Every delivered second mail here is immediate: it plays the notice.
        EXPECT_EQ(noticePlaying(), c.secondDelivered);
        silence();
    }
}

TEST_F(MailTest, ImmediateMailPlaysTheNoticeOnlyWhenNothingElseSpeaks) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        bool sound;
    };
    const Case cases[] = {
        {"plain", [] {}, true},
        {"controls off", [] { currentUser->setControls(0); }, false},
        {"video tool open", [] { flagSet(FLAG_VIDEO_TOOL_OPEN); }, false},
        {"alert sound busy", [] { alertSound->playNumberFor(kLongSound, nullptr); }, false},
        {"movie open", [this] {
             addMovie(12, platform::FakeMovieSpec{});
             gameMovie->playFull("12.avi", nullptr);
         }, false},
    };
    // Each case sends the next page, 1001 through 1005, so no send is dropped as a duplicate of an
    // earlier case.
    int page = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        // When the alert sound was already playing, as in the "alert sound busy" case, isPlaying()
        // cannot show whether the send started anything, so that check runs only from idle.
        bool busyBefore = alertSound->isPlaying();
        ASSERT_TRUE(TextMail::send("news", ++page));
        EXPECT_EQ(noticePlaying(), c.sound);
        if (!busyBefore) {
            EXPECT_EQ(alertSound->isPlaying() != 0, c.sound);
        }
        // An immediate mail counts as announced, sound or not: the inbox
        // never plays for it later.
        silence();
        // Undoes every case's set-up, since the controls, the flag and the movie would otherwise
        // carry into the next case.
        currentUser->setControls(1);
        flagClear(FLAG_VIDEO_TOOL_OPEN);
        if (gameMovie->playing) gameMovie->stop();
        // isEmpty() returns 0 while a delivered mail waits; this query must not start the notice
        // again.
        EXPECT_EQ(mailInbox->isEmpty(), 0);
        EXPECT_FALSE(noticePlaying());
    }
}

// With a 3-second delay, delay holds 180 ticks from created 1000. At 1180 the mail is not yet due,
// so it must exceed the delay, and isEmpty() still returns 1. At 1181 it is due.
TEST_F(MailTest, DueOnlyOneTickAfterTheDelay) {
    gameClock = 1000;
    ASSERT_TRUE(VideoMail::sendLater("later", "720.avi", 0, 3));
    MailItem* mail = front(mailInbox);
    EXPECT_EQ(mail->created, 1000u);
    EXPECT_EQ(mail->delay, 180);
    EXPECT_EQ(mail->announced, 0);
    gameClock = 1180;
    EXPECT_FALSE(mail->isDue());
    EXPECT_EQ(mailInbox->isEmpty(), 1);
    gameClock = 1181;
    EXPECT_TRUE(mail->isDue());

    // Across the wrap of the 32-bit clock too.
    gameClock = 0xFFFFFFF0u;
    ASSERT_TRUE(TextMail::sendLater("wrap", 1, 0, 1));
    // From 0xFFFFFFF0 it takes 16 ticks to wrap to 0, plus 0x2D (45), for 61 in all. That exceeds
    // the 60-tick delay of 1 second.
    gameClock = 0x2Du;   // 61 ticks later
    EXPECT_TRUE(front(mailInbox)->isDue());
}

// A delay is seconds times 60, limited to 0 through 65520. 1092 s gives exactly 65520, 1093 s
// would give 65580 and is cut to 65520, and -5 s gives 0.
TEST_F(MailTest, DelaysAreWholeSecondsClampedToTheField) {
    const std::pair<int, uint16_t> cases[] = {{0, 0}, {1, 60}, {1092, 65520}, {1093, 65520},
                                              {1200, 65520}, {-5, 0}};
    for (auto [seconds, ticks] : cases) EXPECT_EQ(mailDelayTicks(seconds), ticks) << seconds;
    ASSERT_TRUE(TextMail::sendLater("long wait", 98070, 0, 1200));
    EXPECT_EQ(front(mailInbox)->delay, 65520);
}

// Three mails fall due at tick 161, 61 ticks after they were sent with a 1-second delay. Each
// isEmpty() query announces one more of them, newest first, and plays the notice. A fourth query
// finds none left to announce.
TEST_F(MailTest, MailsDueTogetherAreAnnouncedOnSuccessiveQueriesNewestFirst) {
    gameClock = 100;
    ASSERT_TRUE(TextMail::sendLater("first", 1, 0, 1));
    ASSERT_TRUE(VoiceMail::sendLater("second", 2, 408, 0, 1));
    ASSERT_TRUE(VideoMail::sendLater("third", "3.avi", 0, 1));
    EXPECT_EQ(mailInbox->isEmpty(), 1);   // none due yet
    gameClock = 161;
    std::vector<std::string> announced;
    for (int query = 0; query < 3; ++query) {
        silence();
        EXPECT_EQ(mailInbox->isEmpty(), 0);
        EXPECT_TRUE(noticePlaying());
        for (Node* n = mailInbox->firstNode(); n; n = n->next) {
            auto* m = static_cast<MailItem*>(n->element());
            // Records each subject the first time its announced flag is seen, so the vector keeps
            // the order in which the queries announced them.
            if (m->announced && std::find(announced.begin(), announced.end(), m->subject) == announced.end())
                announced.push_back(m->subject);
        }
        EXPECT_EQ(announced.size(), static_cast<size_t>(query + 1));
    }
    EXPECT_EQ(announced, (std::vector<std::string>{"third", "second", "first"}));
    silence();
    EXPECT_EQ(mailInbox->isEmpty(), 0);   // due mail still waits, nothing new
    EXPECT_FALSE(noticePlaying());
}

// A mail sent with a 0-second delay is not announced at sending. The next game tick announces it
// and raises pdaProp.
TEST_F(MailTest, TheGameTickAnnouncesDelayedMail) {
    ASSERT_TRUE(VideoMail::sendLater("Blake's our man: Vavurode, Dodazi J.", "720.avi", 0, 0));
    EXPECT_FALSE(noticePlaying());
    h.ticks(1);
    EXPECT_EQ(front(mailInbox)->announced, 1);
    EXPECT_TRUE(noticePlaying());
    EXPECT_NE(pdaProp, nullptr);   // the bar's new-mail alert
    // The alert goes with the game: the next game starts without it.
    h.quit();
    EXPECT_EQ(pdaProp, nullptr);
}

TEST_F(MailTest, ReadingInInboxModeTakesTheMailOutAtTheEndOfTheTick) {
    CueCounter opener;
    // The puzzle is created because reading a mail hands its cue object to currentPuzzle->client;
    // it is deleted at the end.
    currentPuzzle = new IntrPuzz;
    ASSERT_TRUE(VideoMail::sendWithCue("Welcome", "1270.avi", 221, &opener));
    MailItem* mail = front(mailInbox);
    mailBoxMode = MAILBOX_INBOX;
    // In inbox mode, reading takes the mail out of the inbox into the death list. It sets flag 221
    // and hands the cue object to the puzzle, but does not cue it.
    mail->dispose();
    EXPECT_EQ(mailInbox->count(), 0);
    EXPECT_TRUE(mail->inDeathList());
    EXPECT_EQ(currentPuzzle->client.get(), &opener);
    EXPECT_NE(flagTest(221), 0);
    h.ticks(1);   // deleted with the tick
    EXPECT_EQ(opener.cues, 0);
    delete currentPuzzle;
}

TEST_F(MailTest, ReadingInArchiveModeKeepsTheMailAndRepeatsItsEffects) {
    CueCounter opener;
    currentPuzzle = new IntrPuzz;
    ASSERT_TRUE(VideoMail::archive("Welcome", "1270.avi", nullptr, 1));
    MailItem* mail = front(mailArchive);
    // archive() here takes neither a flag nor a cue object, so both are set on the stored mail
    // directly.
    mail->flag = 177;
    mail->cueObject = &opener;
    mailBoxMode = MAILBOX_ARCHIVE;
    for (int reading = 0; reading < 2; ++reading) {
        // Clearing the client before each reading proves that the second reading hands over the
        // cue object again.
        currentPuzzle->client = nullptr;
        mail->dispose();
        EXPECT_EQ(mailArchive->count(), 1);
        EXPECT_FALSE(mail->inDeathList());
        EXPECT_EQ(currentPuzzle->client.get(), &opener);
        EXPECT_NE(flagTest(177), 0);
    }
    h.ticks(1);
    EXPECT_EQ(front(mailArchive), mail);
    delete currentPuzzle;
}

// Removal matches on exact movie names and only within its own kind, and it also takes a mail that
// is not yet due. Removed mail leaves the inbox count only after the tick. By then no deferred
// object is left.
TEST_F(MailTest, RemovalTakesTheFirstMatchDueOrNot) {
    EXPECT_EQ(removeVideoMail(mailInbox, "557.avi"), 0);   // empty
    ASSERT_TRUE(VideoMail::sendLater("pending", "557.avi", 0, 600));
    ASSERT_TRUE(TextMail::send("text", 98002));
    ASSERT_TRUE(VoiceMail::send("voice", 981, 408));
    EXPECT_EQ(removeVideoMail(mailInbox, "557.AVI"), 0);
    EXPECT_EQ(removeTextMail(mailInbox, 981), 0);          // a voice mail's number
    EXPECT_EQ(removeVideoMail(mailInbox, "557.avi"), 1);
    EXPECT_EQ(removeTextMail(mailInbox, 98002), 1);
    EXPECT_EQ(subjects(mailInbox), std::vector<std::string>{"voice"});
    EXPECT_EQ(removeVoiceMail(mailInbox, 981), 1);
    EXPECT_EQ(flagTest(0), 0);
    h.ticks(1);
    EXPECT_EQ(mailInbox->count(), 0);
    EXPECT_EQ(objDeferredCount(), 0);
}

// Mode MAIL_ARCHIVE_APPEND appends, and modes 0 and 1 prepend. Traced: [t1], [t1 v1], [m1 t1 v1],
// [m1 t1 v1 t2], [v2 m1 t1 v1 t2], then m2 at the end. Archiving never touches the inbox or plays
// the notice.
TEST_F(MailTest, ArchiveFormsAppendInModeTwoAndPrependOtherwise) {
    auto attachment = MailAttachment::make("Verlow98341", 98341);
    ASSERT_TRUE(TextMail::archive("t1", 1, 1));
    ASSERT_TRUE(VoiceMail::archive("v1", 2, 408, MAIL_ARCHIVE_APPEND));
    ASSERT_TRUE(VideoMail::archive("m1", "3.avi", attachment, 0));
    ASSERT_TRUE(TextMail::archive("t2", 4, MAIL_ARCHIVE_APPEND));
    ASSERT_TRUE(VoiceMail::archive("v2", 5, 412, 1));
    ASSERT_TRUE(VideoMail::archive("m2", "6.avi", nullptr, MAIL_ARCHIVE_APPEND));
    EXPECT_FALSE(TextMail::archive("again", 4, 1));   // the archive has its own duplicate test
    EXPECT_EQ(subjects(mailArchive), (std::vector<std::string>{"v2", "m1", "t1", "v1", "t2", "m2"}));
    EXPECT_EQ(mailInbox->count(), 0);
    EXPECT_FALSE(noticePlaying());
}

// Both the inbox mail and the archive mail hold the attachment through a shared_ptr. Reading and
// deleting the inbox mail leaves the archive's reference, and disposing the archive drops the last
// one.
TEST_F(MailTest, AnAttachmentOutlivesTheMailThatCarriedIt) {
    auto attachment = MailAttachment::make("Verlow98341", 98341);
    ASSERT_TRUE(VideoMail::sendLaterWithAttachment("It's all about access: Verlow, Adrian", "12000.avi", 177, 0,
                                                   attachment));
    ASSERT_TRUE(VideoMail::archive("It's all about access: Verlow, Adrian", "12000.avi", attachment, 1));
    std::weak_ptr<MailAttachment> watch = attachment;
    attachment.reset();
    mailBoxMode = MAILBOX_INBOX;
    front(mailInbox)->dispose();
    h.ticks(1);
    ASSERT_FALSE(watch.expired());   // the archive copy still shows it
    EXPECT_EQ(watch.lock()->page, 98341);
    mailArchive->dispose();
    EXPECT_TRUE(watch.expired());
}

TEST_F(MailTest, LongSubjectsAndMovieNamesAreCut) {
    std::string longText(300, 'x');
    // The one long string is checked below against both the subject limit and the movie name
    // limit.
    ASSERT_TRUE(VideoMail::sendLaterUntitled(longText, 0, 0));
    auto* mail = static_cast<VideoMail*>(front(mailInbox));
    EXPECT_EQ(mail->subject.size(), MAIL_SUBJECT_MAX);
    EXPECT_EQ(mail->movie.size(), MAIL_MOVIE_MAX);
    EXPECT_EQ(MailAttachment::make(longText, 1)->subject.size(), MAIL_SUBJECT_MAX);
}

} // namespace
