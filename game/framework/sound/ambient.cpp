#include "game/framework/sound/ambient.h"

#include <vector>

#include "game/framework/objects/list.h"
#include "game/framework/sound/sound.h"
#include "game/framework/sound/sound_objects.h"

Sound* ambientSound = nullptr;
Sound* alertSound = nullptr;

void ambientBootObjects() {
    if (!ambientSound) ambientSound = new Sound;
    if (!alertSound) alertSound = new Sound;
    if (!gameMusic) new Music;   // the constructor makes it gameMusic
}

void stopAmbientAndSounds() {
    if (!sounds || sounds->isEmpty()) return;
    if (ambientSound && ambientSound->isPlaying()) ambientSound->stop();
    // Gathered first: stopping one cues its client, which may start or stop others.
    std::vector<ObjectRef<Sound>> playing;
    for (Node* n = sounds->firstNode(); n; n = n->next) {
        auto* s = dynamic_cast<Sound*>(n->element());
        if (s && s->isPlaying()) playing.emplace_back(s);
    }
    for (auto& ref : playing)
        if (Sound* s = ref.get()) s->stop();
}

// A sound still playing at shutdown is stopped by its destructor, so its end
// can never reach an object that is gone.
void ambientShutdownObjects() {
    objClear(gameMusic);
    objClear(alertSound);
    objClear(ambientSound);
}
