#pragma once
// The sound-analysis tool's 22 recordings as real movies, written straight
// in Video-1 (416x96, 15 frames a second, a key frame every 30): each source
// stretch of a recording's table shows a still wave picture of its own,
// frames outside every stretch a flat line; a band down the middle has
// frame k's aviFrameColour(k), so a screen tells the frame where the
// placeholder movies show it too (the window's centre); the sound is a low
// tone, 8-bit mono at 11,025 Hz. The movies are as long as the catalogue
// lists them.
#include <cstdint>
#include <vector>

#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

inline constexpr int RECORDING_WIDTH = 416;
inline constexpr int RECORDING_HEIGHT = 96;
inline constexpr int RECORDING_FPS = 15;
inline constexpr int RECORDING_KEY_INTERVAL = 30;
inline constexpr int RECORDING_BAND_LEFT = 204;      // columns 204-211, every row: the frame's colour
inline constexpr int RECORDING_BAND_WIDTH = 8;
inline constexpr int RECORDING_SOUND_RATE = 11025;   // 8-bit mono, 735 samples a frame

// The source stretch frame `frame` of recording `recording` shows: the last
// source of the table whose frames hold it, or -1 (the flat line).
int recordingStretchAt(int recording, int frame);
// The picture of a stretch (-1: the flat line), 416x96 555 pixels, rows top
// down; the band's columns are left as background.
std::vector<uint16_t> recordingWavePicture(int recording, int stretch);
// Recording 0..21 as an AVI file; empty outside that range.
Bytes recordingMovieBytes(int recording);

// The demo's part: the 22 movies, streamed from the first disc.
void addRecordingsDemo(DataBuilder& builder);

} // namespace quorvane::mkdata
