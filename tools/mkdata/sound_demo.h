#pragma once
// The sound test room's data: its picture, a short sound and a short song.
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

constexpr int DEMO_SOUND_PICTURE = 7200;   // the picture of "RmTestSound"
constexpr int DEMO_SOUND_EFFECT = 7201;    // half a second, 22050 Hz 16-bit mono
constexpr int DEMO_SOUND_SONG = 7202;      // one note of one second, then the end of the track

void addSoundDemo(DataBuilder& builder);

} // namespace quorvane::mkdata
