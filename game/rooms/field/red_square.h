#pragma once
// Red Square, Tunisia, the refinery and Vilnius, and the autosave the late
// field rooms share.
#include <cstdint>

class Room;
struct ConversationTable;
struct RoomTable;
class Script;

// Set when Red Square is entered by a restore: its script then skips the
// arrival movies and clears it. Not saved.
extern int32_t redSquareSkipIntro;

// The autosave of the helicopter, Red Square and Tunisia as the room
// entered plans it (autosavePlan): the box, then the whole game under a
// fixed bare file name. A save that cannot be written shows the save's own
// box once, is logged, and play goes on.
void fieldAutosave(const char* roomName);

extern const RoomTable kRm91000Table, kRm1070Table, kRm53000Table, kRm1075Table;

Room* makeRm91000();
// Tunisia (autosave, then the street grid) and Vilnius (its movie once).
Room* makeRm1070();
Room* makeRm53000();
// The refinery: a talk whose one right answer foils the plot.
Room* makeRm1075();
extern const ConversationTable kRefineryTalk;
// The PDA's script in Red Square: three segments of the square, then the
// target watch in the browser host.
Script* makeGoTargetScript();
