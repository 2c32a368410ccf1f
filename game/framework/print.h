#pragma once
// On-screen text.
// Minimal form (what the room-name display needs); the text work completes
// it with the engine's text sprites.
#include <cstdint>

#include "game/framework/object.h"

class Print : public Object {
public:
    Print();
    ~Print() override;

    void doit() override {}
    void dispose() override;          // a Print deletes itself at once

    int draw(const char* newText);    // the caller keeps the text alive
    void erase();

    int32_t x = 100, y = 200;
    const char* text = nullptr;
    int16_t handle = -1;              // engine text slot, -1 when nothing is shown
};
