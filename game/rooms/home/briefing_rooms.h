#pragma once
// The Director's office at Langley: no picture, one briefing picked by the
// story flags, then back to the map.

class Room;
struct RoomTable;

// The flags the office reads and writes on entry.
struct BriefingFlags {
    bool suspectFound = false;   // 5
    bool fullPending = false;    // 135
    bool fullGiven = false;      // 136
    bool pegFound = false;       // 140
    bool pegGiven = false;       // 141
    bool seenDirector = false;   // 180
    bool visitedRazer = false;   // 222
    bool meetingPending = false; // 225
    bool medal = false;          // 256
    bool repairFull = false;     // 258: a save made before the full briefing could be given
    bool repairPeg = false;      // 259: a save made before the PEG briefing could be given
    bool pegRepaired = false;    // 261
};

enum class Briefing { Full, Peg, GoAway, Medal, Bad };

// What entering the office does to its flags (the two repairs, the meeting
// attended) and the briefing it then picks: the first match.
Briefing enterDirectorsOffice(BriefingFlags& flags);

extern const RoomTable kRm18000Table;
Room* makeRm18000();
