/*
 * Decides the van's folder hole, the door lock, the apartment on entry and the Lange room and
 * ending, each from only the flags and values the caller passes, with the checks tried in a fixed
 * order so that the first match wins.
 */
#include "game/rooms/field/field_logic.h"

#include "game/framework/rooms/room_kit.h"

HoleOutcome folderHole(int heldVerb, bool folderGiven) {
    if (heldVerb != VERB_FOLDER) return HoleOutcome::WrongItem;
    return folderGiven ? HoleOutcome::Nothing : HoleOutcome::HandOver;
}

LockOutcome lockClick(int heldVerb, int doorSoundNumber, bool doorSoundPlaying) {
    // The pick is checked before the rattle, so holding it opens the lock even while the rattle
    // still plays.
    if (kitPicksLock(heldVerb)) return LockOutcome::Pick;
    if (doorSoundPlaying && doorSoundNumber == SOUND_RATTLE) return LockOutcome::StillRattling;
    return LockOutcome::Rattle;
}

ApartmentEntry apartmentEntry(bool talked, bool langeDone, bool arrestSoundExists) {
    if (!talked) return ApartmentEntry::Conversation;
    // Once the talk has happened, Arrest needs Lange done and no arrest sound yet; if either is
    // missing the result is Plain.
    if (!langeDone || arrestSoundExists) return ApartmentEntry::Plain;
    return ApartmentEntry::Arrest;
}

LangeRoom langeRoom(bool armed, bool langeDone, bool flag394) {
    return (!armed || langeDone || flag394) ? LangeRoom::Plain : LangeRoom::Scene;
}

LangeEnd langeEnd(bool raduzShot) { return raduzShot ? LangeEnd::Death : LangeEnd::BackToApartment; }
