#pragma once
// The TGA picture reader (room and screen backgrounds: 512 by 480, 16-bit,
// stored bottom row first).
#include <cstddef>
#include <cstdint>

#include "dvelt/res/bitmap.h"

struct StreamReader;

// Reads a picture through a resource stream. A header that is not an
// uncompressed 16-bit picture of the play-area size is fatal (ERR_WRONG_TGA).
Bitmap* tgaRead(StreamReader* reader);

// The same from bytes already in memory (loose files, tests, fuzzing). Data that
// ends early is fatal with ERR_WRONG_TGA as well; nothing is read past size.
Bitmap* tgaParse(const uint8_t* data, size_t size);
