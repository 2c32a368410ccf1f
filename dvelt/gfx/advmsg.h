#pragma once
// Message texts: text resources holding one message per line (conversation
// choices, cipher texts), asked for by resource number and line index.
#include <cstddef>
#include <cstdint>

constexpr int kMsgMaxLines = 2048;
constexpr int kMsgMaxLineLength = 2047;   // longer lines continue on the next one

struct MessageTable {
    int32_t count;
    char** lines;             // count zero-terminated lines, each its own block
};

// Line `index` (from 0) of text resource `number`, or null when the resource
// cannot be had or the index is past the last line. The text belongs to the
// cache; when destination is not null it is also copied there (room for
// kMsgMaxLineLength + 1 bytes).
const char* msgGet(int number, int index, char* destination);
// Builds a table from an archive entry in memory (a memAlloc block, which is
// freed). Null for a null buffer or a size of 0 or less; the buffer is then
// left to the caller.
MessageTable* msgParse(void* buffer, int32_t size);
// Builds a table from a loose file; a file that cannot be opened shows
// "Can't find %s, please reinstall Quorvane." and is fatal (ERR_FILE_OPEN).
MessageTable* msgLoadFile(const char* path);
// The table of bytes that stay the caller's.
MessageTable* msgBuildTable(const uint8_t* data, size_t size);
char* msgCopyString(const char* text);
void msgFree(MessageTable* table);
