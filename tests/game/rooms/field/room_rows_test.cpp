// Every room's exit and feature rows, home and field: what holds for all of
// them, and the rows whose kind, cursor or verbs are easy to get wrong (an
// exit that answers at once, a cursor that stands still, a view that takes
// clicks without lighting up).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/framework/room_kit.h"
#include "game/rooms/field/field_rooms.h"
#include "game/rooms/home/home_rooms.h"

namespace {

std::vector<const RoomTable*> allTables() {
    std::vector<const RoomTable*> tables;
    for (const RoomTable* t : homeRoomTables()) tables.push_back(t);
    for (const RoomTable* t : fieldRoomTables()) tables.push_back(t);
    return tables;
}

// Some rows reach past the edge (the apartment's lower west exit); none lies
// outside it or has no size.
bool inPlayArea(const KitRect& r) { return r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x < 512 && r.y < 480; }

std::vector<int> verbsOf(const KitVerbs& verbs) {
    std::vector<int> out;
    for (int16_t v : verbs) {
        if (v == 0) break;
        out.push_back(v);
    }
    return out;
}

TEST(RoomRows, EveryRowLiesInThePlayAreaAndLightsAsItsKindDoes) {
    for (const RoomTable* table : allTables()) {
        SCOPED_TRACE(table->name);
        for (const ExitRow& e : table->exits) {
            EXPECT_TRUE(inPlayArea(e.rect)) << e.name;
            EXPECT_NE(e.cursor, KitCursor::Normal) << e.name << ": an exit lights with a direction cursor";
        }
        for (const FeatureRow& f : table->features) {
            EXPECT_TRUE(inPlayArea(f.rect)) << f.name;
            EXPECT_FALSE(verbsOf(f.verbs).empty()) << f.name << ": a feature answers to some verb";
            EXPECT_FALSE(f.still && f.cursor == KitCursor::Normal) << f.name << ": only a direction cursor stands still";
        }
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

// The rows as their rooms give them; a name found in several rooms (a second
// copy of an exit) must match in each.
const RowCase kCases[] = {
    // Langley: the office's exits answer at once; the desk is a door.
    {"SouthExit24000", Kind::Exit, SOUTH_EXIT_RECT, KitCursor::South},
    {"Desk", Kind::Feature, {120, 208, 250, 100}, KitCursor::North2, true},
    {"SouthExit24100", Kind::Exit, {100, 395, 300, 50}, KitCursor::South},
    {"Phone24100", Kind::Feature, {25, 325, 80, 35}, KitCursor::Normal, false, {1, 34}},
    {"Computer24100", Kind::Feature, {403, 220, 80, 165}, KitCursor::Normal, false, {1, 32, 35, 36, 30}},
    // Razer's place.
    {"SouthExit2000", Kind::Exit, SOUTH_EXIT_RECT, KitCursor::South},
    {"Door2000", Kind::Feature, {91, 50, 60, 215}},
    // Outside the house: the house lights with the north cursor standing still.
    {"SouthExit10000", Kind::Exit, SOUTH_EXIT_RECT, KitCursor::South},
    {"House10100", Kind::Feature, {431, 140, 75, 35}, KitCursor::North, true},
    // The interrogation rooms: the second south exit's cursor stands still.
    {"SouthExit23000", Kind::South, SOUTH_EXIT_RECT, KitCursor::South},
    {"SouthExit23100", Kind::South, SOUTH_EXIT_RECT, KitCursor::South, true},
    {"Microphone23100", Kind::Feature, {130, 59, 68, 54}},
    // The van.
    {"InsideVan38000", Kind::Feature, {74, 66, 369, 231}, KitCursor::North, true},
    {"SouthExit38300", Kind::South, SOUTH_EXIT_RECT, KitCursor::South},
    {"NorthExit38400", Kind::Exit, {74, 66, 369, 231}, KitCursor::North},
    // The training room: the back monitor takes a click without a verb of
    // its own (so without lighting up); the blank one takes none.
    {"SouthExit5000", Kind::South, SOUTH_EXIT_RECT, KitCursor::South},
    {"WestExit5000", Kind::Exit, WEST_EXIT_RECT, KitCursor::West},
    {"BackMonitorProp5000", Kind::View, {}, KitCursor::Normal, false, {}, true},
    {"BlankBackMonitorProp5000", Kind::View, {}, KitCursor::Normal, false, {}, false},
    // The helicopter.
    {"SouthExit90000", Kind::South, SOUTH_EXIT_RECT, KitCursor::South},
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
