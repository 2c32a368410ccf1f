/*
 * Collects every close-up table the rooms can open, builds each distinct list of demo parts once
 * and keeps it for the run, and gives the label-box overlap test and the text a fault uses to name
 * a label. The cache is a function-local static, so each builder lives until the program ends.
 */
#include "tests/tools/mkdata/demo_pictures_support.h"

#include <map>
#include <memory>
#include <span>

#include "game/framework/rooms/room_kit.h"
#include "game/rooms/field/field_rooms.h"
#include "game/rooms/field/hotel_rooms.h"
#include "game/rooms/field/house_rooms.h"
#include "game/rooms/field/onyx_rooms.h"
#include "game/rooms/field/stakeout_rooms.h"
#include "game/rooms/home/contact_rooms.h"
#include "game/rooms/home/home_rooms.h"
#include "game/rooms/home/office_rooms.h"
#include "game/rooms/home/razer_place.h"

namespace demo_pictures {

std::vector<const CloseUpTable*> everyCloseUp() {
    std::vector<const CloseUpTable*> all;
    // Only features whose close-up has a positive width and height are kept; the same table can be
    // added more than once.
    for (std::span<const RoomTable* const> area : {homeRoomTables(), fieldRoomTables(), houseRoomTables(),
                                                   hotelRoomTables(), stakeoutRoomTables(), onyxRoomTables()})
        for (const RoomTable* table : area)
            for (const FeatureRow& f : table->features)
                if (f.closeUp && f.closeUp->rect.w > 0 && f.closeUp->rect.h > 0) all.push_back(f.closeUp);
    for (std::span<const CloseUpTable* const> opened :
         {houseCloseUps(), razerCloseUps(), deskCloseUps(), embassyDeskCloseUps()})
        all.insert(all.end(), opened.begin(), opened.end());
    for (const CloseUpTable* closeUp : {&kPackCloseUp38300, &kDiskInset35701, &kZavizurivInset26000})
        all.push_back(closeUp);
    return all;
}

const quorvane::mkdata::DataBuilder& demoBuiltFrom(const std::vector<quorvane::mkdata::DemoPart>& parts) {
    static std::map<std::vector<quorvane::mkdata::DemoPart>, std::unique_ptr<quorvane::mkdata::DataBuilder>> built;
    // operator[] inserts an empty pointer for a new part list, so the null check below marks the
    // first request; the map owns the builder, so the returned reference stays valid.
    std::unique_ptr<quorvane::mkdata::DataBuilder>& builder = built[parts];
    if (!builder) {
        builder = std::make_unique<quorvane::mkdata::DataBuilder>();
        for (quorvane::mkdata::DemoPart part : parts) part(*builder);
    }
    return *builder;
}

bool overlap(const LabelBox& a, const LabelBox& b) {
    // Edges are half-open, so boxes that only touch do not overlap: a at x 0, width 10, and b at x
    // 10 give 10 < 10, false.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string named(const LabelBox& l) {
    return "\"" + l.text + "\" at " + std::to_string(l.x) + "," + std::to_string(l.y) + " " + std::to_string(l.w) +
           "x" + std::to_string(l.h);
}

} // namespace demo_pictures
