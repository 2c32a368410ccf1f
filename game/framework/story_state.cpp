/*
 * Defines the suite's two state words and the printed photo's records; resetting zeroes the words
 * and empties the records.
 */
#include "game/framework/story_state.h"

int16_t suiteState = 0;
int16_t suiteExitState = 0;
std::vector<PhotoElement> printedPhotoRecords;

void resetStoryState() {
    suiteState = 0;
    suiteExitState = 0;
    printedPhotoRecords.clear();
}
