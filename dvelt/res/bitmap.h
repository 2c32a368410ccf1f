#pragma once
// The engine image record: the loaded form of a picture, made by the resource
// cache and drawn by the graphics library, so it sits below both.
#include <cstdint>

// One image: a picture, an animation frame, a text image or a clone.
// Pixels are used exactly as stored (16-bit 555; bit 15 is kept but never shown).
struct Bitmap {
    uint16_t width;
    uint16_t height;
    uint16_t bytesPerRow;     // width for 8-bit, twice the width for 16-bit
    uint32_t transparent;     // the pixel value keyed blits skip
    int32_t hotX;             // the point placed at a sprite's position
    int32_t hotY;
    int32_t depth;            // 8 or 16
    uint8_t* pixels;          // rows top to bottom, bytesPerRow each
};
