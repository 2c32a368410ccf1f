#pragma once
// A bounded byte source the picture and animation readers pull from: either
// bytes in memory or a resource stream. Readers check every length against
// what the source still holds before they allocate or copy, so corrupt sizes
// end in the format's own fatal code instead of a read past the data.
#include <cstddef>
#include <cstdint>

struct StreamReader;

using GfxFailNotice = void (*)();

struct GfxSource {
    const uint8_t* data;      // memory source (null for a stream)
    size_t size;
    size_t position;
    StreamReader* stream;     // stream source (null for memory)
    size_t streamLeft;        // bytes the stream may still deliver
    int failCode;             // fatal code when the data is bad or runs short
    GfxFailNotice notice;     // shown just before stopping (the format's box), may be null
};

GfxSource gfxMemorySource(const uint8_t* data, size_t size, int failCode, GfxFailNotice notice);
GfxSource gfxStreamSource(StreamReader* reader, int failCode, GfxFailNotice notice);

size_t gfxRemaining(const GfxSource* source);
// Stops with the fail code unless n more bytes are there.
void gfxRequire(GfxSource* source, size_t n);
// Reads exactly n bytes or stops the program with the source's fail code.
void gfxReadBytes(GfxSource* source, void* destination, size_t n);
uint8_t gfxReadU8(GfxSource* source);
uint16_t gfxReadU16(GfxSource* source);
uint32_t gfxReadU32(GfxSource* source);
[[noreturn]] void gfxFail(GfxSource* source);
