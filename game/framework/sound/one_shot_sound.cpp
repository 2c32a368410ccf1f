/*
 * A OneShotSound plays one sound on a Sound of its own. When it is cued at the sound's end, it
 * disposes that Sound and then itself.
 */
#include "game/framework/sound/one_shot_sound.h"

#include "game/framework/sound/sound_objects.h"
#include "game/framework/sound/sound_step.h"

OneShotSound::OneShotSound(int soundNumber) {
    auto* sound = new Sound;
    sound_ = sound;
    playSoundThenCue(sound, soundNumber, this);
}

OneShotSound::~OneShotSound() { freeSound(); }

void OneShotSound::freeSound() {
    Sound* s = sound_.get();
    sound_ = nullptr;
    if (!s) return;
    // The client is cleared first, so the stop inside dispose does not cue this object a second
    // time.
    s->client = nullptr;
    s->dispose();
}

void OneShotSound::cue() {
    freeSound();
    dispose();
}
