// The helicopter: its decisions over the flags, the autosave plan the late
// field rooms share, the refinery's talk walked through its table, the
// rooms' tables, and on the whole game the throw, the countdown running out
// in each room, restores and the autosave.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/framework/input/cursor.h"
#include "game/framework/conversations/dialog.h"
#include "game/framework/story/flags.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/objects/list.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/movie/movie_log.h"
#include "game/framework/saves/room_factory.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/saves/save_game.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/mail.h"
#include "game/rooms/field/field_rooms.h"
#include "game/rooms/field/heli_logic.h"
#include "game/rooms/field/heli_rooms.h"
#include "game/rooms/home/home_rooms.h"
#include "tests/support/room_test.h"
#include "tools/mkdata/heli_demo.h"
#include "tools/mkdata/sgm_writer.h"

namespace {

using Names = std::vector<std::string>;

// ---------------------------------------------------------------- decisions

TEST(HeliRules, AutosavePlanByRoomRestoreAndWayIn) {
    struct Row {
        const char* room;
        bool restoring;
        const char* previous;
        const char* box;
        const char* file;
    };
    const Row kRows[] = {
        {"Rm90000", false, "Rm93020", "Autosaving in Chopper", "Chopper.sgm"},
        {"Rm90000", false, "", "Autosaving in Chopper", "Chopper.sgm"},
        {"Rm90000", false, "Rm90001", nullptr, nullptr},   // back from the back room
        {"Rm90000", true, "Rm93020", nullptr, nullptr},
        {"Rm91000", false, "Rm90003", "Autosaving in Red Square", "Target Harmonica.sgm"},
        {"Rm91000", true, "Rm60500", nullptr, nullptr},
        {"Rm1070", false, "Rm1000", "Autosaving in Tunisia", "Tunisia.sgm"},
        {"Rm1070", true, "Rm60500", nullptr, "Tunisia.sgm"},   // rewritten, without the box
        {"Rm90001", false, "Rm90000", nullptr, nullptr},
        {"Rm1075", false, "Rm1000", nullptr, nullptr},
    };
    for (const Row& r : kRows) {
        const AutosavePlan plan = autosavePlan(r.room, r.restoring, r.previous);
        SCOPED_TRACE(std::string(r.room) + (r.restoring ? " restoring from " : " from ") + r.previous);
        EXPECT_STREQ(plan.box, r.box);
        EXPECT_STREQ(plan.file, r.file);
    }
}

TEST(HeliRules, ContentsByFlags) {
    struct Row {
        const char* room;
        HeliState s;
        Names made;
    };
    const Row kRows[] = {
        {"Rm90000", {}, {}},
        {"Rm90000", {.inHand = true}, {"PowerBookInv"}},
        {"Rm90000", {.inHand = true, .thrown = true}, {}},
        {"Rm90001", {}, {"Backpack90001"}},
        {"Rm90001", {.backpackOpen = true}, {"EmptyBackpack", "ClosedPowerBook"}},
        {"Rm90001", {.backpackOpen = true, .powerBookOpen = true}, {"EmptyBackpack", "PowerBook90001", "StartScreen"}},
        {"Rm90001", {.inHand = true, .backpackOpen = true, .powerBookOpen = true}, {"EmptyBackpack", "PowerBookInv"}},
        {"Rm90001", {.inHand = true, .thrown = true, .backpackOpen = true, .powerBookOpen = true}, {"EmptyBackpack"}},
        // Flags no road sets together still give a room.
        {"Rm90001", {.inHand = true}, {"Backpack90001", "PowerBookInv"}},
        {"Rm90001", {.thrown = true, .powerBookOpen = true}, {"Backpack90001"}},
        {"Rm90002", {.inHand = true}, {}},
    };
    for (const Row& r : kRows) EXPECT_EQ(heliContents(r.room, r.s), r.made) << r.room << " " << r.made.size();
    EXPECT_TRUE(heliStartsEngine({}));
    EXPECT_FALSE(heliStartsEngine({.entered = true}));
    EXPECT_TRUE(heliBarAvailable({.thrown = true}));
    EXPECT_FALSE(heliBarAvailable({.inHand = true}));
}

TEST(HeliRules, ExitsThrowPowerBookAndMail) {
    EXPECT_TRUE(frontExitOpen({}));
    EXPECT_FALSE(frontExitOpen({.exitHeld = true}));
    EXPECT_FALSE(frontExitOpen({.exitAllowed = false}));
    EXPECT_TRUE(backExitOpen({.exitHeld = true}));
    EXPECT_FALSE(backExitOpen({.exitAllowed = false}));

    EXPECT_TRUE(throwTaken({.inHand = true}, 1));
    EXPECT_FALSE(throwTaken({.inHand = true}, 3));
    EXPECT_FALSE(throwTaken({.inHand = true, .thrown = true}, 1));
    EXPECT_FALSE(throwTaken({}, 1));
    EXPECT_EQ(throwCursorShows({.inHand = true}), true);
    EXPECT_EQ(throwCursorShows({.inHand = true, .thrown = true}), false);

    EXPECT_EQ(powerBookClick({}, 1), PowerBookClick::OpenScreen);
    EXPECT_EQ(powerBookClick({}, 3), PowerBookClick::Nothing);
    EXPECT_EQ(powerBookClick({.downloadStarted = true}, 3), PowerBookClick::TakeInHand);
    EXPECT_EQ(powerBookClick({.downloadStarted = true}, 1), PowerBookClick::TakeInHand);

    // Several stage flags: the first of 48, 47, 46, 45 gives the page.
    struct Stage {
        bool f45, f46, f47, f48;
        int page;
    };
    const Stage kStages[] = {
        {false, false, false, false, 0},     {true, false, false, false, 98321}, {false, true, false, false, 98322},
        {false, false, true, false, 98323},  {false, false, false, true, 98320}, {true, true, true, true, 98320},
        {true, false, true, false, 98323},   {true, true, false, false, 98322},
    };
    for (const Stage& s : kStages)
        EXPECT_EQ(throwMailPage(downloadStage(s.f45, s.f46, s.f47, s.f48)), s.page) << s.page;

    EXPECT_TRUE(countdownRestarts({.powerBookOpen = true}, true));
    EXPECT_FALSE(countdownRestarts({.powerBookOpen = true}, false));
    EXPECT_FALSE(countdownRestarts({.thrown = true, .powerBookOpen = true}, true));
    EXPECT_FALSE(countdownRestarts({.powerBookOpen = true, .countdown = true}, true));
    EXPECT_FALSE(countdownRestarts({}, true));
}

// The stages fill the bar in order, hold at most one stage flag at a time,
// set the items 200 down to 194 once each, and all fit in either countdown.
TEST(HeliRules, DownloadStagesAsData) {
    std::vector<int> views, items;
    int stageFlag = 0, stagesSet = 0;
    for (const DownloadStage& st : downloadStages()) {
        if (st.view) views.push_back(st.view);
        if (st.clearFlag) {
            EXPECT_EQ(st.clearFlag, stageFlag);
            stageFlag = 0;
        }
        for (int16_t f : st.setFlags) {
            if (f == 0) break;
            if (f >= FLAG_HELI_STAGE_1 && f <= FLAG_HELI_STAGE_4) {
                EXPECT_EQ(stageFlag, 0) << "two stage flags at once";
                EXPECT_EQ(f, FLAG_HELI_STAGE_1 + stagesSet);
                stageFlag = f;
                ++stagesSet;
            } else {
                items.push_back(f);
            }
        }
    }
    EXPECT_EQ(views, (std::vector<int>{90020, 90021, 90022, 90023, 90024, 90025, 90026, 90027, 90028}));
    EXPECT_EQ(items, (std::vector<int>{200, 199, 198, 197, 196, 195, 194}));
    EXPECT_EQ(stageFlag, FLAG_HELI_STAGE_4);
    EXPECT_TRUE(downloadStages()[2].unblock);
    EXPECT_EQ(fullDownloadTicks(), 30 + 21 * 60);
    EXPECT_GT(quorvane::mkdata::HELI_COUNTDOWN_DIGITAL_SECONDS * 60, fullDownloadTicks());
    EXPECT_GT(quorvane::mkdata::HELI_COUNTDOWN_MUSIC_SECONDS, quorvane::mkdata::HELI_COUNTDOWN_DIGITAL_SECONDS);
}

// The refinery's table walked: 403 picks the first answer's dialog, and
// only the pit sale (line 4) foils the plot.
TEST(RefineryRules, AnswersToOutcome) {
    struct Row {
        bool linked;
        int line;
        int lastDialog;
        bool foiled;
    };
    const Row kRows[] = {
        {true, 4, 4, true}, {true, 2, 3, false}, {true, 3, 3, false},
        {false, 4, 2, false}, {false, 2, 2, false},
    };
    for (const Row& r : kRows) {
        const RefineryEnd end = refineryEnd(r.linked, r.line);
        EXPECT_EQ(end.lastDialog, r.lastDialog) << r.linked << " " << r.line;
        EXPECT_EQ(end.plotFoiled, r.foiled) << r.linked << " " << r.line;
    }
}

// ---------------------------------------------------------------- tables

TEST(HeliTables, RowsExitsAndFactory) {
    ASSERT_EQ(kRm90000Table.exits.size(), 1u);
    const ExitRow& front = kRm90000Table.exits[0];
    EXPECT_STREQ(front.name, "SouthExit90000");
    EXPECT_EQ(front.base, ExitBase::South);
    EXPECT_STREQ(front.to, "Rm90001");
    EXPECT_EQ(front.rect.y, 360);
    const ExitRow& back = kRm90001Table.exits[0];
    EXPECT_STREQ(back.name, "SouthExit90001");
    EXPECT_STREQ(back.to, "Rm90000");
    EXPECT_EQ(back.rect.x, 60);
    EXPECT_EQ(back.rect.w, 392);

    Names back3, screen3;
    for (const FeatureRow& f : kRm90001Table.features) back3.emplace_back(f.name);
    for (const FeatureRow& f : kRm90002Table.features) screen3.emplace_back(f.name);
    EXPECT_EQ(back3, (Names{"Backpack90001", "WestExit90001", "Window90001"}));
    EXPECT_EQ(screen3, (Names{"OkFeature", "CancelFeature", "StopFeature"}));

    Names views;
    for (const ViewRow& v : heliViewRows()) views.emplace_back(v.name);
    EXPECT_EQ(views, (Names{"StartScreen", "DownloadMenu", "OkButton", "CancelButton", "PercentBar", "StopButton",
                            "StatusBar", "ClosedPowerBook", "PowerBookInv", "EmptyBackpack", "PowerBook90001",
                            "DownloadGlobe"}));
    EXPECT_FALSE(heliViewRows()[8].opaque) << "the PowerBook in hand";
    EXPECT_EQ(heliViewRows()[11].cycleSpeed, 4);

    struct Factory {
        const char* room;
        bool restorable;
    };
    for (const Factory& f : {Factory{"Rm90000", true}, Factory{"Rm90001", true}, Factory{"Rm90002", false},
                             Factory{"Rm90003", false}, Factory{"Rm90004", false}, Factory{"Rm91000", true},
                             Factory{"Rm1070", true}, Factory{"Rm1075", true}, Factory{"Rm53000", true}}) {
        const RoomRow* row = nullptr;
        for (const RoomRow& r : fieldRoomRows())
            if (std::string(r.name) == f.room) row = &r;
        ASSERT_NE(row, nullptr) << f.room;
        EXPECT_NE(row->make, nullptr) << f.room;
        EXPECT_EQ(row->restorable, f.restorable) << f.room;
    }
}

// ---------------------------------------------------------------- the game

std::filesystem::path tempFile(const std::string& what) {
    return std::filesystem::temp_directory_path() /
           ("quorvane-heli-" + what + "-" + std::to_string(::getpid()) + ".sgm");
}

class HeliGameTest : public RoomGameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(bootDemo(true));
        h.ticks(2);
        moviePlaysClear();
        h.clearBoxes();
    }
    void TearDown() override {
        for (const char* what : {"a", "b"}) std::filesystem::remove(tempFile(what));
    }
    static int holders() {
        int count = 0;
        for (Node* n = permanentList->firstNode(); n; n = n->next)
            if (dynamic_cast<PermListObject*>(n->element())) ++count;
        return count;
    }
    // The back room with the backpack open; the PowerBook opened: the
    // countdown runs once it has started up.
    void openThePowerBook() {
        storyFlags->set(FLAG_BACKPACK_OPEN);
        enter("Rm90001");
        ASSERT_NE(castMember("EmptyBackpack"), nullptr);
        clickCast("ClosedPowerBook");
        h.ticks(1);
        EXPECT_TRUE(flag(FLAG_POWERBOOK_OPEN));
        ASSERT_TRUE(runUntil(heliCountdownRuns, 300));
        EXPECT_EQ(currentUser->controls, 1);
        EXPECT_NE(castMember("PowerBook90001"), nullptr);
        EXPECT_NE(castMember("StartScreen"), nullptr);
        EXPECT_EQ(holders(), 1);
    }
    void restore(const std::string& room, std::initializer_list<int> flags, const char* which = "a") {
        quorvane::mkdata::SgmSpec spec = quorvane::mkdata::sgmNewGame();
        spec.room = room;
        for (int f : flags) quorvane::mkdata::sgmSetFlag(spec, f);
        const quorvane::mkdata::Bytes bytes = quorvane::mkdata::sgmBytes(spec);
        std::ofstream(tempFile(which), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(restoreGameFrom(tempFile(which).string()));
        h.ticks(2);
        ASSERT_EQ(h.roomName(), room);
    }
};

// The PowerBook taken after Ok and thrown out of the window: the countdown
// and its holder go, the exits are held while it falls, then the mail for
// the stage the download stood at, the bar and the system menu back.
TEST_F(HeliGameTest, TheThrowEndsTheCountdownAndSendsTheMail) {
    openThePowerBook();
    set({FLAG_DOWNLOAD_STARTED, FLAG_HELI_STAGE_1, FLAG_HELI_STAGE_3});   // a stop at the third stage
    clickCast("PowerBook90001");
    h.ticks(1);
    EXPECT_TRUE(flag(FLAG_POWERBOOK_IN_HAND));
    EXPECT_NE(castMember("PowerBookInv"), nullptr);
    EXPECT_EQ(castMember("PowerBook90001"), nullptr);
    EXPECT_EQ(castMember("StartScreen"), nullptr);

    Feature* window = feature("Window90001");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->left, 415);   // inclusive edges
    EXPECT_EQ(window->right, 499);
    EXPECT_EQ(window->bottom, 274);
    EXPECT_EQ(feature("WestExit90001")->right, 31);
    EXPECT_EQ(feature("SouthExit90001")->right, 451);
    EXPECT_EQ(systemMenuAllowed, 0);
    clickOn("Window90001");
    h.ticks(1);
    EXPECT_TRUE(flag(FLAG_POWERBOOK_THROWN));
    EXPECT_FALSE(heliCountdownRuns());
    EXPECT_EQ(holders(), 0);
    EXPECT_EQ(castMember("PowerBookInv"), nullptr);
    EXPECT_EQ(heliExitAllowed, 0);
    EXPECT_EQ(systemMenuAllowed, 1);
    EXPECT_EQ(currentRoom->script->name, "ExplodeSound");
    EXPECT_EQ(feature("SouthExit90001")->actOnVerb(VERB_NORMAL), 1);
    h.ticks(2);
    EXPECT_EQ(h.roomName(), "Rm90001") << "held while it falls";

    // The second explosion's sound ends; the exits stay held two seconds more.
    ASSERT_TRUE(runUntil([] { return currentRoom->script && currentRoom->script->state == 3; }, 900));
    EXPECT_EQ(heliExitAllowed, 0);
    EXPECT_GT(ticksUntil([] { return heliExitAllowed == 1; }, 900), 60);
    EXPECT_EQ(currentRoom->script, nullptr);
    EXPECT_TRUE(interfaceBar->enabled);
    const auto* mail = mailInbox->firstNode() ? dynamic_cast<TextMail*>(mailInbox->firstNode()->element()) : nullptr;
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->subject, THROW_MAIL_SUBJECT);
    EXPECT_EQ(mail->page, 98323);
    // The countdown's time passes: nothing blows up.
    h.ticks(quorvane::mkdata::HELI_COUNTDOWN_MUSIC_SECONDS * 60);
    EXPECT_EQ(h.roomName(), "Rm90001");
    feature("SouthExit90001")->actOnVerb(VERB_NORMAL);
    h.ticks(2);
    EXPECT_EQ(h.roomName(), "Rm90000");
    EXPECT_EQ(systemMenuAllowed, 1) << "the bar and the menu are back";
}

// A held south exit shows no way out, however the pointer came to rest on
// it; once the hold ends the way out shows without the pointer moving.
TEST_F(HeliGameTest, AHeldSouthExitShowsItsCursorOnlyOnceTheHoldEnds) {
    const auto southShown = [] { return gameObject->gameCursor == SouthCursor; };
    // The front room's first entry: held while the engine starts.
    enter("Rm90000");
    EXPECT_EQ(h.boxTexts(), (std::vector<std::string>{"Autosaving in Chopper"}));
    ASSERT_TRUE(flag(FLAG_FRONT_EXIT_HELD));
    h.move(256, 385);
    h.ticks(15);
    EXPECT_FALSE(southShown()) << "held by the engine sound";
    ASSERT_TRUE(runUntil([this] { return !flag(FLAG_FRONT_EXIT_HELD); }, 600));
    h.ticks(2);
    EXPECT_TRUE(southShown()) << "the engine has started";

    // The back room: the exit lit, then the throw holds it.
    openThePowerBook();
    set({FLAG_DOWNLOAD_STARTED});
    clickCast("PowerBook90001");
    h.ticks(1);
    ASSERT_TRUE(flag(FLAG_POWERBOOK_IN_HAND));
    h.move(256, 385);
    h.ticks(15);
    ASSERT_TRUE(southShown());
    ASSERT_EQ(feature("Window90001")->actOnVerb(VERB_NORMAL), 1);
    h.ticks(2);
    ASSERT_EQ(heliExitAllowed, 0);
    EXPECT_FALSE(southShown()) << "held while the PowerBook falls";
    h.move(256, 20);
    h.ticks(2);
    h.move(256, 385);
    h.ticks(15);
    EXPECT_FALSE(southShown()) << "entered again while held";
    ASSERT_TRUE(runUntil([] { return heliExitAllowed == 1; }, 900));
    h.ticks(2);
    EXPECT_TRUE(southShown()) << "the explosions are over";
}

// Wherever the player is when the countdown runs out, the helicopter blows
// up, the countdown's holder goes and the game ends with reason 2.
TEST_F(HeliGameTest, TheCountdownEndsTheGameInEachRoom) {
    for (const char* room : {"Rm90001", "Rm90000", "Rm90002"}) {
        SCOPED_TRACE(room);
        for (int f : {FLAG_POWERBOOK_OPEN, FLAG_POWERBOOK_IN_HAND, FLAG_POWERBOOK_THROWN, FLAG_DOWNLOAD_STARTED})
            storyFlags->clear(f);
        openThePowerBook();
        moviePlaysClear();
        if (std::string(room) != "Rm90001") enter(room);
        ASSERT_TRUE(runUntil([] { return currentRoom && currentRoom->name == "Rm90004"; },
                             quorvane::mkdata::HELI_COUNTDOWN_MUSIC_SECONDS * 60 + 60));
        EXPECT_EQ(systemMenuAllowed, 0);
        ASSERT_TRUE(runUntil([] { return currentRoom && currentRoom->name == "Rm60000"; }, 600));
        EXPECT_EQ(gameOverReasonOf(currentRoom), GAME_OVER_DEAD);
        ASSERT_FALSE(moviePlays().empty());
        EXPECT_EQ(moviePlays().front().file, "90001.avi");
        EXPECT_EQ(holders(), 0);
        EXPECT_FALSE(heliCountdownRuns());
        EXPECT_EQ(systemMenuAllowed, 1);
    }
}

// The countdown is its sound's length, and a question left up holds the
// sound too: ten seconds in, "Do you really want to quit?" up for longer
// than the whole countdown, No: it still has its twenty seconds (and the
// second the PowerBook takes to start it up).
TEST_F(HeliGameTest, AQuestionLeftUpHoldsTheCountdown) {
    constexpr int kSeconds = quorvane::mkdata::HELI_COUNTDOWN_DIGITAL_SECONDS;   // the sound option's default
    openThePowerBook();
    h.ticks(10 * 60);
    h.holdNextBox(kSeconds * 1000 + 5000);
    h.answerBox(platform::BoxAnswer::No);
    h.closeWindow();
    EXPECT_EQ(h.boxTexts(), std::vector<std::string>{"Do you really want to quit?"});
    h.ticks(2);
    EXPECT_TRUE(heliCountdownRuns());
    h.ticks((kSeconds - 10 - 1) * 60);
    EXPECT_TRUE(heliCountdownRuns()) << "the countdown had twenty seconds left";
    EXPECT_EQ(h.roomName(), "Rm90001");
    EXPECT_TRUE(runUntil([] { return currentRoom && currentRoom->name == "Rm90004"; }, 4 * 60));
}

// The window away from the focus holds the countdown as a box does: three
// seconds in, the window away one tick (another window clicked) or fifteen
// seconds (minimised) and back: the countdown still has its twenty-seven.
TEST_F(HeliGameTest, TheWindowAwayHoldsTheCountdown) {
    constexpr int kSeconds = quorvane::mkdata::HELI_COUNTDOWN_DIGITAL_SECONDS;
    for (uint32_t awayMs : {quorvane::Harness::kTickMs, 15000u}) {
        SCOPED_TRACE(awayMs);
        for (int f : {FLAG_POWERBOOK_OPEN, FLAG_POWERBOOK_IN_HAND, FLAG_POWERBOOK_THROWN, FLAG_DOWNLOAD_STARTED})
            storyFlags->clear(f);
        openThePowerBook();
        h.ticks(3 * 60);
        h.away(awayMs);
        h.ticks(2);
        EXPECT_TRUE(heliCountdownRuns()) << "it went on where it was";
        h.ticks((kSeconds - 3 - 1) * 60);
        EXPECT_TRUE(heliCountdownRuns()) << "the countdown had twenty-seven seconds left";
        EXPECT_EQ(h.roomName(), "Rm90001");
        ASSERT_TRUE(runUntil([] { return currentRoom && currentRoom->name == "Rm90004"; }, 4 * 60));
        ASSERT_TRUE(runUntil([] { return currentRoom && currentRoom->name == "Rm60000"; }, 600));
    }
}

// A restore while the PowerBook falls gives the exits back; a restored
// front room lets go of the engine's hold; a restored PowerBook open and
// not thrown starts a fresh countdown, and one thrown does not.
TEST_F(HeliGameTest, RestoresGiveBackExitsAndCountdown) {
    set({FLAG_BACKPACK_OPEN, FLAG_POWERBOOK_OPEN, FLAG_DOWNLOAD_STARTED, FLAG_POWERBOOK_IN_HAND});
    enter("Rm90001");
    clickOn("Window90001");
    h.ticks(1);
    ASSERT_EQ(heliExitAllowed, 0);
    restore("Rm90001", {FLAG_BACKPACK_OPEN, FLAG_POWERBOOK_OPEN, FLAG_DOWNLOAD_STARTED, FLAG_POWERBOOK_IN_HAND,
                        FLAG_POWERBOOK_THROWN, FLAG_HELI_ENTERED});
    EXPECT_EQ(heliExitAllowed, 1);
    EXPECT_TRUE(interfaceBar->enabled);
    EXPECT_FALSE(heliCountdownRuns());
    feature("SouthExit90001")->actOnVerb(VERB_NORMAL);
    h.ticks(2);
    EXPECT_EQ(h.roomName(), "Rm90000");
    EXPECT_TRUE(h.boxTexts().empty()) << "entered from the back room";

    restore("Rm90000", {FLAG_HELI_ENTERED, FLAG_FRONT_EXIT_HELD}, "b");
    EXPECT_FALSE(flag(FLAG_FRONT_EXIT_HELD));
    EXPECT_EQ(currentRoom->script, nullptr);
    EXPECT_TRUE(h.boxTexts().empty()) << "a restore writes no autosave";
    feature("SouthExit90000")->actOnVerb(VERB_NORMAL);
    h.ticks(2);
    EXPECT_EQ(h.roomName(), "Rm90001");

    restore("Rm90001", {FLAG_BACKPACK_OPEN, FLAG_POWERBOOK_OPEN, FLAG_HELI_ENTERED});
    EXPECT_TRUE(heliCountdownRuns());
    EXPECT_EQ(holders(), 1);
    restore("Rm90001", {FLAG_BACKPACK_OPEN, FLAG_POWERBOOK_OPEN, FLAG_HELI_ENTERED}, "b");
    EXPECT_EQ(holders(), 1) << "one countdown after two restores";
    ASSERT_TRUE(runUntil([] { return currentRoom && currentRoom->name == "Rm90004"; },
                         quorvane::mkdata::HELI_COUNTDOWN_MUSIC_SECONDS * 60 + 60));
}

// Entering the front room from anywhere but the back room shows the box and
// writes the save; the way back from the back room writes nothing.
TEST_F(HeliGameTest, TheFrontRoomAutosaves) {
    const std::filesystem::path file = demo().saves() / "Chopper.sgm";
    std::filesystem::remove(file);
    enter("Rm90000");
    EXPECT_EQ(h.boxTexts(), (std::vector<std::string>{"Autosaving in Chopper"}));
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(flag(FLAG_FRONT_EXIT_HELD));
    EXPECT_TRUE(flag(FLAG_HELI_ENTERED));
    EXPECT_EQ(interfaceBar->enabled, false);
    EXPECT_EQ(systemMenuAllowed, 0);
    std::filesystem::remove(file);
    ASSERT_TRUE(runUntil([this] { return !flag(FLAG_FRONT_EXIT_HELD); }, 200));
    feature("SouthExit90000")->actOnVerb(VERB_NORMAL);
    h.ticks(2);
    ASSERT_EQ(h.roomName(), "Rm90001");
    feature("SouthExit90001")->actOnVerb(VERB_NORMAL);
    h.ticks(2);
    ASSERT_EQ(h.roomName(), "Rm90000");
    EXPECT_EQ(h.boxTexts().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(currentRoom->script, nullptr) << "the engine starts once";
}

// The refinery left in the middle of its talk (a restore, the runner's jump):
// the talk and its dialogs go with the room and 313 is cleared.
TEST_F(HeliGameTest, TheRefineryLeftMidTalkTakesItsTalkAlong) {
    enter("Rm1075");
    ASSERT_TRUE(runUntil([] { return currentConversation != nullptr; }, 12000));
    EXPECT_TRUE(flag(313));
    EXPECT_TRUE(flag(312));
    gameMovie->client = nullptr;
    gameMovie->stop();
    enter("Rm1000");
    h.ticks(2);
    EXPECT_EQ(currentConversation, nullptr);
    EXPECT_FALSE(flag(313));
    EXPECT_FALSE(flag(176));
}

// Vilnius never hands the controls back: its movie plays with them off,
// and the map that follows gives them back.
TEST_F(HeliGameTest, VilniusKeepsTheControlsOffUnderItsMovie) {
    storyFlags->clear(163);
    kitSwitchRoom("Rm53000");
    int ticksWithControls = 0, ticksInRoom = 0;
    for (int i = 0; i < 20000 && h.roomName() != "Rm1000"; ++i) {
        h.ticks(1);
        if (h.roomName() != "Rm53000") continue;
        ++ticksInRoom;
        if (currentUser->controls) ++ticksWithControls;
    }
    ASSERT_EQ(h.roomName(), "Rm1000");
    EXPECT_GT(ticksInRoom, 10);
    EXPECT_EQ(ticksWithControls, 0);
    EXPECT_TRUE(played("53000.avi", -1, -1));
    EXPECT_TRUE(flag(163));
}

// A save folder that is a plain file: the autosave's box, then the save's
// own, a line in the log, and play goes on.
class HeliUnsavedTest : public HeliGameTest {
protected:
    void SetUp() override {
        notAFolder_ = std::filesystem::temp_directory_path() / ("quorvane-heli-file-" + std::to_string(::getpid()));
        std::ofstream(notAFolder_) << "a file where the save folder should be\n";
        h.settings().set("QUORVANE_SAVE_DIR", notAFolder_.string());
        HeliGameTest::SetUp();
    }
    void TearDown() override {
        std::filesystem::remove(notAFolder_);
        HeliGameTest::TearDown();
    }
    std::filesystem::path notAFolder_;
};

TEST_F(HeliUnsavedTest, AFailedAutosaveIsShownOnceLoggedAndPlayGoesOn) {
    enter("Rm90000");
    const std::vector<std::string> boxes = h.boxTexts();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "Autosaving in Chopper");
    EXPECT_NE(boxes[1].find("Chopper.sgm"), std::string::npos) << boxes[1];
    bool logged = false;
    for (const auto& line : h.headless().log().lines())
        logged = logged || line.text.find("autosave Chopper.sgm in Rm90000 could not be written") != std::string::npos;
    EXPECT_TRUE(logged);
    std::ifstream in(notAFolder_);
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "a file where the save folder should be");
    ASSERT_TRUE(runUntil([this] { return !flag(FLAG_FRONT_EXIT_HELD); }, 200));
    feature("SouthExit90000")->actOnVerb(VERB_NORMAL);
    h.ticks(2);
    EXPECT_EQ(h.roomName(), "Rm90001");
}

} // namespace
