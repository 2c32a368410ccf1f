#include "dvelt/res/advdcmp.h"

#include <zlib.h>

#include <cstring>

#include "dvelt/shell/apperror.h"
#include "dvelt/shell/bytes.h"
#include "dvelt/shell/memory.h"
#include "dvelt/res/winio.h"
#include "dvelt/res/zuncomp.h"

struct StreamReader {
    int file;
    uint32_t outputLeft;    // the unpacked bytes not yet delivered
    uint32_t packedLeft;    // packed bytes still in the file (zlib only)
    int method;
    uint8_t input[kDcmpInputSize];
    z_stream stream;
};

StreamReader* dcmpOpen(int file, uint32_t unpackedSize, uint32_t packedSize, int method) {
    if (method != DCMP_STORED && method != DCMP_ZLIB) ERR_FATAL(ERR_LOGIC);
    auto* reader = static_cast<StreamReader*>(memAlloc(sizeof(StreamReader)));
    reader->file = file;
    reader->outputLeft = unpackedSize;
    reader->packedLeft = packedSize;
    reader->method = method;
    if (method == DCMP_ZLIB) {
        reader->stream.zalloc = unzAlloc;
        reader->stream.zfree = unzFree;
        reader->stream.next_in = reader->input;
        reader->stream.avail_in = 0;
        if (inflateInit(&reader->stream) != Z_OK) ERR_FATAL(ERR_LOGIC);
    }
    return reader;
}

namespace {

// The rest of an entry in one call: every packed byte left is read at once
// and inflated with Z_FINISH straight into the caller's buffer. zlib then
// keeps no window of its own; fed 8 KB at a time it copies every byte it
// delivers into its window a second time, which made a picture's read cost a
// third more than a plain uncompress. Damaged data is fatal as on the
// streaming path, and the packed bytes are freed first.
void inflateRest(StreamReader* reader, void* buffer, uint32_t n) {
    z_stream& s = reader->stream;
    const uint32_t held = s.avail_in;
    const uint32_t packed = held + reader->packedLeft;
    auto* all = static_cast<uint8_t*>(memAlloc(packed));
    if (held) std::memcpy(all, s.next_in, held);
    const auto want = static_cast<int32_t>(reader->packedLeft);
    const bool read = ioRead(reader->file, all + held, want) == want;
    reader->packedLeft = 0;
    int result = Z_DATA_ERROR;
    if (read) {
        s.next_in = all;
        s.avail_in = packed;
        s.next_out = static_cast<Bytef*>(buffer);
        s.avail_out = n;
        result = inflate(&s, Z_FINISH);
    }
    s.next_in = reader->input;
    s.avail_in = 0;
    memFree(all);
    // As on the streaming path, the entry may hold more than its size says:
    // the bytes asked for are what counts.
    if (!read || s.avail_out != 0 || (result != Z_STREAM_END && result != Z_OK && result != Z_BUF_ERROR))
        ERR_FATAL(ERR_LOGIC);
}

} // namespace

int32_t dcmpRead(StreamReader* reader, void* buffer, uint32_t n) {
    if (!reader || n > reader->outputLeft || n > INT32_MAX) ERR_FATAL(ERR_LOGIC);
    if (n == 0) return 0;
    if (reader->method == DCMP_STORED) {
        if (static_cast<uint32_t>(ioRead(reader->file, buffer, static_cast<int32_t>(n))) != n)
            ERR_FATAL(ERR_LOGIC);
    } else if (n == reader->outputLeft && reader->packedLeft > 0 && reader->packedLeft <= kDcmpWholeLimit) {
        inflateRest(reader, buffer, n);
    } else {
        z_stream& s = reader->stream;
        s.next_out = static_cast<Bytef*>(buffer);
        s.avail_out = n;
        while (s.avail_out > 0) {
            if (s.avail_in == 0) {
                uint32_t chunk = reader->packedLeft < kDcmpInputSize ? reader->packedLeft : kDcmpInputSize;
                if (chunk == 0) ERR_FATAL(ERR_LOGIC);
                if (static_cast<uint32_t>(ioRead(reader->file, reader->input, static_cast<int32_t>(chunk))) != chunk)
                    ERR_FATAL(ERR_LOGIC);
                reader->packedLeft -= chunk;
                s.next_in = reader->input;
                s.avail_in = chunk;
            }
            int result = inflate(&s, Z_NO_FLUSH);
            if (result == Z_STREAM_END) {
                if (s.avail_out != 0) ERR_FATAL(ERR_LOGIC);
                break;
            }
            if (result != Z_OK) ERR_FATAL(ERR_LOGIC);
        }
    }
    reader->outputLeft -= n;
    return static_cast<int32_t>(n);
}

uint16_t dcmpReadShort(StreamReader* reader) {
    uint8_t b[2];
    dcmpRead(reader, b, 2);
    return bytesLE16(b);
}

uint32_t dcmpReadLong(StreamReader* reader) {
    uint8_t b[4];
    dcmpRead(reader, b, 4);
    return bytesLE32(b);
}

uint32_t dcmpRemaining(const StreamReader* reader) { return reader ? reader->outputLeft : 0; }

void dcmpClose(StreamReader* reader) {
    if (!reader) return;
    if (reader->method == DCMP_ZLIB && inflateEnd(&reader->stream) != Z_OK) ERR_FATAL(ERR_LOGIC);
    memFree(reader);
}
