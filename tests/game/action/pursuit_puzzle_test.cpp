// The pursuit puzzle in the headless game on demo data: the briefing, map
// switches and scans, orders and walks, fights, specials and every ending,
// through the real host, agents and scripts.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/action/pursuit_objects.h"
#include "game/action/pursuit_state.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/saves/save_game.h"
#include "game/framework/objects/script.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/input/user.h"
#include "platform/log.h"
#include "tests/support/tool_harness.h"
#include "tools/mkdata/sgm_writer.h"

namespace action {
namespace {

class PursuitPuzzle : public ::testing::Test {
protected:
    void SetUp() override { pursuitToggles = PursuitToggles{}; }

    // The game in its test room with the puzzle opened over it; with
    // `seen` the walk-up is skipped. Runs the briefing out when asked.
    BadmanPuzzle* open(bool seen = true, bool brief = true) {
        std::vector<int> flags;
        if (seen) flags.push_back(FLAG_PURSUIT_SEEN);
        if (!t.start(flags)) return nullptr;
        new BadmanPuzzle;
        t.ticks(1);
        BadmanPuzzle* p = currentBadman();
        if (p && brief) {
            EXPECT_TRUE(tickUntil([p] { return !p->words.briefing; }, 2000)) << "the briefing never ended";
        }
        t.ticks(1);
        t.soundsStarted();
        return currentBadman();
    }
    template <class P>
    bool tickUntil(P p, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (p()) return true;
            t.ticks(1);
        }
        return p();
    }
    bool closed() { return currentPuzzle == nullptr; }
    bool heard(int sound) {
        const std::vector<int> s = t.soundsStarted();
        return std::find(s.begin(), s.end(), sound) != s.end();
    }
    PursuitAgent* agent(int type) { return currentBadman() ? currentBadman()->agent(type) : nullptr; }
    AgentWords& words(int type) { return currentBadman()->words.agent(type); }
    // Clicks an agent, then a room of the map on show.
    void orderTo(int type, int room) {
        PursuitAgent* a = agent(type);
        ASSERT_NE(a, nullptr);
        t.click(a->x, a->y);
        const BoardRect& r = boardRooms[static_cast<size_t>(room)].rect;
        t.click(r.x + 4, r.y + 4);
    }
    // A save of the entry room beside the data (where a bare name is looked for).
    void writeSave(const char* file) {
        quorvane::mkdata::SgmSpec spec = quorvane::mkdata::sgmNewGame();
        spec.room = "Rm41500";
        const quorvane::mkdata::Bytes bytes = quorvane::mkdata::sgmBytes(spec);
        const auto path = std::filesystem::temp_directory_path() / ("quorvane-tools-" + std::to_string(::getpid())) / file;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Nothing of the puzzle is saved: the restored entry room is idle.
    void expectIdleEntryRoom() {
        EXPECT_EQ(t.room(), "Rm41500");
        EXPECT_EQ(currentPuzzle, nullptr);
        EXPECT_EQ(pursuitAgents, nullptr);
        EXPECT_NE(inputMode, MODE_TOOL_SCREEN);
    }
    // The program ends by its own quit: exit value 0, no box, no error in
    // the log, and nothing of the puzzle left for a later run to trip over.
    void expectCleanQuit() {
        t.game().clearBoxes();
        EXPECT_EQ(t.game().quit(), 0);
        EXPECT_FALSE(t.game().running());
        EXPECT_TRUE(t.game().boxTexts().empty());
        for (const auto& line : t.game().headless().log().lines())
            EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
        EXPECT_EQ(currentPuzzle, nullptr);
        EXPECT_EQ(pursuitAgents, nullptr);
        EXPECT_EQ(currentBadman(), nullptr);
    }
    bool walkedTo(int type, int room, int limit = 3000) {
        return tickUntil([&] { return words(type).room == room && words(type).state == AGENT_IDLE; }, limit);
    }

    quorvane::ToolHarness t;
};

TEST_F(PursuitPuzzle, TheBriefingPlacesTheAgentsAndStartsTheClock) {
    BadmanPuzzle* p = open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->name, "badman");
    EXPECT_EQ(inputMode, MODE_TOOL_SCREEN);
    const int wantX[AGENT_TYPES] = {115, 95, 105, 105};
    for (int type = 0; type < AGENT_TYPES; ++type) {
        ASSERT_NE(agent(type), nullptr);
        EXPECT_EQ(agent(type)->name, agentName(type));
        EXPECT_EQ(agent(type)->x, wantX[type]);
        EXPECT_EQ(words(type).room, START_ROOM);
    }
    ASSERT_NE(p->script, nullptr);
    EXPECT_EQ(p->script->name, "badscript");
    EXPECT_TRUE(currentUser->controls);
    ASSERT_NE(gameMusic, nullptr);
    EXPECT_EQ(gameMusic->number, SONG_PURSUIT);
}

TEST_F(PursuitPuzzle, AFirstVisitPlaysTheWalkUp) {
    BadmanPuzzle* p = open(false, false);
    ASSERT_NE(p, nullptr);
    for (int type = 0; type < AGENT_TYPES; ++type) EXPECT_EQ(agent(type)->x, 33);
    ASSERT_TRUE(tickUntil([this] { return agent(HENDERSON)->script != nullptr; }, 400));
    EXPECT_EQ(agent(HENDERSON)->script->name, "walkupscript");
    EXPECT_FALSE(t.flag(FLAG_PURSUIT_SEEN));
    ASSERT_TRUE(tickUntil([p] { return !p->words.briefing; }, 3000));
    EXPECT_TRUE(t.flag(FLAG_PURSUIT_SEEN));
}

TEST_F(PursuitPuzzle, MapButtonsSwitchOnlyToAnotherMapAndDropTheMarkersPlaying) {
    BadmanPuzzle* p = open();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(t.click("ScanButton"));
    EXPECT_TRUE(heard(SOUND_SCAN));
    EXPECT_EQ(p->markerCount(), 3);
    EXPECT_FALSE(p->words.scanAvailable);
    // Map 1's button: the map on show, no sound.
    t.click(480, 215);
    EXPECT_FALSE(heard(SOUND_MAP));
    EXPECT_EQ(p->markerCount(), 3);
    t.click(480, 253);   // map 0
    EXPECT_TRUE(heard(SOUND_MAP));
    EXPECT_EQ(p->words.currentMap, 0);
    EXPECT_EQ(p->markerCount(), 0);
    EXPECT_TRUE(p->words.scanAvailable);
    // The agents on map 1 are hidden at the next event.
    t.hover(300, 300);
    EXPECT_TRUE(agent(SCHIFF)->flags & 1u);
    t.click(480, 177);   // map 2, then back to 1: they show again
    t.click(480, 215);
    t.hover(300, 310);
    EXPECT_FALSE(agent(SCHIFF)->flags & 1u);
}

TEST_F(PursuitPuzzle, ThirtyScansInATurnKeepNoMarkerBeyondTheOnesPlaying) {
    BadmanPuzzle* p = open();
    ASSERT_NE(p, nullptr);
    p->words.turns = -100;   // no time-up while the scans pile up their cost
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(tickUntil([p] { return p->words.scanAvailable != 0; }, 600)) << "scan " << i;
        ASSERT_TRUE(t.click("ScanButton"));
        EXPECT_LE(p->markerCount(), 3);
    }
    EXPECT_EQ(p->words.scans, 30);
    EXPECT_EQ(p->words.turns, -100 + 2 * 27);
}

TEST_F(PursuitPuzzle, AMoveOrderWalksRoomByRoomAndARefusedOneStays) {
    BadmanPuzzle* p = open();
    ASSERT_NE(p, nullptr);
    orderTo(SCHIFF, 10);   // 8 -> 9 -> 10 through closed doors
    EXPECT_TRUE(heard(SOUND_ORDER));
    EXPECT_EQ(words(SCHIFF).state, AGENT_MOVING);
    ASSERT_TRUE(walkedTo(SCHIFF, 10));
    EXPECT_EQ(words(SCHIFF).knowledge[1][9], KNOWN);
    // Room 19 walled off: no route.
    p->words.doors[1][29] = DOOR_WALL;
    p->words.doors[1][32] = DOOR_WALL;
    orderTo(SCHIFF, 19);
    EXPECT_TRUE(heard(SOUND_REFUSED));
    EXPECT_EQ(words(SCHIFF).state, AGENT_IDLE);
    EXPECT_EQ(words(SCHIFF).room, 10);
}

TEST_F(PursuitPuzzle, AnOrderForAnotherFloorGoesThroughTheSideRoom) {
    BadmanPuzzle* p = open();
    ASSERT_NE(p, nullptr);
    // Washinton selected on map 1, then the order given on map 2.
    t.click(agent(WASHINTON)->x, agent(WASHINTON)->y);
    t.click(480, 177);
    const BoardRect& r = boardRooms[9].rect;
    t.click(r.x + 4, r.y + 4);
    EXPECT_EQ(words(WASHINTON).target, SIDE_ROOM_WEST);
    EXPECT_EQ(words(WASHINTON).savedTarget, 9);
    ASSERT_TRUE(walkedTo(WASHINTON, 9, 5000));
    EXPECT_EQ(words(WASHINTON).map, 2);
    EXPECT_EQ(words(WASHINTON).savedTarget, UNSET);
    EXPECT_EQ(words(WASHINTON).savedMap, UNSET);
}

TEST_F(PursuitPuzzle, ABusyRoomHoldsAWalkerUntilItIsFree) {
    BadmanPuzzle* p = open();
    ASSERT_NE(p, nullptr);
    p->words.busy[1][9] = 1;
    orderTo(AGUILA, 9);
    ASSERT_TRUE(tickUntil([this] { return words(AGUILA).blocked != 0; }, 600));
    t.ticks(60);
    EXPECT_EQ(words(AGUILA).room, 8);
    p->words.busy[1][9] = 0;
    ASSERT_TRUE(walkedTo(AGUILA, 9));
    EXPECT_EQ(words(AGUILA).blocked, 0);
}

TEST_F(PursuitPuzzle, AFightWhoseLineCannotStartFreesItsRoom) {
    BadmanPuzzle* p = open();
    ASSERT_NE(p, nullptr);
    // Map 1: 10 -> 14 holds an opponent (120). Another agent's extra-turn
    // line is playing, so the fight line is refused.
    p->words.contents[1][10] = CONTENT_SEARCHED;
    AgentWords& w = words(HENDERSON);
    orderTo(HENDERSON, 9);
    ASSERT_TRUE(walkedTo(HENDERSON, 9));
    orderTo(HENDERSON, 10);
    ASSERT_TRUE(walkedTo(HENDERSON, 10));
    p->words.speaking = 1;
    p->words.extraTurnLineSaid = 1;
    orderTo(HENDERSON, 14);
    ASSERT_TRUE(tickUntil([&] { return w.room == 14; }, 3000));
    EXPECT_EQ(p->words.busy[1][14], 0);
    EXPECT_EQ(w.fighting, 0);
    ASSERT_TRUE(walkedTo(HENDERSON, 14));
    // Another agent can go in.
    p->words.speaking = 0;
    p->words.extraTurnLineSaid = 0;
    orderTo(SCHIFF, 9);
    ASSERT_TRUE(walkedTo(SCHIFF, 9));
}

TEST_F(PursuitPuzzle, SpecialsActOnTheRoomBesideTheAgent) {
    BadmanPuzzle* p = open();
    ASSERT_NE(p, nullptr);
    // Schiff's special: a click on 12's group (12) from room 8, with the
    // side between them (door 19) walled.
    p->words.doors[1][19] = DOOR_WALL;
    PursuitAgent* s = agent(SCHIFF);
    t.click(s->x, s->y);
    t.click(390, 27);   // his special button
    EXPECT_EQ(words(SCHIFF).mode, MODE_SPECIAL);
    const BoardRect& r = boardRooms[12].rect;
    t.click(r.x + 4, r.y + 4);
    EXPECT_EQ(p->words.doors[1][19], DOOR_BREACH);
    EXPECT_EQ(words(SCHIFF).charges, START_CHARGES - 1);
    EXPECT_EQ(words(SCHIFF).state, AGENT_IDLE);
    // The breach line holds both rooms until it ends.
    EXPECT_EQ(p->words.busy[1][12], 1);
    ASSERT_TRUE(tickUntil([p] { return p->words.busy[1][12] == 0; }, 300));
    EXPECT_EQ(words(SCHIFF).breachRoom, UNSET);

    // A group with no room beside the agent: refused.
    t.click(s->x, s->y);
    t.click(390, 27);
    const BoardRect& far = boardRooms[3].rect;
    t.click(far.x + 4, far.y + 4);
    EXPECT_TRUE(heard(SOUND_REFUSED));
    EXPECT_EQ(words(SCHIFF).charges, START_CHARGES - 1);
}

TEST_F(PursuitPuzzle, AnExtraTurnRoomLineThatCannotBeSaidIsNotMarkedSaid) {
    BadmanPuzzle* p = open();
    ASSERT_NE(p, nullptr);
    // Another line holds the speech when Aguila walks into an extra-turn
    // room: its line is not said, so nothing may hold it as playing (fights
    // would never stop the speech for it) and the next visit mentions it.
    p->words.contents[1][12] = CONTENT_EXTRA_TURN;   // a group of its own, below the corridor
    orderTo(AGUILA, 12);
    p->words.speaking = 1;
    ASSERT_TRUE(walkedTo(AGUILA, 12));
    EXPECT_EQ(p->words.extraTurnLineSaid, 0);
    EXPECT_EQ(words(AGUILA).extraTurnLine, 0);
}

TEST_F(PursuitPuzzle, ASpecialActsWhileAnotherAgentSpeaksButSaysNothing) {
    BadmanPuzzle* p = open();
    ASSERT_NE(p, nullptr);
    // Henderson is talking; Washinton throws a grenade into 9 (map 1, door
    // 15 closed but passable).
    ASSERT_EQ(agent(HENDERSON)->speak(409), 1);
    t.soundsStarted();
    for (int r : {8, 9, 10, 11}) p->words.contents[1][r] = 0;
    words(WASHINTON).nextRoom = 9;
    agent(WASHINTON)->special();
    EXPECT_EQ(words(WASHINTON).charges, START_CHARGES - 1);
    EXPECT_EQ(p->words.contents[1][9], CONTENT_GRENADED);
    EXPECT_EQ(words(WASHINTON).speaking, 0);
    EXPECT_FALSE(heard(465));
}

// ---------------------------------------------------------------- endings

struct Ending {
    const char* name;
    void (*arrange)(BadmanPuzzle& p);
    bool caught, trap, timeUp;
};

const Ending kEndings[] = {
    {"Caught", [](BadmanPuzzle& p) {
         // The wanted man waits in 9; Schiff cannot lose to him.
         p.words.contents[1][9] = CONTENT_WANTED;
         p.words.agent(SCHIFF).health = 1000;
         p.agent(SCHIFF)->words().target = 9;
         p.agent(SCHIFF)->moveTo();
     }, true, false, false},
    {"TimeUp", [](BadmanPuzzle& p) {
         p.words.turns = 6;
         p.cue();
     }, false, false, true},
    {"AllDown", [](BadmanPuzzle& p) {
         for (int type = 0; type < AGENT_TYPES; ++type) p.words.agent(type).health = 0;
     }, false, false, false},
    {"BreachIntoATrap", [](BadmanPuzzle& p) {
         p.words.doors[1][19] = DOOR_WALL;
         p.words.contents[1][12] = CONTENT_TRAPPED;
         p.agent(SCHIFF)->words().nextRoom = 12;
         p.agent(SCHIFF)->special();
     }, false, true, false},
    {"BreachIntoTheWantedMansRoom", [](BadmanPuzzle& p) {
         p.words.contents[1][9] = CONTENT_WANTED;
         p.agent(WASHINTON)->words().nextRoom = 9;
         p.agent(WASHINTON)->special();
     }, false, false, false},
};

class PursuitEnding : public PursuitPuzzle, public ::testing::WithParamInterface<Ending> {};

TEST_P(PursuitEnding, ClosesThePuzzleOnceWithItsFlags) {
    const Ending& e = GetParam();
    BadmanPuzzle* p = open();
    ASSERT_NE(p, nullptr);
    // Walks and markers live while it ends.
    ASSERT_TRUE(t.click("ScanButton"));
    orderTo(HENDERSON, 10);
    e.arrange(*p);
    ASSERT_TRUE(tickUntil([this] { return closed(); }, 4000));
    EXPECT_EQ(t.flag(FLAG_PURSUIT_CAUGHT), e.caught);
    EXPECT_EQ(t.flag(FLAG_PURSUIT_TRAP), e.trap);
    EXPECT_EQ(t.flag(FLAG_PURSUIT_TIME_UP), e.timeUp);
    EXPECT_EQ(pursuitAgents, nullptr);
    EXPECT_NE(inputMode, MODE_TOOL_SCREEN);
    t.ticks(3);
}

INSTANTIATE_TEST_SUITE_P(Endings, PursuitEnding, ::testing::ValuesIn(kEndings),
                         [](const ::testing::TestParamInfo<Ending>& param) { return std::string(param.param.name); });

TEST_F(PursuitPuzzle, TheTimeUpLineAndTheAllDownTestInOneTickCloseOnce) {
    BadmanPuzzle* p = open();
    ASSERT_NE(p, nullptr);
    p->words.turns = 6;
    p->cue();
    for (int type = 0; type < AGENT_TYPES; ++type) p->words.agent(type).active = 0;
    p->words.agentsDown = AGENT_TYPES;
    ASSERT_TRUE(tickUntil([this] { return closed(); }, 600));
    EXPECT_FALSE(t.flag(FLAG_PURSUIT_CAUGHT));
    t.ticks(5);
}

TEST_F(PursuitPuzzle, ARestoreMidBriefingLeavesTheIdleEntryRoom) {
    ASSERT_NE(open(false, false), nullptr);
    t.ticks(20);
    writeSave("pursuit.sgm");
    ASSERT_TRUE(restoreGameFrom("pursuit.sgm"));
    t.ticks(30);
    expectIdleEntryRoom();
}

TEST_F(PursuitPuzzle, ARestoreMidWalkLeavesTheIdleEntryRoom) {
    ASSERT_NE(open(), nullptr);
    orderTo(WASHINTON, 10);
    ASSERT_TRUE(t.click("ScanButton"));
    t.ticks(5);
    writeSave("pursuit.sgm");
    ASSERT_TRUE(restoreGameFrom("pursuit.sgm"));
    t.ticks(30);
    expectIdleEntryRoom();
}

TEST_F(PursuitPuzzle, QuittingMidBriefingLeavesNothingBehind) {
    BadmanPuzzle* p = open(false, false);
    ASSERT_NE(p, nullptr);
    t.ticks(20);
    ASSERT_TRUE(p->words.briefing);
    expectCleanQuit();
}

TEST_F(PursuitPuzzle, QuittingMidWalkLeavesNothingBehind) {
    BadmanPuzzle* p = open();
    ASSERT_NE(p, nullptr);
    orderTo(WASHINTON, 10);
    ASSERT_TRUE(t.click("ScanButton"));
    t.ticks(5);
    ASSERT_EQ(words(WASHINTON).state, AGENT_MOVING);
    expectCleanQuit();
}

} // namespace
} // namespace action
