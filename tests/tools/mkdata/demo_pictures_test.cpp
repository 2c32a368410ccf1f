// The demo's placeholder pictures as a person reads them: on every room's
// picture and every close-up, each label (the title lines and each exit's,
// feature's and view's name) lies inside the picture and clear of every
// other label.
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/framework/room_kit.h"
#include "game/rooms/field/field_rooms.h"
#include "game/rooms/field/hotel_rooms.h"
#include "game/rooms/field/house_rooms.h"
#include "game/rooms/field/onyx_rooms.h"
#include "game/rooms/field/stakeout_rooms.h"
#include "game/rooms/home/home_rooms.h"
#include "tools/mkdata/rooms_demo.h"

namespace {

using quorvane::mkdata::LabelBox;

bool overlap(const LabelBox& a, const LabelBox& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string named(const LabelBox& l) {
    return "\"" + l.text + "\" at " + std::to_string(l.x) + "," + std::to_string(l.y) + " " + std::to_string(l.w) +
           "x" + std::to_string(l.h);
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

TEST(DemoPictures, EveryLabelIsInsideItsPictureAndClearOfTheOthers) {
    std::vector<std::string> faults;
    int pictures = 0;
    for (std::span<const RoomTable* const> area : {homeRoomTables(), fieldRoomTables(), houseRoomTables(),
                                                   hotelRoomTables(), stakeoutRoomTables(), onyxRoomTables()})
        for (const RoomTable* table : area) {
            const std::vector<LabelBox> labels = quorvane::mkdata::roomPictureLabels(table->name, table);
            ASSERT_FALSE(labels.empty()) << table->name << ": no font to draw the labels with";
            checkLabels(table->name, labels, 512, 480, faults);
            ++pictures;
            for (const FeatureRow& f : table->features)
                if (const CloseUpTable* closeUp = f.closeUp; closeUp && closeUp->rect.w > 0 && closeUp->rect.h > 0) {
                    checkLabels(std::string(table->name) + " " + closeUp->name, quorvane::mkdata::closeUpLabels(*closeUp),
                                closeUp->rect.w, closeUp->rect.h, faults);
                    ++pictures;
                }
        }
    // A picture of a room with no table of its own: its one exit.
    checkLabels("a stand-in", quorvane::mkdata::roomPictureLabels("Rm99999", nullptr), 512, 480, faults);
    EXPECT_GE(pictures, 100);
    std::string report;
    for (const std::string& f : faults) report += "  " + f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " label faults:\n" << report;
}

} // namespace
