/*
 * Holds the computer's program words and zeroes them for a new game.
 */
#include "game/framework/hypertext/pc_tools.h"

#include <algorithm>

int16_t pcTools[SAVE_PC_TOOLS] = {};

void resetPcTools() { std::fill(std::begin(pcTools), std::end(pcTools), int16_t{0}); }
