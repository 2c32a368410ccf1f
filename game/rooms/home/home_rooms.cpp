/*
 * Holds the home-front rooms as one constant table, each row naming the room, its factory, most
 * often its room table, and a short description. Rm1000's row names no table, and Rm23002's is the
 * only row marked not restorable. homeRoomsBoot registers the table, resets the file-scope state
 * of the desk computer, Razer's place and the training rooms, installs the game-over factory and
 * boots the world map. homeRoomTables turns the rows into a list of tables once, on its first
 * call, and hands out that list afterwards. homeRoomRows hands out the rows themselves.
 */
#include "game/rooms/home/home_rooms.h"

#include "game/rooms/shared/desk_computer.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/game/services.h"
#include "game/rooms/home/briefing_rooms.h"
#include "game/rooms/home/contact_rooms.h"
#include "game/rooms/home/dev_rooms.h"
#include "game/rooms/home/office_rooms.h"
#include "game/rooms/home/razer_place.h"
#include "game/rooms/home/training_rooms.h"
#include "game/rooms/home/world_map.h"
#include "game/rooms/home/ying_rooms.h"

namespace {

// The rooms of the home front, one row each.
constexpr RoomRow kHomeRooms[] = {
    {.name = "Rm60500", .make = makeRm60500, .table = &kRm60500Table, .about = "the start menu"},
    {.name = "Rm60000", .make = makeRm60000WithoutReason, .table = &kRm60000Table,
     .about = "game over: the reason's movie, then the start menu"},
    {.name = "Rm1270", .make = makeRm1270, .table = &kRm1270Table, .about = "the opening movie"},
    {.name = "Rm1000", .make = makeRm1000, .about = "the world map, the hub every location leaves to"},
    {.name = "Rm7000", .make = makeRm7000, .table = &kRm7000Table,
     .about = "the Zone: the way into the first two shooting sequences"},
    {.name = "Rm10000", .make = makeRm10000, .table = &kRm10000Table, .about = "the walk up to the house"},
    {.name = "Rm10100", .make = makeRm10100, .table = &kRm10100Table, .about = "the house seen closer"},
    {.name = "Rm10200", .make = makeRm10200, .table = &kRm10200Table, .about = "the house's door"},
    {.name = "Rm12000", .make = makeRm12000, .table = &kRm12000Table, .about = "the cut scene of the first knock"},
    {.name = "Rm41500", .make = makeRm41500, .table = &kRm41500Table,
     .about = "the screen in the van that starts the pursuit puzzle"},
    {.name = "Rm24000", .make = makeRm24000, .table = &kRm24000Table, .about = "Raduz's office at Langley"},
    {.name = "Rm24100", .make = makeRm24100, .table = &kRm24100Table,
     .about = "Raduz's Langley desk: phone, computer, Ying's belongings"},
    {.name = "Rm25000", .make = makeRm25000, .table = &kRm25000Table, .about = "the bullpen"},
    {.name = "Rm25100", .make = makeRm25100, .table = &kRm25100Table, .about = "the bullpen's second view"},
    {.name = "Rm2001", .make = makeRm2001, .table = &kRm2001Table, .about = "the movie of the way to Razer's place"},
    {.name = "Rm2000", .make = makeRm2000, .table = &kRm2000Table, .about = "Razer's place, where Razer is waited for"},
    {.name = "Rm23000", .make = makeRm23000, .table = &kRm23000Table,
     .about = "the interrogation room: Ying questioned in a video talk"},
    {.name = "Rm23001", .make = makeRm23001, .table = &kRm23001Table,
     .about = "the interrogation room as a restore enters it"},
    {.name = "Rm23002", .make = makeRm23002, .table = &kRm23002Table, .restorable = false,
     .about = "the intercom scene, only ever switched to from the interrogation"},
    {.name = "Rm23100", .make = makeRm23100, .table = &kRm23100Table, .about = "the polygraph close-ups"},
    {.name = "Rm26000", .make = makeRm26000, .table = &kRm26000Table, .about = "Reze's office at headquarters"},
    {.name = "Rm26100", .make = makeRm26100, .table = &kRm26100Table,
     .about = "Reze's desk: the travel letter and folders"},
    {.name = "Rm27000", .make = makeRm27000, .table = &kRm27000Table, .about = "Rurova's flat"},
    {.name = "Rm27100", .make = makeRm27100, .table = &kRm27100Table, .about = "Rurova's flat, looking west"},
    {.name = "Rm27200", .make = makeRm27200, .table = &kRm27200Table, .about = "Rurova's flat, looking east"},
    {.name = "Rm41100", .make = makeRm41100, .table = &kRm41100Table,
     .about = "developer room: story points that put the game in Moscow"},
    {.name = "Rm41200", .make = makeRm41200, .table = &kRm41200Table, .about = "developer room: more story points"},
    {.name = "Rm41300", .make = makeRm41300, .table = &kRm41300Table,
     .about = "developer connector to the pursuit puzzle's van"},
    {.name = "Rm41400", .make = makeRm41400, .table = &kRm41400Table,
     .about = "developer connector: the monitor into the pursuit puzzle"},
    {.name = "Rm1", .make = makeRoom1, .table = &kRoom1Table,
     .about = "developer travel menu (its object name is \"Room1\")"},
    {.name = "Rm18000", .make = makeRm18000, .table = &kRm18000Table,
     .about = "the Director's office: the briefing the story has reached"},
    {.name = "Rm5000", .make = makeRm5000, .table = &kRm5000Table, .about = "the training room"},
    {.name = "Rm5100", .make = makeRm5100, .table = &kRm5100Table,
     .about = "the lesson room: video lessons around the image tool"},
    {.name = "Rm5200", .make = makeRm5200, .table = &kRm5200Table, .about = "the training room's side view"},
};

} // namespace

// Registers the rows first, then resets the file-scope state kept by the desk computer, Razer's
// place and the training rooms.
void homeRoomsBoot() {
    registerRooms(kHomeRooms);
    deskComputerResetGlobals();
    razerPlaceReset();
    trainingRoomsReset();
    // The game-over factory installed here is makeRm60000, which takes a reason; the Rm60000 row
    // registers makeRm60000WithoutReason instead.
    gameServices.makeGameOverRoom = makeRm60000;
    // The world map boots last, after every home room is registered.
    worldMapBoot();
}

// The span refers to the static vector below, so it stays valid after the call returns.
std::span<const RoomTable* const> homeRoomTables() {
    // A function-local static, built from the rows on the first call and reused by every later
    // call; C++ runs that first initialisation only once, even across threads.
    static const std::vector<const RoomTable*> tables = roomTablesOf(kHomeRooms);
    return tables;
}
// The rows are constant, so the span stays valid for the whole program.
std::span<const RoomRow> homeRoomRows() { return kHomeRooms; }
