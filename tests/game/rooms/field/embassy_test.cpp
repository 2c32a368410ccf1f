// The embassy: its decisions over every combination of what they read, its
// room tables, and the scenes' choice rules walked on the real Dialogs and
// choices of a built (not started) conversation on the demo data.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/framework/conversations/dialog.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/rooms/kit_conversation.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_registry.h"
#include "game/rooms/field/embassy_logic.h"
#include "game/rooms/field/embassy_rooms.h"
#include "game/rooms/field/field_rooms.h"
#include "game/rooms/home/home_rooms.h"
#include "tests/support/room_test.h"
#include "tools/harness/harness.h"
#include "tools/mkdata/movie_files.h"

namespace {

// ---------------------------------------------------------------- decisions

TEST(EmbassyLogic, HandOverRows) {
    struct Case {
        EmbassyFlags flags;
        const char* room;
        int set0, set1;
    };
    const Case kCases[] = {
        // 150 without 151 wins whatever else is set.
        {{.f150 = true}, "Rm36700", 151, -1},
        {{.f150 = true, .f137 = true, .f141 = true}, "Rm36700", 151, -1},
        {{.f150 = true, .f151 = true}, "Rm36400", 137, -1},
        {{}, "Rm36400", 137, -1},
        {{.f141 = true}, "Rm36600", 158, 137},
        {{.f137 = true, .f141 = true}, "Rm36500", 158, -1},
        {{.f137 = true}, nullptr, -1, -1},
        {{.f137 = true, .f141 = true, .f158 = true}, nullptr, -1, -1},
        {{.f141 = true, .f158 = true}, "Rm36400", 137, -1},
    };
    for (const Case& c : kCases) {
        const EmbassyHandOver h = embassyHandOver(c.flags);
        EXPECT_STREQ(h.room ? h.room : "self", c.room ? c.room : "self");
        EXPECT_EQ(h.setFlags[0], c.set0);
        EXPECT_EQ(h.setFlags[1], c.set1);
    }
}

// Every one of the 32 flag sets reaches the entrance itself by its third
// entry: each hand-over sets the flag that keeps it from coming back.
TEST(EmbassyLogic, EveryFlagSetReachesTheEntranceByTheThirdEntry) {
    for (int bits = 0; bits < 32; ++bits) {
        EmbassyFlags f{.f150 = (bits & 1) != 0, .f151 = (bits & 2) != 0, .f137 = (bits & 4) != 0,
                       .f141 = (bits & 8) != 0, .f158 = (bits & 16) != 0};
        int entries = 1;
        for (EmbassyHandOver h = embassyHandOver(f); h.room; h = embassyHandOver(f), ++entries) {
            for (int flag : h.setFlags) {
                if (flag == 151) f.f151 = true;
                if (flag == 137) f.f137 = true;
                if (flag == 158) f.f158 = true;
            }
            ASSERT_LE(entries, 3) << "flags " << bits;
        }
        EXPECT_LE(entries, 3) << "flags " << bits;
    }
}

TEST(EmbassyLogic, DrawerLockAndCapture) {
    struct Route {
        bool picked, open, emptied;
        DrawerRoute route;
    };
    constexpr Route kRoutes[] = {
        {false, false, false, DrawerRoute::Lock},   {false, true, false, DrawerRoute::Lock},
        {false, false, true, DrawerRoute::Lock},    {false, true, true, DrawerRoute::Lock},
        {true, true, false, DrawerRoute::Opened},   {true, true, true, DrawerRoute::Emptied},
        {true, false, false, DrawerRoute::Stay},    {true, false, true, DrawerRoute::Stay},
    };
    for (const Route& r : kRoutes)
        EXPECT_EQ(drawerRoute(r.picked, r.open, r.emptied), r.route) << r.picked << r.open << r.emptied;

    struct Lock {
        int heldVerb;
        bool alertPlaying;
        EmbassyLock outcome;
    };
    constexpr Lock kLocks[] = {
        {0, false, EmbassyLock::Rattle}, {0, true, EmbassyLock::Quiet},     // an empty hand
        {11, false, EmbassyLock::Rattle}, {11, true, EmbassyLock::Quiet},   // another item
        {8, false, EmbassyLock::Pick},   {8, true, EmbassyLock::Pick},      // the pick, rattling or not
    };
    for (const Lock& l : kLocks) EXPECT_EQ(embassyLockClick(l.heldVerb, l.alertPlaying), l.outcome) << l.heldVerb;

    EXPECT_EQ(captureFirstFrame(true), 0);
    EXPECT_EQ(captureFirstFrame(false), 150);
}

// ---------------------------------------------------------------- tables

TEST(EmbassyTables, RectanglesBasesAndDestinations) {
    struct Want {
        const RoomTable* table;
        const char* name;
        KitRect rect;
        bool south;   // a SouthExit (the dwell) rather than a plain exit or feature
        const char* to;
    };
    const Want kWant[] = {
        {&kRm36000Table, "SouthExit36000", {0, 360, 512, 50}, true, "Rm1000"},
        {&kRm36000Table, "Camera36000", {343, 71, 47, 44}, false, nullptr},
        {&kRm36100Table, "SouthExit36100", {0, 360, 512, 50}, true, "Rm36000"},
        {&kRm36100Table, "Desk36100", {261, 130, 230, 265}, false, "Rm36300"},
        {&kRm36100Table, "Computer36100", {414, 17, 166, 140}, false, nullptr},
        {&kRm36300Table, "SouthExit36300", {0, 360, 512, 50}, false, "Rm36100"},
        {&kRm36300Table, "Drawer36300", {116, 125, 322, 250}, false, "Rm36301"},
        {&kRm36301Table, "SouthExit36301", {0, 360, 512, 50}, false, "Rm36100"},
        {&kRm36200Table, "SouthExit36200", {0, 360, 512, 50}, false, "Rm36300"},
        {&kRm36200Table, "Lock36200", {326, 125, 140, 165}, false, nullptr},
        {&kRm36302Table, "OpenDrawer36300", {112, 47, 299, 317}, false, nullptr},
        {&kRm36302Table, "SouthExit36302", {0, 360, 512, 50}, false, "Rm36300"},
        {&kRm36303Table, "SouthExit36303", {0, 360, 512, 50}, false, "Rm36300"},
        {&kRm36400Table, "SouthExit36400", {0, 360, 512, 50}, true, "Rm1000"},
        {&kRm36500Table, "SouthExit36500", {0, 360, 512, 50}, true, "Rm1000"},
        {&kRm36600Table, "SouthExit36600", {0, 360, 512, 50}, true, "Rm1000"},
    };
    for (const Want& w : kWant) {
        const ExitRow* e = exitNamed(*w.table, w.name);
        const FeatureRow* f = featureNamed(*w.table, w.name);
        ASSERT_TRUE(e || f) << w.name;
        const KitRect r = e ? e->rect : f->rect;
        EXPECT_EQ(r.x, w.rect.x) << w.name;
        EXPECT_EQ(r.y, w.rect.y) << w.name;
        EXPECT_EQ(r.w, w.rect.w) << w.name;
        EXPECT_EQ(r.h, w.rect.h) << w.name;
        EXPECT_EQ(e && e->base == ExitBase::South, w.south) << w.name;
        const char* to = e ? e->to : f->to;
        EXPECT_STREQ(to ? to : "-", w.to ? w.to : "-") << w.name;
    }
    EXPECT_STREQ(officeDoor36000().name, "NorthExit36000");
    EXPECT_EQ(officeDoor36000().rect.x, 113);
    EXPECT_EQ(officeDoor36000().rect.w, 275);
    EXPECT_EQ(officeDoor36000().to, std::string("Rm36100"));
    // The lock takes a click with any held item; the open drawer's folders come before its exit.
    EXPECT_EQ(featureNamed(kRm36200Table, "Lock36200")->verbs[1], ANY_VERB);
    EXPECT_EQ(kRm36302Table.order, KitOrder::FeaturesFirst);
    EXPECT_EQ(kRm36301Table.picture, PICTURE_KEEP);
    EXPECT_TRUE(kRm36700Table.exits.empty());
}

TEST(EmbassyTables, EverySceneSegmentLiesInsideTheMovie) {
    const int frames = quorvane::mkdata::demoMovieFrames("36001.avi");
    ASSERT_EQ(frames, 4008);
    for (const ConversationTable* talk : {&kTalk36400, &kTalk36500, &kTalk36600, &kTalk36700}) {
        for (const DialogRow& d : talk->dialogs) {
            EXPECT_LE(d.first, d.last);
            EXPECT_LT(d.last, frames);
            for (int8_t c : d.choices)
                if (c != NO_CHOICE) {
                    EXPECT_LT(c, static_cast<int>(talk->choices.size()));
                }
        }
        for (const ChoiceRow& c : talk->choices) EXPECT_LT(c.next, static_cast<int>(talk->dialogs.size()));
    }
    EXPECT_EQ(quorvane::mkdata::demoMovieFrames("36100.avi"), 418);
}

// ---------------------------------------------------------------- the scenes' choices

class EmbassyTalkTest : public RoomGameTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(bootDemo(true));
        h.ticks(2);
    }
    void TearDown() override {
        if (talk) talk->dispose();   // its choices, placed or not, go with it
        h.ticks(2);
    }

    KitTalk* build(const ConversationTable& table, std::initializer_list<int> flagsSet = {}) {
        for (int f : flagsSet) storyFlags->set(f);
        talk = kitBuildConversation(table);
        currentConversation = nullptr;   // built, not started
        return talk;
    }
    // The choices a Dialog offers now: listed, created, not used.
    std::vector<int> offered(int dialog) const {
        std::vector<int> out;
        for (int c : talk->listed(dialog))
            if (c >= 0 && !talk->used(c)) out.push_back(c);
        return out;
    }
    // Takes the picks from the first Dialog as a player would (the rule's
    // work, then the choice marked); notes what each Dialog offered.
    std::string walk(std::initializer_list<int> picks) {
        std::string trace;
        int d = talk->table().firstDialog;
        for (int c : picks) {
            const std::vector<int> now = offered(d);
            trace += "D" + std::to_string(d) + describe(now);
            if (std::find(now.begin(), now.end(), c) == now.end()) return trace + " C" + std::to_string(c) + "?";
            talk->work(c);
            talk->markUsed(c);
            d = talk->table().choices[static_cast<size_t>(c)].next;
            trace += " ";
            if (d == NO_DIALOG) return trace + "end";
        }
        const std::vector<int> now = offered(d);
        return trace + "D" + std::to_string(d) + (now.empty() ? "[] end" : describe(now));
    }
    static std::string describe(const std::vector<int>& choices) {
        std::string s = "[";
        for (size_t i = 0; i < choices.size(); ++i) s += (i ? "," : "") + std::string("C") + std::to_string(choices[i]);
        return s + "]";
    }

    KitTalk* talk = nullptr;
};

struct Path {
    const ConversationTable* table;
    std::initializer_list<int> flags;
    std::initializer_list<int> picks;
    const char* trace;
};

TEST_F(EmbassyTalkTest, PickSequences) {
    const Path kPaths[] = {
        // The first scene: the deed proven, the pair C4/C7, the hat, all used at D2.
        {&kTalk36400, {}, {0, 5, 4, 7, 6, 3, 2, 1},
         "D3[C0] D6[C5] D7[C6,C4] D8[C6,C3,C7] D5[C3,C6] D4[C3] D1[C2,C1] D0[C1] D2[] end"},
        // After the hat (457): no C3 anywhere; C8 ends it from D5.
        {&kTalk36400, {457}, {0, 5, 6, 7, 8}, "D3[C0] D6[C5] D7[C6,C4] D4[C4,C7] D5[C8] end"},
        {&kTalk36500, {}, {0, 4, 5, 3, 6}, "D6[C0] D3[C5,C4] D5[C3,C5] D4[C3,C6] D1[C1,C2,C6] end"},
        // The thanks after the number opens the end on D5.
        {&kTalk36500, {457}, {0, 5, 4, 6}, "D6[C0] D3[C5,C4] D4[C4,C6] D5[C6] end"},
        // TellAboutBS takes C2 with it; InfoDeed brings C10; the noise opens the end on D8.
        {&kTalk36600, {}, {1, 0, 5, 7, 12, 11, 10, 13, 4, 3},
         "D6[C0,C1] D9[C11,C0] D3[C5,C6] D4[C7,C6] D1[C3,C12] D7[C11] D10[C10] D11[C13] D8[C4,C3] D0[C3] D2[] end"},
        {&kTalk36700, {}, {1, 2}, "D5[C0,C1] D1[C2,C3] D2[] end"},
        {&kTalk36700, {606}, {0}, "D5[C0] D0[] end"},
    };
    for (const Path& p : kPaths) {
        build(*p.table, p.flags);
        EXPECT_EQ(walk(p.picks), p.trace) << p.table->messages;
        talk->dispose();
        talk = nullptr;
        h.ticks(1);
        for (int f : p.flags) storyFlags->clear(f);
        storyFlags->clear(457);
        storyFlags->clear(466);
    }
}

TEST_F(EmbassyTalkTest, ChoiceWorkSetsTheStoryFlags) {
    build(kTalk36600);
    walk({0, 5, 7});
    EXPECT_TRUE(storyFlags->test(466));   // NumberofYuri
    EXPECT_TRUE(storyFlags->test(457));   // DoneHaveHat
    EXPECT_TRUE(storyFlags->test(361));   // the live flag while it is built
}

// Of the C4/C7 pair only the other one counts: the rule runs before the
// taken choice is marked, so the first of the pair adds no C6 to D4.
TEST_F(EmbassyTalkTest, OnlyTheSecondOfThePairOpensD6OnD4) {
    build(kTalk36400);
    walk({0, 5, 4});
    EXPECT_EQ(talk->listed(4), (std::vector<int>{5, 3, 4, 7}));
    talk->work(7);
    talk->markUsed(7);
    EXPECT_EQ(talk->listed(4), (std::vector<int>{5, 3, 4, 7, 6}));
}

TEST_F(EmbassyTalkTest, RulesOnChoicesNeverMadeAddNothing) {
    // AddWeDo2 before ProveDeed: C4 and C7 do not exist yet.
    build(kTalk36400);
    talk->work(1);
    EXPECT_EQ(talk->listed(0), (std::vector<int>{1, 6}));
    EXPECT_EQ(talk->listed(2), (std::vector<int>{2, 6}));
    EXPECT_FALSE(talk->exists(4));
    EXPECT_FALSE(talk->used(4));
    talk->dispose();
    talk = nullptr;
    h.ticks(1);

    // 457 set: no hat choice, so NumberofYuri adds no C12 to D4.
    build(kTalk36600, {457});
    EXPECT_FALSE(talk->exists(7));
    EXPECT_EQ(talk->listed(4), (std::vector<int>{6, 2}));
    talk->work(5);
    EXPECT_EQ(talk->listed(4), (std::vector<int>{6, 2}));
    talk->dispose();
    talk = nullptr;
    h.ticks(1);
    storyFlags->clear(457);

    // C12 and C0 taken without InfoDeed: C10 is never made, and nothing adds it.
    build(kTalk36600);
    talk->markUsed(12);
    talk->markUsed(0);
    for (int c : {7, 5, 3}) talk->work(c);
    EXPECT_FALSE(talk->exists(10));
    for (int d = 0; d < 13; ++d) {
        const std::vector<int> listed = talk->listed(d);
        EXPECT_EQ(std::count(listed.begin(), listed.end(), 10), 0) << "D" << d;
    }
}

TEST_F(EmbassyTalkTest, AddingTwiceChangesNothingAndTellAboutBSTakesC2) {
    build(kTalk36600);
    talk->add(12, 0);
    talk->add(12, 0);
    EXPECT_EQ(talk->listed(0), (std::vector<int>{0, 2, 3, 12}));
    talk->work(1);
    EXPECT_TRUE(talk->used(2));
    EXPECT_FALSE(talk->used(1));   // its own mark comes with the select
}

} // namespace
