/*
 * Sound and Music start playback in the engine, keep the handle it returns (-1 when idle) and add
 * themselves to the sounds list. soundDone and musicDone receive the engine's end notices and call
 * cue on the matching object. cue makes the object idle, takes it out of the list and cues its
 * client. A stop that ends playback early goes through the same cue.
 */
#include "game/framework/sound/sound_objects.h"

#include <vector>

#include "dvelt/shell/apperror.h"
#include "dvelt/sound/winmush.h"
#include "dvelt/sound/winsndh.h"
#include "game/framework/sound/sound.h"
#include "game/framework/sound/sound_log.h"

Music* gameMusic = nullptr;

namespace {

void addToSounds(SoundObject* s) {
    if (sounds) sounds->add(s);
}

void releaseFromSounds(SoundObject* s) {
    if (sounds) sounds->release(s);
}

} // namespace

// ---- SoundObject ----------------------------------------------------------------

SoundObject::SoundObject() {
    name = "SoundObject";
    flags = 0;
}

SoundObject::~SoundObject() = default;

void SoundObject::cue() {
    // The object is made idle before the client is cued, so the client's cue may start this sound
    // again. Because client was cleared first, a client set by that new start is kept.
    number = -1;
    handle = -1;
    loops = 1;
    releaseFromSounds(this);
    Object* toCue = client.get();
    client = nullptr;
    if (toCue) {
        ObjectRun run(toCue);
        toCue->cue();
    }
}

void SoundObject::dispose() {
    // A playing sound is stopped first, which cues its client before the object goes.
    if (isPlaying()) stop();
    Object::dispose();
}

void SoundObject::stop() {}

void SoundObject::adjust(int) {}

// ---- Sound -------------------------------------------------------------------------

Sound::Sound() {
    name = "Sound";
    kind = SOUND_KIND_SOUND;
    skippable = 0;
}

Sound::~Sound() {
    if (isPlaying()) stop();
    number = -1;
    handle = -1;
    client = nullptr;
}

int Sound::play() {
    // With no number the call reports success (1), yet nothing starts and handle stays -1.
    // playSoundThenCue catches this case through isPlaying.
    if (number == -1) return 1;
    if (isPlaying()) return 0;
    source = SOUND_FROM_RESOURCE;
    handle = sndPlay(number, volume, pitch, pan, soundDone);
    if (handle == -1) {
        errInfo("Can't find sound %d", number);
        return 0;
    }
    soundLogStart(number);
    addToSounds(this);
    // loops goes to the engine only after a successful start, and only when it is not 1.
    if (loops != 1) sndSetLoops(handle, loops);
    return 1;
}

int Sound::playFor(Object* newClient) {
    if (!play()) return 0;
    client = newClient;
    return 1;
}

int Sound::playNumberFor(int soundNumber, Object* newClient) {
    number = soundNumber;
    if (!play()) {
        // On failure number goes back to -1, so the object is left idle with no number and its old
        // client.
        number = -1;
        return 0;
    }
    client = newClient;
    return 1;
}

int Sound::playStream(int fileNumber, Object* newClient) {
    if (isPlaying()) return 0;
    // Unlike play, the number and client are set before the start and undone on failure. There is
    // no check for number -1 here.
    number = fileNumber;
    client = newClient;
    source = SOUND_FROM_STREAM;
    handle = sndStream(number, volume, pitch, pan, soundDone);
    if (handle == -1) {
        errInfo("Can't find sound %d", number);
        number = -1;
        client = nullptr;
        return 0;
    }
    soundLogStart(number);
    addToSounds(this);
    if (loops != 1) sndSetLoops(handle, loops);
    return 1;
}

void Sound::stop() {
    // While quitting is set, stop does nothing: no engine stop and no cue. The engine channel is
    // stopped only if it still plays; the object is cued either way.
    if (!isPlaying() || quitting) return;
    if (sndIsPlaying(handle)) sndStop(handle);
    number = -1;
    handle = -1;
    cue();
}

// ---- Music -------------------------------------------------------------------------

Music::Music() {
    name = "Music";
    kind = SOUND_KIND_MUSIC;
    volume = 50;
    number = -1;
    // The newest Music becomes gameMusic. Its destructor clears gameMusic only if it still points
    // to this object.
    gameMusic = this;
}

Music::~Music() {
    if (isPlaying()) stop();
    number = -1;
    handle = -1;
    client = nullptr;
    if (gameMusic == this) gameMusic = nullptr;
}

int Music::play() {
    // With no number Music refuses and shows a box, where Sound::play returns 1. Songs are not
    // written to the sound log.
    if (number == -1) {
        errInfo("No Sound Number");
        return 0;
    }
    if (isPlaying()) return 0;
    handle = musPlay(number, volume, 0, 100, 0, -1, musicDone);
    if (handle == -1) {
        errInfo("Sound Play Error");
        return 0;
    }
    addToSounds(this);
    return 1;
}

int Music::playNumber(int songNumber) {
    number = songNumber;
    int played = play();
    if (!played) number = -1;
    return played;
}

void Music::stop() {
    if (isPlaying()) {
        musStop(handle);
        cue();
    }
    // Music is released from sounds even when it was not playing; a cue has already released a
    // playing one.
    releaseFromSounds(this);
}

// ---- the Space key ----------------------------------------------------------------

void stopSkippableSounds() {
    if (!sounds) return;
    // Gathered first: a client's cue may start or stop sounds, which changes the list.
    std::vector<ObjectRef<Sound>> skipped;
    for (Node* node = sounds->firstNode(); node; node = node->next) {
        auto* s = dynamic_cast<Sound*>(node->element());
        if (s && s->skippable) skipped.emplace_back(s);
    }
    for (auto& ref : skipped) {
        Sound* s = ref.get();
        // Checked again, because an earlier stop's cue may have destroyed this sound, stopped it
        // or cleared skippable.
        if (!s || !s->skippable || !s->isPlaying()) continue;
        ObjectRun run(s);
        s->stop();
    }
}

// ---- end notices ---------------------------------------------------------------------

void soundDone(int channel) {
    if (!sounds) return;
    // Gathered first: a cue may start or stop other sounds, which changes the list.
    std::vector<ObjectRef<SoundObject>> ended;
    for (Node* node = sounds->firstNode(); node; node = node->next) {
        auto* s = dynamic_cast<SoundObject*>(node->element());
        // Music is left out: its end arrives through musicDone.
        if (s && s->handle == channel && s->kind != SOUND_KIND_MUSIC) ended.emplace_back(s);
    }
    for (auto& ref : ended) {
        SoundObject* s = ref.get();
        // Checked again, because an earlier cue may have destroyed this object, stopped it or
        // restarted it on another channel.
        if (!s || s->handle != channel) continue;
        ObjectRun run(s);
        s->cue();
    }
}

void musicDone(int) {
    // A notice that comes while no gameMusic is playing is reported and ignored.
    if (!gameMusic || !gameMusic->isPlaying()) {
        errInfo("Music cue for non-existent music");
        return;
    }
    ObjectRun run(gameMusic);
    gameMusic->cue();
}
