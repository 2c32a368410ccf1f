#pragma once
// The decisions of Max's office, the stick-or-carrot talk, the alley and
// Kneecap's van and pad, as plain functions over the story flags they read,
// so that every case is checked without building a room.
#include "game/framework/story/story_flags.h"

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
