#include "game/framework/ambient.h"

#include "game/framework/sound_objects.h"

Sound* ambientSound = nullptr;

void ambientBootObjects() {
    if (!ambientSound) ambientSound = new Sound;
}

void ambientShutdownObjects() {
    Sound* sound = ambientSound;
    ambientSound = nullptr;
    objDestroy(sound);
}
