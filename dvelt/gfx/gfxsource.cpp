/*
 * Feeds the graphics loaders bytes from a memory block or a decompressing resource stream through
 * one interface. A source counts what remains, streamLeft for a stream and size minus position for
 * memory, and each read first calls gfxRequire, so reading past the end shows the notice and
 * raises the source's fatal code. Integers are assembled little-endian.
 */
#include "dvelt/gfx/gfxsource.h"

#include <cstring>

#include "dvelt/res/advdcmp.h"
#include "dvelt/shell/apperror.h"
#include "dvelt/shell/bytes.h"

GfxSource gfxMemorySource(const uint8_t* data, size_t size, int failCode, GfxFailNotice notice) {
    GfxSource source{};
    source.data = data;
    // A null data pointer gives a source of size zero, so any read from it fails.
    source.size = data ? size : 0;
    source.failCode = failCode;
    source.notice = notice;
    return source;
}

size_t gfxRemaining(const GfxSource* source) {
    if (source->stream) return source->streamLeft;
    return source->size - source->position;
}

void gfxFail(GfxSource* source) {
    if (source->notice) source->notice();
    ERR_FATAL(source->failCode);
}

void gfxRequire(GfxSource* source, size_t n) {
    if (n > gfxRemaining(source)) gfxFail(source);
}

GfxSource gfxStreamSource(StreamReader* reader, int failCode, GfxFailNotice notice) {
    GfxSource source{};
    source.stream = reader;
    source.streamLeft = reader ? dcmpRemaining(reader) : 0;
    source.failCode = failCode;
    source.notice = notice;
    return source;
}

void gfxReadBytes(GfxSource* source, void* destination, size_t n) {
    gfxRequire(source, n);
    if (n == 0) return;
    if (source->stream) {
        dcmpRead(source->stream, destination, static_cast<uint32_t>(n));
        // The stream's remaining count is taken only once, at creation, so streamLeft is lowered
        // here by each read.
        source->streamLeft -= n;
        return;
    }
    std::memcpy(destination, source->data + source->position, n);
    source->position += n;
}

uint8_t gfxReadU8(GfxSource* source) {
    uint8_t b = 0;
    gfxReadBytes(source, &b, 1);
    return b;
}

uint16_t gfxReadU16(GfxSource* source) {
    uint8_t b[2];
    gfxReadBytes(source, b, 2);
    return bytesLE16(b);
}

uint32_t gfxReadU32(GfxSource* source) {
    uint8_t b[4];
    gfxReadBytes(source, b, 4);
    return bytesLE32(b);
}
