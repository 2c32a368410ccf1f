#pragma once
// The engine image record: the loaded form of a picture, made by the resource
// cache and drawn by the graphics library, so it sits below both.
#include <cstdint>

// What the keyed blit works out once from a picture's pixels (the graphics
// library owns its layout; the release frees it as one block).
struct BitmapSpans;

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
    // Worked out from the pixels as they are now: whoever writes them calls
    // resBitmapChanged, which drops it.
    BitmapSpans* spans;
    uint32_t keyedBlits;      // keyed blits from this image since its pixels last changed
};
