#pragma once
// The decisions of Max's office, the stick-or-carrot talk, the alley and
// Kneecap's van and pad, as plain functions over the story flags they read,
// so that every case is checked without building a room.

// Flags these rooms read and set.
inline constexpr int FLAG_ALLEY_SCENE_DONE = 35;      // the first alley scene has played
inline constexpr int FLAG_ALLEY_TALK_DONE_MAP = 166;  // set with the end of the alley talk
inline constexpr int FLAG_STICK_PATH = 308;           // set with the stick
inline constexpr int FLAG_TURN_PROCAT = 319;
inline constexpr int FLAG_RADUZ_KILLED = 320;         // NoProcat, or the kill timer
inline constexpr int FLAG_SAVE_YOU = 321;
inline constexpr int FLAG_ALLEY_TALK_OVER = 323;
inline constexpr int FLAG_ALLEY_TALK_LIVE = 324;
inline constexpr int FLAG_SECOND_OFFICE_CALL = 348;   // the keypad answered the second call
inline constexpr int FLAG_STICK_TALK_LIVE = 351;
inline constexpr int FLAG_STICK = 352;
inline constexpr int FLAG_CARROT = 353;
inline constexpr int FLAG_MAX_TALK_LIVE = 355;
inline constexpr int FLAG_VAN_SCENE_DONE = 370;
inline constexpr int FLAG_PAD_SCENE_DONE = 371;
inline constexpr int FLAG_MAX_SET_TRAP = 481;
inline constexpr int FLAG_MEET_HARMONICA = 482;
inline constexpr int FLAG_MAX_SCENE_DONE = 483;
inline constexpr int FLAG_ALLEY_OPEN = 595;
inline constexpr int FLAG_ALLEY_SCENE_BLOCK = 437;

// What the alley's entrance shows on entry: Yuri's dossier handed over, the
// talk with Harmonica, or the plain alley; the first that applies.
enum class AlleyFace { FirstScene, Conversation, Plain };
struct AlleyFlags {
    bool open = false;          // 595
    bool turnProcat = false;    // 319
    bool sceneDone = false;     // 35
    bool sceneBlock = false;    // 437
    bool talkEndMap = false;    // 166
    bool secondCall = false;    // 348
    bool talkOver = false;      // 323
};
AlleyFace alleyFace(const AlleyFlags& f);
AlleyFace alleyFaceNow();   // from the story flags

// Kneecap's pad plays the stick's movie when the stick was chosen (352); the
// choice is read once, when the scene starts.
const char* padMovie(bool stick);
