/*
 * Wraps an I/O handle: open closes any previous file and records the size, and each other call
 * passes the handle straight to the I/O layer.
 */
#include "game/framework/objects/game_file.h"

#include "dvelt/shell/apperror.h"
#include "dvelt/shell/memory.h"
#include "dvelt/res/winio.h"

GameFile::~GameFile() { close(); }

int GameFile::open(const std::string& fileName, int mode) {
    close();
    int file = ioOpen(fileName.c_str(), mode);
    if (file == kIoNoFile) {
        errInfo("Can't find %s, please change to game directory.", fileName.c_str());
        return 0;
    }
    handle = file;
    int32_t end = ioSeek(handle, 0, IO_SEEK_END);
    // A negative seek result counts as size 0.
    size = end < 0 ? 0 : end;
    // Only read mode rewinds; other modes keep the position at the end.
    if (mode == IO_READ) ioSeek(handle, 0, IO_SEEK_START);
    return 1;
}

int GameFile::close() {
    // A second close returns 0 without calling ioClose.
    if (handle == kIoNoFile) return 0;
    int closed = ioClose(handle);
    handle = kIoNoFile;
    return closed;
}

int32_t GameFile::read(void* buffer, int32_t count) { return ioRead(handle, buffer, count); }

int32_t GameFile::readByte(void* buffer) { return ioRead(handle, buffer, 1); }

int32_t GameFile::write(const void* buffer, int32_t count) { return ioWrite(handle, buffer, count); }

std::optional<std::string> GameFile::readLine() {
    char* line = ioReadLine(handle);
    if (!line) return std::nullopt;
    std::string text(line);
    memFree(line);
    return text;
}

int32_t GameFile::writeText(const std::string& text) {
    // Size plus one includes the terminating NUL, so "ab" writes 3 bytes.
    return ioWrite(handle, text.c_str(), static_cast<int32_t>(text.size() + 1));
}
