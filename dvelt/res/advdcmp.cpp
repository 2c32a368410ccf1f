#include "dvelt/res/advdcmp.h"

#include <zlib.h>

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

int32_t dcmpRead(StreamReader* reader, void* buffer, uint32_t n) {
    if (!reader || n > reader->outputLeft || n > INT32_MAX) ERR_FATAL(ERR_LOGIC);
    if (n == 0) return 0;
    if (reader->method == DCMP_STORED) {
        if (static_cast<uint32_t>(ioRead(reader->file, buffer, static_cast<int32_t>(n))) != n)
            ERR_FATAL(ERR_LOGIC);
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
