#pragma once
// The game's three long-lived sound objects: the room's ambient track (one
// Sound on which rooms play their ambience, looping; movies stop it and start
// it again when they end), the alert sound (short sounds of rooms and the
// new-mail sound) and the one Music object, gameMusic. They live for the
// whole run: built at boot after the game object, destroyed with it.
class Sound;

extern Sound* ambientSound;
extern Sound* alertSound;

void ambientBootObjects();
void ambientShutdownObjects();

// When any sound plays: the ambient track stops, then every playing Sound in
// `sounds` (each cues its client; none is started again).
void stopAmbientAndSounds();
