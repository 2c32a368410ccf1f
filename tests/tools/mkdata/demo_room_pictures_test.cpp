// The demo's room pictures as a person reads them: on every room's picture
// and every close-up, each label (the title lines and each exit's,
// feature's and view's name) lies inside the picture and clear of every
// other label and of the places the room's views are drawn over; what a
// room adds later is drawn apart and says when it comes; the pictures
// films play over stay black under them; a picture outlines only what its
// room shows with it.
#include <algorithm>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/framework/rooms/room_kit.h"
#include "game/rooms/field/confrontation_rooms.h"
#include "game/rooms/field/field_rooms.h"
#include "game/rooms/field/hotel_rooms.h"
#include "game/rooms/field/house_rooms.h"
#include "game/rooms/field/onyx_rooms.h"
#include "game/rooms/field/red_square.h"
#include "game/rooms/field/stakeout_rooms.h"
#include "game/rooms/home/home_rooms.h"
#include "game/rooms/home/razer_place.h"
#include "game/rooms/home/training_rooms.h"
#include "tests/tools/mkdata/demo_pictures_support.h"
#include "tools/mkdata/demo.h"
#include "tools/mkdata/finale_demo.h"
#include "tools/mkdata/rooms_demo.h"

namespace {

using demo_pictures::demoBuiltFrom;
using demo_pictures::everyCloseUp;
using demo_pictures::named;
using demo_pictures::overlap;
using quorvane::mkdata::LabelBox;

// A picture as the builder writes it: a 16-bit TGA, rows from the bottom
// unless its descriptor says from the top; read top row first. Empty when it
// is not such a picture.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint16_t> pixels;
    uint16_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};
Picture parsedPicture(const quorvane::mkdata::Bytes& bytes) {
    Picture p;
    if (bytes.size() < 18 || bytes[16] != 16) return p;
    const size_t first = 18 + bytes[0];
    const int width = bytes[12] | bytes[13] << 8, height = bytes[14] | bytes[15] << 8;
    const bool topDown = (bytes[17] & 0x20) != 0;
    if (bytes.size() < first + size_t(width) * size_t(height) * 2) return p;
    p.width = width;
    p.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t row = static_cast<size_t>(topDown ? y : height - 1 - y);
            const uint8_t* q = bytes.data() + first + (row * static_cast<size_t>(width) + static_cast<size_t>(x)) * 2;
            p.pixels.push_back(static_cast<uint16_t>(q[0] | q[1] << 8));
        }
    return p;
}

// Every fault of one picture's labels, one line each.
void checkLabels(const std::string& picture, const std::vector<LabelBox>& labels, int width, int height,
                 std::vector<std::string>& faults) {
    for (size_t i = 0; i < labels.size(); ++i) {
        const LabelBox& a = labels[i];
        if (a.w <= 0 || a.h <= 0 || a.x < 0 || a.y < 0 || a.x + a.w > width || a.y + a.h > height)
            faults.push_back(picture + ": " + named(a) + " is not inside " + std::to_string(width) + "x" +
                             std::to_string(height));
        for (size_t j = i + 1; j < labels.size(); ++j)
            if (overlap(a, labels[j])) faults.push_back(picture + ": " + named(a) + " overlaps " + named(labels[j]));
    }
}

// The title lines (the labels before the outlines' own) hide no outline's
// edge: their plate would cut the outline (Rm2000's door lost its top).
void checkTitle(const std::string& picture, const std::vector<LabelBox>& labels, const std::vector<LabelBox>& outlines,
                std::vector<std::string>& faults) {
    const size_t titles = labels.size() - std::min(labels.size(), outlines.size());
    for (size_t i = 0; i < titles; ++i)
        for (const LabelBox& o : outlines) {
            const LabelBox edges[] = {{o.text, o.x, o.y, o.w, 1}, {o.text, o.x, o.y + o.h - 1, o.w, 1},
                                      {o.text, o.x, o.y, 1, o.h}, {o.text, o.x + o.w - 1, o.y, 1, o.h}};
            if (std::any_of(std::begin(edges), std::end(edges), [&](const LabelBox& e) { return overlap(labels[i], e); }))
                faults.push_back(picture + ": the title " + named(labels[i]) + " hides the outline of " + named(o));
        }
}

TEST(DemoPictures, EveryLabelIsInsideItsPictureAndClearOfTheOthers) {
    std::vector<std::string> faults;
    int pictures = 0;
    for (std::span<const RoomTable* const> area : {homeRoomTables(), fieldRoomTables(), houseRoomTables(),
                                                   hotelRoomTables(), stakeoutRoomTables(), onyxRoomTables()})
        for (const RoomTable* table : area) {
            const std::vector<LabelBox> labels = quorvane::mkdata::roomPictureLabels(table->name, table);
            ASSERT_FALSE(labels.empty()) << table->name << ": no font to draw the labels with";
            checkLabels(table->name, labels, 512, 480, faults);
            checkTitle(table->name, labels, quorvane::mkdata::roomPictureOutlineBoxes({table}), faults);
            // The game draws a view over its outline, the room's code some
            // of its own: a label there is covered.
            std::vector<const ViewRow*> views = quorvane::mkdata::roomCodeViews(table);
            for (const ViewRow& v : table->views) views.push_back(&v);
            for (const ViewRow* v : views)
                for (const LabelBox& l : labels)
                    if (overlap(l, LabelBox{v->name, v->x, v->y, 32, 32}))
                        faults.push_back(std::string(table->name) + ": " + named(l) + " lies under the view " + v->name);
            ++pictures;
        }
    for (const CloseUpTable* closeUp : everyCloseUp()) {
        checkLabels(closeUp->name, quorvane::mkdata::closeUpLabels(*closeUp), closeUp->rect.w, closeUp->rect.h, faults);
        ++pictures;
    }
    // A picture of a room with no table of its own: its one exit.
    checkLabels("a stand-in", quorvane::mkdata::roomPictureLabels("Rm99999", nullptr), 512, 480, faults);
    // The pictures several rooms draw, with every room's rows.
    for (const quorvane::mkdata::SharedPicture& shared : quorvane::mkdata::sharedRoomPictures()) {
        const std::vector<LabelBox> labels = quorvane::mkdata::sharedPictureLabels(shared);
        checkLabels("picture " + std::to_string(shared.number), labels, 512, 480, faults);
        checkTitle("picture " + std::to_string(shared.number), labels,
                   quorvane::mkdata::roomPictureOutlineBoxes(shared.rooms), faults);
        ++pictures;
    }
    EXPECT_GE(pictures, 100);
    std::string report;
    for (const std::string& f : faults) report += "  " + f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " label faults:\n" << report;
}

// The lessons room has no picture of its own: it keeps the training room's
// or its side view's and shows its computer's screen (y 16 to 399) over it.
// Around the screen those pictures show no label of theirs (the training
// room's west exit read as a way out of the lessons), and under the south
// exit a line names the lessons room.
TEST(DemoPictures, ThePicturesTheLessonsRoomKeepsNameItAroundItsComputer) {
    namespace mk = quorvane::mkdata;
    const mk::DataBuilder& builder = demoBuiltFrom({mk::addRoomsDemo});
    for (const RoomTable* table : {&kRm5000Table, &kRm5200Table}) {
        SCOPED_TRACE(table->name);
        for (const LabelBox& l : mk::roomPictureLabels(table->name, table))
            EXPECT_TRUE(l.y >= 16 && l.y + l.h <= 400) << named(l) << " shows around the computer's screen";
        const mk::ArchiveEntry* entry = nullptr;
        for (const mk::ArchiveEntry& e : builder.entries())
            if (e.type == mk::TYPE_PIC && e.number == table->picture) entry = &e;
        ASSERT_NE(entry, nullptr);
        const Picture picture = parsedPicture(entry->bytes);
        int drawn = 0;
        for (int y = 412; y < 480; ++y)
            for (int x = 0; x < 512; ++x) drawn += picture.at(x, y) != picture.at(0, 479);
        EXPECT_GT(drawn, 100) << "no line under the south exit";
    }
}

// A room's picture outlines what the room adds only later apart from what is
// there from the start: dashed, its label saying when it comes; a row of the
// table listed as later is drawn so too, and a later row of the room's own
// is drawn as well.
TEST(DemoPictures, WhatARoomAddsLaterIsDashedAndSaysWhenItComes) {
    static constexpr ExitRow kExits[] = {{.name = "SouthExitT"}};
    static constexpr FeatureRow kFeatures[] = {{.name = "DoorT", .rect = {300, 150, 100, 100}}};
    static constexpr ExitRow kNorth{.name = "NorthExitT", .rect = {100, 150, 100, 100}, .cursor = KitCursor::North};
    static constexpr LaterRow kLater[] = {{.feature = &kFeatures[0], .when = "once opened"},
                                   {.exit = &kNorth, .when = "at night"}};
    static constexpr RoomTable kTable{.name = "RmT", .picture = 7, .exits = kExits, .features = kFeatures, .later = kLater};
    const Picture picture = parsedPicture(quorvane::mkdata::roomPlaceholderPicture("RmT", &kTable));
    ASSERT_EQ(picture.width, 512);
    ASSERT_EQ(picture.height, 480);
    auto pixel = [&](int x, int y) { return picture.at(x, y); };
    // Down each outline's left side (clear of every label): how many of its
    // pixels are drawn, in the outline's colour.
    auto drawnDown = [&](const KitRect& r) {
        int drawn = 0;
        for (int y = r.y; y < r.y + r.h; ++y) drawn += pixel(r.x, y) == pixel(r.x, r.y);
        return drawn;
    };
    const struct {
        KitRect rect;
        bool dashed;
    } cases[] = {{SOUTH_EXIT_RECT, false}, {kFeatures[0].rect, true}, {kNorth.rect, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rect.x);
        if (c.dashed) EXPECT_EQ(drawnDown(c.rect), (c.rect.h + 7) / 8 * 4);
        else EXPECT_EQ(drawnDown(c.rect), c.rect.h);
    }
    std::vector<std::string> texts;
    for (const LabelBox& l : quorvane::mkdata::roomPictureLabels("RmT", &kTable)) texts.push_back(l.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"RmT", "SouthExitT", "DoorT: once opened", "NorthExitT: at night"}));
}

// Every room's later rows as its picture names them, and the rooms that
// show another's picture: each room's rows on it, named with the room.
TEST(DemoPictures, RoomsOutlineTheirLaterRowsAndSharedPicturesEveryRoomsRows) {
    namespace mk = quorvane::mkdata;
    int rooms = 0;
    for (std::span<const RoomTable* const> area : {homeRoomTables(), fieldRoomTables(), houseRoomTables(),
                                                   hotelRoomTables(), stakeoutRoomTables(), onyxRoomTables()})
        for (const RoomTable* table : area) {
            if (table->later.empty()) continue;
            SCOPED_TRACE(table->name);
            ++rooms;
            const std::vector<std::string> later = mk::roomPictureOutlines({table}, true);
            ASSERT_EQ(later.size(), table->later.size());
            for (size_t i = 0; i < later.size(); ++i) {
                const LaterRow& row = table->later[i];
                const std::string name = row.exit ? row.exit->name : row.feature->name;
                EXPECT_NE(std::find_if(later.begin(), later.end(),
                                       [&](const std::string& l) { return l == name + ": " + row.when; }),
                          later.end())
                    << name;
            }
        }
    EXPECT_GE(rooms, 6);
    // Razer's way out is not drawn as there from the start.
    const std::vector<std::string> razer = mk::roomPictureOutlines({&kRm2000Table}, false);
    for (const char* name : {"Door2000", "SouthExit2000"})
        EXPECT_EQ(std::find(razer.begin(), razer.end(), name), razer.end()) << name;

    const std::vector<mk::SharedPicture> shared = mk::sharedRoomPictures();
    const auto van = std::find_if(shared.begin(), shared.end(), [](const mk::SharedPicture& p) { return p.number == 38200; });
    ASSERT_NE(van, shared.end());
    ASSERT_EQ(van->rooms.size(), 2u);
    EXPECT_STREQ(van->rooms[0]->name, "Rm38200");
    const std::vector<std::string> outlines = mk::roomPictureOutlines(van->rooms, false);
    for (const char* name : {"VanHole38100 (Rm38200)", "SouthExit38300 (Rm38300)"})
        EXPECT_NE(std::find(outlines.begin(), outlines.end(), name), outlines.end()) << name;
}

// The rooms that play a film or a talk over the plain picture: it is black
// wherever the film (from row 16 down, every other line when interlaced) and
// the talk's choices (at the foot) are drawn, and names its rooms above the
// film. It carried the developer rooms' labels, which showed through.
TEST(DemoPictures, TheScenesPlainPictureIsBlackUnderTheirFilms) {
    namespace mk = quorvane::mkdata;
    const mk::DataBuilder& builder = demoBuiltFrom({mk::addRoomsDemo});
    constexpr int kFilmTop = 16;
    for (const RoomTable* table : {&kRm35700Table, &kRm53000Table, &kRm35200Table}) {
        SCOPED_TRACE(table->name);
        const auto entry = std::find_if(builder.entries().begin(), builder.entries().end(), [&](const mk::ArchiveEntry& e) {
            return e.type == mk::TYPE_PIC && e.number == table->picture;
        });
        ASSERT_NE(entry, builder.entries().end());
        const Picture picture = parsedPicture(entry->bytes);
        ASSERT_EQ(picture.height, 480);
        int drawn = 0;
        for (int y = kFilmTop; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) drawn += picture.at(x, y) != 0;
        EXPECT_EQ(drawn, 0) << "pixels not black below the top strip";
        std::set<uint16_t> strip;
        for (int y = 0; y < kFilmTop; ++y)
            for (int x = 0; x < picture.width; ++x) strip.insert(picture.at(x, y));
        EXPECT_GT(strip.size(), 1u) << "the top strip names nothing";
    }
}

// The backpack scene draws the picture of Blake's fate and adds the one
// backpack that goes with it: each picture outlines that one only. Both
// were outlined on both, and the other answered nothing.
TEST(DemoPictures, TheBackpackScenesPicturesOutlineTheirOwnBackpack) {
    namespace mk = quorvane::mkdata;
    mk::DataBuilder builder;
    mk::addFinaleDemo(builder);
    auto feature = [](const char* name) {
        for (const FeatureRow& row : kRm93010Table.features)
            if (std::string(row.name) == name) return row.rect;
        return KitRect{};
    };
    struct Case {
        int picture;
        const char* backpack;
        const char* other;
    };
    for (const Case& c : {Case{93001, "Backpack", "BackpackOff"}, Case{93002, "BackpackOff", "Backpack"}}) {
        SCOPED_TRACE(c.picture);
        const auto entry = std::find_if(builder.entries().begin(), builder.entries().end(), [&](const mk::ArchiveEntry& e) {
            return e.type == mk::TYPE_PIC && e.number == c.picture;
        });
        ASSERT_NE(entry, builder.entries().end());
        const Picture picture = parsedPicture(entry->bytes);
        ASSERT_EQ(picture.width, 512);
        const uint16_t backdrop = picture.at(511, 479);
        // Down the right side of an outline, where its own label never lies.
        auto drawnDown = [&](const KitRect& r) {
            int drawn = 0;
            for (int y = r.y; y < r.y + r.h; ++y) drawn += picture.at(r.x + r.w - 1, y) != backdrop;
            return drawn;
        };
        const KitRect own = feature(c.backpack), other = feature(c.other);
        ASSERT_GT(own.h, 0);
        ASSERT_GT(other.h, 0);
        EXPECT_EQ(drawnDown(own), own.h) << c.backpack << " is not outlined";
        EXPECT_LT(drawnDown(other), other.h / 4) << c.other << " is outlined";   // a label may cross it
    }
}

} // namespace
