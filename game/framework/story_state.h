#pragma once
// Story words that saved games keep for parts of the game built on top of
// the framework: the assassination suite's two state words and the placed
// elements of the printed photo.
#include <cstdint>
#include <vector>

#include "game/framework/save_record.h"

// Story flag set while the printed photo exists.
constexpr int FLAG_PRINTED_PHOTO = 205;

extern int16_t suiteState;
extern int16_t suiteExitState;
extern std::vector<PhotoElement> printedPhotoRecords;

// Back to the values of a new game.
void resetStoryState();
