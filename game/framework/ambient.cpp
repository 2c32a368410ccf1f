#include "game/framework/ambient.h"

#include "game/framework/sound_objects.h"

Sound* ambientSound = nullptr;
Sound* alertSound = nullptr;

void ambientBootObjects() {
    if (!ambientSound) ambientSound = new Sound;
    if (!alertSound) alertSound = new Sound;
    if (!gameMusic) new Music;   // the constructor makes it gameMusic
}

// A sound still playing at shutdown is stopped by its destructor, so its end
// can never reach an object that is gone.
void ambientShutdownObjects() {
    objClear(gameMusic);
    objClear(alertSound);
    objClear(ambientSound);
}
