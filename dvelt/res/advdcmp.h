#pragma once
// The sequential resource reader: stored or zlib-packed bytes from an open
// file, delivered straight into the caller's buffer through an 8 KB input
// buffer, so pictures and views are decoded without holding the packed data.
#include <cstdint>

enum DcmpMethod : int { DCMP_STORED = 0, DCMP_ZLIB = 2 };

constexpr uint32_t kDcmpInputSize = 8192;
// A read of all an entry still holds inflates in one go when no more than
// this is left packed (a room picture is well under it).
constexpr uint32_t kDcmpWholeLimit = 4u << 20;

struct StreamReader;

// A reader at the file's current position. The file stays the caller's.
// Any method but DCMP_STORED and DCMP_ZLIB is fatal (ERR_LOGIC).
StreamReader* dcmpOpen(int file, uint32_t unpackedSize, uint32_t packedSize, int method);
// Delivers exactly n bytes and returns n. Asking for more than the entry
// still holds, a short file or damaged packed data is fatal (ERR_LOGIC).
int32_t dcmpRead(StreamReader* reader, void* buffer, uint32_t n);
uint16_t dcmpReadShort(StreamReader* reader);   // little-endian
uint32_t dcmpReadLong(StreamReader* reader);    // little-endian
// Bytes the entry may still deliver.
uint32_t dcmpRemaining(const StreamReader* reader);
void dcmpClose(StreamReader* reader);
