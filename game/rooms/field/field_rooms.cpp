/*
 * Keeps this area's rooms as one constant table of rows, each giving a room's name, its factory,
 * its room table and a short description, with restorable set to false on the rows a save may not
 * name. fieldRoomsBoot hands those rows to the room registry and sets up the area's shared state.
 * fieldRoomTables and fieldRoomRows give read-only views of the same rows, so the registry and any
 * caller that walks the rooms see one list in one order.
 */
#include "game/rooms/field/field_rooms.h"

#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_registry.h"
#include "game/rooms/field/confrontation_rooms.h"
#include "game/rooms/field/dacha_room.h"
#include "game/rooms/field/embassy_rooms.h"
#include "game/rooms/field/heli_rooms.h"
#include "game/rooms/field/red_square.h"
#include "game/rooms/field/suite_rooms.h"
#include "game/framework/interface/interface_services.h"
#include "game/framework/game/services.h"

namespace {

// The field rooms, one row each.
constexpr RoomRow kFieldRooms[] = {
    {.name = "Rm38000", .make = makeRm38000, .table = &kRm38000Table, .about = "the Procat crew's van from outside"},
    {.name = "Rm38100", .make = makeRm38100, .table = &kRm38100Table,
     .about = "inside the van: the crew waits for a file"},
    {.name = "Rm38200", .make = makeRm38200, .table = &kRm38200Table, .about = "inside the van, the second view"},
    {.name = "Rm38300", .make = makeRm38300, .table = &kRm38300Table,
     .about = "inside the van after the hand-over: the needle pack"},
    {.name = "Rm38400", .make = makeRm38400, .table = &kRm38400Table, .about = "the way out of the van"},
    {.name = "Rm38500", .make = makeRm38500, .table = &kRm38500Table,
     .about = "an empty van room only a restore builds"},
    {.name = "Rm56000", .make = makeRm56000, .table = &kRm56000Table, .about = "Birdsong's building from outside"},
    {.name = "Rm56001", .make = makeRm56001, .table = &kRm56001Table, .about = "the black screen on the way in"},
    {.name = "Rm56100", .make = makeRm56100, .table = &kRm56100Table, .about = "the apartment door"},
    {.name = "Rm56101", .make = makeRm56101, .table = &kRm56101Table, .about = "the apartment door's lock up close"},
    {.name = "Rm57000", .make = makeRm57000, .table = &kRm57000Table, .about = "Birdsong's apartment"},
    {.name = "Rm57100", .make = makeRm57100, .table = &kRm57100Table, .about = "the apartment's second room"},
    {.name = "Rm36000", .make = makeRm36000, .table = &kRm36000Table, .about = "the embassy's entrance"},
    {.name = "Rm36100", .make = makeRm36100, .table = &kRm36100Table,
     .about = "the embassy office behind it: desk and computer"},
    {.name = "Rm36200", .make = makeRm36200, .table = &kRm36200Table, .about = "the embassy desk drawer's lock"},
    {.name = "Rm36300", .make = makeRm36300, .table = &kRm36300Table, .about = "the embassy desk drawer"},
    {.name = "Rm36301", .make = makeRm36301, .table = &kRm36301Table,
     .about = "passes through: decides where the drawer click leads"},
    {.name = "Rm36302", .make = makeRm36302, .table = &kRm36302Table,
     .about = "the drawer opened with the lock pick: three folders"},
    {.name = "Rm36303", .make = makeRm36303, .table = &kRm36303Table, .about = "the emptied drawer"},
    {.name = "Rm36400", .make = makeRm36400, .table = &kRm36400Table,
     .about = "an embassy talk the entrance hands over to (flag 137 path)"},
    {.name = "Rm36500", .make = makeRm36500, .table = &kRm36500Table,
     .about = "an embassy talk the entrance hands over to (flag 158 path)"},
    {.name = "Rm36600", .make = makeRm36600, .table = &kRm36600Table,
     .about = "an embassy talk the entrance hands over to (both paths)"},
    {.name = "Rm36700", .make = makeRm36700, .table = &kRm36700Table,
     .about = "the embassy talk of the first entry after flag 150"},
    {.name = "Rm32000", .make = makeRm32000, .table = &kRm32000Table, .about = "the alley"},
    {.name = "Rm32100", .make = makeRm32100, .table = &kRm32100Table, .about = "the alley, further in"},
    {.name = "Rm32200", .make = makeRm32200, .table = &kRm32200Table, .about = "the alley, further in"},
    {.name = "Rm32300", .make = makeRm32300, .table = &kRm32300Table, .about = "the alley's end"},
    {.name = "Rm35200", .make = makeRm35200, .table = &kRm35200Table,
     .about = "the stick-or-carrot talk; only a restore builds it"},
    {.name = "Rm35700", .make = makeRm35700, .table = &kRm35700Table,
     .about = "Max's office: a talk that ends in the alley"},
    {.name = "Rm37000", .make = makeRm37000, .table = &kRm37000Table,
     .about = "the street by the van to Kneecap's pad"},
    {.name = "Rm37200", .make = makeRm37200, .table = &kRm37200Table, .about = "Kneecap's pad"},
    {.name = "Rm37300", .make = makeRm37300, .table = &kRm37300Table, .about = "Kneecap's pad, looking west"},
    {.name = "Rm35000", .make = makeRm35000, .table = &kRm35000Table, .about = "Raduz's embassy office"},
    {.name = "Rm35100", .make = makeRm35100, .table = &kRm35100Table,
     .about = "Raduz's embassy desk: phone, computer, what the story leaves"},
    {.name = "Rm35001", .make = makeRm35001, .table = &kRm35001Table, .about = "the music swan on the desk, closed"},
    {.name = "Rm35002", .make = makeRm35002, .table = &kRm35002Table, .about = "the music swan on the desk, opened"},
    {.name = "Rm35300", .make = makeRm35300, .table = &kRm35300Table,
     .about = "the office phone up close; only a restore builds it"},
    {.name = "Rm35400", .make = makeRm35400, .table = &kRm35400Table, .about = "the office cabinet's file, closed"},
    {.name = "Rm35500", .make = makeRm35500, .table = &kRm35500Table, .about = "the office cabinet's file, opened"},
    {.name = "Rm35600", .make = makeRm35600, .table = &kRm35600Table, .about = "a folder of the file, its pages turning"},
    // Saves are refused over the hacker's disk, as the game has always had
    // it (its close-up opens with the disk in hand); the file rooms around
    // it may be named.
    {.name = "Rm35701", .make = makeRm35701, .table = &kRm35701Table, .restorable = false,
     .about = "where the hacker's disk lies in the file"},
    {.name = "Rm96000", .make = makeRm96000, .table = &kRm96000Table,
     .about = "the Assassination Suite's stairs: the needle pack"},
    {.name = "Rm96100", .make = makeRm96100, .table = &kRm96100Table, .about = "the suite's corridor"},
    {.name = "Rm96200", .make = makeRm96200, .table = &kRm96200Table,
     .about = "the suite's second corridor (its object is named \"Rm96100\")"},
    {.name = "Rm96300", .make = makeRm96300, .table = &kRm96300Table, .about = "the suite's room with the case"},
    {.name = "Rm96700", .make = makeRm96700, .table = &kRm96700Table, .restorable = false,
     .about = "passes through: the PEG assembled from the opened case"},
    {.name = "Rm93000", .make = makeRm93000, .table = &kRm93000Table,
     .about = "the confrontation after the Tunisia shoot-out"},
    // A save does not hold the shoot-out run around it (squads, target cell),
    // so a restore could only send the player into a grid never set up.
    {.name = "Rm93500", .make = makeRm93500, .table = &kRm93500Table, .restorable = false,
     .about = "the last standoff, in the middle of the final shoot-out's run"},
    {.name = "Rm93010", .make = makeRm93010, .table = &kRm93010Table,
     .about = "the backpack scene after every survival"},
    {.name = "Rm93020", .make = makeRm93020, .table = &kRm93020Table,
     .about = "the scene whose mail leads to the helicopter"},
    {.name = "Rm79000", .make = makeRm79000, .table = &kRm79000Table, .about = "the dacha: the last scene's talk"},
    {.name = "Rm90000", .make = makeRm90000, .table = &kRm90000Table,
     .about = "the helicopter's front seat (saves Chopper.sgm)"},
    {.name = "Rm90001", .make = makeRm90001, .table = &kRm90001Table,
     .about = "the helicopter's back: backpack and PowerBook"},
    {.name = "Rm90002", .make = makeRm90002, .table = &kRm90002Table, .restorable = false,
     .about = "the PowerBook's download screen, under the countdown"},
    {.name = "Rm90003", .make = makeRm90003, .table = &kRm90003Table, .restorable = false,
     .about = "passes through: the flight on to Red Square"},
    {.name = "Rm90004", .make = makeRm90004, .table = &kRm90004Table, .restorable = false,
     .about = "the helicopter blows up: game over"},
    {.name = "Rm91000", .make = makeRm91000, .table = &kRm91000Table,
     .about = "Red Square: the PDA opens the target watch (saves Target Harmonica.sgm)"},
    {.name = "Rm1070", .make = makeRm1070, .table = &kRm1070Table,
     .about = "Tunisia: autosave (Tunisia.sgm), then the street grid"},
    {.name = "Rm53000", .make = makeRm53000, .table = &kRm53000Table, .about = "Vilnius: its movie once"},
    {.name = "Rm1075", .make = makeRm1075, .table = &kRm1075Table,
     .about = "the refinery: a talk whose one right answer foils the plot"},
};

} // namespace

// Meant to run at boot, before any field room is built or restored, because it is the only place
// the area's rows reach the registry.
void fieldRoomsBoot() {
    // Every row goes in as it stands, the non-restorable ones included; their restorable value
    // travels with the row for the registry to read.
    registerRooms(kFieldRooms);
    // Clears the dacha's failure count on each boot, so a boot starts with it at 0 whatever it
    // held before.
    dachaFailed = 0;
    // Points the interface's target-briefing hook at makeGoTargetScript; until this boot runs, the
    // hook keeps whatever it held before.
    interfaceServices.makeTargetBriefing = makeGoTargetScript;
}

// The vector is a function-local static, so it is built from the rows only on the first call, with
// initialisation the language makes thread-safe. Later calls return views of that same vector,
// which lives for the rest of the program, so a span kept by a caller stays valid.
std::span<const RoomTable* const> fieldRoomTables() {
    static const std::vector<const RoomTable*> tables = roomTablesOf(kFieldRooms);
    return tables;
}
// A view straight over the constexpr array. It needs no building and stays valid for the whole
// program.
std::span<const RoomRow> fieldRoomRows() { return kFieldRooms; }
