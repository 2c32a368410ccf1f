// London and Blake's house on the demo data: their tables, the door and its
// bell, Blake's return and his conversation through the real rooms, and the
// restores and the quit that once left the house without a way out.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/framework/conversations/dialog.h"
#include "game/framework/views/feature.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/inset.h"
#include "game/framework/interface/invent.h"
#include "game/framework/rooms/kit_conversation.h"
#include "game/framework/objects/list.h"
#include "game/framework/movie/movie.h"
#include "game/framework/movie/movie_log.h"
#include "game/framework/views/print.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/saves/save_game.h"
#include "game/framework/objects/script.h"
#include "game/framework/game/services.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/input/user.h"
#include "platform/dialogs.h"
#include "game/framework/hypertext/mail.h"
#include "game/rooms/field/house_rooms.h"
#include "game/rooms/home/home_rooms.h"
#include "tests/support/room_test.h"
#include "tools/harness/harness.h"
#include "tools/mkdata/movie_files.h"
#include "tools/mkdata/sgm_writer.h"

namespace {

namespace mk = quorvane::mkdata;

// ---------------------------------------------------------------- tables

TEST(HouseRoomTables, NamesRectanglesCursorsAndDestinations) {
    struct Want {
        const RoomTable* table;
        const char* name;
        KitRect rect;
        KitCursor cursor;
        const char* to;   // a room, or the close-up's name
        bool south = false;
    };
    const Want kWant[] = {
        {&kRm1090Table, "NorthExit1090", {220, 145, 40, 95}, KitCursor::North, "Rm1091"},
        {&kRm1090Table, "SouthExit1090", {0, 360, 512, 50}, KitCursor::South, "Rm1000"},
        {&kRm1091Table, "SouthExit1091", {0, 360, 512, 50}, KitCursor::South, "Rm1090"},
        {&kRm1091Table, "EastExit1091", {400, 0, 111, 360}, KitCursor::East, "Rm80000"},
        {&kRm1091Table, "DoorBell_1091", {115, 36, 200, 270}, KitCursor::Normal, nullptr},
        {&kRm80000Table, "NorthExit80000", {0, 0, 512, 48}, KitCursor::North, "Rm80100"},
        {&kRm80000Table, "Patio Table", {30, 140, 335, 110}, KitCursor::North, "Rm80200"},
        {&kRm80100Table, "SouthExit80100", {0, 360, 512, 50}, KitCursor::South, "Rm80000", true},
        {&kRm80100Table, "CD: Rollo Pembry", {6, 175, 40, 60}, KitCursor::Normal, "CDInset80100"},
        {&kRm80100Table, "Table80100", {60, 65, 255, 100}, KitCursor::Normal, "Rm80200"},
        {&kRm80200Table, "SouthExit80200", {0, 360, 512, 50}, KitCursor::South, "Rm80000", true},
        {&kRm80200Table, "Powerbook80200", {301, 25, 185, 300}, KitCursor::Normal, "PowerbookInset80200"},
        {&kRm80200Table, "Modem80200", {206, 185, 70, 60}, KitCursor::Normal, "ModemInset80200"},
        {&kRm80200Table, "CDPlayer80200", {6, 45, 185, 110}, KitCursor::Normal, "CDPlayerInset80200"},
        {&kRm80200Table, "Hound of the Baskervilles", {66, 200, 90, 90}, KitCursor::Normal, "BookInset80200"},
    };
    for (const Want& w : kWant) {
        SCOPED_TRACE(w.name);
        KitRect r;
        KitCursor cursor;
        std::string to;
        if (const ExitRow* e = exitNamed(*w.table, w.name)) {
            r = e->rect;
            cursor = e->cursor;
            to = e->to;
            EXPECT_EQ(e->base == ExitBase::South, w.south);
            // The door's exits are dead while the door is busy.
            EXPECT_EQ(e->closed != nullptr, w.table == &kRm1091Table);
        } else {
            const FeatureRow* f = featureNamed(*w.table, w.name);
            ASSERT_NE(f, nullptr);
            r = f->rect;
            cursor = f->cursor;
            to = f->to ? f->to : f->closeUp ? f->closeUp->name : "";
            EXPECT_EQ(f->verbs[0], VERB_NORMAL);
            EXPECT_EQ(f->verbs[1], 0);
            EXPECT_EQ(f->still, std::string(w.name) == "Patio Table");
        }
        EXPECT_EQ(r.x, w.rect.x);
        EXPECT_EQ(r.y, w.rect.y);
        EXPECT_EQ(r.w, w.rect.w);
        EXPECT_EQ(r.h, w.rect.h);
        EXPECT_EQ(cursor, w.cursor);
        EXPECT_EQ(to, w.to ? w.to : "");
    }
    // Rows in the order the rooms build them.
    EXPECT_STREQ(kRm1090Table.exits[0].name, "NorthExit1090");
    EXPECT_STREQ(kRm80100Table.features[0].name, "CD: Rollo Pembry");
    EXPECT_STREQ(kRm80200Table.features[3].name, "Hound of the Baskervilles");
    // The close-ups: their views, a plain click taken, what each notes.
    struct CloseUp {
        const char* name;
        int view, code;
    };
    const CloseUp kCloseUps[] = {{"PowerbookInset80200", 80210, SEEN_POWERBOOK}, {"ModemInset80200", 80220, -1},
                                 {"CDPlayerInset80200", 80230, -1}, {"CDInset80100", 80240, SEEN_CD},
                                 {"BookInset80200", 80250, SEEN_BOOK}};
    ASSERT_EQ(houseCloseUps().size(), std::size(kCloseUps));
    for (size_t i = 0; i < std::size(kCloseUps); ++i) {
        const CloseUpTable& c = *houseCloseUps()[i];
        EXPECT_STREQ(c.name, kCloseUps[i].name);
        EXPECT_EQ(c.view, kCloseUps[i].view);
        EXPECT_EQ(c.opened ? c.code : -1, kCloseUps[i].code);
        EXPECT_TRUE(c.takesPlainClick);
        EXPECT_EQ(c.rect.y, 16);
        EXPECT_EQ(c.rect.h, 384);
    }
}

TEST(HouseRoomTables, EveryRangeInsideTheMovie) {
    const int frames = mk::demoMovieFrames("80010.avi");
    EXPECT_EQ(frames, 3243);
    for (const ScriptTable* t : {&kIntroScript80000, &kBlakeDialogScript80000})
        for (const Step& s : t->steps) {
            if (s.end == StepEnd::Movie) {
                EXPECT_LT(s.last, frames) << t->name;
            }
        }
    for (const DialogRow& d : kBlakeConversation.dialogs) {
        EXPECT_LT(d.last, frames);
    }
    for (int code : {SEEN_POWERBOOK, SEEN_CD, SEEN_BOOK}) {
        EXPECT_LT(openingRange(code)->last, frames);
    }
}

// ---------------------------------------------------------------- the rooms

class HouseRoomTest : public RoomGameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(bootDemo(true));
        h.ticks(2);
        moviePlaysClear();
    }
    // A click on the feature, and the tick that takes it.
    void clickOn(const std::string& name) {
        RoomGameTest::clickOn(name);
        h.ticks(1);
    }
    bool played(int first, int last) {
        for (const MoviePlay& p : moviePlays())
            if (p.file == "80010.avi" && p.first == first && p.last == last) return true;
        return false;
    }
    int timesPlayed(int first, int last) {
        int n = 0;
        for (const MoviePlay& p : moviePlays())
            if (p.file == "80010.avi" && p.first == first && p.last == last) ++n;
        return n;
    }
    static bool soundPlaying(int number) {
        for (Node* n = sounds ? sounds->firstNode() : nullptr; n; n = n->next)
            if (auto* s = dynamic_cast<SoundObject*>(n->element()); s && s->number == number && s->isPlaying())
                return true;
        return false;
    }
    static std::string roomScript() {
        return currentRoom && currentRoom->script ? currentRoom->script->name : std::string();
    }
    void writeSave(const std::string& file, const std::string& room, std::initializer_list<int> flags) {
        mk::SgmSpec spec = mk::sgmNewGame();
        spec.room = room;
        for (int f : flags) mk::sgmSetFlag(spec, f);
        const mk::Bytes bytes = mk::sgmBytes(spec);
        std::ofstream out(demo().saves() / file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // From the patio after the greeting, with Blake on his way.
    void searchBegins() {
        enter("Rm80000");
        ASSERT_EQ(roomScript(), "IntroScript80000");
        EXPECT_TRUE(played(0, 717));
        skipMovie();
        ASSERT_EQ(h.roomName(), "Rm80000");
        ASSERT_NE(blakeReturnsScript(), nullptr);
    }
    void closeTheCloseUp() {
        if (currentInset) currentInset->dispose();
        h.ticks(2);
    }
    // Blake back and talking: the opening segments skipped up to B1's choices.
    void untilTheTalk() {
        ASSERT_TRUE(runUntil([] { return roomScript() == "BlakeDialogScript80000"; }, 20 * 60));
        ASSERT_TRUE(runUntil(
            [this] {
                if (currentConversation) return true;
                if (gameMovie && gameMovie->skippable()) skipMovie();
                return false;
            },
            600));
    }
    std::vector<int> shownLines() {
        std::vector<int> lines;
        for (int n = 1; DItem* c = conversationChoice(n); ++n)
            for (const ChoiceRow& row : kBlakeConversation.choices)
                if (c->print && c->print->text == msgLine(row.line)) lines.push_back(row.line);
        return lines;
    }
    static std::string msgLine(int line) {
        static const char* const kLines[] = {"Who else knows about the file?", "You were right about them",
                                             "I found the disk", "Procat is behind it", "I have to go",
                                             "Thanks for the file", "Who is Verlow?", "Tell me about Procat"};
        return kLines[line];
    }
    // Takes the choice with this line and plays the segment to the next Dialog.
    void choose(int line) {
        DItem* pick = nullptr;
        for (int n = 1; DItem* c = conversationChoice(n); ++n)
            if (c->print && c->print->text == msgLine(line)) pick = c;
        ASSERT_NE(pick, nullptr) << "line " << line;
        pick->select();
        h.ticks(1);
        skipMovie();
    }
};

TEST_F(HouseRoomTest, TheFirstRingOpensTheHouseAndLaterRingsRepeat) {
    enter("Rm1090");
    clickOn("NorthExit1090");
    ASSERT_EQ(h.roomName(), "Rm1091");
    EXPECT_EQ(feature("EastExit1091"), nullptr);
    Feature* bell = feature("DoorBell_1091");
    ASSERT_NE(bell, nullptr);
    clickOn("DoorBell_1091");
    ASSERT_NE(bell->script, nullptr);
    Script* ringing = bell->script;
    EXPECT_EQ(ringing->name, "DoorbellScript1091");
    EXPECT_EQ(roomScript(), "HelloScript1091");
    EXPECT_TRUE(soundPlaying(1091));
    // The exit is there at once, but the door is busy: no way out yet.
    EXPECT_NE(feature("EastExit1091"), nullptr);
    EXPECT_TRUE(doorBusy(londonDoorWords()));
    clickOn("SouthExit1091");
    clickOn("EastExit1091");
    EXPECT_EQ(h.roomName(), "Rm1091");
    // A second ring while the bell rings rings nothing more.
    clickOn("DoorBell_1091");
    EXPECT_EQ(bell->script, ringing);
    ASSERT_TRUE(runUntil([] { return soundPlaying(1092); }, 300));
    ASSERT_TRUE(runUntil([] { return !doorBusy(londonDoorWords()); }, 300));
    EXPECT_TRUE(londonDoorWords().doorAnswered);
    // The street closes the door again until the next first answer.
    clickOn("SouthExit1091");
    ASSERT_EQ(h.roomName(), "Rm1090");
    clickOn("NorthExit1090");
    EXPECT_EQ(feature("EastExit1091"), nullptr);
    for (int repeat : {1092, 1093}) {
        SCOPED_TRACE(repeat);
        clickOn("DoorBell_1091");
        EXPECT_EQ(roomScript(), repeat == 1092 ? "HelloScript1091" : "ISaidHelloScript1091");
        ASSERT_TRUE(runUntil([] { return !doorBusy(londonDoorWords()); }, 400));
    }
    EXPECT_TRUE(londonDoorWords().helloRepeated);
    clickOn("DoorBell_1091");
    ASSERT_TRUE(runUntil([] { return soundPlaying(1094); }, 300));
    ASSERT_TRUE(runUntil([] { return !doorBusy(londonDoorWords()); }, 300));
    clickOn("EastExit1091");
    EXPECT_EQ(h.roomName(), "Rm80000");
}

TEST_F(HouseRoomTest, AfterTheTalkTheBellOnlyRings) {
    storyFlags->set(FLAG_BLAKE_TALK_OVER);
    enter("Rm1091");
    clickOn("DoorBell_1091");
    EXPECT_EQ(feature("DoorBell_1091")->script->name, "DoorbellScript1091");
    EXPECT_EQ(roomScript(), "");
    EXPECT_EQ(feature("EastExit1091"), nullptr);
    ASSERT_TRUE(runUntil([] { return !doorBusy(londonDoorWords()); }, 300));
    clickOn("SouthExit1091");
    EXPECT_EQ(h.roomName(), "Rm1090");
}

// A save taken while the bell rang restores into a door that works.
TEST_F(HouseRoomTest, ARestoreDuringTheBellLeavesTheDoorFree) {
    writeSave("door.sgm", "Rm1091", {});
    enter("Rm1091");
    clickOn("DoorBell_1091");
    ASSERT_TRUE(doorBusy(londonDoorWords()));
    ASSERT_TRUE(restoreGameFrom("door.sgm"));
    h.ticks(2);
    ASSERT_EQ(h.roomName(), "Rm1091");
    EXPECT_FALSE(doorBusy(londonDoorWords()));
    clickOn("SouthExit1091");
    EXPECT_EQ(h.roomName(), "Rm1090");
}

TEST_F(HouseRoomTest, BlakeComesBackFifteenSecondsAfterTheSearchSound) {
    searchBegins();
    EXPECT_TRUE(flag(FLAG_HOUSE_VISITED));
    EXPECT_TRUE(flag(FLAG_BLAKE_AWAY));
    EXPECT_TRUE(flag(FLAG_TRACKER_EXISTS));
    EXPECT_NE(feature("NorthExit80000"), nullptr);
    EXPECT_NE(feature("Patio Table"), nullptr);
    const uint32_t start = h.gameTime();
    ASSERT_TRUE(runUntil([this] { return !flag(FLAG_BLAKE_AWAY); }, 20 * 60));
    const uint32_t waited = h.gameTime() - start;
    EXPECT_GE(waited, 16u * 60 + 30);   // 80012 (2 s) then 15 s
    EXPECT_LE(waited, 18u * 60 + 30);
    EXPECT_EQ(blakeArrivingWord(), 1);
    EXPECT_TRUE(soundPlaying(80011));
    untilTheTalk();
    // Nothing was open: no opening segment, the handing over at once.
    for (int code : {SEEN_POWERBOOK, SEEN_CD, SEEN_BOOK})
        EXPECT_FALSE(played(openingRange(code)->first, openingRange(code)->last));
    EXPECT_TRUE(played(990, 1049));
    EXPECT_TRUE(played(1050, 1479));
    EXPECT_EQ(blakeReturnsScript(), nullptr);
}

// The second telling close-up brings Blake at once; he catches the player
// at it, from whichever house room, with the close-up still open.
TEST_F(HouseRoomTest, TheSecondTellingCloseUpBringsBlakeAtOnce) {
    struct Case {
        const char* room;
        std::vector<const char*> opens;   // the last stays open
        int first, last;
    };
    const Case kCases[] = {
        {"Rm80200", {"Modem80200", "Powerbook80200", "Hound of the Baskervilles"}, 2580, 2899},
        {"Rm80200", {"Hound of the Baskervilles", "Powerbook80200"}, 720, 974},
        {"Rm80100", {"CD: Rollo Pembry", "CD: Rollo Pembry"}, 2910, 3242},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.opens.back());
        searchBegins();
        h.ticks(3 * 60);   // past 80012, into the wait
        enter(c.room);
        for (size_t i = 0; i < c.opens.size(); ++i) {
            ASSERT_TRUE(flag(FLAG_BLAKE_AWAY));
            clickOn(c.opens[i]);
            ASSERT_NE(currentInset, nullptr);
            if (i + 1 < c.opens.size()) closeTheCloseUp();
        }
        EXPECT_FALSE(flag(FLAG_BLAKE_AWAY));
        untilTheTalk();
        EXPECT_EQ(h.roomName(), "Rm80000");
        EXPECT_EQ(currentInset, nullptr);
        EXPECT_TRUE(played(c.first, c.last));
        kitSwitchRoom("Rm1000");
        h.ticks(2);
        storyFlags->clear(FLAG_HOUSE_VISITED);
        moviePlaysClear();
    }
}

// A telling close-up noted twice while 80012 still plays: Blake comes at its end.
TEST_F(HouseRoomTest, TwoCloseUpsDuringTheSearchSoundBringBlakeAtItsEnd) {
    searchBegins();
    enter("Rm80200");
    clickOn("Powerbook80200");
    closeTheCloseUp();
    clickOn("Hound of the Baskervilles");
    EXPECT_TRUE(flag(FLAG_BLAKE_AWAY));
    ASSERT_TRUE(runUntil([this] { return !flag(FLAG_BLAKE_AWAY); }, 3 * 60));
    // 80011 plays; the wait that the early cue started does not end it.
    ASSERT_TRUE(runUntil([] { return roomScript() == "BlakeDialogScript80000"; }, 3 * 60));
}

TEST_F(HouseRoomTest, TheTalkPromptsOnceAndEndsOnTheMap) {
    searchBegins();
    untilTheTalk();
    EXPECT_EQ(h.inputMode(), MODE_CONVERSATION);
    EXPECT_TRUE(invent->has(2));
    EXPECT_TRUE(blakeWatchdogArmed());
    EXPECT_EQ(shownLines(), (std::vector<int>{0, 2, 5}));
    // Ten seconds without a choice: the prompt, once; the choices stay.
    h.ticks(11 * 60);
    EXPECT_EQ(timesPlayed(2520, 2577), 1);
    skipMovie();
    EXPECT_FALSE(blakeWatchdogArmed());
    EXPECT_NE(currentUser->controls, 0);
    h.ticks(12 * 60);
    EXPECT_EQ(timesPlayed(2520, 2577), 1);
    // C0 uses up C1 and C7; each Dialog shown arms the watchdog again.
    choose(0);
    EXPECT_TRUE(blakeWatchdogArmed());
    EXPECT_EQ(shownLines(), (std::vector<int>{3, 6, 4}));
    choose(6);
    EXPECT_EQ(shownLines(), (std::vector<int>{2, 4}));
    choose(2);
    EXPECT_EQ(shownLines(), (std::vector<int>{4}));
    choose(4);
    EXPECT_TRUE(played(2445, 2515));
    ASSERT_TRUE(runUntil([this] { return h.roomName() == "Rm1000"; }, 60));
    EXPECT_FALSE(blakeWatchdogArmed());
    EXPECT_TRUE(flag(FLAG_BLAKE_TALK_OVER));
    EXPECT_FALSE(flag(FLAG_BLAKE_CALL_DONE));
    EXPECT_TRUE(invent->has(2));
    EXPECT_EQ(invent->held, 0);
    EXPECT_EQ(currentConversation, nullptr);
    h.ticks(5 * 60);
    ASSERT_NE(mailInbox->firstNode(), nullptr);
    EXPECT_EQ(static_cast<MailItem*>(mailInbox->firstNode()->element())->subject, "Trust no one: Verlow, Adrian");
}

// A quit-dialog save holds a house room with 296 and 564 set, and neither
// the tracker nor Blake's script: restored, Blake is on his way again.
TEST_F(HouseRoomTest, ARestoredSearchStillEndsInBlakesReturn) {
    writeSave("search.sgm", "Rm80200", {FLAG_HOUSE_VISITED, FLAG_BLAKE_AWAY, FLAG_TRACKER_EXISTS});
    for (bool duringTheSearch : {true, false}) {
        SCOPED_TRACE(duringTheSearch);
        ObjectRef<Script> before;
        if (duringTheSearch) {
            searchBegins();
            before = blakeReturnsScript();
        }
        ASSERT_TRUE(restoreGameFrom("search.sgm"));
        h.ticks(2);
        ASSERT_EQ(h.roomName(), "Rm80200");
        // The script of the game left behind ended with it; a new one runs.
        EXPECT_EQ(before.get(), nullptr);
        ASSERT_NE(blakeReturnsScript(), nullptr);
        ASSERT_NE(houseCloseUpTracker(), nullptr);
        EXPECT_EQ(houseCloseUpTracker()->closeUpCount, 0);
        clickOn("Powerbook80200");
        closeTheCloseUp();
        clickOn("Modem80200");
        closeTheCloseUp();
        clickOn("CDPlayer80200");
        closeTheCloseUp();
        clickOn("Hound of the Baskervilles");
        ASSERT_TRUE(runUntil([this] { return !flag(FLAG_BLAKE_AWAY); }, 3 * 60));
        untilTheTalk();
        EXPECT_TRUE(played(2580, 2899));
        kitSwitchRoom("Rm1000");
        h.ticks(2);
    }
}

// A restore in the middle of the talk takes the conversation, the watchdog
// and the prompt with the patio: the restored room plays normally.
TEST_F(HouseRoomTest, ARestoreMidTalkLeavesNothingBehind) {
    writeSave("street.sgm", "Rm1090", {FLAG_HOUSE_VISITED});
    searchBegins();
    untilTheTalk();
    ASSERT_TRUE(blakeWatchdogArmed());
    ObjectRef<Conversation> talk(currentConversation);
    ASSERT_TRUE(restoreGameFrom("street.sgm"));
    h.ticks(2);
    EXPECT_EQ(h.roomName(), "Rm1090");
    EXPECT_EQ(talk.get(), nullptr);
    EXPECT_EQ(currentConversation, nullptr);
    EXPECT_FALSE(blakeWatchdogArmed());
    EXPECT_EQ(h.inputMode(), MODE_NORMAL);
    h.ticks(11 * 60);   // no watchdog prompts into the street
    EXPECT_EQ(timesPlayed(2520, 2577), 0);
    clickOn("NorthExit1090");
    EXPECT_EQ(h.roomName(), "Rm1091");
}

// Any mix of the house's flags restored into any of the five rooms leaves a
// way on: an exit, or Blake's return.
TEST_F(HouseRoomTest, EveryRestoredMixOfFlagsHasAWayOn) {
    const int kFlags[] = {FLAG_BLAKE_TALK_OVER, FLAG_HOUSE_VISITED, FLAG_BLAKE_AWAY, FLAG_TRACKER_EXISTS,
                          FLAG_BLAKE_CALL_DONE};
    for (const RoomTable* room : houseRoomTables())
        for (int bits = 0; bits < 32; ++bits) {
            SCOPED_TRACE(std::string(room->name) + " " + std::to_string(bits));
            for (int i = 0; i < 5; ++i) storyFlags->clear(kFlags[i]);
            for (int i = 0; i < 5; ++i)
                if (bits & (1 << i)) storyFlags->set(kFlags[i]);
            restoring = 1;
            kitSwitchRoom(room->name);
            h.ticks(2);
            skipMovie();   // the greeting, when it plays
            bool exitShown = false;
            for (Node* n = features->firstNode(); n; n = n->next)
                if (dynamic_cast<ExitFeature*>(n->element()) || dynamic_cast<SouthExit*>(n->element()) ||
                    (n->element() && n->element()->name == "Patio Table"))
                    exitShown = true;
            EXPECT_TRUE(exitShown || blakeReturnsScript() != nullptr) << h.roomName();
            restoring = 1;   // left as a restore leaves it: Blake's script ends with it
            kitSwitchRoom("Rm1000");
            h.ticks(2);
        }
}

TEST_F(HouseRoomTest, QuittingMidSearchEndsBlakesScript) {
    searchBegins();
    enter("Rm80100");
    ASSERT_NE(blakeReturnsScript(), nullptr);
    h.answerSystemDialog(platform::SYSDLG_QUIT);
    h.answerBox(platform::BoxAnswer::Yes);   // really quit
    h.answerBox(platform::BoxAnswer::No);    // no save first
    h.rightClick(200, 200);
    h.ticks(2);
    EXPECT_EQ(blakeReturnsScript(), nullptr);
}

} // namespace
