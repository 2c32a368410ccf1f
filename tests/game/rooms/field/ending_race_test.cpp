// Timers that end in a capture, a death or a game over, raced on the
// virtual clock against what can switch rooms or hand the controls back
// while they run: the timer runs out one tick before, at and one tick after
// the racing step. Once the ending has begun, the room it ends in is the
// only room change, the controls stay off, and the ending is the one the
// timer started.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/action/pursuit_objects.h"
#include "game/action/pursuit_state.h"
#include "game/action/shoot_engine.h"
#include "game/action/shoot_state.h"
#include "game/framework/story/flags.h"
#include "game/framework/conversations/dialog.h"
#include "game/framework/movie/movie_log.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/sound/ambient.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/interface/invent.h"
#include "game/framework/objects/list.h"
#include "game/framework/objects/script.h"
#include "game/framework/input/user.h"
#include "game/rooms/field/dacha_room.h"
#include "game/rooms/field/heli_rooms.h"
#include "game/rooms/home/home_rooms.h"
#include "tests/support/race_support.h"
#include "tests/support/room_test.h"

namespace {

class EndingRaceTest;

struct RaceCase {
    const char* label = nullptr;
    // Brings the game to the moment the racing step is set going, with the
    // timer running.
    void (*arrange)(EndingRaceTest& t) = nullptr;
    const char* timer = nullptr;   // the timer's script (on a permanent holder)
    void (*race)(EndingRaceTest& t) = nullptr;   // sets the racing step going (takes no tick)
    bool (*raced)() = nullptr;          // the racing step has switched or handed the controls back
    const char* endRoom = nullptr;
    int reason = 0;                     // of the game-over room; -1: another room
    int endFlag = -1;                   // set once the ending is over
    void (*cleanUp)() = nullptr;        // ends what the timer's holder keeps going
};

// The timer's wait runs out `ticks` ticks from now.
void runOutIn(Script& timer, int ticks) {
    timer.cycles = 0;
    timer.seconds = 0;
    timer.ticks = ticks;
    timer.tickStamp = gameClock;
}

class EndingRaceTest : public RoomGameTest {
protected:
    void SetUp() override { ASSERT_TRUE(bootDemo(true)); }

public:
    // For the cases' steps.
    using DemoGameTest::h;
    using RoomGameTest::castMember;
    using RoomGameTest::clickCast;
    using RoomGameTest::clickOn;
    using RoomGameTest::feature;
    using RoomGameTest::runUntil;

    // The script of that name on an object of the permanent list.
    static Script* permanentScript(const char* name) {
        for (Node* n = permanentList ? permanentList->firstNode() : nullptr; n; n = n->next)
            if (Object* o = n->element(); o && o->script && o->script->name == name) return o->script;
        return nullptr;
    }
    static bool controlsOn() { return currentUser && currentUser->controls; }

    // Runs the case with the timer running out at the racing step's tick
    // plus `offset`. The racing step's tick is measured first, alone: the
    // number of ticks after it is set going until it has switched or
    // handed the controls back (0: at once, as a click does, which counts
    // as the tick after it).
    void runRace(const RaceCase& c, int offset) {
        alignTheLoop(h);   // every run sets out from one standing of the loop
        c.arrange(*this);
        Script* timer = permanentScript(c.timer);
        ASSERT_NE(timer, nullptr) << c.timer;
        runOutIn(*timer, 1 << 20);   // out of the way while the step is measured
        c.race(*this);
        const int stepTick = ticksUntil(c.raced, 3000);
        ASSERT_GE(stepTick, 0) << "the racing step never came";
        backToTheMenu(c);

        // Again from the start, the timer set to meet the step.
        alignTheLoop(h);
        c.arrange(*this);
        timer = permanentScript(c.timer);
        ASSERT_NE(timer, nullptr);
        // A click is taken at the start of the next tick.
        const int outAt = std::max(stepTick, 1) + offset;   // counted from the race's start
        const int lead = outAt < 1 ? 1 - outAt : 0;   // ticks before the race starts
        const int outTick = lead + outAt;         // counted from now, from 1
        runOutIn(*timer, outTick);
        h.clearBoxes();
        std::vector<std::string> rooms;
        std::string controlsBack;   // where the controls came back first
        for (int tick = 1; tick <= outTick + 6000; ++tick) {
            if (tick == lead + 1) c.race(*this);
            // A timer that starts its count again in a new room (the run's
            // clock in every cell) is set again to run out on time.
            if (tick <= outTick) {
                Script* now = permanentScript(c.timer);
                ASSERT_NE(now, nullptr) << "the timer went before it ran out";
                if (now != timer) runOutIn(*now, outTick - tick + 1);
                timer = now;
            }
            if (tick > outTick) {
                if (h.roomName() != rooms.back()) rooms.push_back(h.roomName());
                if (h.roomName() == c.endRoom) break;
                if (controlsOn() && controlsBack.empty())
                    controlsBack = h.roomName() + ", " + std::to_string(tick - outTick) + " ticks after";
            } else {
                ASSERT_NE(h.roomName(), c.endRoom) << "ended before the timer ran out";
            }
            h.ticks(1);
            if (tick == outTick) rooms.push_back(h.roomName());   // where the timer ran out
        }
        EXPECT_EQ(controlsBack, "") << "the controls came back after the timer ran out";
        EXPECT_EQ(rooms.size(), 2u) << "rooms from the timer's end: " << ::testing::PrintToString(rooms);
        EXPECT_EQ(h.roomName(), c.endRoom);
        if (c.reason >= 0) {
            EXPECT_EQ(gameOverReasonOf(currentRoom), c.reason);
        }
        if (c.endFlag >= 0) {
            EXPECT_TRUE(flag(c.endFlag));
        }
        EXPECT_EQ(h.boxTexts(), std::vector<std::string>{});
        backToTheMenu(c);
    }

    // What follows the timer's end, tick by tick, until `endRoom` is up:
    // the rooms entered (the first: where the timer ran out), where the
    // controls first came back, and the boxes shown.
    struct Aftermath {
        std::vector<std::string> rooms;
        std::string controlsBack;
        std::vector<std::string> boxes;
    };
    Aftermath followTheEnding(const char* endRoom, int maxTicks = 20000) {
        Aftermath a;
        a.rooms.push_back(h.roomName());
        for (int tick = 1; tick <= maxTicks && h.roomName() != endRoom; ++tick) {
            if (controlsOn() && a.controlsBack.empty())
                a.controlsBack = h.roomName() + ", " + std::to_string(tick) + " ticks after";
            h.ticks(1);
            if (h.roomName() != a.rooms.back()) a.rooms.push_back(h.roomName());
        }
        a.boxes = h.boxTexts();
        return a;
    }

    void backToTheMenu(const RaceCase& c) {
        if (c.cleanUp) c.cleanUp();
        if (gameMovie && gameMovie->open) {   // a scene's movie kept open between its ranges
            gameMovie->client = nullptr;
            gameMovie->stop();
        }
        endingSwitchRoom("Rm60500");   // an ending still under way ends too
        h.ticks(2);
        h.clearBoxes();
        storyFlags->reset();
        if (invent) invent->releaseHeld();
    }
};

// ---------------------------------------------------------------- the cases

// The embassy: the lock pick's script waits on its two sounds, then opens
// the drawer room, whose entry hands the controls back.
void atTheLock(EndingRaceTest& t) {
    storyFlags->set(137);   // no embassy conversation takes over
    storyFlags->set(319);   // on the way to the suite: the stay timer runs
    kitSwitchRoom("Rm36000");
    t.h.ticks(2);
    kitSwitchRoom("Rm36300");
    t.h.ticks(2);
    kitSwitchRoom("Rm36200");
    t.h.ticks(2);
    invent->add(ITEM_LOCKPICK);
    invent->item(ITEM_LOCKPICK)->hold();
    t.h.ticks(1);
}
void pickTheLock(EndingRaceTest& t) { t.clickOn("Lock36200"); }
bool drawerOpened() { return currentRoom && currentRoom->name == "Rm36302"; }

// A street run: the player walks on through a cell's exit as the clock
// runs out.
void inTheFirstCell(EndingRaceTest& t) {
    storyFlags->set(247);
    storyFlags->set(410);
    kitSwitchRoom("95018");
    t.h.ticks(1);
    t.runUntil([] { return !storyFlags->test(410); }, 1200);
    t.h.ticks(1);
    t.h.clearBoxes();
    action::shootState->clockMinutes = 0;
    action::shootState->clockTens = 0;
    action::shootState->clockUnits = 1;   // the next second is the last
}
void walkNorth(EndingRaceTest& t) { t.clickOn("NorthExit"); }
bool leftTheFirstCell() { return currentRoom && currentRoom->name != "95018"; }

void dropTheStayTimer() {
    if (Script* s = EndingRaceTest::permanentScript("BackgroundScript36000"))
        if (Object* holder = s->client.get()) holder->dispose();
}
void dropTheRun() { action::abandonShootout(); }

const RaceCase kRaces[] = {
    {.label = "embassy stay / lock pick", .arrange = atTheLock, .timer = "BackgroundScript36000",
     .race = pickTheLock, .raced = drawerOpened, .endRoom = "Rm60000", .reason = 1,
     .cleanUp = dropTheStayTimer},
    {.label = "street run clock / a walk to the next cell", .arrange = inTheFirstCell, .timer = "timerscript",
     .race = walkNorth, .raced = leftTheFirstCell, .endRoom = "Rm7000", .reason = -1,
     .endFlag = 412, .cleanUp = dropTheRun},
};

TEST_F(EndingRaceTest, OnceATimerHasEndedTheGameNothingElseSwitchesOrHandsTheControlsBack) {
    for (const RaceCase& c : kRaces) {
        for (int offset : {-1, 0, 1}) {
            SCOPED_TRACE(std::string(c.label) + ", timer out at the step " +
                         (offset < 0 ? "minus one tick" : offset > 0 ? "plus one tick" : "tick"));
            runRace(c, offset);
        }
    }
}

// The pursuit: when the last turn ends the time-up line plays and the
// puzzle gives the van back to its room, which reads the outcome 15 ticks
// later. A click on the van's screen in between must not start the puzzle
// again over the arrest: at every one of those ticks, the game ends in jail.
TEST_F(EndingRaceTest, AfterThePursuitsTimeIsUpTheVanScreenStartsNothing) {
    int window = -1;   // ticks from the puzzle's close to the game over
    for (int clickAt = 0; clickAt == 0 || clickAt <= window; ++clickAt) {
        SCOPED_TRACE("screen clicked " + std::to_string(clickAt) + " ticks after the puzzle closed");
        storyFlags->set(129);
        kitSwitchRoom("Rm41500");
        h.ticks(2);
        clickOn("Screen41500");
        ASSERT_TRUE(runUntil([] { return action::currentBadman() != nullptr; }, 2000));
        h.ticks(2000);   // the briefing
        ASSERT_NE(action::currentBadman(), nullptr);
        action::currentBadman()->words.turns = 6;   // the last turn runs
        ASSERT_TRUE(runUntil([] { return currentPuzzle == nullptr; }, 6000));
        EXPECT_TRUE(flag(463));
        int tick = 0;
        for (; tick < 600 && h.roomName() == "Rm41500"; ++tick) {
            if (tick == clickAt && window >= 0) clickOn("Screen41500");
            h.ticks(1);
        }
        if (window < 0) window = tick;
        EXPECT_EQ(h.roomName(), "Rm60000");
        EXPECT_EQ(gameOverReasonOf(currentRoom), 1);
        kitSwitchRoom("Rm60500");
        h.ticks(2);
        storyFlags->reset();
    }
}

// ---------------------------------------------------------------- the lock pick across its first sound

// The stay runs out while the pick's script is under way: the capture's
// movie takes the sound driver, and a pick script that went on would play
// the drawer's sound into a refusal ("Can't find sound"), or open the
// drawer, under the capture. Once the stay is out the pick's script stops:
// no box, no drawer, no controls, jail. The stay runs out at ticks across
// the pick's first sound, counted from the click (tick 1 is the click's own).
TEST_F(EndingRaceTest, TheStayRunOutAcrossThePicksFirstSoundStopsThePick) {
    // The pick alone, the stay out of the way: the length of its first sound.
    atTheLock(*this);
    Script* stay = permanentScript("BackgroundScript36000");
    ASSERT_NE(stay, nullptr);
    runOutIn(*stay, 1 << 20);
    pickTheLock(*this);
    const auto firstSound = [] { return alertSound && alertSound->number == 36011 && alertSound->isPlaying(); };
    ASSERT_TRUE(firstSound());
    const int sound = ticksUntil([&] { return !firstSound(); }, 3000);
    ASSERT_GT(sound, 2);
    ASSERT_TRUE(runUntil(drawerOpened, 3000));
    backToTheMenu({.cleanUp = dropTheStayTimer});

    for (int out : {1, 2, sound / 2, sound - 1, sound, sound + 1, sound + 2}) {
        SCOPED_TRACE("the stay out in tick " + std::to_string(out) + " of the pick, its first sound " +
                     std::to_string(sound) + " ticks long");
        atTheLock(*this);
        stay = permanentScript("BackgroundScript36000");
        ASSERT_NE(stay, nullptr);
        runOutIn(*stay, out);
        h.clearBoxes();
        pickTheLock(*this);
        h.ticks(out);
        EXPECT_FALSE(drawerOpened());
        const Aftermath a = followTheEnding("Rm60000");
        EXPECT_EQ(a.rooms, (std::vector<std::string>{"Rm36200", "Rm60000"}));
        EXPECT_EQ(a.controlsBack, "");
        EXPECT_EQ(a.boxes, std::vector<std::string>{});
        EXPECT_EQ(gameOverReasonOf(currentRoom), 1);
        backToTheMenu({.cleanUp = dropTheStayTimer});
    }
}

// ---------------------------------------------------------------- a click against a window's end

// The player's answer clicked one tick before, at and one tick after the
// tick in which a timed window runs out (a click is taken before its tick's
// pass): before, the answer's road and no ending; after, the ending alone,
// with the click taking nothing, no other room, no controls and no box; at
// the tick, one of the two, never both.
struct ClickRace {
    const char* label;
    void (*arrange)(EndingRaceTest& t);   // the window is open, the answer can be clicked
    bool (*ran)();                        // the window has run out: the ending's step has run
    void (*answer)(EndingRaceTest& t);    // the player's click (takes no tick)
    bool (*answered)();                   // the answer's road was taken
    std::vector<std::string> rooms;       // from the window's end to the ending's last room
    int reason;                           // of the game-over room
    // Sets the timer to run out in that many ticks; null: the window runs
    // its own length.
    void (*runOut)(int ticks) = nullptr;
};

// Where the answer was when the window opened: a click there once it has
// gone lands on nothing.
int answerX = 0, answerY = 0;
void noteAnswer(Feature* f) {
    ASSERT_NE(f, nullptr);
    answerX = (f->left + f->right) / 2;
    answerY = (f->top + f->bottom) / 2;
}
void clickTheAnswer(EndingRaceTest& t) { t.h.click(answerX, answerY); }

bool scriptPast(const char* name, int state) {
    const Script* s = currentRoom ? currentRoom->script : nullptr;
    return s && s->name == name && s->state >= state;
}
bool inGameOver() { return currentRoom && currentRoom->name == "Rm60000"; }

void waitForIcon(EndingRaceTest& t, const char* icon) {
    ASSERT_TRUE(t.runUntil([icon] { return EndingRaceTest::castMember(icon) != nullptr; }, 20000)) << icon;
    t.h.ticks(1);
    noteAnswer(EndingRaceTest::castMember(icon));
}

// The stand-off's three windows.
void dropGunOffered(EndingRaceTest& t) {
    kitSwitchRoom("Rm93000");
    waitForIcon(t, "DropGunIcon");
}
void getGunOffered(EndingRaceTest& t) {
    dropGunOffered(t);
    clickTheAnswer(t);
    waitForIcon(t, "GetGunIcon");
}
void grendalOffered(EndingRaceTest& t) {
    action::shootState->targetCell = 95204;
    kitSwitchRoom("Rm93500");
    waitForIcon(t, "ShootBlakeIcon");
}

// The helicopter: the PowerBook in hand while the countdown runs.
Script* countdown() { return EndingRaceTest::permanentScript("CountDownScript90000"); }
void powerBookInHand(EndingRaceTest& t) {
    storyFlags->set(FLAG_BACKPACK_OPEN);
    kitSwitchRoom("Rm90001");
    t.h.ticks(2);
    t.clickCast("ClosedPowerBook");
    t.h.ticks(1);
    ASSERT_TRUE(t.runUntil(heliCountdownRuns, 300));
    storyFlags->set(FLAG_DOWNLOAD_STARTED);
    t.clickCast("PowerBook90001");
    t.h.ticks(1);
    ASSERT_TRUE(storyFlags->test(FLAG_POWERBOOK_IN_HAND));
    t.h.clearBoxes();
    noteAnswer(t.feature("Window90001"));
}
void countdownOutIn(int ticks) {
    Script* s = countdown();
    ASSERT_NE(s, nullptr);
    runOutIn(*s, ticks);
}
bool blownUp() { return currentRoom && (currentRoom->name == "Rm90004" || currentRoom->name == "Rm60000"); }

// The dacha's opening screen: its second icon up while its stretch runs.
void openingOffered(EndingRaceTest& t) {
    moviePlaysClear();
    kitSwitchRoom("Rm79000");
    ASSERT_TRUE(t.runUntil(
        [] {
            Dialog* d = dachaScreenDialog(1);
            return d && d->shownItems().size() >= 2 && currentUser->controls;
        },
        40000));
    const auto* icon = dynamic_cast<DItem*>(dachaScreenDialog(1)->at(1));
    ASSERT_NE(icon, nullptr);
    answerX = (icon->left + icon->right) / 2;
    answerY = (icon->top + icon->bottom) / 2;
}
bool playedRange(int first, int last) {
    for (const MoviePlay& p : moviePlays())
        if (p.file == "79000.avi" && p.first == first && p.last == last) return true;
    return false;
}

const ClickRace kClickRaces[] = {
    {.label = "the stand-off's drop-gun window", .arrange = dropGunOffered,
     .ran = [] { return scriptPast("Script93000", 4) || inGameOver(); }, .answer = clickTheAnswer,
     .answered = [] { return storyFlags->test(FLAG_GUN_DROPPED) != 0; }, .rooms = {"Rm93000", "Rm60000"},
     .reason = 2},
    {.label = "the stand-off's get-gun window", .arrange = getGunOffered,
     .ran = [] { return scriptPast("Script93001", 3) || inGameOver(); }, .answer = clickTheAnswer,
     .answered = [] { return storyFlags->test(FLAG_GUN_TAKEN) != 0; }, .rooms = {"Rm93000", "Rm60000"},
     .reason = 2},
    {.label = "Grendal's window", .arrange = grendalOffered,
     .ran = [] { return scriptPast("Script93500", 4) || inGameOver(); }, .answer = clickTheAnswer,
     .answered = [] { return storyFlags->test(FLAG_GRENDAL_SHOT) != 0; }, .rooms = {"Rm93500", "Rm60000"},
     .reason = 2},
    {.label = "the helicopter's countdown / the throw", .arrange = powerBookInHand, .ran = blownUp,
     .answer = clickTheAnswer, .answered = [] { return storyFlags->test(FLAG_POWERBOOK_THROWN) != 0; },
     .rooms = {"Rm90004", "Rm60000"}, .reason = 2, .runOut = countdownOutIn},
    {.label = "the dacha's opening stretch", .arrange = openingOffered,
     .ran = [] { return playedRange(1275, 1363) || inGameOver(); }, .answer = clickTheAnswer,
     .answered = [] { return playedRange(3975, 4156); }, .rooms = {"Rm79000", "Rm60000"}, .reason = 2},
};

TEST_F(EndingRaceTest, AnAnswerAndTheWindowsEndTakeOneRoadOnly) {
    for (const ClickRace& c : kClickRaces) {
        SCOPED_TRACE(c.label);
        // The window alone: the tick it runs out in. Each run sets out from
        // one standing of the loop, so the window opens on the same pass of
        // its tick.
        alignTheLoop(h);
        c.arrange(*this);
        if (HasFatalFailure()) return;
        alignTheLoop(h);
        if (c.runOut) c.runOut(40);
        const int out = ticksUntil(c.ran, 20000);
        ASSERT_GT(out, 2) << "the window never ran out";
        backToTheMenu({});

        for (int offset : {-1, 0, 1}) {
            SCOPED_TRACE(offset < 0 ? "clicked a tick before" : offset > 0 ? "clicked a tick after" : "clicked at the tick");
            alignTheLoop(h);
            c.arrange(*this);
            if (HasFatalFailure()) return;
            alignTheLoop(h);
            if (c.runOut) c.runOut(40);
            h.clearBoxes();
            h.ticks(out + offset - 1);
            c.answer(*this);
            bool ran = false, answered = false;
            for (int tick = 0; tick < 20000 && !ran && !answered; ++tick) {
                h.ticks(1);
                ran = c.ran();
                answered = c.answered();
            }
            if (offset < 0) {
                EXPECT_TRUE(answered) << "a click before the end";
            }
            if (offset > 0) {
                EXPECT_TRUE(ran) << "a click after the end";
            }
            if (ran) {
                EXPECT_FALSE(c.answered()) << "the answer taken after the window ran out";
                const Aftermath a = followTheEnding(c.rooms.back().c_str());
                EXPECT_FALSE(c.answered()) << "the answer taken under the ending";
                // A short ending may be over within the tick it began in.
                const std::vector<std::string> tail(c.rooms.end() - std::min(a.rooms.size(), c.rooms.size()),
                                                    c.rooms.end());
                EXPECT_EQ(a.rooms, tail);
                EXPECT_EQ(a.controlsBack, "");
                EXPECT_EQ(a.boxes, std::vector<std::string>{});
                EXPECT_EQ(gameOverReasonOf(currentRoom), c.reason);
            } else {
                EXPECT_TRUE(answered);
                EXPECT_FALSE(c.ran()) << "the window ran out after the answer";
            }
            backToTheMenu({});
        }
    }
}

} // namespace
