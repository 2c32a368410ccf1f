#pragma once
// The room's ambient track: one Sound for the whole run on which rooms play
// their ambience (looping). Movies stop it and start it again when they end.
class Sound;

extern Sound* ambientSound;

// Built with the movie object and destroyed with it.
void ambientBootObjects();
void ambientShutdownObjects();
