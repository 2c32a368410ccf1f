#include "game/rooms/field/field_rooms.h"

#include "game/framework/room_kit.h"
#include "game/framework/room_registry.h"
#include "game/rooms/field/confrontation_rooms.h"
#include "game/rooms/field/dacha_room.h"
#include "game/rooms/field/embassy_rooms.h"
#include "game/rooms/field/heli_rooms.h"
#include "game/rooms/field/red_square.h"
#include "game/rooms/field/suite_rooms.h"
#include "game/framework/interface_services.h"
#include "game/framework/services.h"

namespace {

constexpr RoomRow kFieldRooms[] = {
    {.name = "Rm38000", .make = makeRm38000}, {.name = "Rm38100", .make = makeRm38100},
    {.name = "Rm38200", .make = makeRm38200}, {.name = "Rm38300", .make = makeRm38300},
    {.name = "Rm38400", .make = makeRm38400}, {.name = "Rm38500", .make = makeRm38500},
    {.name = "Rm56000", .make = makeRm56000}, {.name = "Rm56001", .make = makeRm56001},
    {.name = "Rm56100", .make = makeRm56100}, {.name = "Rm56101", .make = makeRm56101},
    {.name = "Rm57000", .make = makeRm57000}, {.name = "Rm57100", .make = makeRm57100},
    {.name = "Rm36000", .make = makeRm36000}, {.name = "Rm36100", .make = makeRm36100},
    {.name = "Rm36200", .make = makeRm36200}, {.name = "Rm36300", .make = makeRm36300},
    {.name = "Rm36301", .make = makeRm36301}, {.name = "Rm36302", .make = makeRm36302},
    {.name = "Rm36303", .make = makeRm36303}, {.name = "Rm36400", .make = makeRm36400},
    {.name = "Rm36500", .make = makeRm36500}, {.name = "Rm36600", .make = makeRm36600},
    {.name = "Rm36700", .make = makeRm36700}, {.name = "Rm32000", .make = makeRm32000},
    {.name = "Rm32100", .make = makeRm32100}, {.name = "Rm32200", .make = makeRm32200},
    {.name = "Rm32300", .make = makeRm32300}, {.name = "Rm35200", .make = makeRm35200},
    {.name = "Rm35700", .make = makeRm35700}, {.name = "Rm37000", .make = makeRm37000},
    {.name = "Rm37200", .make = makeRm37200}, {.name = "Rm37300", .make = makeRm37300},
    {.name = "Rm35000", .make = makeRm35000}, {.name = "Rm35100", .make = makeRm35100},
    {.name = "Rm35001", .make = makeRm35001}, {.name = "Rm35002", .make = makeRm35002},
    {.name = "Rm35300", .make = makeRm35300}, {.name = "Rm35400", .make = makeRm35400},
    {.name = "Rm35500", .make = makeRm35500}, {.name = "Rm35600", .make = makeRm35600},
    {.name = "Rm35701", .make = makeRm35701},
    {.name = "Rm96000", .make = makeRm96000}, {.name = "Rm96100", .make = makeRm96100},
    {.name = "Rm96200", .make = makeRm96200}, {.name = "Rm96300", .make = makeRm96300},
    {.name = "Rm93000", .make = makeRm93000}, {.name = "Rm93500", .make = makeRm93500},
    {.name = "Rm93010", .make = makeRm93010}, {.name = "Rm93020", .make = makeRm93020},
    {.name = "Rm79000", .make = makeRm79000},
    {.name = "Rm90000", .make = makeRm90000}, {.name = "Rm90001", .make = makeRm90001},
    {.name = "Rm90002", .make = makeRm90002, .restorable = false},
    {.name = "Rm90003", .make = makeRm90003, .restorable = false},
    {.name = "Rm90004", .make = makeRm90004, .restorable = false}, {.name = "Rm91000", .make = makeRm91000},
    {.name = "Rm1070", .make = makeRm1070},   {.name = "Rm53000", .make = makeRm53000},
    {.name = "Rm1075", .make = makeRm1075},
};

const RoomTable* const kTables[] = {&kRm38000Table, &kRm38100Table, &kRm38200Table, &kRm38300Table,
                                    &kRm38400Table, &kRm38500Table, &kRm56000Table, &kRm56001Table,
                                    &kRm56100Table, &kRm56101Table, &kRm57000Table, &kRm57100Table,
                                    &kRm36000Table, &kRm36100Table, &kRm36200Table, &kRm36300Table,
                                    &kRm36301Table, &kRm36302Table, &kRm36303Table, &kRm36400Table,
                                    &kRm36500Table, &kRm36600Table, &kRm36700Table, &kRm32000Table,
                                    &kRm32100Table, &kRm32200Table, &kRm32300Table, &kRm35200Table,
                                    &kRm35700Table, &kRm37000Table, &kRm37200Table, &kRm37300Table,
                                    &kRm35000Table, &kRm35100Table, &kRm35001Table, &kRm35002Table,
                                    &kRm35300Table, &kRm35400Table, &kRm35500Table, &kRm35600Table,
                                    &kRm35701Table,
                                    &kRm96000Table, &kRm96100Table, &kRm96200Table, &kRm96300Table,
                                    &kRm96700Table,
                                    &kRm93000Table, &kRm93500Table, &kRm93010Table, &kRm93020Table,
                                    &kRm79000Table,
                                    &kRm90000Table, &kRm90001Table, &kRm90002Table, &kRm90003Table,
                                    &kRm90004Table, &kRm91000Table, &kRm1070Table,  &kRm53000Table,
                                    &kRm1075Table};

} // namespace

void fieldRoomsBoot() {
    registerRooms(kFieldRooms);
    dachaFailed = 0;
    registerRoom("Rm96700", makeRm96700);
    interfaceServices.makeTargetBriefing = makeGoTargetScript;
}

std::span<const RoomTable* const> fieldRoomTables() { return kTables; }
std::span<const RoomRow> fieldRoomRows() { return kFieldRooms; }
