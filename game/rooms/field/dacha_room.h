#pragma once
// The dacha: the story's last scene, one long video conversation whose
// timed screens take a road of their own when nobody clicks.
#include <cstdint>

class Conversation;
class Dialog;
class DItem;
class Room;
struct RoomTable;

// Set by the failure screen; cleared as the room is entered. It alone
// decides the ending.
extern int32_t dachaFailed;

extern const RoomTable kRm79000Table;
Room* makeRm79000();

// The conversation while it is up (null before it starts and once it has
// ended), for tests.
Conversation* dachaConversation();
// Screen n (1 to 19) of that conversation, and the hidden choice it cues
// (null when it has none); null when no conversation is up.
Dialog* dachaScreenDialog(int n);
DItem* dachaHiddenChoice(int n);
