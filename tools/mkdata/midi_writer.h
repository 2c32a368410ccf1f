#pragma once
// Standard MIDI files for tests: notes on a known tick grid, tempo changes
// and an explicit end of track, so a test can compute when a song ends.
#include <cstdint>
#include <string>
#include <vector>

namespace quorvane::mkdata {

struct MidiNoteSpec {
    uint32_t tick = 0;
    uint32_t length = 240;
    uint8_t channel = 0;
    uint8_t key = 60;
    uint8_t velocity = 100;
};

struct MidiTempoSpec {
    uint32_t tick = 0;
    uint32_t microsecondsPerQuarter = 500000;
};

struct MidiSpec {
    int format = 0;                  // 0: one track; 1: a tempo track plus one note track
    uint16_t division = 480;
    std::vector<MidiTempoSpec> tempos{{0, 500000}};
    std::vector<MidiNoteSpec> notes;
    uint8_t program = 0;
    uint32_t endTick = 0;            // end of track; 0 = the last note's end
    bool runningStatus = true;
};

std::vector<uint8_t> midiBytes(const MidiSpec& spec);
bool writeMidi(const std::string& path, const MidiSpec& spec);

} // namespace quorvane::mkdata
