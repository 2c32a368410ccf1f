#pragma once
// Standard MIDI files (formats 0 and 1) read into one time-ordered event list.
// Every read is bounds-checked; a file that does not hold together is refused
// as a whole rather than played in part.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct MidiEvent {
    uint64_t tick = 0;
    uint8_t status = 0;       // channel message status, or 0xFF for a tempo change
    uint8_t data1 = 0;
    uint8_t data2 = 0;
    uint32_t tempo = 0;       // microseconds per quarter note, for tempo changes
};

struct MidiSong {
    // Ticks per quarter note; for SMPTE timing, microsecondsPerTick is set instead.
    uint32_t division = 480;
    double microsecondsPerTick = 0.0;
    uint64_t endTick = 0;     // the latest end of track: where the song ends
    std::vector<MidiEvent> events;   // sorted by tick, file order kept within a tick
};

// Returns false (with a reason) for anything that is not a whole, valid file.
bool midiParse(const uint8_t* data, size_t size, MidiSong& song, std::string* error = nullptr);

} // namespace platform
