/*
 * Turns raw text bytes into a MessageTable of separately allocated lines, and looks lines up in
 * text resources fetched through the resource cache. msgBuildTable does the splitting for both
 * loaders: msgParse takes ownership of an in-memory buffer, and msgLoadFile reads a whole file
 * into a string first. Tables are released with msgFree, which frees each line, then the pointer
 * array, then the table.
 */
#include "dvelt/gfx/advmsg.h"

#include <cstring>
#include <string>

#include "dvelt/res/advres.h"
#include "dvelt/shell/apperror.h"
#include "dvelt/shell/engine.h"
#include "dvelt/shell/memory.h"
#include "platform/files.h"

namespace {

char* copyLine(const char* text, size_t length) {
    // The extra byte is for the terminator; the builder never stores a zero byte, so the copy is a
    // complete string.
    auto* line = static_cast<char*>(memAlloc(length + 1));
    std::memcpy(line, text, length);
    line[length] = '\0';
    return line;
}

} // namespace

MessageTable* msgBuildTable(const uint8_t* data, size_t size) {
    // Lines go to a table of the largest size first and are then moved to
    // one of their exact count.
    auto** lines = static_cast<char**>(memAlloc(sizeof(char*) * kMsgMaxLines));
    int count = 0;
    char current[kMsgMaxLineLength];
    size_t length = 0;
    size_t at = 0;
    while (count < kMsgMaxLines) {
        bool lineEnds = false;
        bool dataEnds = at >= size;
        if (!dataEnds) {
            const uint8_t c = data[at++];
            // A zero byte ends a line just as a newline does, while carriage returns and tabs are
            // dropped rather than stored.
            if (c == '\n' || c == '\0') {
                lineEnds = true;
            } else if (c != '\r' && c != '\t') {
                // A 2050-character line becomes two lines: the first 2047 characters and then the
                // remaining 3.
                if (length == kMsgMaxLineLength) {
                    // An over-long line: its first part is a line of its own.
                    lines[count++] = copyLine(current, length);
                    length = 0;
                    if (count == kMsgMaxLines) break;
                }
                current[length++] = static_cast<char>(c);
            }
        }
        if (lineEnds || dataEnds) {
            // The table ends at the first empty line, and at the end of the data.
            if (length == 0) break;
            lines[count++] = copyLine(current, length);
            length = 0;
            // Data ending without a final newline still keeps its last line, stored just above.
            if (dataEnds) break;
        }
    }
    auto* table = static_cast<MessageTable*>(memAlloc(sizeof(MessageTable)));
    table->count = count;
    // At least one slot is allocated, so an empty table still has a lines block for msgFree to
    // release.
    table->lines = static_cast<char**>(memAlloc(sizeof(char*) * (count > 0 ? count : 1)));
    std::memcpy(table->lines, lines, sizeof(char*) * count);
    memFree(lines);
    return table;
}

MessageTable* msgParse(void* buffer, int32_t size) {
    if (!buffer || size <= 0) return nullptr;
    MessageTable* table = msgBuildTable(static_cast<const uint8_t*>(buffer), static_cast<size_t>(size));
    // The buffer is freed only after building, because the table copies every line out of it
    // first.
    memFree(buffer);
    return table;
}

MessageTable* msgLoadFile(const char* path) {
    platform::Files* files = engPlatform().files;
    const int handle = files ? files->open(path, platform::FileMode::Read) : -1;
    if (handle < 0) {
        errBox("Can't find %s, please reinstall Quorvane.", path);
        ERR_FATAL(ERR_FILE_OPEN);
    }
    std::string bytes;
    char chunk[4096];
    for (;;) {
        const int64_t got = files->read(handle, chunk, sizeof chunk);
        // A result of 0 or below ends the loop, so a read error is taken as the end of the file.
        if (got <= 0) break;
        bytes.append(chunk, static_cast<size_t>(got));
    }
    files->close(handle);
    return msgBuildTable(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

const char* msgGet(int number, int index, char* destination) {
    auto* table = static_cast<MessageTable*>(resGet(number, RES_TEXT));
    if (!table || index < 0 || index >= table->count) return nullptr;
    const char* line = table->lines[index];
    // strcpy needs the kMsgMaxLineLength + 1 bytes the header asks for; a stored line never has
    // more characters than kMsgMaxLineLength.
    if (destination) std::strcpy(destination, line);
    return line;
}

char* msgCopyString(const char* text) {
    if (!text) return nullptr;
    return copyLine(text, std::strlen(text));
}

void msgFree(MessageTable* table) {
    if (!table) return;
    for (int i = 0; i < table->count; ++i) memFree(table->lines[i]);
    memFree(table->lines);
    memFree(table);
}
