#pragma once
// The bullpen, where Ying is held and interrogated, and the interrogation
// room he is moved to: the story flags both read, their tables and makers.
#include "game/framework/story/flags.h"

class Room;
struct ConversationTable;
struct RoomTable;

constexpr int FLAG_BULLPEN_LOCKED_OUT = FLAG_INI_FIRST_LINE;   // the lock-out setting
constexpr int FLAG_INTERROGATION_UNDER_WAY = 314;
constexpr int FLAG_YING_TALK_LIVE = 315;       // the interrogation room's talk exists
constexpr int FLAG_INTERCOM_LIVE = 316;        // the intercom's talk exists
constexpr int FLAG_INTERROGATION_BEGUN = 317;
constexpr int FLAG_YING_IN_BULLPEN = 363;
constexpr int FLAG_YING_MOVED = 364;
constexpr int FLAG_CALL_MAX = 533;             // the talk ends with the intercom
constexpr int FLAG_PHOTO_AGAIN = 534;          // flips between the two photo choices
// Set together once Ying has talked, and the mail's read flag.
constexpr int FLAG_YING_TALK_STORY = 31;
constexpr int FLAG_YING_TALK_STORY_2 = 458;
constexpr int FLAG_KILLERS_MAIL_READ = 532;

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
