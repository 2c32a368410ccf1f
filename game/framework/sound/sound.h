#pragma once
// The game's sound objects.
// Minimal form (the sounds list the game object owns); the sound work
// completes it.
#include "game/framework/objects/list.h"

class SoundList : public List {
public:
    SoundList();
    ~SoundList() override;
};

// The sounds playing or waiting, built and owned by the game object.
extern SoundList* sounds;
