// Decisions in the field that commit the game to an ending: a choice whose
// film ends in a death, a road of the dacha into one of its endings, a
// countdown or a chance that runs out. From the decision on the ending is
// under way, and the player's clicks at the room and the screen until its
// room is up act on nothing (ending_race.h).
#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/framework/conversations/dialog.h"
#include "game/framework/game/game.h"
#include "game/framework/input/user.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/interface/invent.h"
#include "game/framework/movie/movie.h"
#include "game/framework/objects/list.h"
#include "game/framework/objects/script.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/sound/sound_log.h"
#include "game/framework/story/flags.h"
#include "game/framework/story/story_state.h"
#include "game/framework/views/feature.h"
#include "game/rooms/field/dacha_room.h"
#include "game/rooms/field/suite_logic.h"
#include "game/rooms/home/home_rooms.h"
#include "tests/support/ending_race.h"
#include "tests/support/race_support.h"
#include "tests/support/room_test.h"

namespace {

class EndingDecisionTest;

struct Decision {
    const char* name;   // the test case's
    // Brings the game to the moment before the decision.
    void (*arrange)(EndingDecisionTest& t);
    // The decision: the player's click (it takes no tick), or the ticks
    // until a countdown or a chance has run out.
    void (*decide)(EndingDecisionTest& t);
    const char* endRoom = "Rm60000";
    int reason = GAME_OVER_DEAD;   // of the game-over room; -1: another room
};

void PrintTo(const Decision& d, std::ostream* os) { *os << d.name; }

class EndingDecisionTest : public RoomGameTest, public ::testing::WithParamInterface<Decision> {
protected:
    void SetUp() override {
        ASSERT_TRUE(bootDemo(true));
        h.ticks(2);
    }

public:
    using DemoGameTest::h;
    using RoomGameTest::clickOn;
    using RoomGameTest::enter;
    using RoomGameTest::holdItem;
    using RoomGameTest::runUntil;
    using RoomGameTest::set;

    static bool controlsOn() { return currentUser && currentUser->controls; }

    void run(const Decision& d) {
        ASSERT_TRUE(alignTheLoop(h));
        d.arrange(*this);
        if (HasFatalFailure()) return;
        h.clearBoxes();
        const std::string room = h.roomName();
        d.decide(*this);
        if (HasFatalFailure()) return;
        raceTheEnding(h, {.rooms = {room, d.endRoom}, .reason = d.reason});
    }

    // The talk on screen offers at least `shown` choices with the controls on.
    bool choicesUp(size_t shown = 1, int limit = 40000) {
        return runUntil(
            [shown] {
                Conversation* c = currentConversation;
                Dialog* d = c ? c->current.get() : nullptr;
                return inputMode == MODE_CONVERSATION && d && d->shownItems().size() >= shown && controlsOn();
            },
            limit);
    }
    // Clicks a choice; the tick is the caller's.
    void click(const DItem* item) {
        ASSERT_NE(item, nullptr);
        h.click((item->left + item->right) / 2, (item->top + item->bottom) / 2);
    }
    // Clicks choice n (from 1) of the talk once it is up, and takes a tick.
    void answer(int n, size_t shown = 1) {
        ASSERT_TRUE(choicesUp(shown)) << "no choices for " << n;
        click(conversationChoice(n));
        h.ticks(1);
    }
};

// ---------------------------------------------------------------- talks

// The alley without Max's trap, to the screen that offers "No".
void toTheAlleysNo(EndingDecisionTest& t) {
    t.set({FLAG_SECOND_OFFICE_CALL});
    t.enter("Rm32000");
    for (int pick : {1, 1, 1}) t.answer(pick);   // D375, D645, D975
    ASSERT_TRUE(t.choicesUp(3));
}
// Lange's talk, its lines and the picture up.
void toLange(EndingDecisionTest& t) {
    t.set({FLAG_LANGE_ARMED});
    t.enter("Rm57100");
    ASSERT_TRUE(t.choicesUp(3));
}
// The refinery's question, Onyx cuffed.
void toTheRefinerysQuestion(EndingDecisionTest& t) {
    t.set({FLAG_ONYX_CUFFED});
    t.enter("Rm1075");
    t.answer(1);
    ASSERT_TRUE(t.choicesUp(3));
}
// The refinery's first line, Onyx not cuffed.
void toTheRefinerysFirstLine(EndingDecisionTest& t) {
    t.enter("Rm1075");
    ASSERT_TRUE(t.choicesUp(1));
}
template <int N>
void takeChoice(EndingDecisionTest& t) {
    t.click(conversationChoice(N));
}

// ---------------------------------------------------------------- the dacha

// Screen n is the talk's current one, at least `shown` of its choices up.
void reachScreen(EndingDecisionTest& t, int n, size_t shown = 1) {
    ASSERT_TRUE(t.runUntil(
        [n, shown] {
            Dialog* d = dachaScreenDialog(n);
            return d && currentConversation && currentConversation->current.get() == d &&
                   EndingDecisionTest::controlsOn() && d->shownItems().size() >= shown;
        },
        40000))
        << "S" << n << " never came up";
}
DItem* screenChoice(int n, int index) { return dynamic_cast<DItem*>(dachaScreenDialog(n)->at(index)); }
struct DachaStep {
    int screen, index;
    size_t shown = 1;
};
// The road to screen `to`: each step's screen up, then its choice taken.
void walk(EndingDecisionTest& t, std::initializer_list<DachaStep> road, int to) {
    kitSwitchRoom("Rm79000");
    for (const DachaStep& s : road) {
        reachScreen(t, s.screen, s.shown);
        if (t.HasFatalFailure()) return;
        t.click(screenChoice(s.screen, s.index));
        t.h.ticks(1);
    }
    reachScreen(t, to);
}
void toS1(EndingDecisionTest& t) { walk(t, {}, 1); }
void toS3(EndingDecisionTest& t) { walk(t, {{1, 1, 2}, {13, 1}}, 3); }
void toS12(EndingDecisionTest& t) { walk(t, {{1, 1, 2}, {13, 1}, {3, 0}, {5, 1}}, 12); }
void toS13(EndingDecisionTest& t) { walk(t, {{1, 1, 2}}, 13); }
void toS14(EndingDecisionTest& t) { walk(t, {{1, 1, 2}, {13, 2}}, 14); }
// The good road to its last screen: S8's icon clicked twice in time.
void toS9(EndingDecisionTest& t) { walk(t, {{1, 1, 2}, {13, 1}, {3, 0}, {5, 0}, {8, 0}, {8, 0}}, 9); }
template <int Screen, int Index>
void takeOnScreen(EndingDecisionTest& t) {
    t.click(screenChoice(Screen, Index));
}
// S9's stretch runs out without a click: its icon goes as the talk takes
// the closing road.
void s9RunsOut(EndingDecisionTest& t) {
    ASSERT_TRUE(t.runUntil([] { return dachaScreenDialog(9)->shownItems().empty(); }, 20000))
        << "S9's stretch never ran out";
}

// ---------------------------------------------------------------- windows and countdowns

bool roomScriptPast(const char* name, int state) {
    const Script* s = currentRoom ? currentRoom->script : nullptr;
    return s && s->name == name && s->state >= state;
}

// The apartment after Lange, its arrest about to come while the bar slides
// up under the pointer: the slide hands the controls back as it ends.
void barRisingAsTheArrestComes(EndingDecisionTest& t) {
    t.set({FLAG_APARTMENT_TALKED, FLAG_LANGE_DONE});
    t.enter("Rm57000");
    t.h.move(256, 470);
    ASSERT_TRUE(t.runUntil([] { return interfaceBar && interfaceBar->script; }, 60)) << "the bar never rose";
    Script* arrest = currentRoom->script;
    ASSERT_TRUE(arrest && arrest->name == "ArrestPlayerScript57000");
    arrest->seconds = 0;
    arrest->ticks = 2;
    arrest->tickStamp = gameClock;
}
void theArrestComes(EndingDecisionTest& t) {
    ASSERT_TRUE(t.runUntil([] { return roomScriptPast("ArrestPlayerScript57000", 1); }, 60));
}

// The suite's back room, the loaded PEG at the window; the decision: the
// loop runs out without a pull.
Object* suiteTrigger() {
    for (Node* n = permanentList->firstNode(); n; n = n->next)
        if (n->element() && n->element()->name == "PEGTriggerView96300") return n->element();
    return nullptr;
}
void pegAtTheWindow(EndingDecisionTest& t) {
    suiteState = 4;
    suiteExitState = 0;
    t.enter("Rm96300");
    t.holdItem(ITEM_NEEDLE_PACK);
    t.clickOn("PEG96300");
    t.h.ticks(2);
    ASSERT_TRUE(storyFlags->test(FLAG_PEG_LOADED));
    t.clickOn("PEG96300");
    ASSERT_TRUE(t.runUntil([] { return suiteTrigger() != nullptr; }, 3000));
}
void theChancePasses(EndingDecisionTest& t) {
    ASSERT_TRUE(t.runUntil([] { return suiteExitState == 1; }, 40000));
}
// The pull, in the loop's first window (a hit) or before it (a miss):
// either way the suite's ending is decided by it.
template <int Frame>
void pullAt(EndingDecisionTest& t) {
    ASSERT_TRUE(t.runUntil([] { return gameMovie && gameMovie->currentFrame() >= Frame; }, 3000));
    const auto* trigger = dynamic_cast<Feature*>(suiteTrigger());
    ASSERT_NE(trigger, nullptr);
    t.h.click((trigger->left + trigger->right) / 2, (trigger->top + trigger->bottom) / 2);
}

const Decision kDecisions[] = {
    {"AlleysNo", toTheAlleysNo, takeChoice<3>},
    {"LangesFirstLine", toLange, takeChoice<1>},
    {"LangesSecondLine", toLange, takeChoice<2>},
    {"RefinerysFirstWrongAnswer", toTheRefinerysQuestion, takeChoice<1>},
    {"RefinerysSecondWrongAnswer", toTheRefinerysQuestion, takeChoice<2>},
    {"RefinerysLineOnyxFree", toTheRefinerysFirstLine, takeChoice<1>},
    {"DachasOpeningIcon", toS1, takeOnScreen<1, 0>},
    {"DachasWalkOutIcon", toS3, takeOnScreen<3, 3>},
    {"DachasIconOnS12", toS12, takeOnScreen<12, 0>},
    {"DachasRoadThroughS16", toS13, takeOnScreen<13, 0>},
    {"DachasRoadThroughS17", toS14, takeOnScreen<14, 1>},
    {"DachasBestEndingIcon", toS9, takeOnScreen<9, 0>, "Rm60000", GAME_OVER_END},
    {"DachasS9WaitedOut", toS9, s9RunsOut, "Rm60000", GAME_OVER_END},
    {"ApartmentsArrest", barRisingAsTheArrestComes, theArrestComes, "Rm60000", GAME_OVER_JAIL},
    {"SuitesMissedChance", pegAtTheWindow, theChancePasses, "Rm60500", -1},
    {"SuitesPullInAWindow", pegAtTheWindow, pullAt<1100>, "Rm60500", -1},
    {"SuitesPullOutsideTheWindows", pegAtTheWindow, pullAt<1085>, "Rm60500", -1},
};

TEST_P(EndingDecisionTest, FromTheDecisionOnNothingButTheEndingActs) { run(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Field, EndingDecisionTest, ::testing::ValuesIn(kDecisions),
                         [](const ::testing::TestParamInfo<Decision>& c) { return c.param.name; });

// ---------------------------------------------------------------- the stand-off's shot

// The stand-off with the gun never dropped: the shot and the game over fall
// in one pass (the wait after the shot counts from the start of the wait
// that opened the scene), so a race from tick to tick never stands between
// them. A member of the cast, whose turn in the pass comes before the
// room's and so before its script's next step, notes how the game stands
// once the shot has sounded.
constexpr int kShotSound = 95001;

struct AfterTheShot {
    bool seen = false;
    std::string room;
    int underway = 0;
    int controls = -1;
    bool runByTheRoomsScript = false;
};

class ShotWatch : public Object {
public:
    explicit ShotWatch(AfterTheShot& into) : into_(into) { name = "ShotWatch"; }
    void doit() override {
        const std::vector<int>& started = soundsStarted();
        if (into_.seen || std::find(started.begin(), started.end(), kShotSound) == started.end()) return;
        into_.seen = true;
        into_.room = currentRoom ? currentRoom->name : "";
        into_.underway = endingUnderway;
        into_.controls = currentUser ? currentUser->controls : -1;
        into_.runByTheRoomsScript = currentRoom && currentRoom->script && endingRunner() == currentRoom->script;
    }

private:
    AfterTheShot& into_;
};

class StandoffShotTest : public RoomGameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(bootDemo(true));
        h.ticks(2);
    }
};

TEST_F(StandoffShotTest, TheShotBeginsTheEndingInItsOwnPass) {
    enter("Rm93000");
    AfterTheShot after;
    cast->add(new ShotWatch(after));
    soundsStartedClear();
    ASSERT_TRUE(runUntil([] { return castMember("DropGunIcon") != nullptr; }, 2000)) << "no icon to drop the gun";
    ASSERT_TRUE(runUntilRoom("Rm60000", 2000)) << "no game over";
    ASSERT_TRUE(after.seen) << "the shot never sounded in the stand-off";
    EXPECT_EQ(after.room, "Rm93000");
    EXPECT_EQ(after.underway, 1) << "the shot did not begin the ending";
    EXPECT_EQ(after.controls, 0);
    EXPECT_TRUE(after.runByTheRoomsScript);
    EXPECT_EQ(gameOverReasonOf(currentRoom), GAME_OVER_DEAD);
    EXPECT_EQ(h.boxTexts(), std::vector<std::string>{});
}

} // namespace
