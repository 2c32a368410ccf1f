/*
 * Maps an SDL key to a Windows virtual-key code in a fixed order: letter and digit key codes
 * first, then the function-key and keypad ranges, then the kKeys table, and last the scan code's
 * position for letters and digits. isSystemKey is separate and marks F10 and every key pressed
 * with Alt.
 */
#include "platform/sdl/sdl_keys.h"

namespace platform {

namespace {

struct KeyEntry {
    SDL_Keycode key;
    uint32_t vkey;
};

// Searched one entry at a time; both Enter keys give VK_RETURN and both sides of Shift and Ctrl
// give the generic VK_SHIFT and VK_CONTROL, so the engine cannot tell them apart.
constexpr KeyEntry kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},   {SDLK_TAB, VK_TAB},          {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},  {SDLK_ESCAPE, VK_ESCAPE},    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},     {SDLK_PAGEDOWN, VK_NEXT},    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},        {SDLK_LEFT, VK_LEFT},        {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},      {SDLK_DOWN, VK_DOWN},        {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},    {SDLK_LSHIFT, VK_SHIFT},     {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},    {SDLK_RCTRL, VK_CONTROL},    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},      {SDLK_KP_MINUS, VK_SUBTRACT}, {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE}, {SDLK_SEMICOLON, VK_OEM_1},  {SDLK_EQUALS, VK_OEM_PLUS},
    {SDLK_COMMA, VK_OEM_COMMA},  {SDLK_MINUS, VK_OEM_MINUS},  {SDLK_PERIOD, VK_OEM_PERIOD},
    {SDLK_SLASH, VK_OEM_2},      {SDLK_BACKQUOTE, VK_OEM_3},  {SDLK_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, VK_OEM_5},  {SDLK_RIGHTBRACKET, VK_OEM_6}, {SDLK_QUOTE, VK_OEM_7},
};

// Reached only when the key code matched nothing. Digit 0 is a case of its own because
// SDL_SCANCODE_0 comes after 9, not before 1.
uint32_t byPosition(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + uint32_t(sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + uint32_t(sc - SDL_SCANCODE_1);
    if (sc == SDL_SCANCODE_0) return '0';
    return 0;
}

} // namespace

uint32_t vkeyFromSdl(SDL_Keycode key, SDL_Scancode scancode) {
    // SDL letter key codes are lowercase; the offset gives the uppercase code, e.g. SDLK_c gives
    // 'C'.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + uint32_t(key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + uint32_t(key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + uint32_t(key - SDLK_F1);
    // Keypad 0 comes after 9 among SDL's keypad codes, so 1 to 9 are offset from VK_NUMPAD0 + 1
    // (SDLK_KP_5 gives VK_NUMPAD0 + 5) and 0 is handled on its own.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return VK_NUMPAD0 + 1 + uint32_t(key - SDLK_KP_1);
    if (key == SDLK_KP_0) return VK_NUMPAD0;
    for (const auto& e : kKeys)
        if (e.key == key) return e.vkey;
    return byPosition(scancode);
}

bool isSystemKey(SDL_Keycode key, uint16_t modifiers) {
    // Either Alt key counts, whatever else is held.
    return key == SDLK_F10 || (modifiers & KMOD_ALT) != 0;
}

} // namespace platform
