#pragma once
// The one way a script (or any object) waits for a sound: play it with the
// waiter as client, and when it does not play, go on anyway.
//
// A start can be refused (the object still plays), fail (a missing sound,
// after its "Can't find sound" box; a driver that refuses the channel) or
// play nothing (no number). A waiter that relied on the sound's end would
// then wait for ever, often with the controls off; here it is cued at the
// end of the tick instead, never inside the call.
class Object;
class Sound;

enum class SoundFrom : int { Memory, Stream };

// Plays sound `number` on `sound` (Sound.playNumberFor, or Sound.playStream
// for a streamed file) with `client` cued at its end. 1 when it plays; 0
// when it does not, and the client is queued on cueList.
int playSoundThenCue(Sound* sound, int number, Object* client, SoundFrom from = SoundFrom::Memory);
