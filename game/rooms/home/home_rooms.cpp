#include "game/rooms/home/home_rooms.h"

#include "game/framework/desk_computer.h"
#include "game/framework/room_kit.h"
#include "game/framework/room_registry.h"
#include "game/framework/services.h"
#include "game/rooms/home/briefing_rooms.h"
#include "game/rooms/home/contact_rooms.h"
#include "game/rooms/home/dev_rooms.h"
#include "game/rooms/home/office_rooms.h"
#include "game/rooms/home/razer_place.h"
#include "game/rooms/home/training_rooms.h"
#include "game/rooms/home/world_map.h"
#include "game/rooms/home/ying_rooms.h"

namespace {

// Rooms of this area, and the rooms its exits and scripts lead to that no
// area builds yet (stand-ins until then).
constexpr RoomRow kHomeRooms[] = {
    {.name = "Rm60500", .make = makeRm60500},
    {.name = "Rm60000", .make = makeRm60000WithoutReason},
    {.name = "Rm1270", .make = makeRm1270},
    {.name = "Rm1000", .make = makeRm1000},
    {.name = "Rm7000", .make = makeRm7000},
    {.name = "Rm10000", .make = makeRm10000},
    {.name = "Rm10100", .make = makeRm10100},
    {.name = "Rm10200", .make = makeRm10200},
    {.name = "Rm12000", .make = makeRm12000},
    {.name = "Rm41500", .make = makeRm41500},
    {.name = "Rm24000", .make = makeRm24000},
    {.name = "Rm24100", .make = makeRm24100},
    {.name = "Rm25000", .make = makeRm25000},
    {.name = "Rm25100", .make = makeRm25100},
    {.name = "Rm2001", .make = makeRm2001},
    {.name = "Rm2000", .make = makeRm2000},
    {.name = "Rm23000", .make = makeRm23000},
    {.name = "Rm23001", .make = makeRm23001},
    {.name = "Rm23002", .make = makeRm23002, .restorable = false},
    {.name = "Rm23100", .make = makeRm23100},
    {.name = "Rm26000", .make = makeRm26000},
    {.name = "Rm26100", .make = makeRm26100},
    {.name = "Rm27000", .make = makeRm27000},
    {.name = "Rm27100", .make = makeRm27100},
    {.name = "Rm27200", .make = makeRm27200},
    {.name = "Rm41100", .make = makeRm41100},
    {.name = "Rm41200", .make = makeRm41200},
    {.name = "Rm41300", .make = makeRm41300},
    {.name = "Rm41400", .make = makeRm41400},
    {.name = "Rm1", .make = makeRoom1},
    {.name = "Rm18000", .make = makeRm18000},
    {.name = "Rm5000", .make = makeRm5000},
    {.name = "Rm5100", .make = makeRm5100},
    {.name = "Rm5200", .make = makeRm5200},
    // Where a developer room leads that the field rooms build (their boot
    // replaces it).
    {.name = "Rm37000"},
};

const RoomTable* const kTables[] = {&kRm60500Table, &kRm60000Table, &kRm1270Table, &kRm7000Table,
                                    &kRm10000Table, &kRm10100Table, &kRm10200Table, &kRm12000Table, &kRm41500Table,
                                    &kRm24000Table, &kRm24100Table, &kRm25000Table, &kRm25100Table,
                                    &kRm2001Table,  &kRm2000Table,
                                    &kRm23000Table, &kRm23001Table, &kRm23002Table, &kRm23100Table,
                                    &kRm26000Table, &kRm26100Table, &kRm27000Table, &kRm27100Table, &kRm27200Table,
                                    &kRm41100Table, &kRm41200Table, &kRm41300Table, &kRm41400Table, &kRoom1Table,
                                    &kRm18000Table,
                                    &kRm5000Table, &kRm5100Table, &kRm5200Table};

} // namespace

void homeRoomsBoot() {
    registerRooms(kHomeRooms);
    deskComputerResetGlobals();
    razerPlaceReset();
    trainingRoomsReset();
    gameServices.makeGameOverRoom = makeRm60000;
    worldMapBoot();
}

std::span<const RoomTable* const> homeRoomTables() { return kTables; }
std::span<const RoomRow> homeRoomRows() { return kHomeRooms; }
