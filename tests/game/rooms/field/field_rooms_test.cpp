// The van, Birdsong's pad and the apartment on the demo data: their tables
// (every destination a room, every range inside its movie, the conversation
// paths), and the paths through the real rooms that once went wrong easily:
// the folder hole, the van sound after a restore, the lock, the countdown.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/framework/sound/ambient.h"
#include "game/framework/views/feature.h"
#include "game/framework/interface/inset.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/invent.h"
#include "game/framework/rooms/kit_conversation.h"
#include "game/framework/objects/list.h"
#include "game/framework/movie/movie_log.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/objects/script.h"
#include "game/framework/sound/sound.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/input/user.h"
#include "game/action/grid_cell.h"
#include "game/rooms/field/field_rooms.h"
#include "game/rooms/home/home_rooms.h"
#include "tests/support/room_test.h"
#include "tools/harness/harness.h"
#include "tools/mkdata/movie_files.h"

namespace {

bool sameRect(const KitRect& a, const KitRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool overlap(const KitRect& a, const KitRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(FieldRoomTables, RectanglesAndOrder) {
    // The two views of the van's inside show the same folder hole, and the
    // way out is where the van was entered from outside.
    EXPECT_TRUE(sameRect(featureNamed(kRm38100Table, "FolderHole38100")->rect,
                         featureNamed(kRm38200Table, "VanHole38100")->rect));
    EXPECT_TRUE(sameRect(featureNamed(kRm38000Table, "InsideVan38000")->rect,
                         exitNamed(kRm38400Table, "NorthExit38400")->rect));
    // The apartment's bottom west exit overlaps the south band: list order
    // decides, and the south exit comes first.
    EXPECT_TRUE(overlap(exitNamed(kRm57000Table, "BottomWestExit57000")->rect,
                        exitNamed(kRm57000Table, "SouthExit57000")->rect));
    EXPECT_STREQ(kRm57000Table.exits[0].name, "SouthExit57000");
    EXPECT_STREQ(kRm57000Table.exits[2].name, "BottomWestExit57000");
    // The building's north exit narrows once the apartment has been visited.
    EXPECT_EQ(northExit56000(false).rect.w, 172);
    EXPECT_EQ(northExit56000(true).rect.x, 214);
    EXPECT_EQ(northExit56000(true).rect.h, 161);
}

TEST(FieldRoomTables, EveryMovieRangeLiesInsideItsMovie) {
    for (const RoomTable* table : fieldRoomTables())
        for (const Step* s : kitRowsOf(*table)) {
            if (s->end != StepEnd::Movie || s->first < 0) continue;
            EXPECT_LE(s->first, s->last) << s->file;
            EXPECT_LT(s->last, quorvane::mkdata::demoMovieFrames(s->file)) << s->file;
        }
    for (const ConversationTable* talk : {&kApartmentConversation, &kLangeConversation})
        for (const DialogRow& d : talk->dialogs) EXPECT_LT(d.last, quorvane::mkdata::demoMovieFrames(talk->movie));
}

// Walks a conversation by choice indexes: the segments played, in order, and
// the flags set.
struct Walk {
    std::vector<int> firsts;
    std::vector<int> flags;
};
Walk walk(const ConversationTable& talk, std::initializer_list<int> choices) {
    Walk w;
    int dialog = talk.firstDialog;
    w.firsts.push_back(talk.dialogs[static_cast<size_t>(dialog)].first);
    for (int c : choices) {
        const ChoiceRow& row = talk.choices[static_cast<size_t>(c)];
        bool shown = false;
        for (int8_t on : row.on) shown = shown || on == dialog;
        EXPECT_TRUE(shown) << "choice " << c << " is not on Dialog " << dialog;
        if (row.setFlag != NO_FLAG) w.flags.push_back(row.setFlag);
        dialog = row.next;
        if (dialog == NO_DIALOG) break;
        w.firsts.push_back(talk.dialogs[static_cast<size_t>(dialog)].first);
    }
    return w;
}

TEST(FieldRoomTables, ConversationPaths) {
    struct Path {
        const ConversationTable* talk;
        std::initializer_list<int> choices;
        std::vector<int> firsts, flags;
    };
    const Path kPaths[] = {
        {&kApartmentConversation, {0, 2}, {0, 165, 735}, {387}},
        {&kApartmentConversation, {0, 3}, {0, 165, 570}, {388}},
        {&kApartmentConversation, {0, 1, 4}, {0, 165, 465, 735}, {387}},
        {&kApartmentConversation, {0, 1, 5}, {0, 165, 465, 570}, {388}},
        {&kLangeConversation, {0}, {0, 368}, {320}},
        {&kLangeConversation, {1}, {0, 368}, {320}},
        {&kLangeConversation, {2}, {0, 254}, {}},
    };
    for (const Path& p : kPaths) {
        Walk w = walk(*p.talk, p.choices);
        EXPECT_EQ(w.firsts, p.firsts) << p.talk->movie;
        EXPECT_EQ(w.flags, p.flags) << p.talk->movie;
    }
    // The ends: D3, D4 and the Lange Dialogs 1, 2 offer nothing more.
    for (int d : {3, 4})
        for (const ChoiceRow& c : kApartmentConversation.choices)
            for (int8_t on : c.on) EXPECT_NE(on, d);
}

// ---------------------------------------------------------------- the rooms

class FieldRoomTest : public RoomGameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(bootDemo(true));
        h.ticks(2);
    }
    std::string gameOverScript() {
        return currentRoom && currentRoom->script ? currentRoom->script->name : std::string();
    }
    bool playedRange(const std::string& file, int first, int last) {
        for (const MoviePlay& p : moviePlays())
            if (p.file == file && p.first == first && p.last == last) return true;
        return false;
    }
};

TEST_F(FieldRoomTest, TheFolderThroughTheHoleLeadsOnAndIsGone) {
    enter("Rm38000");
    clickOn("InsideVan38000");
    ASSERT_TRUE(runUntilRoom("Rm38100", 10));
    EXPECT_TRUE(storyFlags->test(325));
    EXPECT_TRUE(storyFlags->test(429));
    // Given during the demand: the demand's script is replaced, its cue dropped.
    holdItem(7);
    clickOn("FolderHole38100");
    ASSERT_TRUE(runUntilRoom("Rm38300", 600));
    EXPECT_TRUE(storyFlags->test(430));
    EXPECT_FALSE(invent->has(7));
    EXPECT_NE(currentUser->controls, 0);
}

TEST_F(FieldRoomTest, AnythingElseInTheHoleEndsTheGame) {
    for (int item : {0, 5}) {
        SCOPED_TRACE(item);
        storyFlags->clear(431);
        enter("Rm38200");
        if (item) holdItem(item);
        moviePlaysClear();
        clickOn("VanHole38100");
        ASSERT_TRUE(runUntilRoom("Rm60000", 900));
        EXPECT_EQ(gameOverScript(), "DeadScript60000");
        EXPECT_TRUE(playedRange("38100.avi", 0, 100));
    }
}

// A saved game may name the inside of the van without its outside, which
// makes the van sound: the rooms inside make it when they need it.
TEST_F(FieldRoomTest, TheInsideWorksWithoutTheOutside) {
    enter("Rm38200");
    holdItem(7);
    clickOn("VanHole38100");
    ASSERT_TRUE(runUntilRoom("Rm38300", 600));
}

// The second visit (demand played, folder given): the controls stay on and
// the hole is a designed end, not a stuck game.
TEST_F(FieldRoomTest, ASecondVisitKeepsTheControlsAndTheHoleStillEndsIt) {
    storyFlags->set(429);
    storyFlags->set(430);
    enter("Rm38100");
    h.ticks(5);
    EXPECT_EQ(h.roomName(), "Rm38100");
    EXPECT_NE(currentUser->controls, 0);
    clickOn("FolderHole38100");
    ASSERT_TRUE(runUntilRoom("Rm60000", 900));
    EXPECT_EQ(gameOverScript(), "DeadScript60000");
}

TEST_F(FieldRoomTest, TheNeedlePackIsTakenOnce) {
    enter("Rm38300");
    Feature* pack = nullptr;
    for (Node* n = cast->firstNode(); n; n = n->next)
        if (n->element() && n->element()->name == "PegBullet38300") pack = dynamic_cast<Feature*>(n->element());
    ASSERT_NE(pack, nullptr);
    pack->actOnVerb(VERB_NORMAL);
    h.ticks(2);
    EXPECT_TRUE(storyFlags->test(535));
    EXPECT_TRUE(invent->has(3));
    enter("Rm38400");
    enter("Rm38300");
    for (Node* n = cast->firstNode(); n; n = n->next)
        EXPECT_FALSE(n->element() && n->element()->name == "PegBullet38300");
}

TEST_F(FieldRoomTest, TheBlackScreenLeadsByTheVisitFlag) {
    enter("Rm56000");
    clickOn("NorthExit56000");
    // First visit: the knock, then into the apartment and its conversation.
    ASSERT_TRUE(runUntilRoom("Rm57000", 300));
    EXPECT_TRUE(storyFlags->test(164));
    kitSwitchRoom("Rm56000");
    h.ticks(2);
    storyFlags->set(157);
    kitSwitchRoom("Rm56001");
    ASSERT_TRUE(runUntilRoom("Rm56100", 10));
    EXPECT_FALSE(storyFlags->test(164));
    EXPECT_NE(feature("Doorknob56100"), nullptr);
}

TEST_F(FieldRoomTest, TheDoorRoomOffersNoDoorBeforeTheFirstVisit) {
    enter("Rm56100");
    EXPECT_TRUE(storyFlags->test(164));
    EXPECT_EQ(feature("Doorknob56100"), nullptr);
    EXPECT_NE(feature("SouthExit56100"), nullptr);
}

TEST_F(FieldRoomTest, TheLockRattlesForAnythingButThePick) {
    storyFlags->set(157);
    enter("Rm56101");
    Feature* lock = feature("OpenBSLock56101");
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->actOnVerb(VERB_NORMAL), 0);   // the rattle; the click goes on
    EXPECT_EQ(h.roomName(), "Rm56101");
    // Picked while the rattle still plays: the pick's sound is refused, the
    // script goes on anyway.
    holdItem(5);
    EXPECT_EQ(lock->actOnVerb(VERB_NORMAL), 1);
    ASSERT_TRUE(runUntilRoom("Rm57000", 300));
    EXPECT_TRUE(storyFlags->test(206));
}

// After the Lange scene every stay in the apartment ends in arrest; a saved
// game taken during the countdown (491 set, no sound) restarts it.
TEST_F(FieldRoomTest, TheArrestCountdownRunsOnEveryEntry) {
    for (bool savedDuringCountdown : {false, true}) {
        SCOPED_TRACE(savedDuringCountdown);
        storyFlags->set(384);
        storyFlags->set(391);
        if (savedDuringCountdown) storyFlags->set(491);
        enter("Rm57000");
        EXPECT_TRUE(storyFlags->test(491));
        EXPECT_NE(currentUser->controls, 0);
        ASSERT_TRUE(runUntilRoom("Rm60000", 30 * 60 + 300));
        EXPECT_EQ(gameOverScript(), "JailScript60000");
        EXPECT_FALSE(storyFlags->test(491));
    }
}

TEST_F(FieldRoomTest, LeavingTheApartmentCancelsTheArrest) {
    storyFlags->set(384);
    storyFlags->set(391);
    enter("Rm57000");
    h.ticks(60);
    enter("Rm57100");
    h.ticks(30 * 60 + 120);
    EXPECT_EQ(h.roomName(), "Rm57100");
    EXPECT_FALSE(storyFlags->test(491));
}

TEST_F(FieldRoomTest, ACloseUpTakesAPlainClick) {
    storyFlags->set(384);
    enter("Rm57000");
    clickOn("BearPhoto57000");
    h.ticks(2);
    EXPECT_TRUE(storyFlags->test(395));
    ASSERT_NE(currentInset, nullptr);
    EXPECT_EQ(currentInset->actOnVerb(VERB_NORMAL), 1);
}

} // namespace
