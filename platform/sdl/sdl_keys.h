#pragma once
#include <SDL.h>

#include "platform/virtual_keys.h"

#include <cstdint>

namespace platform {

// The virtual-key code for an SDL key, or 0 when the game has no use for it.
// Letters and digits follow the keyboard layout (the key code), as Windows
// does; on layouts whose letter keys give no Latin code the key's position
// (scan code) decides.
uint32_t vkeyFromSdl(SDL_Keycode key, SDL_Scancode scancode);

// Keys Windows sends as WM_SYSKEYDOWN (anything with Alt held, and F10): the
// window procedure never passes those to the game.
bool isSystemKey(SDL_Keycode key, uint16_t modifiers);

} // namespace platform
