#include "game/framework/sound/sound.h"

SoundList::SoundList() { name = "sounds"; }
SoundList::~SoundList() = default;
