#pragma once
// The interrogation of Ying, the bullpen and the interrogation room: the
// panel's view 300 in its geometry, the close-ups, the conversations' texts.
// Pictures, sounds and movies are the engine's placeholders (the movie
// catalogue gives the movies their length).
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

void addYingDemo(DataBuilder& builder);

// Line n of the talk's texts (message group 25001, 23000 or 23002).
std::string yingTalkLine(int group, int line);

} // namespace quorvane::mkdata
