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
    // The pointer rests on a hotspot that responds (blinking cursors).
    virtual void showHotspotImage(int blinks);
    virtual void setAnimating(int on);   // animated cursors

    int32_t type = 1;              // becomes the user's verb: 1 normal, 2 gun, 3 item
};
