#include "game/framework/story_state.h"

#include <algorithm>

int16_t pcTools[SAVE_PC_TOOLS] = {};
int16_t suiteState = 0;
int16_t suiteExitState = 0;
std::vector<PhotoElement> printedPhotoRecords;

void resetStoryState() {
    std::fill(std::begin(pcTools), std::end(pcTools), int16_t{0});
    suiteState = 0;
    suiteExitState = 0;
    printedPhotoRecords.clear();
}
