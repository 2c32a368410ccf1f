#include "game/framework/ambient.h"

#include "game/framework/sound_objects.h"

Sound* ambientSound = nullptr;
Sound* alertSound = nullptr;

void ambientBootObjects() {
    if (!ambientSound) ambientSound = new Sound;
    if (!alertSound) alertSound = new Sound;
    if (!gameMusic) new Music;   // the constructor makes it gameMusic
}

namespace {

// A sound still playing at shutdown is stopped by its destructor, so its end
// can never reach an object that is gone.
template <typename T>
void destroyGlobal(T*& global) {
    T* object = global;
    global = nullptr;
    objDestroy(object);
}

} // namespace

void ambientShutdownObjects() {
    destroyGlobal(gameMusic);
    destroyGlobal(alertSound);
    destroyGlobal(ambientSound);
}
