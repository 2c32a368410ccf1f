#pragma once
// Story words that saved games keep for parts of the game built on top of
// the framework: the assassination suite's two state words (the printed
// photo is printed_photo.h).
#include <cstdint>
#include <vector>

#include "game/framework/save_record/save_record.h"
#include "game/framework/story/story_flags.h"

extern int16_t suiteState;
extern int16_t suiteExitState;

// Back to the values of a new game.
void resetStoryState();
