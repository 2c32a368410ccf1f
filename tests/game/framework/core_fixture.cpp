/*
 * Defines the one probe log that every Probe appends to and each CoreTest clears.
 */
#include "tests/game/framework/core_fixture.h"

std::vector<std::string> probeLog;
