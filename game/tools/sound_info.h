#pragma once
// What the sound-analysis screen keeps of one recording between visits while
// the host is open: its rows, marks, selected row and movie. The record lives
// in the host's kept objects (so the host's closing ends it) and in
// `sndinfoTable`, one entry per recording.

#include "game/framework/objects/object.h"
#include "game/tools/sound_sources.h"
#include "game/tools/sound_strip.h"

#include <cstdint>

// One row of the screen as kept; all zero for an empty row.
struct SoundRowImage {
    char label[64] = {};
    int32_t rowIndex = 0;
    int32_t current = 0, first = 0, last = 0;
    int32_t selected = 0, highlighted = 0;
    int32_t page = 0;
    int32_t sourceId = 0;
    int32_t hasFolder = 0;
};

class sndinfo : public Object {
public:
    // Object name "sndinfo" + the recording; joins the front of the kept
    // objects and takes the recording's table entry.
    explicit sndinfo(int recording);
    ~sndinfo() override;
    // Leaves the kept objects and the table; deathList takes it.
    void dispose() override;

    SoundRowImage rows[SOUND_SOURCE_SLOTS];
    int32_t lastMarkFrame = 0;
    int32_t recording = 0;
    int32_t markAnchor = SOUND_NO_MARK;
    int32_t markStart = SOUND_NO_MARK;
    int32_t markEnd = SOUND_NO_MARK;
    int32_t reserved[2] = {};
    int32_t selectedRow = 0;
    char movieName[256] = {};
    int32_t knobX = 0;         // stored for the record; a restore places the knob from the frame
    int32_t sliderValue = 0;

private:
    void leaveTable();
};

extern sndinfo* sndinfoTable[SOUND_RECORDING_COUNT];

// The recording's record: the one kept in the open host, else a new one.
// Null outside 0..21 or with no host open.
sndinfo* soundInfoFor(int recording);
