/*
 * Keeps one sndinfo record per recording, reachable both through sndinfoTable and by name among
 * the host's kept objects. Construction registers the record in both places; dispose and
 * destruction clear the table entry only while it still points at this record. soundInfoFor
 * returns the existing record when the table entry and the kept objects agree, and otherwise makes
 * a new one.
 */
#include "game/tools/sound_info.h"

#include "game/framework/toolhost/intrpuzz.h"

#include <string>

sndinfo* sndinfoTable[SOUND_RECORDING_COUNT] = {};

sndinfo::sndinfo(int recordingNumber) : recording(recordingNumber) {
    name = "sndinfo" + std::to_string(recordingNumber);
    if (puzzleObjects) puzzleObjects->addToFront(this);
    if (recordingNumber >= 0 && recordingNumber < SOUND_RECORDING_COUNT) sndinfoTable[recordingNumber] = this;
}

// The host's closing deletes its kept objects without disposing each one.
sndinfo::~sndinfo() { leaveTable(); }

void sndinfo::dispose() {
    if (puzzleObjects) puzzleObjects->release(this);
    leaveTable();
    Object::dispose();
}

void sndinfo::leaveTable() {
    if (recording >= 0 && recording < SOUND_RECORDING_COUNT && sndinfoTable[recording] == this)
        sndinfoTable[recording] = nullptr;
}

sndinfo* soundInfoFor(int recording) {
    if (recording < 0 || recording >= SOUND_RECORDING_COUNT || !puzzleObjects) return nullptr;
    const std::string wanted = "sndinfo" + std::to_string(recording);
    if (sndinfo* kept = sndinfoTable[recording]; kept && kept->name == wanted && hasPuzzleObject(wanted.c_str()))
        return kept;
    return new sndinfo(recording);
}
