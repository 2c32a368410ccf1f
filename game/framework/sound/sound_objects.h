#pragma once
// The game's sound objects: a Sound plays a sound resource from memory or
// streams a WAV file, the one Music object plays songs; both cue their client
// when the sound ends or is stopped. Every playing sound object is in the
// global list `sounds`.
//
// The client is held by a weak reference: a client destroyed while its sound
// plays is simply not cued.
#include "game/framework/objects/object.h"
#include "game/framework/sound/sound.h"

enum SoundKind : int { SOUND_KIND_SOUND = 1, SOUND_KIND_MUSIC = 3 };
enum SoundSource : int { SOUND_FROM_RESOURCE = 0, SOUND_FROM_STREAM = 1 };

class SoundObject : public Object {
public:
    SoundObject();
    ~SoundObject() override;

    // The end of the sound or song, or a stop: idle again, out of `sounds`,
    // and the client (forgotten first) is cued.
    void cue() override;
    void dispose() override;   // stops a playing sound first
    virtual void stop();
    virtual void adjust(int value);

    int isPlaying() const { return handle != -1 ? 1 : 0; }

    int handle = -1;       // engine channel or song handle
    int number = -1;       // sound or song number
    int loops = 1;         // handed to the engine when not 1 (0 = endless)
    int pitch = 64;
    int pan = 64;
    int kind = SOUND_KIND_SOUND;
    int skippable = 0;     // the Space key may stop it
    int volume = 127;
    ObjectRef<Object> client;
    int source = SOUND_FROM_RESOURCE;
};

class Sound : public SoundObject {
public:
    Sound();
    ~Sound() override;
    void stop() override;

    int play();
    int playFor(Object* newClient);
    int playNumberFor(int soundNumber, Object* newClient);
    int playStream(int fileNumber, Object* newClient);
};

class Music : public SoundObject {
public:
    Music();   // becomes gameMusic
    ~Music() override;
    void stop() override;

    int play();
    int playNumber(int songNumber);
};

extern Music* gameMusic;

// The Space key's skip: every playing Sound marked skippable stops, and its
// client is cued.
void stopSkippableSounds();

// The engine's end notices, called on the main thread from the completion
// queue's drain.
void soundDone(int channel);
void musicDone(int song);
