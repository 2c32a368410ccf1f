#pragma once
// The platform the engine runs on, handed over once at boot. Engine modules
// reach the operating system only through it.
#include "platform/platform.h"

void engSetPlatform(platform::Platform* platform);
platform::Platform& engPlatform();
