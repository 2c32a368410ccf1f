// The Onyx scenes: which scene the square runs, the two hooks of the first
// talk, the tables, seeded walks through the first talk on its real objects
// and, on the demo data, both talks, the dossier page, the plain square, the
// box, the softball and restores.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "game/framework/sound/ambient.h"
#include "game/framework/conversations/dialog.h"
#include "game/framework/story/flags.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/movie/movie_log.h"
#include "game/framework/views/print.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/saves/save_game.h"
#include "game/framework/sound/sound_log.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/input/user.h"
#include "game/rooms/field/onyx_rooms.h"
#include "tests/support/room_test.h"
#include "tools/mkdata/movie_files.h"
#include "tools/mkdata/sgm_writer.h"

namespace {

// ---------------------------------------------------------------- decisions

TEST(OnyxRules, TheSquareRunsTheFirstSceneThatApplies) {
    using S = LubyankaScene;
    // Each row is one input to lubyankaScene and the scene it must return; flag fields left out of
    // a designated initializer are false.
    struct Row {
        LubyankaFlags flags;
        S scene;
    };
    // The rows pin the precedence. Without firstTalkSeen the first talk runs, whatever else is
    // set. Once it is seen, cutScene gives the dossier and dossierHanded turns it back to plain.
    // Hold blocks the dossier unless release is set too: firstTalkSeen, hold and cutScene give
    // Plain, and adding release gives Dossier.
    const Row kRows[] = {
        {{}, S::FirstTalk},
        {{.hold = true, .cutScene = true}, S::FirstTalk},   // 159 first, whatever else holds
        {{.firstTalkSeen = true}, S::Plain},
        {{.firstTalkSeen = true, .cutScene = true}, S::Dossier},
        {{.firstTalkSeen = true, .cutScene = true, .dossierHanded = true}, S::Plain},
        {{.firstTalkSeen = true, .dossierHanded = true}, S::Plain},
        // 378 without 379: the plain square, ahead of the dossier.
        {{.firstTalkSeen = true, .hold = true}, S::Plain},
        {{.firstTalkSeen = true, .hold = true, .cutScene = true}, S::Plain},
        {{.firstTalkSeen = true, .hold = true, .release = true, .cutScene = true}, S::Dossier},
        {{.firstTalkSeen = true, .release = true, .cutScene = true}, S::Dossier},
    };
    // EXPECT rather than ASSERT, so every row is checked; the index in the message names the row
    // that failed.
    for (size_t i = 0; i < std::size(kRows); ++i) EXPECT_EQ(lubyankaScene(kRows[i].flags), kRows[i].scene) << "row " << i;
}

// askAboutTheMafia and askAboutTheProblems each take a set of marks and return the marks after
// that question, so nesting the calls models the order in which the player asks.
TEST(OnyxRules, LineOneReachesJ6OnlyWhenTheProblemsCameFirst) {
    // Problems first, then the mafia: all three marks end up set.
    const LubyankaMarks problemsThenMafia = askAboutTheMafia(askAboutTheProblems({}));
    EXPECT_TRUE(problemsThenMafia.mafia && problemsThenMafia.problems && problemsThenMafia.line1OnJ6);
    // The reverse order sets both question marks but not line1OnJ6, so the order alone decides it.
    const LubyankaMarks mafiaThenProblems = askAboutTheProblems(askAboutTheMafia({}));
    EXPECT_TRUE(mafiaThenProblems.mafia && mafiaThenProblems.problems);
    EXPECT_FALSE(mafiaThenProblems.line1OnJ6);
    // The mafia asked on its own never sets line1OnJ6, and the problems asked on their own leave
    // the mafia mark clear.
    EXPECT_FALSE(askAboutTheMafia({}).line1OnJ6);
    EXPECT_FALSE(askAboutTheProblems({}).mafia);
}

// ---------------------------------------------------------------- tables

TEST(OnyxTables, RoomsExitsAndFeatures) {
    // The expected shape of a room's single exit: its row name, its base, whether its cursor
    // stands still and the room it leads to.
    struct ExitCase {
        const RoomTable* room;
        const char* name;
        ExitBase base;
        bool still;
        const char* to;
    };
    // Only Rm48400's exit stands still, and only Rm48200's leads back to the square rather than to
    // Rm1000.
    const ExitCase kExits[] = {
        {&kRm48000Table, "SouthExit48000", ExitBase::South, false, "Rm1000"},
        {&kRm48200Table, "SouthExit48200", ExitBase::Exit, false, "Rm48000"},
        {&kRm48300Table, "SouthExit48300", ExitBase::Exit, false, "Rm1000"},
        {&kRm48400Table, "SouthExit48400", ExitBase::South, true, "Rm1000"},
    };
    for (const ExitCase& c : kExits) {
        SCOPED_TRACE(c.name);
        // ASSERT guards exits[0] below; a failure ends the whole test, not just this room.
        ASSERT_EQ(c.room->exits.size(), 1u);
        const ExitRow& e = c.room->exits[0];
        EXPECT_STREQ(e.name, c.name);
        EXPECT_EQ(e.base, c.base);
        EXPECT_EQ(e.still, c.still);
        EXPECT_EQ(e.cursor, KitCursor::South);
        EXPECT_STREQ(e.to, c.to);
        // All four exits share one band: y 360, 50 high (rows 360 to 409), 512 wide.
        EXPECT_EQ(e.rect.y, 360);
        EXPECT_EQ(e.rect.h, 50);
        EXPECT_EQ(e.rect.w, 512);
    }
    // featureNamed gives null when the table has no feature of that name, so the ASSERT keeps the
    // dereferences below from running on null.
    const FeatureRow* softball = featureNamed(kRm48200Table, "Softball");
    ASSERT_NE(softball, nullptr);
    EXPECT_EQ(kRm48200Table.order, KitOrder::FeaturesFirst);   // the softball before its exit
    // The softball covers x 239 to 298 and y 294 to 346.
    EXPECT_EQ(softball->rect.x, 239);
    EXPECT_EQ(softball->rect.y, 294);
    EXPECT_EQ(softball->rect.w, 60);
    EXPECT_EQ(softball->rect.h, 53);
    ASSERT_NE(softball->closeUp, nullptr);
    EXPECT_STREQ(softball->closeUp->name, "SoftballInset48200");
    // The close-up is an inset row of its own, shown with view 48220.
    EXPECT_EQ(softball->closeUp->view, 48220);
    const FeatureRow* box = featureNamed(kRm48300Table, "Box");
    ASSERT_NE(box, nullptr);
    // The box covers x 169 to 269 and y 309 to 380.
    EXPECT_EQ(box->rect.x, 169);
    EXPECT_EQ(box->rect.y, 309);
    EXPECT_EQ(box->rect.w, 101);
    EXPECT_EQ(box->rect.h, 72);
    EXPECT_EQ(box->cursor, KitCursor::Normal);
    // The verb list ends at the first zero, so verbs[1] == 0 means the box answers only the plain
    // verb.
    EXPECT_EQ(box->verbs[0], VERB_NORMAL);
    EXPECT_EQ(box->verbs[1], 0);
    // One expected picture per table, in the order onyxRoomTables gives them: the first and last
    // expect PICTURE_KEEP, the middle three the numbers shown.
    const int kPictures[] = {PICTURE_KEEP, 48200, 48100, 48400, PICTURE_KEEP};
    for (size_t i = 0; i < onyxRoomTables().size(); ++i) EXPECT_EQ(onyxRoomTables()[i]->picture, kPictures[i]);
}

// Every segment lies in its movie; the shared choices are one row each.
TEST(OnyxTables, BothTalksFitTheirMovies) {
    // Each conversation table names its movie and gives each dialog's segment as inclusive frame
    // numbers.
    for (const ConversationTable* talk : {&kLubyankaConversation, &kOnyxConversation}) {
        const int frames = quorvane::mkdata::demoMovieFrames(talk->movie);
        for (const DialogRow& d : talk->dialogs) {
            EXPECT_LE(d.first, d.last);
            // Frames count from zero, so the last usable frame is frames - 1. For 48003.avi that
            // is 3437, the end of J8's segment in the game test below.
            EXPECT_LT(d.last, frames) << talk->movie;
            EXPECT_LT(d.altLast, frames) << talk->movie;
        }
    }
    EXPECT_EQ(quorvane::mkdata::demoMovieFrames("48003.avi"), 3438);
    EXPECT_EQ(quorvane::mkdata::demoMovieFrames("48004.avi"), 636);
    // MAFIA_2 sits on J3 and J4, and PROBLEMS_7 on J3 and J6. Because use is tracked per choice
    // index, taking one on either screen removes it from the other.
    const auto& j = kLubyankaConversation.dialogs;
    EXPECT_EQ(j[J3].choices[0], MAFIA_2);
    EXPECT_EQ(j[J4].choices[1], MAFIA_2);
    EXPECT_EQ(j[J3].choices[1], PROBLEMS_7);
    EXPECT_EQ(j[J6].choices[0], PROBLEMS_7);
    EXPECT_EQ(j[J2].passOn, RELAY_10);
    EXPECT_EQ(kLubyankaConversation.choices[RELAY_10].next, J3);
    EXPECT_EQ(kLubyankaConversation.choices[RELAY_10].line, 10);
    // The relay choice is in no dialog's list, so it is never offered as a line to click.
    for (const DialogRow& d : j) EXPECT_EQ(std::find(d.choices.begin(), d.choices.end(), RELAY_10), d.choices.end());
}

// ---------------------------------------------------------------- the first talk, walked

class OnyxTalkTest : public RoomGameTest {
protected:
    // A fatal failure in SetUp skips the test body when the demo cannot be booted.
    void SetUp() override {
        ASSERT_TRUE(bootDemo(true));
        h.ticks(2);
    }
    // The choices a dialog still offers: its listed entries, skipping negative ones and any
    // already marked used.
    std::vector<int> offered(const KitTalk& talk, int dialog) const {
        std::vector<int> out;
        for (int c : talk.listed(dialog))
            if (c >= 0 && !talk.used(c)) out.push_back(c);
        return out;
    }
};

// Seeded walks as a player takes the choices (the hooks' work, then the mark);
// the relay Dialog hands on to J3 without being shown.
TEST_F(OnyxTalkTest, EveryWalkEndsAndNeverOffersAUsedLine) {
    // Each seed builds a fresh talk from the table; a fixed seed for mt19937 gives the same walk
    // on every run.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 pick(seed);
        KitTalk* talk = kitBuildConversation(kLubyankaConversation);
        currentConversation = nullptr;   // built, not started
        ASSERT_EQ(talk->dialog(J2)->name, "RelayDialog48000");
        ASSERT_EQ(talk->choice(MAFIA_4)->name, "MafiaInfo");
        ASSERT_EQ(talk->choice(PROBLEMS_9)->name, "ProblemsInfo");
        // The relay choice is not an item of J2's dialog, matching the table check above.
        EXPECT_FALSE(talk->dialog(J2)->contains(talk->choice(RELAY_10)));
        bool mafiaAsked = false, problemsAsked = false, problemsBeforeMafia = false;
        std::vector<int> taken;
        int d = J1;
        // The cap of 40 steps stops a walk that loops; the EXPECT after the loop then reports it.
        for (int step = 0; step < 40 && d != NO_DIALOG; ++step) {
            // J2 is never shown: the walk goes straight to J3, as the relay does.
            if (d == J2) d = J3;   // the relay
            const std::vector<int> now = offered(*talk, d);
            // taken holds every choice picked so far; none of them may be offered again.
            for (int c : now) ASSERT_EQ(std::count(taken.begin(), taken.end(), c), 0) << "used choice " << c;
            const bool line1 = std::count(now.begin(), now.end(), LINE_1) != 0;
            if (d == J6 && line1) {
                EXPECT_TRUE(problemsBeforeMafia);
            }
            // An empty screen ends the talk, and only J8 or J9 may end it; the message adds one so
            // index 0 prints as J1.
            if (now.empty()) {
                EXPECT_TRUE(d == J8 || d == J9) << "ended on J" << d + 1;
                if (d == J8) {
                    EXPECT_TRUE(problemsAsked);
                }
                d = NO_DIALOG;
                break;
            }
            // With two choices offered, an even draw takes the first and an odd one the second.
            const int c = now[pick() % now.size()];
            const std::string name = talk->choice(c)->name;
            // problemsBeforeMafia is fixed at the moment the mafia is asked: true only if the
            // problems were asked before and the mafia not yet, the same order
            // askAboutTheMafia(askAboutTheProblems(...)) tests.
            if (name == "MafiaInfo") {
                problemsBeforeMafia = problemsAsked && !mafiaAsked;
                mafiaAsked = true;
            }
            if (name == "ProblemsInfo") problemsAsked = true;
            talk->work(c);
            talk->markUsed(c);
            taken.push_back(c);
            // The next dialog comes from the chosen row of the table; NO_DIALOG ends the loop.
            d = kLubyankaConversation.choices[static_cast<size_t>(c)].next;
        }
        EXPECT_EQ(d, NO_DIALOG) << "the talk never ended";
        // Each seed's talk is disposed, with a tick after it, before the next seed builds another.
        talk->dispose();
        h.ticks(1);
    }
    // The live flag is cleared so it does not outlast this test.
    storyFlags->clear(FLAG_LUBYANKA_TALK_LIVE);
}

// ---------------------------------------------------------------- on the demo data

class OnyxGameTest : public RoomGameTest {
protected:
    // The movie and sound logs are emptied after the boot, so each test sees only what it causes.
    void SetUp() override {
        ASSERT_TRUE(bootDemo(true));
        h.ticks(2);
        moviePlaysClear();
        soundsStartedClear();
    }
    // Each logged segment becomes "file:first-last", for example "48003.avi:0-612".
    std::vector<std::string> plays() const {
        std::vector<std::string> out;
        for (const MoviePlay& p : moviePlays())
            out.push_back(p.file + ":" + std::to_string(p.first) + "-" + std::to_string(p.last));
        return out;
    }
    // Ticks one at a time, up to limit, until the talk shows a first choice with the controls on.
    // Returns false as soon as the game is in Rm1000, meaning the talk ended on the map, or when
    // the limit runs out.
    bool choicesShown(int limit = 12000) {
        for (int i = 0; i < limit; ++i) {
            if (inputMode == MODE_CONVERSATION && conversationChoice(1) && currentUser->controls) return true;
            if (h.roomName() == "Rm1000") return false;
            h.ticks(1);
        }
        return false;
    }
    std::vector<std::string> shownLines() const {
        std::vector<std::string> out;
        // Reads choices from 1 up to the first null; an item with no print shows as "?".
        for (int n = 1; DItem* item = conversationChoice(n); ++n) out.push_back(item->print ? item->print->text : "?");
        return out;
    }
    std::filesystem::path saveFile() const {
        // The process id in the name keeps concurrent test runs from sharing one save file.
        return std::filesystem::temp_directory_path() / ("quorvane-onyx-" + std::to_string(::getpid()) + ".sgm");
    }
    // Starts from a new-game save, sets the room and each flag given, and writes the bytes in
    // binary mode so none are changed.
    void writeSave(const char* room, std::initializer_list<int> flags) {
        quorvane::mkdata::SgmSpec spec = quorvane::mkdata::sgmNewGame();
        spec.room = room;
        for (int f : flags) quorvane::mkdata::sgmSetFlag(spec, f);
        const quorvane::mkdata::Bytes bytes = quorvane::mkdata::sgmBytes(spec);
        std::ofstream(saveFile(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

// The problems first and the mafia after: line 1 joins J6; line 8 after the
// problems ends the talk after J8's segment, on the map.
TEST_F(OnyxGameTest, TheFirstTalkEndsOnTheMapAfterJ8) {
    set({FLAG_YURI_HEARD});
    enter("Rm48000");
    EXPECT_EQ(currentUser->controls, 0);
    ASSERT_TRUE(choicesShown());
    // Until the first choice, only J1's segment, frames 0 to 612, has played.
    EXPECT_EQ(plays(), (std::vector<std::string>{"48003.avi:0-612"}));
    EXPECT_TRUE(flag(FLAG_LUBYANKA_TALK_LIVE));
    clickChoice(1);   // line 0 -> J2, whose end plays J3 through the relay
    ASSERT_TRUE(choicesShown());
    // J3's segment, 575 to 600, lies before J2's in the file, so a dialog's frames need not follow
    // the previous one's.
    EXPECT_EQ(plays(), (std::vector<std::string>{"48003.avi:0-612", "48003.avi:615-1872", "48003.avi:575-600"}));
    EXPECT_EQ(currentConversation->current->name, "Dialog");
    EXPECT_EQ(kitDialogIndex(*currentConversation->current.get()), J3);
    ASSERT_EQ(shownLines().size(), 2u);
    clickChoice(2);   // ProblemsInfo -> J4
    ASSERT_TRUE(choicesShown());
    EXPECT_EQ(shownLines().size(), 2u);
    clickChoice(2);   // MafiaInfo -> J6, with line 1 appended
    ASSERT_TRUE(choicesShown());
    EXPECT_EQ(kitDialogIndex(*currentConversation->current.get()), J6);
    const std::vector<std::string> onJ6 = shownLines();
    ASSERT_EQ(onJ6.size(), 2u) << "line 8 and the appended line 1";
    clickChoice(1);   // line 8 -> J8, whose one choice is used
    // No choices come up again; choicesShown returns false once the room is Rm1000.
    EXPECT_FALSE(choicesShown());
    ASSERT_TRUE(runUntilRoom("Rm1000"));
    // J8's segment runs to frame 3437, the last of the 3438 in 48003.avi.
    EXPECT_EQ(plays().back(), "48003.avi:3066-3437");
    EXPECT_TRUE(flag(FLAG_LUBYANKA_FIRST_TALK));
    EXPECT_FALSE(flag(FLAG_YURI_HEARD));
    EXPECT_FALSE(flag(FLAG_LUBYANKA_TALK_LIVE));
    h.ticks(2);
    EXPECT_EQ(currentConversation, nullptr);
    EXPECT_EQ(inputMode, MODE_NORMAL);
}

// Seeded walks through the talk as the player clicks: no used line is shown
// again, line 1 shows on J6 only after the problems and then the mafia, and
// every walk ends on the map.
TEST_F(OnyxGameTest, SeededWalksEndOnTheMap) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Clearing the first-talk mark makes each entry run the first talk again.
        storyFlags->clear(FLAG_LUBYANKA_FIRST_TALK);
        enter("Rm48000");
        std::mt19937 pick(seed);
        std::vector<const DItem*> taken;
        bool mafiaAsked = false, problemsAsked = false, problemsFirst = false;
        int screens = 0;
        // choicesShown is false once the walk has reached the map; the cap of 20 screens stops a
        // walk that never ends.
        while (choicesShown() && ++screens < 20) {
            // The cast is needed for choice(LINE_1), which the base conversation type does not
            // offer.
            auto* talk = dynamic_cast<KitTalk*>(currentConversation);
            ASSERT_NE(talk, nullptr);
            const std::vector<DItem*> shown = currentConversation->current->shownItems();
            // Items are compared as pointers, so the same item shown again is caught.
            for (const DItem* item : shown) ASSERT_EQ(std::count(taken.begin(), taken.end(), item), 0);
            if (kitDialogIndex(*currentConversation->current.get()) == J6 &&
                std::count(shown.begin(), shown.end(), talk->choice(LINE_1))) {
                EXPECT_TRUE(problemsFirst);
            }
            // n counts from zero, while clickChoice counts from one.
            const size_t n = pick() % shown.size();
            const std::string name = shown[n]->name;
            if (name == "MafiaInfo") {
                problemsFirst = problemsAsked && !mafiaAsked;
                mafiaAsked = true;
            }
            problemsAsked = problemsAsked || name == "ProblemsInfo";
            taken.push_back(shown[n]);
            clickChoice(static_cast<int>(n) + 1);
        }
        ASSERT_TRUE(runUntilRoom("Rm1000"));
        EXPECT_TRUE(flag(FLAG_LUBYANKA_FIRST_TALK));
        h.ticks(2);
        EXPECT_EQ(currentConversation, nullptr);
    }
}

// The dossier scene: the page stays up as long as the player likes, the
// scene goes on once it is closed, the short talk ends on the map.
TEST_F(OnyxGameTest, TheDossierSceneWaitsForThePage) {
    set({FLAG_LUBYANKA_FIRST_TALK, FLAG_ONYX_CUT_SCENE, FLAG_YURI_HEARD});
    kitSwitchRoom("Rm48000");
    // Within 20 ticks the square hands over to Rm48500.
    ASSERT_TRUE(runUntilRoom("Rm48500", 20));
    for (int i = 0; i < 3000 && !currentPuzzle; ++i) h.ticks(1);
    ASSERT_NE(currentPuzzle, nullptr);
    EXPECT_EQ(currentPuzzle->name, "Yellow");
    EXPECT_TRUE(invent->has(30));
    EXPECT_TRUE(flag(FLAG_ONYX_TALK_LIVE));
    // 1200 ticks with the page up play nothing past frame 200: the scene waits on the page.
    h.ticks(1200);
    EXPECT_EQ(plays(), (std::vector<std::string>{"48004.avi:0-200"}));
    currentPuzzle->close();
    h.headless().clock().advance(8);
    h.pass();
    EXPECT_EQ(plays().size(), 1u) << "not before two cycles";
    h.ticks(3);
    // Three more ticks after the close bring frames 201 to 203.
    EXPECT_EQ(plays().back(), "48004.avi:201-203");
    ASSERT_TRUE(choicesShown());
    clickChoice(1);   // K1 -> K2
    ASSERT_TRUE(choicesShown());
    clickChoice(1);   // K2 -> K3: the end
    ASSERT_TRUE(runUntilRoom("Rm1000"));
    // The last segment ends at frame 635, the final frame of the 636 in 48004.avi.
    EXPECT_EQ(plays().back(), "48004.avi:428-635");
    EXPECT_TRUE(flag(FLAG_ONYX_DOSSIER_HANDED));
    EXPECT_FALSE(flag(FLAG_YURI_HEARD));
    EXPECT_FALSE(flag(FLAG_ONYX_TALK_LIVE));
    h.ticks(2);
    EXPECT_EQ(currentConversation, nullptr);
}

// Any state but the two scenes, and 378 without 379 (which used to leave the
// player with no way out): picture 1, the ambience, the controls, the exit;
// leaving silences the square.
TEST_F(OnyxGameTest, ThePlainSquareHasItsAmbienceAndAWayOut) {
    // The last two states set hold without release, which the rules table maps to the plain
    // square.
    const std::initializer_list<int> kStates[] = {
        {FLAG_LUBYANKA_FIRST_TALK},
        {FLAG_LUBYANKA_FIRST_TALK, FLAG_LUBYANKA_HOLD},
        {FLAG_LUBYANKA_FIRST_TALK, FLAG_LUBYANKA_HOLD, FLAG_ONYX_CUT_SCENE},
    };
    for (const auto& state : kStates) {
        SCOPED_TRACE(state.size());
        // Clearing first keeps a flag of the previous state from carrying into the next.
        for (int f : {FLAG_LUBYANKA_HOLD, FLAG_ONYX_CUT_SCENE}) storyFlags->clear(f);
        set(state);
        soundsStartedClear();
        enter("Rm48000");
        // No scene script runs, the player has the controls, and only sound 48000 has started.
        EXPECT_EQ(currentRoom->script, nullptr);
        EXPECT_EQ(currentUser->controls, 1);
        EXPECT_EQ(soundsStarted(), std::vector<int>{48000});
        ASSERT_NE(ambientSound, nullptr);
        EXPECT_TRUE(ambientSound->isPlaying());
        // y 385 lies inside the south band, rows 360 to 409.
        h.move(250, 385);
        h.ticks(12);   // the south exit answers after a rest
        clickOn("SouthExit48000");
        h.ticks(2);
        EXPECT_EQ(h.roomName(), "Rm1000");
        EXPECT_FALSE(ambientSound->isPlaying());
    }
}

TEST_F(OnyxGameTest, TheBoxPlaysOnceAndTheSoftballIsSeen) {
    // The first click starts the box's scene and takes the controls away.
    enter("Rm48300");
    clickOn("Box");
    h.ticks(1);
    EXPECT_EQ(currentUser->controls, 0);
    ASSERT_NE(feature("Box")->script, nullptr);
    EXPECT_EQ(feature("Box")->script->name, "EnterScript48300");
    clickOn("Box");   // the movie runs: nothing
    ASSERT_TRUE(runUntilRoom("Rm48400", 2000));
    EXPECT_EQ(plays(), (std::vector<std::string>{"48300.avi:-1--1"}));
    EXPECT_TRUE(flag(FLAG_BOX_MOVIE_PLAYED));
    EXPECT_EQ(currentUser->controls, 1);
    // Once FLAG_BOX_MOVIE_PLAYED is set, the box does nothing: no room change, no second play and
    // no script.
    enter("Rm48300");
    clickOn("Box");
    h.ticks(300);
    EXPECT_EQ(h.roomName(), "Rm48300");
    EXPECT_EQ(plays().size(), 1u);
    EXPECT_EQ(feature("Box")->script, nullptr);

    enter("Rm48200");
    // Clicking the softball marks it seen and opens its close-up inset.
    clickOn("Softball");
    h.ticks(2);
    EXPECT_TRUE(flag(FLAG_SOFTBALL_SEEN));
    EXPECT_EQ(inputMode, MODE_INSET);
}

// Saved games name the factory rooms with any mix of this area's flags:
// each comes up with a way out, and a live flag with no talk behind it frees
// nothing.
TEST_F(OnyxGameTest, RestoresEnterWorkingRooms) {
    struct Case {
        const char* room;
        std::initializer_list<int> flags;
        const char* exit;   // null: a scene that ends on the map by itself
    };
    // Every case but the last sets a live flag with no talk behind it; the room must still give
    // back the controls and let the player out.
    const Case kCases[] = {
        {"Rm48000", {FLAG_LUBYANKA_FIRST_TALK, FLAG_LUBYANKA_HOLD, FLAG_LUBYANKA_TALK_LIVE}, "SouthExit48000"},
        {"Rm48000", {FLAG_LUBYANKA_FIRST_TALK, FLAG_ONYX_TALK_LIVE, FLAG_ONYX_DOSSIER_HANDED}, "SouthExit48000"},
        {"Rm48200", {FLAG_LUBYANKA_TALK_LIVE, FLAG_ONYX_TALK_LIVE}, "SouthExit48200"},
        {"Rm48300", {FLAG_BOX_MOVIE_PLAYED, FLAG_LUBYANKA_TALK_LIVE}, "SouthExit48300"},
        {"Rm48400", {FLAG_ONYX_TALK_LIVE}, "SouthExit48400"},
        {"Rm48500", {FLAG_ONYX_TALK_LIVE, FLAG_LUBYANKA_TALK_LIVE}, nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.room);
        // Every case overwrites the same file.
        writeSave(c.room, c.flags);
        ASSERT_TRUE(restoreGameFrom(saveFile().string()));
        h.ticks(4);
        EXPECT_EQ(h.roomName(), c.room);
        if (c.exit) {
            EXPECT_EQ(currentUser->controls, 1);
            ASSERT_NE(feature(c.exit), nullptr);
            // All four factory exits share the band at y 360 to 409, so one pointer position
            // serves each.
            h.move(250, 385);
            h.ticks(12);
            clickOn(c.exit);
            h.ticks(2);
            EXPECT_NE(h.roomName(), c.room);
        } else {
            // The Rm48500 restore runs the dossier scene: page, two choices, then the map.
            for (int i = 0; i < 3000 && !currentPuzzle; ++i) h.ticks(1);
            ASSERT_NE(currentPuzzle, nullptr);
            currentPuzzle->close();
            ASSERT_TRUE(choicesShown());
            clickChoice(1);
            ASSERT_TRUE(choicesShown());
            clickChoice(1);
            EXPECT_TRUE(runUntilRoom("Rm1000"));
        }
        // Each case ends back in Rm1000, so the next restore starts from the same room.
        kitSwitchRoom("Rm1000");
        h.ticks(2);
    }
    std::filesystem::remove(saveFile());
}

// The room disposes the talk that exists, whatever its live flag says; a
// restore in the middle of the talk takes it with the room.
TEST_F(OnyxGameTest, LeavingMidTalkTakesTheTalkWithIt) {
    enter("Rm48000");
    ASSERT_TRUE(choicesShown());
    // With the live flag already cleared, the switch must still dispose the talk.
    storyFlags->clear(FLAG_LUBYANKA_TALK_LIVE);
    kitSwitchRoom("Rm1000");
    h.ticks(2);
    EXPECT_EQ(currentConversation, nullptr);
    EXPECT_EQ(inputMode, MODE_NORMAL);
    // The talk's movie is stopped by hand before the second half.
    kitStopConversationMovie();

    // Clearing the first-talk mark lets the square run the first talk again.
    storyFlags->clear(FLAG_LUBYANKA_FIRST_TALK);
    enter("Rm48000");
    ASSERT_TRUE(choicesShown());
    clickChoice(1);
    h.ticks(50);   // J2's segment plays
    // The restore comes while the talk is running, so it must take the talk, its input mode and
    // its live flag with the old room.
    writeSave("Rm48400", {FLAG_LUBYANKA_FIRST_TALK});
    ASSERT_TRUE(restoreGameFrom(saveFile().string()));
    h.ticks(4);
    EXPECT_EQ(h.roomName(), "Rm48400");
    EXPECT_EQ(currentConversation, nullptr);
    EXPECT_EQ(inputMode, MODE_NORMAL);
    EXPECT_FALSE(flag(FLAG_LUBYANKA_TALK_LIVE));
    EXPECT_EQ(currentUser->controls, 1);
    std::filesystem::remove(saveFile());
}

} // namespace
