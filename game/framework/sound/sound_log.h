#pragma once
// The sounds the game's Sound objects have started, oldest first: the number
// played from memory or streamed. Tests and the scenario runner check them
// ("expect sounds"); an ambient loop would flood the log otherwise. Kept to
// the last 256.
#include <vector>

void soundLogStart(int number);
const std::vector<int>& soundsStarted();
void soundsStartedClear();
