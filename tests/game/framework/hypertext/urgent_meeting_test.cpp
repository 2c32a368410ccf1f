// The story check after a solved puzzle and its reminder, on the headless
// game: which flags call the meeting, the two mails, one reminder at a time,
// the reminder after five minutes unless the player is at the meeting, and a
// restore that forgets it uncued.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/objects/list.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/saves/save_game.h"
#include "game/framework/objects/timer.h"
#include "game/framework/hypertext/mail.h"
#include "game/framework/hypertext/urgent_meeting.h"
#include "tests/support/demo_game_test.h"
#include "tools/mkdata/sgm_writer.h"

namespace {

constexpr const char* kMeeting = "Urgent meeting with DCI: Vavurode, Dodazi J.";
constexpr const char* kImage = "Interesting image: Ziduzu, Rurova A.";
constexpr const char* kWhereAreYou = "Where are you: Vizuzoda, Vover R.";
constexpr int kTicksPerSecond = 60;

MailItem* mailNamed(const std::string& subject) {
    for (Node* n = mailInbox ? mailInbox->firstNode() : nullptr; n; n = n->next)
        if (auto* mail = dynamic_cast<MailItem*>(n->element()); mail && mail->subject == subject) return mail;
    return nullptr;
}

class UrgentMeetingTest : public DemoGameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(bootDemo());
        h.ticks(2);
        goTo("Rm1000");
    }
    void goTo(const char* room) {
        kitSwitchRoom(room);
        h.ticks(2);
    }
    void findings(bool suspect, bool peg, bool called) {
        for (auto [flag, on] : {std::pair{5, suspect}, std::pair{140, peg}, std::pair{263, called}}) {
            if (on) flagSet(flag);
            else flagClear(flag);
        }
    }
    void seconds(int n) { h.ticks(n * kTicksPerSecond); }
};

TEST_F(UrgentMeetingTest, TheMeetingIsCalledOnceBothFindingsAreInAndNotYetCalled) {
    for (int bits = 0; bits < 8; ++bits) {
        const bool suspect = bits & 1, peg = bits & 2, called = bits & 4;
        SCOPED_TRACE(bits);
        findings(suspect, peg, called);
        flagClear(225);
        const bool calls = suspect && peg && !called;
        EXPECT_EQ(checkUrgentMeeting(), calls ? 1 : 0);
        EXPECT_EQ(flagTest(263) != 0, called || calls);
        EXPECT_EQ(flagTest(225) != 0, calls);
        EXPECT_EQ(urgentMeetingTimer() != nullptr, calls);
        MailItem* meeting = mailNamed(kMeeting);
        MailItem* image = mailNamed(kImage);
        ASSERT_EQ(meeting != nullptr, calls);
        ASSERT_EQ(image != nullptr, calls);
        if (!calls) continue;
        EXPECT_EQ(static_cast<VideoMail*>(meeting)->movie, "113.avi");
        EXPECT_EQ(meeting->flag, 142);
        EXPECT_EQ(static_cast<TextMail*>(image)->page, 98130);
        EXPECT_EQ(image->flag, 505);
        h.ticks(1);
        EXPECT_TRUE(meeting->isDue());
        EXPECT_TRUE(image->isDue());
        // Gone the way a restore takes it: uncued, nothing sent, nothing left.
        objDestroy(urgentMeetingTimer());
        EXPECT_EQ(urgentMeetingTimer(), nullptr);
        removeVideoMail(mailInbox, "113.avi");
        removeTextMail(mailInbox, 98130);
        h.ticks(1);
    }
    seconds(330);
    EXPECT_EQ(mailNamed(kWhereAreYou), nullptr);
}

TEST_F(UrgentMeetingTest, TheReminderComesAfterFiveMinutesAwayFromTheMeetingAndOnlyOnce) {
    findings(true, true, false);
    ASSERT_EQ(checkUrgentMeeting(), 1);
    Timer* first = urgentMeetingTimer();
    seconds(150);
    // Called again (263 cleared by hand): an armed reminder keeps its time.
    flagClear(263);
    EXPECT_EQ(checkUrgentMeeting(), 1);
    EXPECT_EQ(urgentMeetingTimer(), first);
    seconds(149);
    EXPECT_EQ(mailNamed(kWhereAreYou), nullptr);
    seconds(2);
    MailItem* reminder = mailNamed(kWhereAreYou);
    ASSERT_NE(reminder, nullptr);
    EXPECT_EQ(static_cast<VideoMail*>(reminder)->movie, "557.avi");
    EXPECT_EQ(reminder->flag, 0);
    EXPECT_FALSE(reminder->isDue());
    EXPECT_EQ(urgentMeetingTimer(), nullptr);
    seconds(21);
    EXPECT_TRUE(reminder->isDue());
    removeVideoMail(mailInbox, "557.avi");
    seconds(400);
    EXPECT_EQ(mailNamed(kWhereAreYou), nullptr) << "one reminder";
}

TEST_F(UrgentMeetingTest, AtTheMeetingOrCancelledThereNoReminderIsSent) {
    // In the Director's office when the five minutes are over.
    findings(true, true, false);
    ASSERT_EQ(checkUrgentMeeting(), 1);
    goTo("Rm18000");
    seconds(305);
    EXPECT_EQ(urgentMeetingTimer(), nullptr);
    EXPECT_EQ(mailNamed(kWhereAreYou), nullptr);

    // Cancelled by the office within the five minutes, then the map again.
    goTo("Rm1000");
    findings(true, true, false);
    ASSERT_EQ(checkUrgentMeeting(), 1);
    seconds(100);
    goTo("Rm18000");
    cancelUrgentMeetingReminder();
    EXPECT_EQ(urgentMeetingTimer(), nullptr);
    cancelUrgentMeetingReminder();   // none armed: nothing
    goTo("Rm1000");
    seconds(400);
    EXPECT_EQ(mailNamed(kWhereAreYou), nullptr);
}

TEST_F(UrgentMeetingTest, ARestoreForgetsAnArmedReminder) {
    findings(true, true, false);
    ASSERT_EQ(checkUrgentMeeting(), 1);
    quorvane::mkdata::SgmSpec spec = quorvane::mkdata::sgmNewGame();
    spec.room = "Rm60500";   // a room the framework alone registers
    const quorvane::mkdata::Bytes bytes = quorvane::mkdata::sgmBytes(spec);
    const std::string file = (demo().saves() / "urgent-meeting.sgm").string();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(restoreGameFrom(file)) << (h.boxTexts().empty() ? "" : h.boxTexts().back());
    h.ticks(4);
    EXPECT_EQ(h.roomName(), "Rm60500");
    EXPECT_EQ(urgentMeetingTimer(), nullptr);
    seconds(320);
    EXPECT_EQ(mailNamed(kWhereAreYou), nullptr);
    // The restored game can call the meeting again.
    findings(true, true, false);
    EXPECT_EQ(checkUrgentMeeting(), 1);
    EXPECT_NE(urgentMeetingTimer(), nullptr);
}

} // namespace
