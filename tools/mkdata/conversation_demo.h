#pragma once
// The conversations' part of the demo data, for the conversation scenarios:
// a room picture, a view whose cels are picture choices, a message text of
// choice lines and the movie the test conversation plays in segments
// (rawvideo, so the screen tells exactly which frame is up).
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

constexpr int DEMO_TALK = 90950;             // picture, view, text and movie number
constexpr int DEMO_TALK_MOVIE_FRAMES = 80;   // the test conversation's segments end by frame 69

void addConversationDemo(DataBuilder& builder);

} // namespace quorvane::mkdata
