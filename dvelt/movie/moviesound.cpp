/*
 * Keeps one stereo PCM queue on the platform mixer for the movie's sound, held in the file-scope
 * gSound, whose queue is -1 while none is open. msndSetup opens it paused at the mixer's output
 * rate, msndStart unpauses it, and msndStop swaps in a fresh paused queue. The clock is the
 * queue's played sample frames in milliseconds. Each call returns early when the engine has no
 * audio.
 */
#include "dvelt/movie/moviesound.h"

#include "dvelt/shell/engine.h"
#include "platform/audio.h"
#include "platform/audio/mixer.h"

namespace {

constexpr int kChannels = 2;

struct MovieSoundState {
    int queue = -1;       // mixer PCM queue, -1 when not set up
    int rate = 22050;
    bool running = false;
    bool paused = false;
};

MovieSoundState gSound;

platform::Mixer* mixer() {
    platform::Audio* audio = engPlatform().audio;
    return audio ? &audio->mixer() : nullptr;
}

void openQueue() {
    if (platform::Mixer* m = mixer()) {
        gSound.queue = m->openPcm(gSound.rate, kChannels);
        // Nothing plays before msndStart.
        if (gSound.queue >= 0) m->pausePcm(gSound.queue, true);
    }
}

} // namespace

int msndSetup() {
    platform::Mixer* m = mixer();
    if (!m) return 0;
    // Already set up: the open queue, its rate and its running and paused marks are kept.
    if (gSound.queue >= 0) return 1;
    gSound.rate = m->outputRate();
    openQueue();
    gSound.running = false;
    gSound.paused = false;
    return gSound.queue >= 0 ? 1 : 0;
}

void msndClose() {
    if (platform::Mixer* m = mixer(); m && gSound.queue >= 0) m->closePcm(gSound.queue);
    gSound.queue = -1;
    gSound.running = false;
    gSound.paused = false;
}

int msndIsSetUp() { return gSound.queue >= 0 ? 1 : 0; }
int msndRate() {
    // The rate follows the mixer only while no queue is open; an open queue keeps the rate it was
    // opened at, so fed sound and the clock agree.
    if (platform::Mixer* m = mixer(); m && gSound.queue < 0) gSound.rate = m->outputRate();
    return gSound.rate;
}
int msndChannels() { return kChannels; }

void msndFeed(const int16_t* frames, uint32_t count) {
    if (platform::Mixer* m = mixer(); m && gSound.queue >= 0 && count) m->pushPcm(gSound.queue, frames, count);
}

void msndStart() {
    platform::Mixer* m = mixer();
    if (!m || gSound.queue < 0) return;
    gSound.running = true;
    gSound.paused = false;
    m->pausePcm(gSound.queue, false);
}

void msndStop() {
    platform::Mixer* m = mixer();
    if (!m || gSound.queue < 0) return;
    // A fresh queue: what was queued is dropped and the played count restarts.
    m->closePcm(gSound.queue);
    openQueue();
    gSound.running = false;
    gSound.paused = false;
}

void msndPause(int paused) {
    platform::Mixer* m = mixer();
    if (!m || gSound.queue < 0) return;
    gSound.paused = paused != 0;
    // The queue stays paused until msndStart, so resuming before a start plays nothing.
    m->pausePcm(gSound.queue, gSound.paused || !gSound.running);
}

int msndRunning() { return gSound.running && !gSound.paused ? 1 : 0; }

uint32_t msndPlayedMs() {
    platform::Audio* audio = engPlatform().audio;
    if (!audio || gSound.queue < 0 || gSound.rate <= 0) return 0;
    audio->pump();
    // Example: 44100 frames played at a rate of 22050 gives 2000 ms; the product is taken before
    // the division.
    return uint32_t(audio->mixer().pcmPlayedFrames(gSound.queue) * 1000 / uint64_t(gSound.rate));
}
