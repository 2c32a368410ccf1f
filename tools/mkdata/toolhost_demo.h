#pragma once
// The tool-screen host's part of the demo data: a host picture and one view
// with the test screens' pictures, so the host scenarios and tests draw real
// sprites.
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

constexpr int DEMO_TOOL_PICTURE = 90950;   // the host's picture, 512 x 480
constexpr int DEMO_TOOL_VIEW = 90951;
constexpr int DEMO_TOOL_STREAM = 90952;    // a streamed ambient track of a second
// Loops of DEMO_TOOL_VIEW and the size of their cels.
constexpr int DEMO_TOOL_BUTTON_LOOP = 0;   // 60 x 30: cel 0 up, 1 pressed, 2 disabled
constexpr int DEMO_TOOL_KNOB_LOOP = 1;     // 8 x 16: a slider's knob
constexpr int DEMO_TOOL_PANEL_LOOP = 2;    // 240 x 160: a popup panel
constexpr int DEMO_TOOL_PROP_LOOP = 3;     // 20 x 20, four cels
constexpr int DEMO_TOOL_BUTTON_W = 60, DEMO_TOOL_BUTTON_H = 30;
constexpr int DEMO_TOOL_PANEL_W = 240, DEMO_TOOL_PANEL_H = 160;

void addToolHostDemo(DataBuilder& builder);

} // namespace quorvane::mkdata
