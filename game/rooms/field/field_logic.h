#pragma once
// The decisions of the van and Birdsong's rooms as plain functions over the
// few facts they read (flags, the held item's verb, what a sound plays), so
// that every case is checked without building a room.

// The folder hole in the van: only the payments folder (verb 11) is wanted.
enum class HoleOutcome { WrongItem, Nothing, HandOver };
inline constexpr int VERB_FOLDER = 11;
HoleOutcome folderHole(int heldVerb, bool folderGiven);

// The lock: the lock pick (shared rule) opens it; anything else rattles,
// unless the rattle already plays, and the click goes on to what lies below.
enum class LockOutcome { Pick, Rattle, StillRattling };
inline constexpr int SOUND_RATTLE = 36021;
LockOutcome lockClick(int heldVerb, int doorSoundNumber, bool doorSoundPlaying);
inline bool lockClickTaken(LockOutcome outcome) { return outcome == LockOutcome::Pick; }

// The apartment on entry: the conversation until it has taken place (384);
// after the Lange scene (391) the arrest countdown, unless its sound exists.
enum class ApartmentEntry { Conversation, Plain, Arrest };
ApartmentEntry apartmentEntry(bool talked, bool langeDone, bool arrestSoundExists);

// The second room: the Lange scene while it is armed (346) and has not
// happened (391); flag 394 also keeps it away.
enum class LangeRoom { Plain, Scene };
LangeRoom langeRoom(bool armed, bool langeDone, bool flag394);

// The Lange scene's end: Raduz shot (320) ends the game.
enum class LangeEnd { Death, BackToApartment };
LangeEnd langeEnd(bool raduzShot);
