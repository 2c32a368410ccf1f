#pragma once
// The in-game computer's program words: which program buttons its screen
// offers. Office rooms, tools and mail follow-ups write them; saved games
// keep them. Word 2 names the image puzzle (31, 34-37) and word 5 the cipher
// puzzle (41-48), 0 for none; every other word is on when non-zero.
#include <array>
#include <cstdint>

#include "game/framework/save_record/save_record.h"

extern int16_t pcTools[SAVE_PC_TOOLS];

enum PcToolWord : int {
    PC_HOME_PAGE = 0,
    PC_TRAJECTORY = 1,
    PC_IMAGE_PUZZLE = SAVE_PC_TOOL_IMAGE_PUZZLE,
    PC_OFFICE_MARK = 3,   // written by an office room, read by nothing
    PC_SOUND_ANALYSIS = 4,
    PC_CIPHER = SAVE_PC_TOOL_CIPHER,
    PC_PHOTO_DOCTORING = 6,
    PC_VOICE_MAIL = 7,
    PC_BUTTON_8 = 8,
};

// All words 0 (a new game).
void resetPcTools();
