// The hotel in Heidelberg: the closet's click rule over every mix of its
// flags, the rooms' tables, and on the demo data the conversation (seeded
// walks), the closet and the handcuffs, the handcuffing, restores taken
// during a closet sound, and the talk going with its room.
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "dvelt/gfx/advmsg.h"
#include "game/framework/input/cursor.h"
#include "game/framework/conversations/dialog.h"
#include "game/framework/story/flags.h"
#include "game/framework/interface/inset.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/rooms/kit_conversation.h"
#include "game/framework/movie/movie.h"
#include "game/framework/movie/movie_log.h"
#include "game/framework/views/print.h"
#include "game/framework/saves/room_factory.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/saves/save_game.h"
#include "game/framework/game/services.h"
#include "game/framework/sound/sound_log.h"
#include "game/framework/input/user.h"
#include "game/rooms/field/hotel_rooms.h"
#include "tests/support/room_test.h"
#include "tools/mkdata/sgm_writer.h"

namespace {

namespace mk = quorvane::mkdata;
using O = ClosetObject;

// ---------------------------------------------------------------- the closet rule

// The closet's flags by name: open 404, cuffs taken 405, the handcuffs'
// sound 647, a door's sound 653.
constexpr ClosetFlags kShut{};
constexpr ClosetFlags kOpen{.open = true};
constexpr ClosetFlags kDoorSound{.doorSound = true};
constexpr ClosetFlags kOpenDoorSound{.open = true, .doorSound = true};
constexpr ClosetFlags kOpenCuffSound{.open = true, .cuffSound = true};
constexpr ClosetFlags kOpenCuffsTaken{.open = true, .cuffsTaken = true};
constexpr ClosetFlags kCuffsTaken{.cuffsTaken = true};

TEST(HotelCloset, EachObjectAnswersAsTheClosetStands) {
    struct Case {
        O object;
        ClosetFlags flags;
        ClosetOutcome want;
    };
    const Case kCases[] = {
        // The hotel room's way in leads by 404 and ignores the closet's sounds.
        {O::WestExit69000, kShut, {.after = kShut, .room = "Rm69100"}},
        {O::WestExit69000, kOpen, {.after = kOpen, .room = "Rm69101"}},
        {O::WestExit69000, kDoorSound, {.after = kDoorSound, .room = "Rm69100"}},
        // The ways out of the closet rooms pass the click on under a door's sound.
        {O::EastExit69100, kShut, {.after = kShut, .room = "Rm69002"}},
        {O::EastExit69100, kDoorSound, {.taken = 0, .after = kDoorSound}},
        {O::EastExit69101, kOpen, {.after = kOpen, .room = "Rm69002"}},
        {O::EastExit69101, kOpenDoorSound, {.taken = 0, .after = kOpenDoorSound}},
        // Out of the inside: swallowed while the handcuffs sound, not by a door's sound.
        {O::SouthExit69102, kOpen, {.after = kOpen, .room = "Rm69101"}},
        {O::SouthExit69102, kOpenCuffSound, {.after = kOpenCuffSound}},
        {O::SouthExit69102, kOpenDoorSound, {.after = kOpenDoorSound, .room = "Rm69101"}},
        // The closed closet opens (404 and its script), or leads in once open.
        {O::Closet69100, kShut, {.after = kOpen, .script = "ClosetOpen69100"}},
        {O::Closet69100, kOpen, {.after = kOpen, .room = "Rm69101"}},
        {O::Closet69100, kOpenCuffSound, {.after = kOpenCuffSound, .room = "Rm69101"}},
        {O::Closet69100, kDoorSound, {.after = kDoorSound}},
        // The doors close an open closet; shut, they take the click and do nothing.
        {O::LeftClosetDoor69101, kOpen, {.after = kShut, .script = "ClosetClose69100"}},
        {O::LeftClosetDoor69101, kShut, {.after = kShut}},
        {O::RightClosetDoor69101, kOpenCuffsTaken, {.after = kCuffsTaken, .script = "ClosetClose69100"}},
        {O::RightClosetDoor69101, kOpenDoorSound, {.taken = 0, .after = kOpenDoorSound}},
        // Into the inside only while open.
        {O::Closet69101, kOpen, {.after = kOpen, .room = "Rm69102"}},
        {O::Closet69101, kShut, {.after = kShut}},
        {O::Closet69101, kOpenDoorSound, {.taken = 0, .after = kOpenDoorSound}},
        // The handcuffs are taken whatever sounds.
        {O::Handcuffs69100, kOpen, {.after = kOpenCuffsTaken, .script = "HandcuffSound69100"}},
        {O::Handcuffs69100,
         kOpenDoorSound,
         {.after = {.open = true, .cuffsTaken = true, .doorSound = true}, .script = "HandcuffSound69100"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.object));
        const ClosetOutcome got = closetRule(c.object, c.flags);
        EXPECT_EQ(got.taken, c.want.taken);
        EXPECT_EQ(got.after, c.want.after);
        EXPECT_STREQ(got.script ? got.script : "-", c.want.script ? c.want.script : "-");
        EXPECT_STREQ(got.room ? got.room : "-", c.want.room ? c.want.room : "-");
    }
    EXPECT_EQ(openClosetPicture(kOpen), 69101);
    EXPECT_EQ(openClosetPicture(kOpenCuffsTaken), 69102);
}

// ---------------------------------------------------------------- tables

TEST(HotelTables, RowsInTheirOrderWithTheirRectanglesAndWays) {
    struct Row {
        const RoomTable* room;
        std::vector<std::string> exits, features;
    };
    const Row rooms[] = {
        {&kRm69000Table, {}, {}},
        {&kRm69002Table, {"EastExit69000", "WestExit69000", "SouthExit69000"}, {}},
        {&kRm69003Table, {}, {}},
        {&kRm69100Table, {"EastExit69100"}, {"Closet69100"}},
        {&kRm69101Table, {"EastExit69101"}, {"LeftClosetDoor69101", "RightClosetDoor69101", "Closet69101"}},
        {&kRm69102Table, {"SouthExit69102"}, {}},
        {&kRm69200Table, {"WestExit69200"}, {"Card69200"}},
    };
    for (const Row& r : rooms) {
        SCOPED_TRACE(r.room->name);
        std::vector<std::string> exits, features;
        for (const ExitRow& e : r.room->exits) exits.push_back(e.name);
        for (const FeatureRow& f : r.room->features) features.push_back(f.name);
        EXPECT_EQ(exits, r.exits);
        EXPECT_EQ(features, r.features);
        // Exits before features: the doors overlap the east exit.
        EXPECT_EQ(r.room->order, KitOrder::ExitsFirst);
    }
    EXPECT_EQ(kRm69000Table.picture, PICTURE_KEEP);
    EXPECT_EQ(kRm69003Table.picture, PICTURE_KEEP);
    EXPECT_EQ(kRm69002Table.ambience, 69000);
    for (const RoomTable* t : hotelRoomTables())
        if (t != &kRm69002Table) {
            EXPECT_EQ(t->ambience, NO_AMBIENCE) << t->name;
        }

    struct Place {
        const RoomTable* room;
        const char* name;
        KitRect rect;
        KitCursor cursor;
        ExitBase base;
    };
    const Place exits[] = {
        {&kRm69002Table, "SouthExit69000", {0, 360, 512, 50}, KitCursor::South, ExitBase::South},
        {&kRm69002Table, "WestExit69000", {0, 0, 32, 360}, KitCursor::West, ExitBase::Exit},
        {&kRm69002Table, "EastExit69000", {480, 0, 32, 360}, KitCursor::East, ExitBase::Exit},
        {&kRm69100Table, "EastExit69100", {480, 0, 32, 360}, KitCursor::East, ExitBase::Exit},
        {&kRm69101Table, "EastExit69101", {480, 0, 32, 360}, KitCursor::East, ExitBase::Exit},
        {&kRm69102Table, "SouthExit69102", {0, 360, 512, 50}, KitCursor::South, ExitBase::South},
        {&kRm69200Table, "WestExit69200", {0, 0, 32, 360}, KitCursor::West, ExitBase::Exit},
    };
    for (const Place& p : exits) {
        const ExitRow* e = exitNamed(*p.room, p.name);
        ASSERT_NE(e, nullptr) << p.name;
        EXPECT_EQ((std::vector{e->rect.x, e->rect.y, e->rect.w, e->rect.h}),
                  (std::vector{p.rect.x, p.rect.y, p.rect.w, p.rect.h}))
            << p.name;
        EXPECT_EQ(e->cursor, p.cursor) << p.name;
        EXPECT_FALSE(e->still) << p.name << ": every exit cursor here plays";
        EXPECT_EQ(e->base, p.base) << p.name;
    }
    const std::pair<const char*, KitRect> features[] = {
        {"Closet69100", {177, 97, 248, 303}},       {"LeftClosetDoor69101", {93, 63, 104, 333}},
        {"RightClosetDoor69101", {416, 75, 77, 328}}, {"Closet69101", {136, 200, 200, 220}},
        {"Card69200", {53, 247, 81, 43}},
    };
    for (const auto& [name, rect] : features) {
        const FeatureRow* f = nullptr;
        for (const RoomTable* t : hotelRoomTables())
            if (!f) f = featureNamed(*t, name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ((std::vector{f->rect.x, f->rect.y, f->rect.w, f->rect.h}), (std::vector{rect.x, rect.y, rect.w, rect.h}))
            << name;
        EXPECT_EQ(f->verbs[0], VERB_NORMAL);
        EXPECT_EQ(f->verbs[1], 0) << name << " answers the plain verb only";
        EXPECT_EQ(f->cursor, KitCursor::Normal) << name;
    }
    const FeatureRow* card = featureNamed(kRm69200Table, "Card69200");
    ASSERT_NE(card->closeUp, nullptr);
    EXPECT_EQ(std::string(card->closeUp->name), "CardInset69200");
    EXPECT_EQ(card->closeUp->view, 69240);
    EXPECT_EQ((std::vector{card->closeUp->rect.x, card->closeUp->rect.y, card->closeUp->rect.w, card->closeUp->rect.h}),
              (std::vector{0, 15, 512, 385}));
    EXPECT_FALSE(card->closeUp->takesPlainClick);

    // Every segment of the talk and the handcuffing lies in the movie.
    for (const DialogRow& d : kHotelConversation.dialogs) {
        EXPECT_LE(d.first, d.last);
        EXPECT_LT(d.last, 2286);
    }
    for (const ScriptTable& s : hotelScripts())
        for (const Step& row : s.steps)
            if (row.end == StepEnd::Movie) {
                EXPECT_LT(row.last, 2286) << s.name;
            }
}

// ---------------------------------------------------------------- on the demo data

class HotelTest : public RoomGameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(bootDemo(true));
        h.ticks(2);
        // The map opens on Heidelberg after the visit.
        MapRegion = 6;
        flagSet(44);
        soundsStartedClear();
        moviePlaysClear();
    }
    // Until the talk offers its choices with the controls on, skipping segments.
    bool choicesShown() {
        return runUntil(
            [] {
                if (inputMode == MODE_CONVERSATION && conversationChoice(1) && currentUser->controls) return true;
                if (gameMovie && gameMovie->skippable()) gameMovie->stop();
                return false;
            },
            3000);
    }
    std::vector<int> shownLines() {
        std::vector<int> lines;
        for (int n = 1; DItem* c = conversationChoice(n); ++n)
            for (int line = 0; line < 12; ++line)
                if (c->print && c->print->text == msgLine(line)) {
                    lines.push_back(line);
                    break;
                }
        return lines;
    }
    static std::string msgLine(int line) {
        const char* text = msgGet(69000, line, nullptr);
        return text ? text : "";
    }
    // A south exit answers after a rest.
    void clickSouth(const std::string& name) {
        Feature* f = feature(name);
        ASSERT_NE(f, nullptr) << name;
        h.move(250, 385);
        h.ticks(12);
        h.click(250, 385);
    }
    std::vector<std::string> featureNames() {
        std::vector<std::string> names;
        for (Node* n = features->firstNode(); n; n = n->next)
            if (n->element()) names.push_back(n->element()->name);
        return names;
    }
    std::string roomScript() { return currentRoom && currentRoom->script ? currentRoom->script->name : ""; }
    void writeSave(const std::string& file, const char* room, std::initializer_list<int> flags) {
        mk::SgmSpec spec = mk::sgmNewGame();
        spec.room = room;
        for (int f : flags) mk::sgmSetFlag(spec, f);
        const mk::Bytes bytes = mk::sgmBytes(spec);
        std::ofstream out(demo().saves() / file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

// Seeded walks through the talk on the real objects: no used line comes
// back, line 9 leads to its own answer from each side, and each walk ends
// in the hotel room (line 11) or on the map with the bar on (line 10).
TEST_F(HotelTest, SeededWalksThroughTheTalkEndInTheHotelRoomOrOnTheMap) {
    bool sawMap = false, sawHotelRoom = false;
    for (unsigned seed = 1; seed <= 6 || !(sawMap && sawHotelRoom); ++seed) {
        ASSERT_LE(seed, 40u);
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        flagClear(FLAG_HOTEL_TALK_TO_MAP);
        flagClear(FLAG_HOTEL_TALK_BEGUN);
        moviePlaysClear();
        enter("Rm69000");
        EXPECT_EQ(roomScript(), "EnterScript69000");
        EXPECT_FALSE(interfaceBar->enabled);
        std::set<int> used;
        int picked = -1;
        for (int steps = 0; steps < 8 && h.roomName() == "Rm69000"; ++steps) {
            if (!choicesShown()) break;
            const std::vector<int> shown = shownLines();
            ASSERT_FALSE(shown.empty());
            for (int line : shown) EXPECT_FALSE(used.count(line)) << "line " << line << " again";
            const size_t n = rng() % shown.size();
            picked = shown[n];
            used.insert(picked);
            if (picked == 10) {
                EXPECT_EQ(conversationChoice(static_cast<int>(n) + 1)->name, "DialogFlag");
            }
            clickChoice(static_cast<int>(n) + 1);
            if (picked == 10 || picked == 11) break;
        }
        ASSERT_TRUE(picked == 10 || picked == 11) << "the talk never reached its end";
        EXPECT_TRUE(flag(FLAG_HOTEL_TALK_BEGUN));
        ASSERT_TRUE(runUntilRoom(picked == 10 ? "Rm1000" : "Rm69002"));
        h.ticks(2);
        EXPECT_TRUE(runUntil([] { return currentUser->controls == 1; }, 600));
        EXPECT_EQ(flag(FLAG_HOTEL_TALK_TO_MAP), picked == 10);
        EXPECT_TRUE(interfaceBar->enabled);
        EXPECT_FALSE(flag(FLAG_HOTEL_TALK_LIVE));
        EXPECT_EQ(kitUsedChoices(kHotelConversation), 0u) << "the talk went with its room";
        EXPECT_EQ(moviePlays().front().first, 0);
        EXPECT_EQ(moviePlays().front().last, 375);
        // H8 follows line 9 from H6 (line 5), H9 from H7 (line 7).
        const bool viaH4 = used.count(4) != 0;
        bool sawH8 = false, sawH9 = false;
        for (const MoviePlay& p : moviePlays()) {
            sawH8 |= p.first == 1395 && p.last == 1458;
            sawH9 |= p.first == 1470 && p.last == 1726;
        }
        EXPECT_EQ(sawH8, viaH4);
        EXPECT_EQ(sawH9, !viaH4);
        (picked == 10 ? sawMap : sawHotelRoom) = true;
    }
}

// Leaving the conversation room mid-talk disposes the talk that exists,
// even when its live flag was cleared under it (as a restore does).
TEST_F(HotelTest, TheTalkGoesWithItsRoomWhateverItsFlagSays) {
    for (bool flagKept : {true, false}) {
        SCOPED_TRACE(flagKept);
        enter("Rm69000");
        ASSERT_TRUE(choicesShown());
        ASSERT_TRUE(flag(FLAG_HOTEL_TALK_LIVE));
        if (!flagKept) flagClear(FLAG_HOTEL_TALK_LIVE);
        clickChoice(1);   // mid-segment
        kitSwitchRoom("Rm1000");
        h.ticks(2);
        EXPECT_EQ(currentConversation, nullptr);
        EXPECT_EQ(kitUsedChoices(kHotelConversation), 0u);
        EXPECT_FALSE(flag(FLAG_HOTEL_TALK_LIVE));
        EXPECT_EQ(inputMode, MODE_NORMAL);
    }
}

// The closet, the handcuffs and the handcuffing, the way a player goes.
TEST_F(HotelTest, FromTheClosetToTheHandcuffing) {
    enter("Rm69002");
    EXPECT_EQ(featureNames(), (std::vector<std::string>{"EastExit69000", "WestExit69000", "SouthExit69000"}));
    EXPECT_EQ(castMember("Cuffs69000"), nullptr);
    EXPECT_EQ(soundsStarted(), std::vector<int>{69000});   // the ambience

    clickOn("WestExit69000");
    h.ticks(2);
    ASSERT_EQ(h.roomName(), "Rm69100");
    soundsStartedClear();
    clickOn("Closet69100");
    h.ticks(1);
    EXPECT_TRUE(flag(FLAG_CLOSET_OPEN));
    EXPECT_TRUE(flag(FLAG_CLOSET_DOOR_SOUND));
    EXPECT_EQ(soundsStarted(), std::vector<int>{69011});
    clickOn("EastExit69100");   // refused while the door sounds
    clickOn("Closet69100");
    h.ticks(2);
    EXPECT_EQ(h.roomName(), "Rm69100");
    EXPECT_EQ(soundsStarted(), std::vector<int>{69011});
    ASSERT_TRUE(runUntilRoom("Rm69101", 200));
    EXPECT_FALSE(flag(FLAG_CLOSET_DOOR_SOUND));

    clickOn("Closet69101");
    h.ticks(2);
    ASSERT_EQ(h.roomName(), "Rm69102");
    soundsStartedClear();
    clickCast("Handcuffs69100");
    h.ticks(1);
    EXPECT_TRUE(flag(FLAG_CUFFS_TAKEN));
    EXPECT_TRUE(flag(FLAG_CUFF_SOUND));
    EXPECT_FALSE(flag(FLAG_CUFFS_CARRIED));
    EXPECT_EQ(castMember("Handcuffs69100"), nullptr);
    ASSERT_NE(castMember("Cuffs69000"), nullptr);
    EXPECT_EQ(soundsStarted(), std::vector<int>{69016});
    clickSouth("SouthExit69102");   // swallowed while the handcuffs sound
    h.ticks(2);
    EXPECT_EQ(h.roomName(), "Rm69102");
    ASSERT_TRUE(runUntil([this] { return flag(FLAG_CUFFS_CARRIED); }, 200));
    EXPECT_FALSE(flag(FLAG_CUFF_SOUND));
    // The carried handcuffs take the click and do nothing.
    clickCast("Cuffs69000");
    h.ticks(2);
    EXPECT_EQ(h.roomName(), "Rm69102");
    clickSouth("SouthExit69102");
    h.ticks(2);
    ASSERT_EQ(h.roomName(), "Rm69101");
    EXPECT_NE(castMember("Cuffs69000"), nullptr);

    // The doors close the closet again.
    soundsStartedClear();
    clickOn("RightClosetDoor69101");
    h.ticks(1);
    EXPECT_FALSE(flag(FLAG_CLOSET_OPEN));
    EXPECT_EQ(soundsStarted(), std::vector<int>{69013});
    ASSERT_TRUE(runUntilRoom("Rm69100", 200));
    clickOn("EastExit69100");
    h.ticks(2);
    ASSERT_EQ(h.roomName(), "Rm69002");
    EXPECT_EQ(featureNames(),
              (std::vector<std::string>{"EastExit69000", "WestExit69000", "SouthExit69000", "Onyx69000"}));
    EXPECT_NE(castMember("Cuffs69000"), nullptr);

    // Over Onyx, the cuff cursor; the click cuffs her.
    h.move(250, 200);
    h.ticks(2);
    ASSERT_NE(gameObject->gameCursor, nullptr);
    EXPECT_EQ(gameObject->gameCursor->name, "CuffCurosr");
    EXPECT_EQ(gameObject->gameCursor, cuffCursor());
    soundsStartedClear();
    moviePlaysClear();
    h.click(250, 200);
    h.ticks(2);
    ASSERT_EQ(h.roomName(), "Rm69003");
    EXPECT_TRUE(flag(FLAG_ONYX_CUFFED));
    EXPECT_EQ(currentUser->controls, 0);
    EXPECT_EQ(soundsStarted(), std::vector<int>{69017});
    ASSERT_TRUE(runUntilRoom("Rm1000", 3000));
    EXPECT_TRUE(interfaceBar->enabled);
    EXPECT_TRUE(runUntil([] { return currentUser->controls == 1; }, 600)) << "the map takes over";
    ASSERT_FALSE(moviePlays().empty());
    EXPECT_EQ(moviePlays().front().first, 2115);
    EXPECT_EQ(moviePlays().front().last, 2285);
}

// One cuff cursor for the run, however often Onyx is built.
TEST_F(HotelTest, OneCuffCursorForTheRun) {
    flagSet(FLAG_CUFFS_CARRIED);
    Cursor* first = nullptr;
    for (int visit = 0; visit < 3; ++visit) {
        enter("Rm69002");
        h.move(250, 200);
        h.ticks(2);
        ASSERT_NE(gameObject->gameCursor, nullptr);
        if (!first) first = gameObject->gameCursor;
        EXPECT_EQ(gameObject->gameCursor, first);
        EXPECT_EQ(first->name, "CuffCurosr");
        enter("Rm69200");
    }
}

// Without a sound card every sound is refused: the closet still moves on
// and the handcuffing still gives the controls back.
class HotelWithoutSoundTest : public HotelTest {
protected:
    void SetUp() override {
        h.headless().audio().script().digitalPresent = false;
        HotelTest::SetUp();
    }
};

TEST_F(HotelWithoutSoundTest, RefusedSoundsLeaveNothingStuck) {
    enter("Rm69100");
    clickOn("Closet69100");
    ASSERT_TRUE(runUntilRoom("Rm69101", 200));
    clickOn("Closet69101");
    h.ticks(2);
    ASSERT_EQ(h.roomName(), "Rm69102");
    clickCast("Handcuffs69100");
    ASSERT_TRUE(runUntil([this] { return flag(FLAG_CUFFS_CARRIED); }, 200));
    EXPECT_FALSE(flag(FLAG_CUFF_SOUND));
    enter("Rm69003");
    ASSERT_TRUE(runUntilRoom("Rm1000", 3000));
    EXPECT_TRUE(runUntil([] { return currentUser->controls == 1; }, 600));
    // Without a sound card the player is told once, then of each sound that
    // could not play; none of them stops the game.
    const std::vector<std::string> boxes = h.boxTexts();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front(), "Can not initialize sound driver, please restart your computer.");
    for (size_t i = 1; i < boxes.size(); ++i) EXPECT_EQ(boxes[i].rfind("Can't find sound ", 0), 0u) << boxes[i];
}

// Saved games taken during a closet sound, restored while the same sound
// plays again: every way out works, and the handcuffs taken but not yet
// carried are on their shelf again.
TEST_F(HotelTest, RestoresTakenDuringAClosetSound) {
    struct Case {
        const char* room;
        std::initializer_list<int> flags;
        const char* sounding;   // what starts the sound before the restore
        const char* exit;
        const char* leadsTo;
    };
    const Case cases[] = {
        {"Rm69100", {FLAG_CLOSET_DOOR_SOUND}, "Closet69100", "EastExit69100", "Rm69002"},
        {"Rm69101", {FLAG_CLOSET_DOOR_SOUND, FLAG_CLOSET_OPEN}, "LeftClosetDoor69101", "EastExit69101", "Rm69002"},
        {"Rm69102", {FLAG_CUFF_SOUND, FLAG_CUFFS_TAKEN, FLAG_CLOSET_OPEN}, "Handcuffs69100", "SouthExit69102",
         "Rm69101"},
    };
    const std::string file = "hotel-" + std::to_string(::getpid()) + ".sgm";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        if (std::string(c.room) == "Rm69100") flagClear(FLAG_CLOSET_OPEN);
        else flagSet(FLAG_CLOSET_OPEN);
        flagClear(FLAG_CUFFS_CARRIED);
        enter(c.room);
        if (feature(c.sounding)) clickOn(c.sounding);
        else clickCast(c.sounding);
        h.ticks(1);
        ASSERT_TRUE(flag(FLAG_CLOSET_DOOR_SOUND) || flag(FLAG_CUFF_SOUND));
        writeSave(file, c.room, c.flags);
        ASSERT_TRUE(restoreGameFrom((demo().saves() / file).string()));
        h.ticks(2);
        ASSERT_EQ(h.roomName(), c.room);
        EXPECT_FALSE(flag(FLAG_CLOSET_DOOR_SOUND));
        EXPECT_FALSE(flag(FLAG_CUFF_SOUND));
        EXPECT_EQ(currentUser->controls, 1);
        if (std::string(c.room) == "Rm69102") {
            EXPECT_NE(castMember("Handcuffs69100"), nullptr);
            clickSouth(c.exit);
        } else {
            clickOn(c.exit);
        }
        h.ticks(2);
        EXPECT_EQ(h.roomName(), c.leadsTo);
    }
    std::filesystem::remove(demo().saves() / file);
}

// Only flags are saved: any mix of the hotel's flags restores into each
// room with a way out (the talk room into its talk).
TEST_F(HotelTest, AnyMixOfTheFlagsRestoresIntoAWorkingRoom) {
    const int hotelFlags[] = {FLAG_HOTEL_TALK_BEGUN, FLAG_HOTEL_TALK_LIVE, FLAG_HOTEL_TALK_TO_MAP,
                              FLAG_CUFFS_CARRIED,    FLAG_CLOSET_OPEN,     FLAG_CUFFS_TAKEN,
                              FLAG_CUFF_SOUND,       FLAG_CLOSET_DOOR_SOUND};
    const std::string file = "hotel-mix-" + std::to_string(::getpid()) + ".sgm";
    std::mt19937 rng(7);
    for (const RoomRow& row : hotelRoomRows()) {
        if (!row.restorable) continue;
        for (int mix = 0; mix < 4; ++mix) {
            const unsigned bits = mix == 0 ? 0u : mix == 1 ? 0xffu : static_cast<unsigned>(rng() & 0xff);
            SCOPED_TRACE(std::string(row.name) + " flags " + std::to_string(bits));
            mk::SgmSpec spec = mk::sgmNewGame();
            spec.room = row.name;
            for (int i = 0; i < 8; ++i)
                if (bits & (1u << i)) mk::sgmSetFlag(spec, hotelFlags[i]);
            const mk::Bytes bytes = mk::sgmBytes(spec);
            std::ofstream(demo().saves() / file, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            ASSERT_TRUE(restoreGameFrom((demo().saves() / file).string()));
            h.ticks(2);
            ASSERT_EQ(h.roomName(), row.name);
            if (std::string(row.name) == "Rm69000") {
                EXPECT_EQ(roomScript(), "EnterScript69000");
                continue;
            }
            EXPECT_EQ(currentUser->controls, 1);
            bool wayOut = false;
            for (const std::string& name : featureNames()) wayOut |= name.find("Exit") != std::string::npos;
            EXPECT_TRUE(wayOut);
            EXPECT_FALSE(flag(FLAG_CLOSET_DOOR_SOUND));
            EXPECT_FALSE(flag(FLAG_CUFF_SOUND));
        }
    }
    std::filesystem::remove(demo().saves() / file);
}

TEST_F(HotelTest, EveryRoomButTheHandcuffingIsRestorable) {
    for (const RoomRow& row : hotelRoomRows()) {
        EXPECT_NE(findRoomFactory(row.name), nullptr) << row.name;
        EXPECT_EQ(canMakeRoomByName(row.name), std::string(row.name) != "Rm69003") << row.name;
    }
}

} // namespace
