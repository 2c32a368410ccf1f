/*
 * Starts a sound for a waiting client. When the sound does not actually play, the client is queued
 * on cueList instead.
 */
#include "game/framework/sound/sound_step.h"

#include "game/framework/objects/list.h"
#include "game/framework/sound/sound_objects.h"

int playSoundThenCue(Sound* sound, int number, Object* client, SoundFrom from) {
    int started = 0;
    if (sound) {
        started = from == SoundFrom::Stream ? sound->playStream(number, client) : sound->playNumberFor(number, client);
        if (started && !sound->isPlaying()) {
            // "Started" with nothing to play: nobody would ever cue the client.
            if (sound->client.get() == client) sound->client = nullptr;
            started = 0;
        }
    }
    // The client then waits in cueList, to be cued after this call returns. With no client or no
    // cueList, nothing is queued.
    if (!started && client && cueList) cueList->add(client);
    return started;
}
