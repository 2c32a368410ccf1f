// The assassination suite: its decisions over the two story words, its
// tables, and on the whole game the walk-out, the back room's states, the
// window loop and the trigger.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/framework/story/flags.h"
#include "game/framework/interface/invent.h"
#include "game/framework/objects/list.h"
#include "game/framework/movie/movie.h"
#include "game/framework/movie/movie_log.h"
#include "game/framework/saves/save_game.h"
#include "game/framework/story/story_state.h"
#include "game/framework/input/user.h"
#include "game/rooms/field/suite_logic.h"
#include "game/rooms/field/suite_rooms.h"
#include "tests/support/room_test.h"
#include "tools/mkdata/movie_files.h"
#include "tools/mkdata/sgm_writer.h"

namespace {

// ---------------------------------------------------------------- decisions

std::vector<std::string> namesOf(const SuiteLayout& l) {
    // Null slots in the fixed features array are skipped, so a layout compares by its named
    // features in their order.
    std::vector<std::string> names;
    for (const char* n : l.features)
        if (n) names.emplace_back(n);
    return names;
}

TEST(SuiteRules, TheBackRoomLaysOutBySuiteState) {
    using Names = std::vector<std::string>;
    struct Row {
        int state, picture;
        Names features;
    };
    const Names fresh{"Floor96300", "CoveredFloorView96300", "OutWindow96300"};
    // States 0, 5 and -1 all give the fresh layout on picture 96300, so any word outside 1 to 4
    // falls back to it; states 2, 3 and 4 change the picture to 96400, 96500 and 96600.
    const Row kRows[] = {
        {0, 96300, fresh},
        {1, 96300, {"OutWindow96300", "Floor96300"}},
        {2, 96400, {"ClosedCase96300", "OutWindow96300"}},
        {3, 96500, {"OpenedCase96300", "OutWindow96300"}},
        {4, 96600, {"PEG96300", "OutWindow96300"}},
        {5, 96300, fresh},
        {-1, 96300, fresh},
    };
    for (const Row& r : kRows) {
        EXPECT_EQ(backRoom(r.state).picture, r.picture) << r.state;
        EXPECT_EQ(namesOf(backRoom(r.state)), r.features) << r.state;
    }
    // The floor uncovers the case only once the covering is off.
    for (int state : {0, 2, 4, -1}) {
        EXPECT_EQ(floorClick(state).state, 1) << state;
        EXPECT_FALSE(floorClick(state).redraw) << state;
    }
    EXPECT_EQ(floorClick(1).state, 2);
    EXPECT_TRUE(floorClick(1).redraw);
}

TEST(SuiteRules, TheWindowLoopAndTheTrigger) {
    // Odd cues give 1080 to 1184 and even cues 1200 to 1293, and cue 10 gives none: nine cues,
    // five odd and four even, which is the 5 and 4 plays counted when the loop runs out.
    for (int cue = 1; cue <= 9; ++cue) {
        ASSERT_TRUE(triggerRange(cue)) << cue;
        EXPECT_EQ(*triggerRange(cue), cue % 2 ? (FrameRange{1080, 1184}) : (FrameRange{1200, 1293})) << cue;
    }
    EXPECT_FALSE(triggerRange(10));

    struct Pull {
        int frame;
        TriggerPull result;
    };
    // The rows fix inclusive hit edges: 1093 to 1119, 1171 to 1199 and 1261 to 1293; one frame to
    // either side, and frame 0, is Missed.
    const Pull kPulls[] = {
        {1092, TriggerPull::Missed}, {1093, TriggerPull::Hit}, {1119, TriggerPull::Hit},
        {1120, TriggerPull::Missed}, {1170, TriggerPull::Missed}, {1171, TriggerPull::Hit},
        {1199, TriggerPull::Hit},    {1260, TriggerPull::Missed}, {1261, TriggerPull::Hit},
        {1293, TriggerPull::Hit},    {1294, TriggerPull::Missed}, {0, TriggerPull::Missed},
    };
    for (const Pull& p : kPulls) EXPECT_EQ(triggerShot(p.frame, true), p.result) << p.frame;
    // With false as the second argument, even frame 1100, inside a hit window, is Ignored.
    EXPECT_EQ(triggerShot(1100, false), TriggerPull::Ignored);
}

TEST(SuiteRules, TheEndingFollowsTheExitState) {
    struct Row {
        int exitState;
        bool warned;
        const char* file;
        FrameRange range;
        int flag;
        bool leaves;   // with the flags as the ending leaves them
    };
    // Only state 0 looks at the warning: unwarned it plays the separate 96200.avi and sets
    // FLAG_WALKOUT_WARNED, warned it plays 1305 to 1581 and sets FLAG_WALKOUT_DONE; state 2 plays
    // 1800 to 2169, and every other state plays 1305 to 1581 with no flag (-1).
    const Row kRows[] = {
        {0, false, "96200.avi", {}, FLAG_WALKOUT_WARNED, false},
        {0, true, nullptr, {1305, 1581}, FLAG_WALKOUT_DONE, true},
        {1, false, nullptr, {1305, 1581}, -1, true},
        {2, true, nullptr, {1800, 2169}, -1, true},
        {7, false, nullptr, {1305, 1581}, -1, true},    // a bad saved word plays as 1
        {-3, false, nullptr, {1305, 1581}, -1, true},
    };
    for (const Row& r : kRows) {
        const SuiteEnding e = exitEnding(r.exitState, r.warned);
        EXPECT_STREQ(e.file, r.file) << r.exitState;
        EXPECT_EQ(e.range, r.range) << r.exitState;
        EXPECT_EQ(e.setFlag, r.flag) << r.exitState;
        // The second argument is whether the ending sets FLAG_WALKOUT_DONE; only the first warning
        // keeps the player in the suite.
        EXPECT_EQ(endingLeavesSuite(r.exitState, e.setFlag == FLAG_WALKOUT_DONE), r.leaves) << r.exitState;
        // An ending played as a range of the suite movie must end inside that movie.
        if (!e.file) {
            EXPECT_LT(e.range.last, quorvane::mkdata::demoMovieFrames(SUITE_MOVIE));
        }
    }
}

// ---------------------------------------------------------------- tables

TEST(SuiteTables, ExitsAndFeatures) {
    // Both north exits share this rectangle.
    const KitRect north{100, 100, 350, 250};
    const RowWant kRows[] = {
        {&kRm96100Table, "NorthExit96100", north, KitCursor::North, "Rm96300"},
        {&kRm96200Table, "NorthExit96200", north, KitCursor::North, nullptr},
        {&kRm96200Table, "EastExit96200", EAST_EXIT_RECT, KitCursor::East, nullptr},   // both act alone
        {&kRm96300Table, "Floor96300", {200, 250, 150, 150}},
        {&kRm96300Table, "ClosedCase96300", {200, 250, 150, 150}},
        {&kRm96300Table, "OpenedCase96300", {200, 250, 150, 150}},
        {&kRm96300Table, "PEG96300", {200, 150, 150, 150}},
        {&kRm96300Table, "OutWindow96300", {60, 25, 356, 43}},
    };
    expectRows(kRows);
    // Slot 1 of the PEG's verbs is the needle pack, the item raiseTheLoadedPEG holds when it
    // clicks the PEG.
    EXPECT_EQ(featureNamed(kRm96300Table, "PEG96300")->verbs[1], VERB_NEEDLE_PACK);
    // Every scene lies in the suite's movie.
    const int frames = quorvane::mkdata::demoMovieFrames(SUITE_MOVIE);
    // 2170 frames make 2169 the last one, where the shot ending 1800 to 2169 stops.
    EXPECT_EQ(frames, 2170);
    // Every scripted row of these rooms must stop before the movie's end.
    for (const RoomTable* t : {&kRm96000Table, &kRm96200Table, &kRm96300Table})
        for (const Step* row : kitRowsOf(*t)) EXPECT_LT(row->last, frames);
}

// ---------------------------------------------------------------- on the game

class SuiteGameTest : public RoomGameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(bootDemo(true));
        h.ticks(2);
        // Clears the movie log, so played, playedFile and rangesPlayed see only what the test
        // plays.
        moviePlaysClear();
    }
    bool playedFile(const char* file) const {
        for (const MoviePlay& p : moviePlays())
            if (p.file == file) return true;
        return false;
    }
    int rangesPlayed(int first, int last) const {
        int n = 0;
        // Counts exact plays of one range of the suite movie, each match adding 1.
        for (const MoviePlay& p : moviePlays()) n += p.file == SUITE_MOVIE && p.first == first && p.last == last;
        return n;
    }
    Object* trigger() const {
        // The trigger view exists only while the window loop is on, so tests wait for it to appear
        // and check that it is gone afterwards.
        for (Node* n = permanentList->firstNode(); n; n = n->next)
            if (n->element() && n->element()->name == "PEGTriggerView96300") return n->element();
        return nullptr;
    }
    // The back room with the PEG out and loaded, raised to the window: the
    // window loop is on.
    void raiseTheLoadedPEG() {
        // State 4 lays out the PEG: the first click, with the needle pack held, loads it and uses
        // up the item; the second click, with nothing held, raises it.
        suiteState = 4;
        invent->add(ITEM_NEEDLE_PACK);
        enter("Rm96300");
        holdItem(ITEM_NEEDLE_PACK);
        clickOn("PEG96300");
        h.ticks(2);
        ASSERT_TRUE(flag(FLAG_PEG_LOADED));
        ASSERT_FALSE(invent->has(ITEM_NEEDLE_PACK));
        clickOn("PEG96300");
        for (int i = 0; i < 3000 && !trigger(); ++i) h.ticks(1);
        ASSERT_NE(trigger(), nullptr);
        EXPECT_TRUE(played(SUITE_MOVIE, 960, 1079));
        EXPECT_EQ(currentUser->controls, 0);
    }
    // Runs the loop to the frame (as the movie counts it) and pulls the trigger.
    void pullAt(int frame) {
        // Waits up to 20000 ticks; the pull needs the movie to stand exactly on the frame, then
        // clicks the view's centre, for example left 100 and right 200 give x 150.
        for (int i = 0; i < 20000 && gameMovie->currentFrame() < frame; ++i) h.ticks(1);
        ASSERT_EQ(gameMovie->currentFrame(), frame);
        Feature* view = dynamic_cast<Feature*>(trigger());
        ASSERT_NE(view, nullptr);
        h.click((view->left + view->right) / 2, (view->top + view->bottom) / 2);
        h.ticks(1);
    }
};

// North out of the side room warns once and stays, then walks out for good;
// the side room's east exit leads to the corridor until north was taken there.
TEST_F(SuiteGameTest, WalkingOutWarnsOnceThenEnds) {
    // The opening plays 0 to 750 and ends in Rm96100 with the needle pack given and input on.
    kitSwitchRoom("Rm96000");
    ASSERT_TRUE(runUntilRoom("Rm96100"));
    EXPECT_TRUE(played(SUITE_MOVIE, 0, 750));
    EXPECT_TRUE(invent->has(ITEM_NEEDLE_PACK));
    EXPECT_EQ(currentUser->controls, 1);
    enter("Rm96200");
    // Before north has been taken, the side room's east exit leads back to Rm96100.
    clickOn("EastExit96200");
    h.ticks(2);
    EXPECT_EQ(h.roomName(), "Rm96100");
    // Taking north from Rm96100 sets FLAG_SUITE_NORTH, after which the same east exit leads to
    // Rm96300.
    clickOn("NorthExit96100");
    h.ticks(2);
    EXPECT_EQ(h.roomName(), "Rm96300");
    EXPECT_TRUE(flag(FLAG_SUITE_NORTH));
    clickOn("WestExit96300");
    h.ticks(2);
    clickOn("EastExit96200");
    h.ticks(2);
    EXPECT_EQ(h.roomName(), "Rm96300");

    enter("Rm96200");
    clickOn("NorthExit96200");
    // Waits while the room script runs; the warning plays and the player stays in Rm96200 with
    // input back.
    for (int i = 0; i < 3000 && currentRoom->script; ++i) h.ticks(1);
    EXPECT_TRUE(playedFile("96200.avi"));
    EXPECT_TRUE(flag(FLAG_WALKOUT_WARNED));
    EXPECT_FALSE(flag(FLAG_WALKOUT_DONE));
    EXPECT_EQ(h.roomName(), "Rm96200");
    EXPECT_EQ(currentUser->controls, 1);
    // The second try plays the walk-out ending and leaves for Rm60500, and the exit word stays 0.
    clickOn("NorthExit96200");
    ASSERT_TRUE(runUntilRoom("Rm60500"));
    EXPECT_TRUE(played(SUITE_MOVIE, 1305, 1581));
    EXPECT_TRUE(flag(FLAG_WALKOUT_DONE));
    EXPECT_EQ(suiteExitState, 0);
}

// The covering, the bare floor, the case: each a new back room under its
// sound; a floor click in any other state only sets 1.
TEST_F(SuiteGameTest, TheBackRoomUncoversTheCase) {
    enter("Rm96300");
    Room* first = currentRoom;
    Feature* covering = castMember("CoveredFloorView96300");
    ASSERT_NE(covering, nullptr);
    // Acting on the covering returns 1, sets state 1 and builds a new room, which the changed
    // currentRoom pointer shows.
    EXPECT_EQ(covering->actOnVerb(VERB_NORMAL), 1);
    h.ticks(2);
    EXPECT_EQ(suiteState, 1);
    EXPECT_NE(currentRoom, first) << "the covering redraws the room";
    ASSERT_NE(feature("Floor96300"), nullptr);
    EXPECT_EQ(feature("ClosedCase96300"), nullptr);
    // The floor takes state 1 to 2 and shows the closed case; clicking the case then reaches state
    // 4 directly.
    clickOn("Floor96300");
    h.ticks(2);
    EXPECT_EQ(suiteState, 2);
    ASSERT_NE(feature("ClosedCase96300"), nullptr);
    clickOn("ClosedCase96300");
    h.ticks(2);
    EXPECT_EQ(suiteState, 4);
    EXPECT_NE(feature("PEG96300"), nullptr);
    EXPECT_NE(feature("OutWindow96300"), nullptr);

    suiteState = 0;
    enter("Rm96300");
    Room* same = currentRoom;
    // From state 0 the floor only sets 1, and the room pointer is unchanged, as floorClick's
    // redraw false implies.
    feature("Floor96300")->actOnVerb(VERB_NORMAL);
    h.ticks(2);
    EXPECT_EQ(suiteState, 1);
    EXPECT_EQ(currentRoom, same) << "no redraw";

    // The opened case of state 3 assembles the PEG through Rm96700.
    suiteState = 3;
    enter("Rm96300");
    // The opened case passes through Rm96700 and back within 200 ticks, ending in state 4 with
    // FLAG_PEG_ASSEMBLED set.
    clickOn("OpenedCase96300");
    ASSERT_TRUE(runUntilRoom("Rm96300", 200));
    h.ticks(2);
    EXPECT_EQ(suiteState, 4);
    EXPECT_TRUE(flag(FLAG_PEG_ASSEMBLED));
    EXPECT_NE(feature("PEG96300"), nullptr);
}

// A pull inside a window shoots; outside it, or the loop running out, misses.
TEST_F(SuiteGameTest, TheTriggerDecidesTheEnding) {
    struct Case {
        int frame;   // 0: no pull
        int exitState;
        bool shot;
    };
    // 1100 lies in a hit window and sets exit word 2; 1130 lies inside the first loop range but
    // outside its window and sets 1; 0 never pulls, so the loop runs through all nine cues and
    // sets 1.
    const Case kCases[] = {{1100, 2, true}, {1130, 1, false}, {0, 1, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.frame);
        // The fixture is set up once per TEST_F, so the exit word, the fired flag and the movie
        // log are reset for each case.
        suiteExitState = 0;
        storyFlags->clear(FLAG_PEG_FIRED);
        moviePlaysClear();
        raiseTheLoadedPEG();
        if (c.frame) pullAt(c.frame);
        ASSERT_TRUE(runUntilRoom("Rm60500"));
        EXPECT_EQ(suiteExitState, c.exitState);
        EXPECT_EQ(flag(FLAG_PEG_FIRED), c.frame != 0);
        // A missed pull unloads the PEG too; only the run with no pull leaves it loaded.
        EXPECT_EQ(flag(FLAG_PEG_LOADED), c.frame == 0) << "only a pull unloads the PEG";
        // A shot plays 765 to 938 and then 1800 to 2169, a miss plays 1305 to 1581, never both.
        EXPECT_EQ(played(SUITE_MOVIE, 765, 938), c.shot);
        EXPECT_EQ(played(SUITE_MOVIE, 1800, 2169), c.shot);
        EXPECT_EQ(played(SUITE_MOVIE, 1305, 1581), !c.shot);
        EXPECT_EQ(trigger(), nullptr);
        if (!c.frame) {
            EXPECT_EQ(rangesPlayed(1080, 1184), 5);
            EXPECT_EQ(rangesPlayed(1200, 1293), 4);
        }
    }
}

// Unloaded, the trigger takes no pull and the loop runs out.
TEST_F(SuiteGameTest, AnUnloadedTriggerDoesNothing) {
    suiteState = 4;
    enter("Rm96300");
    // With no needle pack held the first click raises the PEG unloaded.
    clickOn("PEG96300");
    for (int i = 0; i < 3000 && !trigger(); ++i) h.ticks(1);
    ASSERT_NE(trigger(), nullptr);
    // 1100 would hit if the PEG were loaded; here the view stays, nothing fires and the loop runs
    // out to exit word 1.
    pullAt(1100);
    EXPECT_NE(trigger(), nullptr);
    EXPECT_FALSE(flag(FLAG_PEG_FIRED));
    ASSERT_TRUE(runUntilRoom("Rm60500"));
    EXPECT_EQ(suiteExitState, 1);
    EXPECT_FALSE(played(SUITE_MOVIE, 765, 938));
}

// A restored exit word outside 0 and 2 plays the missed ending and leaves.
TEST_F(SuiteGameTest, AStrayExitWordPlaysAsMissed) {
    // exitEnding plays any word but 0 and 2 as 1, so 7 gives the missed ending.
    suiteExitState = 7;
    enter("Rm96200");
    clickOn("NorthExit96200");
    ASSERT_TRUE(runUntilRoom("Rm60500"));
    EXPECT_TRUE(played(SUITE_MOVIE, 1305, 1581));
    // Playing the ending does not rewrite the restored word.
    EXPECT_EQ(suiteExitState, 7) << "the word stays as saved";
}

// A save names the side room by its own name and carries both words back;
// the back room lays out from the restored word.
TEST_F(SuiteGameTest, ARestoreBringsBackTheRoomAndTheWords) {
    struct Case {
        const char* room;
        int16_t state, exitState;
        const char* feature;
    };
    const Case kCases[] = {{"Rm96200", 2, 1, "NorthExit96200"}, {"Rm96300", 4, 0, "PEG96300"},
                           {"Rm96300", 2, 0, "ClosedCase96300"}};
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("quorvane-suite-" + std::to_string(::getpid()) + ".sgm");
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.feature);
        quorvane::mkdata::SgmSpec spec = quorvane::mkdata::sgmNewGame();
        spec.room = c.room;
        spec.suiteState = c.state;
        spec.suiteExitState = c.exitState;
        const quorvane::mkdata::Bytes bytes = quorvane::mkdata::sgmBytes(spec);
        // Each case rewrites the same file from a new-game spec carrying the room and both words.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Zeroing the words first proves that the restore set them.
        suiteState = 0;
        suiteExitState = 0;
        ASSERT_TRUE(restoreGameFrom(file.string()));
        h.ticks(20);
        EXPECT_EQ(h.roomName(), c.room);
        EXPECT_EQ(suiteState, c.state);
        EXPECT_EQ(suiteExitState, c.exitState);
        // The feature shows the layout follows the restored state: state 4 shows the PEG, state 2
        // the closed case.
        EXPECT_NE(feature(c.feature), nullptr);
    }
    // Removed once, after the last case has used it.
    std::filesystem::remove(file);
}

} // namespace
