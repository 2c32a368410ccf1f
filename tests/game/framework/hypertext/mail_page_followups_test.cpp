// The story follow-ups of reading a mail, and the two live calls.
#include "tests/game/framework/hypertext/mail_page_fixture.h"

namespace mail_page_tests {

// ---------------------------------------------------------------- follow-ups

TEST_F(MailPageTest, VideoFollowUpsFireOnTheirNamesAndFlags) {
    // tool is an index into pcTools, and -1 means the row checks no tool; wantClear lists flags
    // that must be clear after the rules run.
    struct Case {
        const char* movie;
        std::vector<int> flags;
        std::vector<int> wantFlags;
        std::vector<int> wantClear;
        std::vector<std::string> wantInbox;
        int tool = -1, toolValue = 0;
    };
    // The three 164 rows differ only in the case of the extension: "164.avi" and "164.AVI" expect
    // flag 576 and the Bullpen mail, while "164.Avi" expects neither. Pairs such as {146} then
    // {146, 579} show a rule firing on its flags and then staying quiet once its result flag is
    // already set.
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
    // Every row starts from reset flags, reset tools and an empty inbox, so no row sees what an
    // earlier one sent or set.
    for (const Case& c : cases) {
        // The trace adds the count of preset flags, because many rows share the movie name
        // "x.avi".
        SCOPED_TRACE(std::string(c.movie) + " flags " + std::to_string(c.flags.size()));
        storyFlags->reset();
        resetPcTools();
        mailInbox->dispose();
        for (int f : c.flags) storyFlags->set(f);
        // The follow-up rules are called directly, with no page or playback, so only their effect
        // on flags, inbox and tools is tested.
        mailVideoFinished(c.movie);
        for (int f : c.wantFlags) EXPECT_TRUE(flagSet(f)) << f;
        for (int f : c.wantClear) EXPECT_FALSE(flagSet(f)) << f;
        // Subjects are compared in order, so a row sending two mails (the 646 row) also fixes
        // their order. An empty want means nothing may arrive.
        EXPECT_EQ(subjects(mailInbox), c.wantInbox);
        // Rows with tool -1 skip the tool check entirely.
        if (c.tool >= 0) {
            EXPECT_EQ(pcTools[c.tool], c.toolValue);
        }
    }
}

TEST_F(MailPageTest, TextAndVoiceFollowUps) {
    // text picks mailTextOpened, otherwise mailVoiceFinished. tool7 is checked on every row, so
    // rows expecting 0 also check that the rule left pcTools[7] untouched.
    struct Case {
        bool text;
        int number;
        std::vector<int> flags;
        std::vector<int> wantFlags;
        std::vector<std::string> wantInbox;
        int tool7;
    };
    // The repeated 98070 and 98002 rows preset the flag their first run sets, and then expect
    // nothing at all.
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
    // After the table, a fresh read of 98070 checks the shape of the mail it sends: a VideoMail
    // with an attachment for page 98341 and flag 177.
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
    // The room name is set before the loop because the alert check runs against the current room.
    currentRoom->name = "Rm1270";
    for (bool dueLeft : {true, false}) {
        SCOPED_TRACE(dueLeft);
        mailInbox->dispose();
        // Removes the alert made by the previous iteration, so the lookup below can only find one
        // made by this run.
        if (Object* old = hostObjectNamed(puzzleObjects, "QuitAlert")) old->dispose();
        h.ticks(1);
        // When dueLeft, mail 98110 is still waiting in the inbox as the 41.avi follow-up runs.
        if (dueLeft) TextMail::send("left", 98110);
        mailVideoFinished("41.avi");
        auto* alert = dynamic_cast<View*>(hostObjectNamed(puzzleObjects, "QuitAlert"));
        // The alert must appear exactly when no such mail was left waiting.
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

// The same movie is read first from the inbox and then from the archive; the flag and the inbox
// are cleared in between, so the second read starts clean.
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
    // After the archive read, 576 is still clear and the inbox still empty, and the archive holds
    // a single Bullpen line.
    EXPECT_FALSE(flagSet(576));
    EXPECT_TRUE(subjects(mailInbox).empty());
    EXPECT_EQ(subjects(mailArchive), std::vector<std::string>{"Bullpen"});
}

// ---------------------------------------------------------------- calls

class CallTest : public MailPageTest {
protected:
    // Reads the call's mail and walks its choices (1-based on show) in order.
    void walk(const char* movie, const std::vector<int>& picks) {
        // The mail is always titled "call", which is the line clicked below.
        VideoMail::send("call", movie);
        // Sets the alert to allowed, so the tests can see whether the call leaves it that way.
        if (interfaceBar) interfaceBar->alertAllowed = 1;
        openPage();
        // Clears the movie log, so plays() records only this call's segments.
        moviePlaysClear();
        clickLine("call");
        for (int pick : picks) {
            // Each pick waits for a fresh choice screen and for the controls. Picks count from 1
            // in the order the choices are drawn.
            ASSERT_TRUE(until([] { return conversationChoice(1) != nullptr && controls(); })) << pick;
            EXPECT_EQ(inputMode, MODE_CONVERSATION);
            DItem* choice = conversationChoice(pick);
            ASSERT_NE(choice, nullptr) << pick;
            clickAt((choice->left + choice->right) / 2, (choice->top + choice->bottom) / 2);
        }
        settle();
    }

    static std::vector<std::string> plays() {
        std::vector<std::string> out;
        for (const MoviePlay& p : moviePlays())
            out.push_back(p.file + ":" + std::to_string(p.first) + "-" + std::to_string(p.last));
        return out;
    }

    static std::vector<std::string> choiceTexts() {
        std::vector<std::string> out;
        // Walks choices 1, 2, … until conversationChoice returns null; a choice with no print
        // counts as an empty string.
        for (int n = 1; DItem* c = conversationChoice(n); ++n) out.push_back(c->print ? c->print->text : "");
        return out;
    }
};

TEST_F(CallTest, TheRezeCallPlaysItsSegmentsInChoiceOrder) {
    // H0 -> H1 (choice 0), H1 -> H3 (choice 2), H3 -> H2 (choice 1), H2 -> H4 (choice 3):
    // at H4 choices 2 and 3 are taken, so the call ends.
    walk("100.avi", {1, 2, 1, 1});
    // Four picks give five segments: 0-56 plays before the first choice, and each pick adds one
    // more.
    EXPECT_EQ(plays(), (std::vector<std::string>{"100.avi:0-56", "100.avi:60-127", "100.avi:135-327",
                                                 "100.avi:330-507", "100.avi:510-827"}));
    EXPECT_TRUE(flagSet(FLAG_REZE_CALL_DONE));
    EXPECT_EQ(inputMode, MODE_TOOL_SCREEN);
    EXPECT_EQ(interfaceBar->alertAllowed, 1);
    EXPECT_EQ(currentConversation, nullptr);
    EXPECT_TRUE(subjects(mailArchive).empty()) << "a live call is not archived";
    EXPECT_TRUE(subjects(mailInbox).empty());
}

TEST_F(CallTest, TheRezeCallKeepsTheAlertOffWhileItRuns) {
    // Sets up the same Reze call as walk(), but stops at the first choice screen to look at the
    // alert while the call runs.
    VideoMail::send("call", "100.avi");
    interfaceBar->alertAllowed = 1;
    openPage();
    clickLine("call");
    ASSERT_TRUE(until([] { return conversationChoice(1) != nullptr; }));
    // The alert allowed before the call is switched off once the choices are up.
    EXPECT_EQ(interfaceBar->alertAllowed, 0);
    EXPECT_EQ(choiceTexts(), std::vector<std::string>{"Patch me through, Reze"});
    // Leaving mid-call takes the call down and gives the word back.
    webDisconnect();
    // Two ticks after webDisconnect the conversation is gone and the alert is allowed again.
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
        // set and clear list flags checked after the call ends.
        std::vector<int> set, clear;
    };
    const Case cases[] = {
        {false, {1, 1}, {"Go on, Max"}, 352, {528, 308, 214}, {529, 353}},
        {true, {1}, {"Tell me about the pit", "Go on, Max"}, 353, {529, 214}, {528, 352}},
        {true, {2, 2}, {"Tell me about the pit", "Go on, Max"}, 353, {529, 214}, {528, 308, 352}},
    };
    for (const Case& c : cases) {
        // Rows are told apart by their picks plus " with 395", since two rows share the same flag
        // setting.
        SCOPED_TRACE(::testing::PrintToString(c.picks) + (c.flag395 ? " with 395" : ""));
        storyFlags->reset();
        if (c.flag395) storyFlags->set(FLAG_APARTMENT_EXAMINED);
        mailInbox->dispose();
        VideoMail::send("call", "101.avi");
        // Going home first makes openPage start each row from a fresh page rather than the one the
        // previous call left.
        webGoHome();
        openPage();
        clickLine("call");
        ASSERT_TRUE(until([] { return conversationChoice(1) != nullptr && controls(); }));
        EXPECT_EQ(choiceTexts(), c.firstScreen);
        // Only the screens after the first are collected, each one just before the pick made on
        // it.
        std::vector<std::vector<std::string>> screens;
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
        // Only the row without the flag and with a second pick checks that second screen: it must
        // offer just "Pull them out".
        if (!c.flag395 && !screens.empty()) {
            EXPECT_EQ(screens[0], std::vector<std::string>{"Pull them out"});
        }
        for (int f : c.set) EXPECT_TRUE(flagSet(f)) << f;
        for (int f : c.clear) EXPECT_FALSE(flagSet(f)) << f;
        EXPECT_EQ(currentConversation, nullptr);
        EXPECT_EQ(inputMode, MODE_TOOL_SCREEN);
    }
}

}  // namespace mail_page_tests
