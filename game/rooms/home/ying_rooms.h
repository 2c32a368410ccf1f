#pragma once
// The bullpen, where Ying is held and interrogated, and the interrogation
// room he is moved to: the story flags both read, their tables and makers.
#include "game/framework/story/flags.h"

class Room;
struct ConversationTable;
struct RoomTable;

constexpr int PAGE_KILLERS_FOR_HIRE = 98070;
constexpr int PAGE_YING_MOVED = 98097;

extern const RoomTable kRm25000Table;
extern const RoomTable kRm25100Table;
Room* makeRm25000();
Room* makeRm25100();

// The interrogation room (the scene), its restored twin, the intercom scene
// (only ever switched to) and the polygraph close-ups.
extern const RoomTable kRm23000Table;
extern const RoomTable kRm23001Table;
extern const RoomTable kRm23002Table;
extern const RoomTable kRm23100Table;
Room* makeRm23000();
Room* makeRm23001();
Room* makeRm23002();
Room* makeRm23100();
// The two talks as the story flags make them now.
const ConversationTable& interrogationTalk();
const ConversationTable& intercomTalk();
