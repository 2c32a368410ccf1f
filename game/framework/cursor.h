#pragma once
// Game cursors: the objects that choose the engine cursor's picture.
// Minimal form (what Game.setGameCursor calls); the cursors work completes
// it (a cursor is a View there).
#include <cstdint>

#include "game/framework/object.h"

class Cursor : public Object {
public:
    Cursor();
    ~Cursor() override;

    virtual void apply();          // makes it the engine cursor

    int32_t type = 1;              // becomes the user's verb: 1 normal, 2 gun, 3 item
};
