#pragma once
// One-shot inflate of a whole zlib buffer, and the allocation hooks through
// which zlib takes its memory from the engine allocator (so its tables count
// against the memory budget like everything else).
#include <cstdint>

// Inflates packedSize bytes into output (room for unpackedSize bytes) and
// returns the bytes produced. Any zlib error, including data that would not
// fit, is fatal (ERR_LOGIC).
uint32_t unzBuffer(const void* packed, void* output, uint32_t packedSize, uint32_t unpackedSize);

// zlib's alloc_func and free_func, for streams that inflate piece by piece.
void* unzAlloc(void* opaque, unsigned items, unsigned size);
void unzFree(void* opaque, void* block);
