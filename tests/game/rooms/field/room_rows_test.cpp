// Every room's tables, from the rooms' own rows: what must hold for all of
// them (each rectangle in the play area, each exit leading to a room that is
// built, names unique in a room, each verb one the game defines, each
// cursor one that exists), and the rows whose kind, cursor or verbs are easy
// to get wrong (an exit that answers at once, a cursor that stands still, a
// view that takes clicks without lighting up), worked out by hand.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/boot/game_boot.h"
#include "game/framework/interface/invent.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_registry.h"
#include "tests/support/room_test.h"

namespace {

std::vector<const RoomTable*> allTables() {
    std::vector<const RoomTable*> tables;
    for (const RoomRow& row : gameRoomRows())
        if (row.table) tables.push_back(row.table);
    return tables;
}

// The play area is 512 by 480. Two rows of the data reach past its edge (the
// apartment's lower west exit, the embassy office's computer); the part
// inside is what takes the pointer, so they are kept as they are.
const std::set<std::string> kReachPastTheEdge = {"BottomWestExit57000", "Computer36100"};

bool startsInPlayArea(const KitRect& r) { return r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x < 512 && r.y < 480; }
bool inPlayArea(const KitRect& r) { return startsInPlayArea(r) && r.x + r.w <= 512 && r.y + r.h <= 480; }

void expectInPlayArea(const std::string& name, const KitRect& r) {
    if (kReachPastTheEdge.count(name)) EXPECT_TRUE(startsInPlayArea(r)) << name;
    else EXPECT_TRUE(inPlayArea(r)) << name << " " << r.x << "," << r.y << " " << r.w << "x" << r.h;
}

std::vector<int> verbsOf(const KitVerbs& verbs) {
    std::vector<int> out;
    for (int16_t v : verbs) {
        if (v == 0) break;
        out.push_back(v);
    }
    return out;
}

// The plain verb, the gun, any verb at all and the verb of each inventory item.
std::set<int> definedVerbs() {
    std::set<int> verbs = {VERB_NORMAL, VERB_GUN, ANY_VERB};
    for (int i = 0; i < MAX_INVENTORY; ++i) verbs.insert(inventoryItemInfo(i).verb);
    return verbs;
}

TEST(RoomRows, EveryRoomHasOneRowAndItsTableCarriesItsName) {
    std::set<std::string> names;
    for (const RoomRow& row : gameRoomRows()) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(names.insert(row.name).second) << "a second row for the room";
        EXPECT_NE(std::string(row.about), "") << "a row says what its room is";
        // The travel menu's object has a name of its own.
        if (row.table) {
            EXPECT_STREQ(row.table->name, row.name == std::string("Rm1") ? "Room1" : row.name);
        }
    }
}

TEST(RoomRows, EveryRowLiesInThePlayAreaAndAnswersAsItsKindDoes) {
    const std::set<int> verbs = definedVerbs();
    for (const RoomTable* table : allTables()) {
        SCOPED_TRACE(table->name);
        std::set<std::string> names;
        for (const ExitRow& e : table->exits) {
            EXPECT_TRUE(names.insert(e.name).second) << e.name << ": names are unique in a room";
            expectInPlayArea(e.name, e.rect);
            EXPECT_NE(e.cursor, KitCursor::Normal) << e.name << ": an exit lights with a direction cursor";
            EXPECT_TRUE(e.to || e.act || e.leadsTo || e.answer) << e.name << ": an exit does something";
        }
        for (const FeatureRow& f : table->features) {
            EXPECT_TRUE(names.insert(f.name).second) << f.name << ": names are unique in a room";
            expectInPlayArea(f.name, f.rect);
            EXPECT_FALSE(verbsOf(f.verbs).empty()) << f.name << ": a feature answers to some verb";
            for (int v : verbsOf(f.verbs)) EXPECT_TRUE(verbs.count(v)) << f.name << ": no such verb " << v;
            EXPECT_FALSE(f.still && f.cursor == KitCursor::Normal) << f.name << ": only a direction cursor stands still";
            if (const CloseUpTable* c = f.closeUp) {
                expectInPlayArea(c->name, c->rect);
                std::set<std::string> inside;
                for (const InsetFeatureRow& i : c->features) {
                    EXPECT_TRUE(inside.insert(i.name).second) << c->name << ": " << i.name << " twice";
                    expectInPlayArea(i.name, i.rect);
                }
            }
        }
        for (const LaterRow& l : table->later) {
            EXPECT_TRUE(!l.exit != !l.feature) << "a later row is an exit or a feature";
            const char* name = l.exit ? l.exit->name : l.feature ? l.feature->name : "?";
            EXPECT_NE(std::string(l.when), "") << name << ": a later row says when it comes";
            if (l.exit || l.feature) expectInPlayArea(name, l.exit ? l.exit->rect : l.feature->rect);
        }
        for (const ViewRow& v : table->views) {
            EXPECT_TRUE(names.insert(v.name).second) << v.name << ": names are unique in a room";
            EXPECT_GT(v.view, 0) << v.name;
            EXPECT_TRUE(v.x >= 0 && v.x < 512 && v.y >= 0 && v.y < 480) << v.name;
            for (int verb : verbsOf(v.verbs)) EXPECT_TRUE(verbs.count(verb)) << v.name << ": no such verb " << verb;
        }
    }
}

// What needs the game up: the rooms the rows lead to are built, and the
// cursors they light with exist.
class RoomRowsOnTheGame : public RoomGameTest {
protected:
    void SetUp() override { ASSERT_TRUE(bootDemo(true)); }
    static void expectBuilt(const char* row, const char* to) {
        EXPECT_TRUE(isRoomRegistered(to) && findRoomFactory(to) != nullptr) << row << " leads to " << to;
    }
};

TEST_F(RoomRowsOnTheGame, EveryRowLeadsToABuiltRoomWithACursorThatExists) {
    int leads = 0;
    for (const RoomTable* table : allTables()) {
        SCOPED_TRACE(table->name);
        for (const ExitRow& e : table->exits) {
            EXPECT_NE(kitCursor(e.cursor), nullptr) << e.name;
            if (e.to) expectBuilt(e.name, e.to), ++leads;
        }
        for (const FeatureRow& f : table->features) {
            if (f.cursor != KitCursor::Normal) {
                EXPECT_NE(kitCursor(f.cursor), nullptr) << f.name;
            }
            if (f.to) expectBuilt(f.name, f.to), ++leads;
        }
        for (const Step* s : kitRowsOf(*table))
            if (s->end == StepEnd::SwitchRoom) expectBuilt(table->name, s->file), ++leads;
    }
    EXPECT_GT(leads, 100);
}

// A room entered in the story's state where it adds rows after its build:
// every exit and feature it then has is one its table lists (built at once
// or among its later rows), so the demo's picture outlines it, and each of
// its later rows is there.
TEST_F(RoomRowsOnTheGame, WhatARoomAddsAfterItsBuildItsTableLists) {
    const struct {
        const char* room;
        std::vector<int> flags;
    } cases[] = {
        {"Rm2000", {FLAG_FRANK_CAME}},
        {"Rm36000", {FLAG_EMBASSY_FIRST_SCENE, FLAG_SUITE_TRIP}},
        {"Rm24100", {FLAG_FULL_BRIEFING_GIVEN}},
        {"Rm56000", {FLAG_APARTMENT_VISITED}},
        {"Rm69002", {FLAG_CUFFS_CARRIED}},
        {"Rm35100", {FLAG_ENVELOPES_ON_DESK}},
    };
    auto same = [](const Feature& f, const char* name, const KitRect& r) {
        return f.name == name && f.left == r.x && f.top == r.y && f.right == r.x + r.w - 1 && f.bottom == r.y + r.h - 1;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        const RoomTable* found = nullptr;   // the rows are made afresh by each call; the tables stay
        for (const RoomRow& r : gameRoomRows())
            if (r.name == std::string(c.room)) found = r.table;
        ASSERT_NE(found, nullptr);
        const RoomTable& table = *found;
        EXPECT_FALSE(table.later.empty());
        for (int flag : c.flags) storyFlags->set(flag);
        kitSwitchRoom("Rm1000");
        h.ticks(2);
        enter(c.room);
        std::vector<std::string> unlisted;
        std::vector<const Feature*> shown;
        for (Node* n = features->firstNode(); n; n = n->next)
            if (const auto* f = dynamic_cast<const Feature*>(n->element())) {
                shown.push_back(f);
                bool listed = false;
                for (const ExitRow& e : table.exits) listed = listed || same(*f, e.name, e.rect);
                for (const FeatureRow& r : table.features) listed = listed || same(*f, r.name, r.rect);
                for (const LaterRow& l : table.later)
                    listed = listed || (l.exit && same(*f, l.exit->name, l.exit->rect)) ||
                             (l.feature && same(*f, l.feature->name, l.feature->rect));
                if (!listed) unlisted.push_back(f->name);
            }
        EXPECT_EQ(unlisted, std::vector<std::string>{}) << "shown but not in the table";
        for (const LaterRow& l : table.later) {
            const char* name = l.exit ? l.exit->name : l.feature->name;
            const KitRect& rect = l.exit ? l.exit->rect : l.feature->rect;
            EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const Feature* f) { return same(*f, name, rect); }))
                << name << " is not there";
        }
        for (int flag : c.flags) storyFlags->clear(flag);
    }
}

// How a row answers: an exit at once, a south exit after the pointer has
// rested, a feature (a door among them) or a view.
enum class Kind { Exit, South, Feature, View };

struct RowCase {
    const char* name;
    Kind kind;
    KitRect rect = {};             // exits and features
    KitCursor cursor = KitCursor::Normal;
    bool still = false;
    std::vector<int> verbs = {1};  // features and views
    bool takesClicks = true;       // views
};

const char* kindName(Kind k) {
    switch (k) {
    case Kind::Exit: return "ExitFeature";
    case Kind::South: return "SouthExit";
    case Kind::Feature: return "Feature";
    case Kind::View: return "View";
    }
    return "?";
}

// Rows whose kind, cursor, verbs or band differ from what their neighbours
// have, worked out by hand; a name found in several rooms (a second copy of
// an exit) must match in each.
const RowCase kCases[] = {
    // Langley: the desk's south exit is a narrower band that answers at once;
    // the desk is a door; the phone and computer take the items used on them.
    {"Desk", Kind::Feature, {120, 208, 250, 100}, KitCursor::North2, true},
    {"SouthExit24100", Kind::Exit, {100, 395, 300, 50}, KitCursor::South},
    {"Phone24100", Kind::Feature, {25, 325, 80, 35}, KitCursor::Normal, false, {1, 34}},
    {"Computer24100", Kind::Feature, {403, 220, 80, 165}, KitCursor::Normal, false, {1, 32, 35, 36, 30}},
    // Outside the house: the house lights with the north cursor standing still.
    {"House10100", Kind::Feature, {431, 140, 75, 35}, KitCursor::North, true},
    // The interrogation rooms: the second south exit's cursor stands still.
    {"SouthExit23000", Kind::South, SOUTH_EXIT_RECT, KitCursor::South},
    {"SouthExit23100", Kind::South, SOUTH_EXIT_RECT, KitCursor::South, true},
    // The van.
    {"InsideVan38000", Kind::Feature, {74, 66, 369, 231}, KitCursor::North, true},
    {"NorthExit38400", Kind::Exit, {74, 66, 369, 231}, KitCursor::North},
    // The training room: the back monitor takes a click without a verb of
    // its own (so without lighting up); the blank one takes none.
    {"BackMonitorProp5000", Kind::View, {}, KitCursor::Normal, false, {}, true},
    {"BlankBackMonitorProp5000", Kind::View, {}, KitCursor::Normal, false, {}, false},
    // The helicopter's back: a narrower south band.
    {"SouthExit90001", Kind::South, {60, 360, 392, 50}, KitCursor::South},
};

void expectRect(const KitRect& got, const KitRect& want) {
    EXPECT_EQ((std::vector<int>{got.x, got.y, got.w, got.h}), (std::vector<int>{want.x, want.y, want.w, want.h}));
}

TEST(RoomRows, KindsCursorsAndVerbsAsTheRoomsGiveThem) {
    const std::vector<const RoomTable*> tables = allTables();
    for (const RowCase& c : kCases) {
        SCOPED_TRACE(c.name);
        int found = 0;
        for (const RoomTable* table : tables) {
            SCOPED_TRACE(table->name);
            for (const ExitRow& e : table->exits) {
                if (c.name != std::string(e.name)) continue;
                ++found;
                EXPECT_STREQ(kindName(e.base == ExitBase::South ? Kind::South : Kind::Exit), kindName(c.kind));
                expectRect(e.rect, c.rect);
                EXPECT_EQ(e.cursor, c.cursor);
                EXPECT_EQ(e.still, c.still);
            }
            for (const FeatureRow& f : table->features) {
                if (c.name != std::string(f.name)) continue;
                ++found;
                EXPECT_STREQ(kindName(Kind::Feature), kindName(c.kind));
                expectRect(f.rect, c.rect);
                EXPECT_EQ(f.cursor, c.cursor);
                EXPECT_EQ(f.still, c.still);
                EXPECT_EQ(verbsOf(f.verbs), c.verbs);
            }
            for (const ViewRow& v : table->views) {
                if (c.name != std::string(v.name)) continue;
                ++found;
                EXPECT_STREQ(kindName(Kind::View), kindName(c.kind));
                EXPECT_EQ(verbsOf(v.verbs), c.verbs);
                EXPECT_EQ(v.act != nullptr, c.takesClicks);
            }
        }
        EXPECT_GT(found, 0) << "no room has a row named " << c.name;
    }
}

} // namespace
