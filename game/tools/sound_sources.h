#pragma once
// The sound-analysis tool's recordings: each recording's movie, the sources
// heard in it with their information pages and frame ranges, and the key that
// decides whether a marked stretch of the recording identifies a source.
//
// The key is kept the way the screen stores it: 400 ints, for each source
// 1, 2, ... a list of groups {startMin, startMax, endMin, endMax} ended by a
// group of four -1; everything after the last list is -1 too.

#include <cstdint>
#include <span>

constexpr int SOUND_RECORDING_COUNT = 22;
constexpr int SOUND_SOURCE_SLOTS = 8;    // the recording itself and up to seven sources
constexpr int SOUND_KEY_WORDS = 400;
constexpr int SOUND_LOOSE_RECORDING = 15;   // any selection qualifies there

struct SoundKeyGroup {
    int32_t startMin, startMax, endMin, endMax;
};

// A stretch s..e: the selection starts inside s..e and ends inside s+3..e+3.
constexpr SoundKeyGroup keySpan(int32_t s, int32_t e) { return {s, e, s + 3, e + 3}; }

struct SoundSourceInfo {
    const char* name;
    int32_t page;      // information page, 0 = none
    int32_t first;     // the frames of the movie that carry the source alone
    int32_t last;
};

struct SoundRecordingInfo {
    const char* linkName;   // the screen factory's link name
    const char* movie;      // the recording's movie file
    // Entry 0 is the recording itself ("Source"), then the sources in order.
    std::span<const SoundSourceInfo> sources;
    // Entry i - 1 holds source i's groups.
    std::span<const std::span<const SoundKeyGroup>> keys;
};

// Recording n, or null outside 0..21.
const SoundRecordingInfo* soundRecording(int recording);

// Writes the recording's key in the stored layout. False (and the key left all
// -1) when the tables would not fit the 400 ints.
bool soundWriteKey(const SoundRecordingInfo& recording, int32_t (&key)[SOUND_KEY_WORDS]);

enum class SoundMatch { None, NewSource, AlreadyListed };

struct SoundIdentification {
    SoundMatch match = SoundMatch::None;
    int source = 0;     // the source found (the last listed one for AlreadyListed)
};

// Whether the marked stretch markStart..markEnd of a recording identifies a
// source. listed[i] is true when a row already holds source i. A stretch of
// fewer than three frames identifies nothing, except in the loose recording.
SoundIdentification soundIdentify(const int32_t (&key)[SOUND_KEY_WORDS], int recording,
                                  int32_t markStart, int32_t markEnd,
                                  const bool (&listed)[SOUND_SOURCE_SLOTS]);
