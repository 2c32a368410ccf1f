#pragma once
// The telephone keypad's and the office computer's data: the key, display,
// button-press and lamp views, the computer's screen pictures and program
// buttons, and the video call's choice texts. Sounds are left to the
// engine's silent demo placeholders (a tenth of a second each).
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

void addPhoneDemo(DataBuilder& builder);

} // namespace quorvane::mkdata
