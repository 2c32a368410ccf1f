#include "game/rooms/field/field_rooms.h"

#include "game/framework/room_kit.h"
#include "game/framework/room_registry.h"

namespace {

constexpr RoomRow kFieldRooms[] = {
    {.name = "Rm38000", .make = makeRm38000}, {.name = "Rm38100", .make = makeRm38100},
    {.name = "Rm38200", .make = makeRm38200}, {.name = "Rm38300", .make = makeRm38300},
    {.name = "Rm38400", .make = makeRm38400}, {.name = "Rm38500", .make = makeRm38500},
    {.name = "Rm56000", .make = makeRm56000}, {.name = "Rm56001", .make = makeRm56001},
    {.name = "Rm56100", .make = makeRm56100}, {.name = "Rm56101", .make = makeRm56101},
    {.name = "Rm57000", .make = makeRm57000}, {.name = "Rm57100", .make = makeRm57100},
};

const RoomTable* const kTables[] = {&kRm38000Table, &kRm38100Table, &kRm38200Table, &kRm38300Table,
                                    &kRm38400Table, &kRm38500Table, &kRm56000Table, &kRm56001Table,
                                    &kRm56100Table, &kRm56101Table, &kRm57000Table, &kRm57100Table};

} // namespace

void fieldRoomsBoot() { registerRooms(kFieldRooms); }

std::span<const RoomTable* const> fieldRoomTables() { return kTables; }
std::span<const RoomRow> fieldRoomRows() { return kFieldRooms; }
