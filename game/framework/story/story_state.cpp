/*
 * Defines the suite's two saved state words; resetting zeroes both.
 */
#include "game/framework/story/story_state.h"

int16_t suiteState = 0;
int16_t suiteExitState = 0;

void resetStoryState() {
    suiteState = 0;
    suiteExitState = 0;
}
