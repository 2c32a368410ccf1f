// The interrogation on the demo data through the tool harness: opened by
// its page link, asked by clicks, pushed to the breakdown, talked through
// to the end, and left by its exit, also in the middle of the talk.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/action/ying_interrogation.h"
#include "game/framework/conversations/dialog.h"
#include "game/framework/rooms/kit_conversation.h"
#include "game/framework/movie/movie_log.h"
#include "game/framework/views/print.h"
#include "game/framework/saves/save_game.h"
#include "game/framework/input/user.h"
#include "tests/support/tool_harness.h"
#include "tools/mkdata/sgm_writer.h"

namespace {

using namespace action;
using quorvane::ToolHarness;

constexpr int kWait = 3000;   // ticks: the longest clip played here is about 13 s

bool controlsOn() { return currentUser && currentUser->controls; }

class YingTest : public ::testing::Test {
protected:
    bool waitFor(const std::function<bool()>& done, int maxTicks = kWait) { return t.ticksUntil(done, maxTicks); }
    // Opened by its link; true once the panel is up and the controls are on.
    bool open() {
        if (!t.start()) return false;
        moviePlaysClear();
        t.openLink("PUZZYING");
        return waitFor([] { return currentInterrogation && currentInterrogation->exitButton.get() && controlsOn(); });
    }
    YingInterrogation& screen() { return *currentInterrogation; }
    void clickView(View* v) {
        ASSERT_NE(v, nullptr);
        t.game().move((v->left + v->right) / 2, (v->top + v->bottom) / 2);
        t.ticks(1);
        t.click((v->left + v->right) / 2, (v->top + v->bottom) / 2);
    }
    void ask(int question) { clickView(screen().questionButtons[question - 1].get()); }
    bool answered() {
        return waitFor([] { return !currentInterrogation || (controlsOn() && !currentInterrogation->words.answerPlayed); });
    }
    const MoviePlay& lastPlay() { return moviePlays().back(); }

    // The talk's first Dialog, with the question asked last.
    bool talkTo(int question) {
        if (!open()) return false;
        screen().words.readyToTalk = true;
        ask(question);
        return waitFor([] { return conversationChoice(1) != nullptr && controlsOn(); });
    }
    // Every choice drawn belongs to the Dialog on screen.
    bool onlyTheCurrentDialogDrawn() {
        auto* talk = dynamic_cast<KitTalk*>(currentConversation);
        if (!talk) return false;
        Dialog* current = talk->current.get();
        for (int c = 0; c < 9; ++c) {
            DItem* item = talk->choice(c);
            if (item && item->print && item->print->shown() && !(current && current->contains(item))) return false;
        }
        return true;
    }
    // The shown choices' lines, in order.
    std::vector<int> shownLines() {
        std::vector<int> out;
        auto* talk = dynamic_cast<KitTalk*>(currentConversation);
        for (int n = 1; DItem* item = conversationChoice(n); ++n) out.push_back(talk ? talk->indexOf(item) : -1);
        return out;
    }
    void choose(int line) {
        auto* talk = dynamic_cast<KitTalk*>(currentConversation);
        ASSERT_NE(talk, nullptr);
        DItem* item = talk->choice(line);
        ASSERT_NE(item, nullptr);
        const int x = (item->left + item->right) / 2, y = (item->top + item->bottom) / 2;
        t.game().move(x, y);
        t.ticks(1);
        t.click(x, y);
    }

    ToolHarness t;
};

TEST_F(YingTest, TheOpeningBuildsThePanelAndAQuestionRaisesThePulseTwice) {
    ASSERT_TRUE(open());
    EXPECT_EQ(moviePlays().front().file, YING_MOVIE);
    EXPECT_EQ(moviePlays().front().first, YING_OPENING.first);
    EXPECT_EQ(moviePlays().front().last, YING_OPENING.last);
    EXPECT_EQ(lastPlay().first, YING_IDLE.first);
    EXPECT_EQ(screen().words.pulse, START_PULSE);
    ASSERT_NE(screen().pulseDisplay, nullptr);
    EXPECT_EQ(screen().pulseDisplay->text, "60");
    for (const char* name : {"MonitorPanel", "IntensityDial", "HeartMonitor", "QuestionFrame", "InterrogationExit",
                             "Tell me about the PEG theft.", "Who do you work for?"})
        EXPECT_NE(t.member(name), nullptr) << name;

    // The up button moves the dial a cel; at cel 6 the intensity is 1.
    View* dial = screen().dial.get();
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(dial->cel, DIAL_FIRST_CEL);
    for (int n = 0; n < 4; ++n) {
        clickView(screen().upButton.get());
        t.ticks(DIAL_REPEAT_TICKS + 1);
    }
    EXPECT_EQ(dial->cel, 6);
    EXPECT_EQ(screen().words.intensity, 1);
    clickView(screen().downButton.get());
    EXPECT_EQ(dial->cel, 5);
    EXPECT_EQ(screen().words.intensity, 0);

    ask(QUESTION_PEG);
    EXPECT_FALSE(controlsOn());
    const uint32_t raise = screen().words.increment;
    EXPECT_GE(raise, 3u);
    EXPECT_LE(raise, 10u);
    EXPECT_EQ(screen().words.highestAsked, 160u);
    ASSERT_TRUE(answered());
    EXPECT_GE(screen().words.pulse, START_PULSE + 2 * raise - 2);   // a calm second may have passed
    EXPECT_EQ(screen().pulseDisplay->text, std::to_string(screen().words.pulse));
    EXPECT_EQ(lastPlay().first, YING_IDLE.first);

    // The exit: no flag, the host gone, and (opened by a link) the controls back.
    clickView(screen().exitButton.get());
    t.ticks(2);
    EXPECT_EQ(t.host(), nullptr);
    EXPECT_EQ(currentInterrogation, nullptr);
    EXPECT_FALSE(t.flag(FLAG_YING_TALKED));
    EXPECT_FALSE(t.flag(FLAG_YING_BROKE_DOWN));
    EXPECT_TRUE(waitFor(controlsOn, 60));   // the bar may slide in under the pointer first
    EXPECT_EQ(t.room(), "RmTestToolbox");
}

TEST_F(YingTest, AtTheBreakingPointTheNextQuestionBreaksYingDown) {
    ASSERT_TRUE(open());
    screen().words.pulse = BREAKING_PULSE;
    t.ticks(70);   // one pulse second
    EXPECT_TRUE(screen().words.breakingPoint);
    ask(QUESTION_EMPLOYER);
    EXPECT_EQ(lastPlay().first, YING_BREAKDOWN.first);
    EXPECT_EQ(lastPlay().last, YING_BREAKDOWN.last);
    ASSERT_TRUE(waitFor([&] { return t.host() == nullptr; }));
    EXPECT_TRUE(t.flag(FLAG_YING_BROKE_DOWN));
    EXPECT_FALSE(t.flag(FLAG_YING_TALKED));
    t.ticks(2);
    EXPECT_TRUE(controlsOn());
}

TEST_F(YingTest, TheTalkMovesTheChoicesOnAndLeavesOnlyTheDialogOnScreenDrawn) {
    ASSERT_TRUE(talkTo(QUESTION_EMPLOYER));
    EXPECT_EQ(screen().words.restingPulse, TALK_RESTING_PULSE);
    EXPECT_EQ(screen().dial->cel, 0);
    EXPECT_EQ(screen().upButton->cel, BUTTON_DISABLED);
    EXPECT_EQ(t.member("QuestionButton"), nullptr);
    // The picks and what each next Dialog shows (C0, C1, C2, C4, C3 left
    // the fifth line drawn when the choices moved their parents).
    struct Pick {
        int line;
        std::vector<int> next;
    };
    const Pick picks[] = {
        {0, {1, 3, 6}}, {1, {2, 3, 6}}, {2, {4, 3, 6}}, {4, {5, 6, 3}}, {3, {6}},
        {6, {7, 5}},    {7, {8, 5}},    {8, {5}},
    };
    EXPECT_EQ(shownLines(), (std::vector<int>{6, 0, 3}));
    for (const Pick& p : picks) {
        SCOPED_TRACE("pick " + std::to_string(p.line));
        choose(p.line);
        EXPECT_TRUE(onlyTheCurrentDialogDrawn());
        ASSERT_TRUE(waitFor([] { return conversationChoice(1) != nullptr && controlsOn(); }));
        EXPECT_EQ(shownLines(), p.next);
        EXPECT_TRUE(onlyTheCurrentDialogDrawn());
    }
    // The last line leads to a Dialog with nothing left: the talk is over.
    choose(5);
    ASSERT_TRUE(waitFor([&] { return t.host() == nullptr; }));
    EXPECT_TRUE(t.flag(FLAG_YING_TALKED));
    EXPECT_EQ(currentConversation, nullptr);
    t.ticks(2);
    EXPECT_TRUE(controlsOn());
}

struct FirstDialog {
    int question;
    std::vector<int> shown;
};
class YingFirstDialog : public YingTest, public ::testing::WithParamInterface<FirstDialog> {};

TEST_P(YingFirstDialog, FollowsTheLastQuestion) {
    ASSERT_TRUE(talkTo(GetParam().question));
    EXPECT_EQ(shownLines(), GetParam().shown);
    EXPECT_EQ(screen().words.firstQuestionOfTalk, GetParam().question);
}

INSTANTIATE_TEST_SUITE_P(Questions, YingFirstDialog,
                         ::testing::Values(FirstDialog{QUESTION_PEG, {4, 0, 6}}, FirstDialog{QUESTION_RUZEZ, {1, 3, 6}}));

TEST_F(YingTest, TheExitInTheMiddleOfTheTalkClearsItsDialog) {
    ASSERT_TRUE(talkTo(QUESTION_PEG));
    choose(0);
    ASSERT_TRUE(waitFor([] { return conversationChoice(1) != nullptr && controlsOn(); }));
    clickView(screen().exitButton.get());
    t.ticks(3);
    EXPECT_EQ(t.host(), nullptr);
    EXPECT_EQ(currentConversation, nullptr);
    EXPECT_FALSE(t.flag(FLAG_YING_TALKED));
    for (const std::string& text : t.texts()) EXPECT_EQ(text.find("of 25001"), std::string::npos) << text;
    EXPECT_TRUE(waitFor(controlsOn, 60));
}

// A saved game restored in the middle of the talk: the host goes without
// its closing rules, and the talk with it.
TEST_F(YingTest, ARestoreInTheMiddleOfTheTalkLeavesNothingBehind) {
    ASSERT_TRUE(talkTo(QUESTION_RUZEZ));
    quorvane::mkdata::SgmSpec spec = quorvane::mkdata::sgmNewGame();
    spec.room = "Rm25000";
    const quorvane::mkdata::Bytes bytes = quorvane::mkdata::sgmBytes(spec);
    const auto path = std::filesystem::temp_directory_path() / ("quorvane-tools-" + std::to_string(::getpid())) / "ying.sgm";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(restoreGameFrom("ying.sgm"));
    t.ticks(30);
    EXPECT_EQ(t.room(), "Rm25000");
    EXPECT_EQ(t.host(), nullptr);
    EXPECT_EQ(currentInterrogation, nullptr);
    EXPECT_EQ(currentConversation, nullptr);
    EXPECT_NE(inputMode, MODE_TOOL_SCREEN);
    EXPECT_TRUE(controlsOn());
}

} // namespace
