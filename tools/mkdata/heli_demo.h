#pragma once
// The helicopter in the demo data: the PowerBook, the backpack, the download
// screen's menu, buttons, bar and globe, the two cursors, the ambience, the
// two countdowns (both longer than a whole download) and the throw's mails.
// The rooms' pictures come from their tables (rooms_demo).
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

void addHeliDemo(DataBuilder& builder);

// The countdowns' lengths in seconds: by the sound option, music then digital.
inline constexpr int HELI_COUNTDOWN_MUSIC_SECONDS = 40;
inline constexpr int HELI_COUNTDOWN_DIGITAL_SECONDS = 30;

} // namespace quorvane::mkdata
