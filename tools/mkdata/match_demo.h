#pragma once
// The face tool's data: view 800 (tabs, controls, the result window and its
// parts), the feature views, the search animation, the suspects' pictures,
// the composite pictures, the report forms and record pages, the sounds and
// the tool's song.
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

void addMatchDemo(DataBuilder& builder);

// Sizes the tests place the pointer by.
constexpr int MATCH_WINDOW_W = 166, MATCH_WINDOW_H = 200;
constexpr int MATCH_DOCKED_W = 110, MATCH_DOCKED_H = 24;
constexpr int MATCH_TAB_W = 70, MATCH_TAB_H = 36;
constexpr int MATCH_BUTTON_W = 30, MATCH_BUTTON_H = 20;

} // namespace quorvane::mkdata
