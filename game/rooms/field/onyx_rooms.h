#pragma once
// The Onyx scenes at Lubyanka: the first talk with the contact, the cut
// scene that hands over Onyx's dossier and ends in a short talk, the plain
// square, and three small rooms only a saved game leads to (the softball
// close-up, the box and the dead end its movie shows).
#include <span>

#include "game/framework/story/story_flags.h"

struct ConversationTable;
struct RoomRow;
struct RoomTable;

// What Rm48000 runs, by the first rule that applies.
enum class LubyankaScene { FirstTalk, Dossier, Plain };
struct LubyankaFlags {
    bool firstTalkSeen = false;   // 159
    bool hold = false;            // 378
    bool release = false;         // 379
    bool cutScene = false;        // 169
    bool dossierHanded = false;   // 170
};
// 159 clear: the first talk. 159 and 378 set, 379 clear: the plain square
// (it used to leave the room without a picture, a script or the controls,
// so that nothing led out of it), still ahead of the dossier. 169 set and
// 170 clear: the dossier. Anything else: the plain square.
LubyankaScene lubyankaScene(const LubyankaFlags& flags);

// The used marks of the first talk's shared choices, as its two hooks read
// and set them: asking about the mafia (lines 2, 4, 6 are one question) and
// about the problems (lines 7 and 9).
struct LubyankaMarks {
    bool mafia = false;        // lines 2, 4 and 6 used
    bool problems = false;     // lines 7 and 9 used
    bool line1OnJ6 = false;    // the way back to J5 has been offered on J6
};
// The mafia first and the problems later never bring line 1 to J6; the
// problems first and then the mafia do.
LubyankaMarks askAboutTheMafia(LubyankaMarks marks);
LubyankaMarks askAboutTheProblems(LubyankaMarks marks);

void onyxRoomsBoot();
std::span<const RoomTable* const> onyxRoomTables();
std::span<const RoomRow> onyxRoomRows();

extern const RoomTable kRm48000Table, kRm48200Table, kRm48300Table, kRm48400Table, kRm48500Table;
// The first talk (J1-J9, "48003.avi") and the short one (K1-K3, "48004.avi").
extern const ConversationTable kLubyankaConversation, kOnyxConversation;
// Row indexes of the first talk, by the labels of the scene.
enum LubyankaDialog : int { J1, J2, J3, J4, J5, J6, J7, J8, J9 };
enum LubyankaChoice : int {
    LINE_0, MAFIA_2, PROBLEMS_7, LINE_1, LINE_3, MAFIA_4, LINE_8, PROBLEMS_9, LINE_5, MAFIA_6, RELAY_10
};
