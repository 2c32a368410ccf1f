#pragma once
// The helicopter: the front (Rm90000) and the back (Rm90001), the
// PowerBook's download screen (Rm90002), the way on to Red Square (Rm90003)
// and the blow-up (Rm90004). Opening the PowerBook starts a countdown that
// lives in permanentList across the three first rooms; throwing the
// PowerBook out ends it, else the helicopter blows up.
#include <span>

class Room;
struct ExitRow;
struct FeatureRow;
struct RoomTable;
struct ViewRow;

extern const RoomTable kRm90000Table, kRm90001Table, kRm90002Table, kRm90003Table, kRm90004Table;

Room* makeRm90000();
Room* makeRm90001();
Room* makeRm90002();
Room* makeRm90003();
Room* makeRm90004();

// The views and features the rooms and their scripts make, by name.
std::span<const ViewRow> heliViewRows();
std::span<const FeatureRow> heliFeatureRows();
// The west exit and the window the PowerBook goes out of.
std::span<const FeatureRow> heliThrowRows();

// The cursors (made once per game) and the exit word.
void heliRoomsBoot();
void heliRoomsShutdown();

// A countdown runs (its holder lives in permanentList).
bool heliCountdownRuns();
