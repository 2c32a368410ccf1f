// Max's office, the stick-or-carrot talk, the alley and Kneecap's: the
// decisions over the flags, the tables, and on the whole game the alley's
// kill timer and the holder that carries it.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "game/framework/conversations/dialog.h"
#include "game/framework/story/flags.h"
#include "game/framework/objects/list.h"
#include "game/framework/movie/movie_log.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/game/services.h"
#include "game/framework/input/user.h"
#include "game/rooms/field/alley_logic.h"
#include "game/rooms/field/field_rooms.h"
#include "game/rooms/home/home_rooms.h"
#include "tests/support/room_test.h"
#include "tools/mkdata/movie_files.h"

namespace {

// ---------------------------------------------------------------- decisions

TEST(AlleyRules, TheEntranceShowsTheFirstFaceThatApplies) {
    struct Row {
        AlleyFlags flags;
        AlleyFace face;
    };
    const AlleyFlags scene{.open = true};
    const AlleyFlags talk{.secondCall = true};
    const Row kRows[] = {
        {scene, AlleyFace::FirstScene},
        {{}, AlleyFace::Plain},
        {{.open = true, .turnProcat = true}, AlleyFace::Plain},
        {{.open = true, .sceneDone = true}, AlleyFace::Plain},
        {{.open = true, .sceneBlock = true}, AlleyFace::Plain},
        {{.open = true, .sceneBlock = true, .talkEndMap = true}, AlleyFace::FirstScene},
        {{.open = true, .secondCall = true}, AlleyFace::FirstScene},   // the scene comes first
        {{.open = true, .sceneDone = true, .secondCall = true}, AlleyFace::Conversation},
        {talk, AlleyFace::Conversation},
        {{.secondCall = true, .talkOver = true}, AlleyFace::Plain},
        {{.talkOver = true}, AlleyFace::Plain},
    };
    for (size_t i = 0; i < std::size(kRows); ++i) EXPECT_EQ(alleyFace(kRows[i].flags), kRows[i].face) << "row " << i;
    EXPECT_STREQ(padMovie(true), "37200.avi");
    EXPECT_STREQ(padMovie(false), "37201.avi");
}

// ---------------------------------------------------------------- tables

// Every segment lies in its movie, every choice on a Dialog exists, every
// next Dialog is one of the talk's.
void expectSegments(const ConversationTable& talk, int frames) {
    ASSERT_EQ(quorvane::mkdata::demoMovieFrames(talk.movie), frames) << talk.movie;
    for (const DialogRow& d : talk.dialogs) {
        EXPECT_LE(d.first, d.last);
        EXPECT_LT(d.last, frames);
        for (int8_t c : d.choices) {
            if (c != NO_CHOICE) {
                EXPECT_LT(c, static_cast<int>(talk.choices.size())) << talk.movie;
            }
        }
    }
    for (const ChoiceRow& c : talk.choices) EXPECT_LT(c.next, static_cast<int>(talk.dialogs.size())) << talk.movie;
}

std::vector<int> linesOn(const ConversationTable& talk, int dialog) {
    std::vector<int> lines;
    for (int8_t c : talk.dialogs[static_cast<size_t>(dialog)].choices)
        if (c != NO_CHOICE) lines.push_back(talk.choices[static_cast<size_t>(c)].line);
    return lines;
}

TEST(AlleyTables, TheTalkGraphFollowsMaxsTrap) {
    const ConversationTable& trap = alleyConversation(true);
    const ConversationTable& plain = alleyConversation(false);
    expectSegments(trap, 2913);
    expectSegments(plain, 2913);
    EXPECT_EQ(trap.dialogs.size(), 10u);
    EXPECT_EQ(plain.dialogs.size(), 10u);
    EXPECT_EQ(trap.choices.size(), 13u);
    EXPECT_EQ(plain.choices.size(), 12u);
    EXPECT_STREQ(trap.dialogName, "HarmDialog");
    EXPECT_EQ(trap.choiceName, nullptr);   // the choices keep "DItem"
    EXPECT_EQ(trap.liveFlag, FLAG_ALLEY_TALK_LIVE);
    // The first Dialog has no segment of its own; D975 and D1395 differ.
    EXPECT_EQ(trap.dialogs[0].last, 0);
    EXPECT_EQ(linesOn(trap, 0), (std::vector<int>{1, 2}));
    EXPECT_EQ(linesOn(trap, 4), (std::vector<int>{8, 9, 10}));
    EXPECT_EQ(linesOn(plain, 4), (std::vector<int>{8, 9, 14}));
    EXPECT_EQ(linesOn(trap, 6), (std::vector<int>{12, 13}));
    EXPECT_EQ(linesOn(plain, 6), (std::vector<int>{12}));
    for (int d : {7, 8, 9}) EXPECT_TRUE(linesOn(trap, d).empty());

    expectSegments(kStickOrCarrotConversation, 571);
    expectSegments(kMaxConversation, 229);
    EXPECT_EQ(kMaxConversation.dialogs[0].last, 0);   // Max's first Dialog: no frames
    EXPECT_EQ(kMaxConversation.choices[1].next, NO_DIALOG);
}

TEST(AlleyTables, RoomsExitsAndTheFactory) {
    const RowWant kExits[] = {
        {&kRm32000Table, "NorthExit32000", {197, 106, 98, 172}, KitCursor::North, "Rm32100"},
        {&kRm32100Table, "NorthExit32100", {185, 101, 92, 193}, KitCursor::North, "Rm32200"},
        {&kRm32200Table, "NorthExit32200", {196, 142, 95, 183}, KitCursor::North, "Rm32300"},
    };
    expectRows(kExits);
    // The alley is a corridor: each north exit leads one stretch in and the
    // next stretch's south exit back; Kneecap's two views face each other.
    auto to = [](const RoomTable& t, const std::string& exit) {
        const ExitRow* e = exitNamed(t, exit);
        return std::string(e && e->to ? e->to : "-");
    };
    const RoomTable* const alley[] = {&kRm32000Table, &kRm32100Table, &kRm32200Table, &kRm32300Table};
    for (size_t i = 0; i + 1 < std::size(alley); ++i) {
        SCOPED_TRACE(alley[i]->name);
        const std::string in = alley[i]->name, on = alley[i + 1]->name;
        EXPECT_EQ(to(*alley[i], "NorthExit" + in.substr(2)), on);
        EXPECT_EQ(to(*alley[i + 1], "SouthExit" + on.substr(2)), in);
    }
    EXPECT_EQ(to(kRm32000Table, "SouthExit32000"), "Rm1000");
    EXPECT_EQ(to(kRm37200Table, "WestExit37200"), "Rm37300");
    EXPECT_EQ(to(kRm37300Table, "EastExit37300"), "Rm37200");
    EXPECT_NE(exitNamed(kRm32000Table, "SouthExit32000")->act, nullptr);   // it stops the ambience
    EXPECT_EQ(exitNamed(kRm32100Table, "SouthExit32100")->act, nullptr);

    const FeatureRow* photos = featureNamed(kRm37300Table, "EgyptianPhotos37300");
    ASSERT_NE(photos, nullptr);
    EXPECT_EQ(photos->rect.x, 197);
    EXPECT_EQ(photos->rect.h, 143);
    EXPECT_EQ(photos->verbs[0], VERB_NORMAL);
    EXPECT_EQ(photos->cursor, KitCursor::Normal);
    ASSERT_EQ(photos->closeUp, &kPhotosInset37300);
    EXPECT_STREQ(kPhotosInset37300.name, "PhotosInset37300");
    EXPECT_EQ(kPhotosInset37300.view, 37320);
    EXPECT_EQ(kPhotosInset37300.rect.y, 15);
    EXPECT_EQ(kPhotosInset37300.rect.h, 385);

    EXPECT_EQ(kRm35200Table.picture, 1);
    EXPECT_EQ(kRm35700Table.picture, 1);
    EXPECT_EQ(kRm37000Table.picture, PICTURE_KEEP);
    EXPECT_EQ(kRm32000Table.ambience, 32000);
    EXPECT_EQ(kRm32100Table.ambience, NO_AMBIENCE);   // the entrance's track plays on
    std::vector<std::string> rows;
    for (const RoomRow& r : fieldRoomRows()) rows.push_back(r.name);
    for (const char* room : {"Rm32000", "Rm32100", "Rm32200", "Rm32300", "Rm35200", "Rm35700", "Rm37000",
                             "Rm37200", "Rm37300"})
        EXPECT_NE(std::find(rows.begin(), rows.end(), room), rows.end()) << room;
}

// ---------------------------------------------------------------- on the game

class AlleyGameTest : public RoomGameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(bootDemo(true));
        h.ticks(2);
        moviePlaysClear();
    }
    // Runs until the talk offers its choices with the controls on.
    bool choicesShown(int limit = 4000) {
        for (int i = 0; i < limit; ++i) {
            if (inputMode == MODE_CONVERSATION && conversationChoice(1) && currentUser->controls) return true;
            h.ticks(1);
        }
        return false;
    }
    int holders() const {
        int n = 0;
        for (Node* node = permanentList->firstNode(); node; node = node->next)
            n += node->element() && node->element()->name == "HarmKillPlayer";
        return n;
    }
    // Into the talk and past its first screen: the second screen is up and
    // its timer counts.
    void toTheSecondScreen() {
        set({FLAG_SECOND_OFFICE_CALL});
        enter("Rm32000");
        ASSERT_TRUE(choicesShown());
        EXPECT_TRUE(played("32001.avi", 0, 364));
        clickChoice(1);   // line 1 -> D375
        ASSERT_TRUE(choicesShown());
        ASSERT_TRUE(played("32001.avi", 375, 505));
        moviePlaysClear();
    }
};

TEST_F(AlleyGameTest, TheFirstScreenWaitsForThePlayer) {
    set({FLAG_SECOND_OFFICE_CALL});
    enter("Rm32000");
    ASSERT_TRUE(choicesShown());
    EXPECT_EQ(holders(), 1);
    h.ticks(1200);
    EXPECT_FALSE(played("32001.avi", 2175, 2270));
    EXPECT_FALSE(flag(FLAG_RADUZ_SHOT));
    EXPECT_EQ(h.roomName(), "Rm32000");
}

// A later screen: the warning after ten seconds, death ten seconds after it;
// a click on the south exit under the death does nothing.
TEST_F(AlleyGameTest, HesitatingKillsRaduz) {
    toTheSecondScreen();
    h.ticks(9 * 60);
    EXPECT_FALSE(played("32001.avi", 2175, 2270)) << "not before nine seconds";
    h.ticks(60 + 2);
    EXPECT_TRUE(played("32001.avi", 2175, 2270));
    for (int i = 0; i < 2000 && !played("32001.avi", 2085, 2159); ++i) h.ticks(1);
    ASSERT_TRUE(played("32001.avi", 2085, 2159));
    EXPECT_TRUE(flag(FLAG_RADUZ_SHOT));
    EXPECT_EQ(currentUser->controls, 0);
    h.click(256, 385);   // the south exit's band
    h.ticks(2);
    EXPECT_EQ(h.roomName(), "Rm32000");
    ASSERT_TRUE(runUntilRoom("Rm60000"));
    EXPECT_EQ(gameOverReasonOf(currentRoom), 2);
    h.ticks(2);
    EXPECT_EQ(holders(), 0) << "the holder goes with the room";
    EXPECT_EQ(alleyKillHolder(), nullptr);
    EXPECT_FALSE(flag(FLAG_ALLEY_TALK_OVER)) << "the talk's own end never ran";
}

// A choice at nine seconds, during the warning or in the second wait stops
// the timer and leads on. (The warning takes 6.4 seconds; the second wait
// counts from the first one's stamp, so it runs out ten seconds after the
// warning began, about 19.4 seconds after the screen came up.)
TEST_F(AlleyGameTest, AChoiceInTimeCancelsTheTimer) {
    for (int wait : {9 * 60, 10 * 60 + 30, 18 * 60}) {
        SCOPED_TRACE(wait);
        toTheSecondScreen();
        h.ticks(wait);
        ASSERT_TRUE(conversationChoice(1));
        clickChoice(1);   // line 3 -> D645
        ASSERT_TRUE(choicesShown());
        EXPECT_TRUE(played("32001.avi", 645, 959));
        EXPECT_FALSE(played("32001.avi", 2085, 2159));
        EXPECT_FALSE(flag(FLAG_RADUZ_SHOT));
        kitSwitchRoom("Rm1000");
        h.ticks(2);
        EXPECT_EQ(holders(), 0);
        storyFlags->clear(FLAG_ALLEY_TALK_LIVE);
    }
}

// A question left up holds the wait: the close button five seconds into
// the second screen's ten, "Do you really want to quit?" up for fifteen,
// No: the wait still has its five seconds before the warning.
TEST_F(AlleyGameTest, AQuestionLeftUpHoldsTheWait) {
    toTheSecondScreen();
    h.ticks(5 * 60);
    h.holdNextBox(15000);
    h.answerBox(platform::BoxAnswer::No);
    h.closeWindow();
    EXPECT_EQ(h.boxTexts(), std::vector<std::string>{"Do you really want to quit?"});
    h.ticks(4 * 60);
    EXPECT_FALSE(played("32001.avi", 2175, 2270)) << "the wait had five seconds left";
    h.ticks(60 + 2);
    EXPECT_TRUE(played("32001.avi", 2175, 2270));
    EXPECT_FALSE(flag(FLAG_RADUZ_SHOT));
    EXPECT_EQ(h.roomName(), "Rm32000");
}

// The window minimised fifteen seconds with eight of the second screen's
// ten left: back, the wait still has its eight seconds before the warning.
TEST_F(AlleyGameTest, TheWindowAwayHoldsTheWait) {
    toTheSecondScreen();
    h.ticks(2 * 60);
    h.away(15000);
    h.ticks(7 * 60);
    EXPECT_FALSE(played("32001.avi", 2175, 2270)) << "the wait had eight seconds left";
    h.ticks(60 + 2);
    EXPECT_TRUE(played("32001.avi", 2175, 2270));
    EXPECT_FALSE(flag(FLAG_RADUZ_SHOT));
    EXPECT_EQ(h.roomName(), "Rm32000");
}

// With the trap: TurnProcat from D975 back to the map on region 12; the next
// entry is the plain alley with its ambience.
TEST_F(AlleyGameTest, TurningProcatLeadsToTheMapAndThePlainAlley) {
    set({FLAG_SECOND_OFFICE_CALL, FLAG_MAX_SET_TRAP});
    enter("Rm32000");
    for (int pick : {1, 1, 1, 2}) {   // D375, D645, D975, then TurnProcat
        ASSERT_TRUE(choicesShown());
        clickChoice(pick);
    }
    ASSERT_TRUE(runUntilRoom("Rm1000"));
    EXPECT_TRUE(played("32001.avi", 1650, 1974));
    EXPECT_EQ(MapRegion, 12);
    for (int f : {FLAG_SUITE_TRIP, FLAG_ALLEY_TALK_DONE_MAP, FLAG_ALLEY_TALK_OVER, FLAG_MAX_SCENE_DONE})
        EXPECT_TRUE(flag(f)) << f;
    EXPECT_FALSE(flag(FLAG_ALLEY_TALK_LIVE));
    EXPECT_EQ(holders(), 0);
    enter("Rm32000");
    EXPECT_EQ(currentUser->controls, 1);
    EXPECT_EQ(inputMode, MODE_NORMAL);
}

// Leaving the entrance mid-segment or mid-timer takes the talk and the
// holder with it; a later talk has one holder again.
TEST_F(AlleyGameTest, LeavingMidTalkLeavesNothingBehind) {
    set({FLAG_SECOND_OFFICE_CALL});
    enter("Rm32000");
    h.ticks(30);   // mid-segment, before the talk is built
    kitSwitchRoom("Rm32100");
    h.ticks(3);
    EXPECT_EQ(holders(), 0);
    toTheSecondScreen();
    h.ticks(10 * 60 + 30);   // in the warning
    kitSwitchRoom("Rm1000");
    h.ticks(3);
    EXPECT_EQ(holders(), 0);
    EXPECT_FALSE(flag(FLAG_ALLEY_TALK_LIVE));
    EXPECT_EQ(inputMode, MODE_NORMAL);
    h.ticks(30 * 60);
    EXPECT_FALSE(flag(FLAG_RADUZ_SHOT));
    EXPECT_EQ(h.roomName(), "Rm1000");
    toTheSecondScreen();
    EXPECT_EQ(holders(), 1);
}

TEST_F(AlleyGameTest, StickOrCarrotChoicesSetTheStoryFlags) {
    struct Path {
        std::initializer_list<int> picks;   // rows, in order
        std::initializer_list<int> set, clear;
    };
    // Rows: 0 carrot, 1 stick, 2 plain, 3 plain after the stick, 4 carrot after the stick.
    const Path kPaths[] = {
        {{1, 4}, {FLAG_CARROT}, {FLAG_STICK, FLAG_STICK_PATH}},
        {{1, 3}, {FLAG_STICK, FLAG_STICK_PATH}, {FLAG_CARROT}},
        {{0}, {FLAG_CARROT}, {FLAG_STICK, FLAG_STICK_PATH}},
        {{2}, {}, {FLAG_STICK, FLAG_STICK_PATH, FLAG_CARROT}},
    };
    for (const Path& p : kPaths) {
        KitTalk* talk = kitBuildConversation(kStickOrCarrotConversation);
        currentConversation = nullptr;
        for (int c : p.picks) talk->work(c);
        for (int f : p.set) EXPECT_TRUE(flag(f)) << f;
        for (int f : p.clear) EXPECT_FALSE(flag(f)) << f;
        talk->dispose();
        h.ticks(1);
        for (int f : {FLAG_STICK, FLAG_STICK_PATH, FLAG_CARROT}) storyFlags->clear(f);
    }
}

// Meeting Harmonica: the talk ends at once, Max's closing shot plays from
// the game object after his script has gone, then the alley.
TEST_F(AlleyGameTest, MeetingHarmonicaPlaysMaxsClosingShot) {
    enter("Rm35700");
    EXPECT_EQ(currentUser->controls, 0);
    EXPECT_TRUE(played("1001.avi", 655, 665));
    ASSERT_TRUE(choicesShown());
    clickChoice(2);
    ASSERT_TRUE(runUntilRoom("Rm32000"));
    EXPECT_TRUE(played("1001.avi", 670, 698));
    EXPECT_FALSE(played("33000.avi", 0, 228));
    EXPECT_TRUE(flag(FLAG_MEET_HARMONICA));
    EXPECT_TRUE(flag(FLAG_MAX_SCENE_DONE));
    EXPECT_FALSE(flag(FLAG_MAX_TALK_LIVE));
    h.ticks(10);
}

TEST_F(AlleyGameTest, MaxsTrapGoesStraightToTheAlley) {
    enter("Rm35700");
    ASSERT_TRUE(choicesShown());
    clickChoice(1);
    ASSERT_TRUE(runUntilRoom("Rm32000"));
    EXPECT_TRUE(played("33000.avi", 0, 228));
    EXPECT_FALSE(played("1001.avi", 670, 698));
    EXPECT_TRUE(flag(FLAG_MAX_SET_TRAP));
    EXPECT_TRUE(flag(FLAG_MAX_SCENE_DONE));
}

// A restored game may carry any of the live flags without the objects they
// stood for: the rooms find their Dialogs and the holder by pointer.
TEST_F(AlleyGameTest, StaleLiveFlagsAreHarmless) {
    set({FLAG_ALLEY_TALK_LIVE, FLAG_STICK_TALK_LIVE, FLAG_MAX_TALK_LIVE, FLAG_ALLEY_TALK_OVER});
    for (const char* room : {"Rm32000", "Rm35200", "Rm35700", "Rm32000"}) {
        enter(room);
        h.ticks(20);
        kitSwitchRoom("Rm1000");
        h.ticks(3);
    }
    EXPECT_FALSE(flag(FLAG_ALLEY_TALK_LIVE));
    EXPECT_FALSE(flag(FLAG_STICK_TALK_LIVE));
    EXPECT_FALSE(flag(FLAG_MAX_TALK_LIVE));
    EXPECT_EQ(holders(), 0);
    EXPECT_EQ(inputMode, MODE_NORMAL);
}

} // namespace
