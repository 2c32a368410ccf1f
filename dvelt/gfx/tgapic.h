#pragma once
// The engine image record and the TGA picture reader (room and screen
// backgrounds: 512 by 480, 16-bit, stored bottom row first).
#include <cstddef>
#include <cstdint>

struct StreamReader;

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

// Reads a picture through a resource stream. A header that is not an
// uncompressed 16-bit picture of the play-area size is fatal (ERR_WRONG_TGA).
Bitmap* tgaRead(StreamReader* reader);

// The same from bytes already in memory (loose files, tests, fuzzing). Data that
// ends early is fatal with ERR_WRONG_TGA as well; nothing is read past size.
Bitmap* tgaParse(const uint8_t* data, size_t size);
