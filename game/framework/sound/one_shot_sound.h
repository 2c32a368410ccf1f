#pragma once
// A sound played once by an object nobody keeps: it frees its Sound and
// itself when the sound ends, however it ends: played out, stopped, refused
// or missing at the start (then at the end of the tick), cut by a movie. It
// is a permanent-list member so that a restore and the game's end take it
// too (their sounds stop without cueing anybody).
#include "game/framework/objects/list.h"

class Sound;

class OneShotSound : public PermListObject {
public:
    explicit OneShotSound(int soundNumber);
    ~OneShotSound() override;   // its sound forgets it and goes
    void cue() override;        // the sound is over: both go

private:
    void freeSound();
    ObjectRef<Sound> sound_;
};
