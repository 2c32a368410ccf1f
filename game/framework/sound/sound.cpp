/*
 * Defines the global sounds pointer, which is null until it is set, and the SoundList, named
 * "sounds".
 */
#include "game/framework/sound/sound.h"

SoundList* sounds = nullptr;

SoundList::SoundList() { name = "sounds"; }
SoundList::~SoundList() = default;
