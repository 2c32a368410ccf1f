#include "dvelt/res/zuncomp.h"

#include <zlib.h>

#include "dvelt/shell/apperror.h"
#include "dvelt/shell/memory.h"

void* unzAlloc(void*, unsigned items, unsigned size) {
    return memAlloc(static_cast<size_t>(items) * static_cast<size_t>(size));
}

void unzFree(void*, void* block) { memFree(block); }

// The one-call form of inflate, with the engine's hooks: the whole input
// and the whole output are there, so a single Z_FINISH call must end the
// stream exactly; anything else means the entry is damaged.
uint32_t unzBuffer(const void* packed, void* output, uint32_t packedSize, uint32_t unpackedSize) {
    z_stream stream{};
    stream.zalloc = unzAlloc;
    stream.zfree = unzFree;
    stream.next_in = static_cast<Bytef*>(const_cast<void*>(packed));
    stream.avail_in = packedSize;
    stream.next_out = static_cast<Bytef*>(output);
    stream.avail_out = unpackedSize;
    if (inflateInit(&stream) != Z_OK) ERR_FATAL(ERR_LOGIC);
    int result = inflate(&stream, Z_FINISH);
    uint32_t produced = unpackedSize - stream.avail_out;
    inflateEnd(&stream);
    if (result != Z_STREAM_END) ERR_FATAL(ERR_LOGIC);
    return produced;
}
