/*
 * Defines the SoundList constructor and destructor, and names the list "sounds".
 */
#include "game/framework/sound.h"

SoundList::SoundList() { name = "sounds"; }
SoundList::~SoundList() = default;
