#pragma once
// The demo data folder: what `quorvane-mkdata demo DIR` writes, so the game
// starts without the original data. Each area adds its part as one function
// in a file of its own and one line in demoParts() (demo.cpp).
#include <string>
#include <vector>

#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

using DemoPart = void (*)(DataBuilder& builder);

// Every area's demo content, in the order it is added.
const std::vector<DemoPart>& demoParts();

// Builds the demo (one disc, kept in the data folder) and writes it.
void writeDemo(const std::string& dataFolder);

// The resource area's part: a message text the engine can read back, and
// the marker that has the engine make up placeholders for what is missing.
void addResourceDemo(DataBuilder& builder);

} // namespace quorvane::mkdata
