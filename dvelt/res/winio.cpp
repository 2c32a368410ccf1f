/*
 * Wraps the platform's file service, reached through the engine's platform record, behind integer
 * handles and the game's own names. Each call fetches the service afresh and gives a neutral
 * result (kIoNoFile, 0 or -1) when there is none. The two line readers share readByte and so take
 * one byte per platform read. The dialog calls keep the chosen names in two module strings, which
 * the name getters hand out until the next dialog of the same kind.
 */
#include "dvelt/res/winio.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "dvelt/shell/appbox.h"
#include "dvelt/shell/apperror.h"
#include "dvelt/shell/engine.h"
#include "dvelt/shell/memory.h"
#include "platform/dialogs.h"
#include "platform/file_chooser_model.h"
#include "platform/files.h"

namespace {

// The format buffer is one byte longer than this so that vsnprintf always has room for its
// terminating zero.
constexpr size_t kPrintfLimit = 1023;

// Paths are owned strings: the host's folders can be longer than the
// fixed buffers the names were once kept in.
std::string gRestoreName;
std::string gSaveName;

// Can be null, so every call below checks it before use.
platform::Files* files() { return engPlatform().files; }

// One byte, or -1 at the end of the file (or on a bad handle).
int readByte(int file) {
    unsigned char c = 0;
    platform::Files* f = files();
    if (!f || f->read(file, &c, 1) != 1) return -1;
    return c;
}

} // namespace

int ioOpen(const char* path, int mode) {
    platform::Files* f = files();
    if (!f || !path) return kIoNoFile;
    platform::FileMode fileMode;
    switch (mode) {
    case IO_CREATE: fileMode = platform::FileMode::Create; break;
    case IO_READ: fileMode = platform::FileMode::Read; break;
    case IO_APPEND: fileMode = platform::FileMode::Append; break;
    default: return kIoNoFile;
    }
    int handle = f->open(path, fileMode);
    // A handle of zero or below from the platform becomes kIoNoFile, so callers never see 0 as an
    // open file.
    return handle > 0 ? handle : kIoNoFile;
}

int32_t ioPrintf(int file, const char* format, ...) {
    char text[kPrintfLimit + 1];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // vsnprintf returns the length the whole text would have had, so it is clamped to what the
    // buffer kept; length + 1 also writes the zero. Example: "%d" with 42 gives n = 2 and writes 3
    // bytes, "42" and the zero; a 1500-character text writes 1023 characters and the zero.
    if (n < 0) return 0;
    size_t length = static_cast<size_t>(n) < kPrintfLimit ? static_cast<size_t>(n) : kPrintfLimit;
    return ioWrite(file, text, static_cast<int32_t>(length + 1));
}

int32_t ioSeek(int file, int32_t distance, int origin) {
    platform::Files* f = files();
    if (!f) return -1;
    platform::SeekFrom from;
    switch (origin) {
    case IO_SEEK_START: from = platform::SeekFrom::Start; break;
    case IO_SEEK_CURRENT: from = platform::SeekFrom::Current; break;
    case IO_SEEK_END: from = platform::SeekFrom::End; break;
    default: return -1;
    }
    int64_t pos = f->seek(file, distance, from);
    // Positions beyond the int32 range are reported as -1, the same as a failed seek.
    return pos < 0 || pos > INT32_MAX ? -1 : static_cast<int32_t>(pos);
}

int32_t ioWrite(int file, const void* buffer, int32_t n) {
    platform::Files* f = files();
    if (!f || n <= 0 || !buffer) return 0;
    int64_t put = f->write(file, buffer, static_cast<size_t>(n));
    // A platform error is reported as 0, so callers cannot tell it from nothing written.
    return put < 0 ? 0 : static_cast<int32_t>(put);
}

int32_t ioRead(int file, void* buffer, int32_t n) {
    platform::Files* f = files();
    if (!f || n <= 0 || !buffer) return 0;
    int64_t got = f->read(file, buffer, static_cast<size_t>(n));
    return got < 0 ? 0 : static_cast<int32_t>(got);
}

char* ioReadLine(int file) {
    char line[kIoMaxLine];
    int length = 0;
    for (;;) {
        int c = readByte(file);
        if (c < 0 || c == '\n' || c == '\0') break;
        if (c == '\r' || c == '\t') continue;
        line[length++] = static_cast<char>(c);
        // The check runs straight after each store, so the buffer never takes more than kIoMaxLine
        // characters.
        if (length == kIoMaxLine) ERR_FATAL(ERR_LINE_TOO_LONG);
    }
    // The end of the file also ends a line: a last line that was written
    // without a terminator is kept, not lost.
    if (length == 0) return nullptr;
    // The line is copied into a block of exactly its length plus the terminator.
    auto* copy = static_cast<char*>(memAlloc(static_cast<size_t>(length) + 1));
    std::memcpy(copy, line, static_cast<size_t>(length));
    copy[length] = '\0';
    return copy;
}

// anyByte separates an empty line, which returns 0, from the end of the file, which returns -1.
// Characters past size - 1 are still read and dropped, so the next call starts on the next line.
// Example: size 4 and the line "HELLO" gives "HEL" and returns 3.
int ioReadLineInto(int file, char* buffer, int size) {
    if (!buffer || size < 1) return -1;
    int length = 0;
    bool anyByte = false;
    for (;;) {
        int c = readByte(file);
        if (c < 0) {
            if (!anyByte) return -1;
            break;
        }
        anyByte = true;
        if (c == '\n' || c == '\0') break;
        if (c == '\r' || c == '\t') continue;
        if (length < size - 1) buffer[length++] = static_cast<char>(c);
    }
    // length is at most size - 1 here, so the terminator always fits.
    buffer[length] = '\0';
    return length;
}

int ioClose(int file) {
    platform::Files* f = files();
    return f && f->close(file) ? 1 : 0;
}

int ioDiscard(int file) {
    platform::Files* f = files();
    return f && f->discard(file) ? 1 : 0;
}

// A name that starts with '/' is taken as a host path. An empty saves folder leaves the name bare,
// and a '/' is added only when the folder lacks one. Example: "/saves" and "Tunisia.sgm" give
// "/saves/Tunisia.sgm".
std::string ioSavePath(const std::string& name) {
    platform::Files* f = files();
    if (!f || name.empty() || name[0] == '/') return name;
    std::string folder = f->savesFolder();
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

int32_t ioFileSize(const char* path) {
    int file = ioOpen(path, IO_READ);
    if (file == kIoNoFile) return 0;
    // files() cannot be null here, because ioOpen returned a handle only through it; the handle is
    // closed before the size is checked.
    int64_t size = files()->seek(file, 0, platform::SeekFrom::End);
    ioClose(file);
    return size < 0 || size > INT32_MAX ? 0 : static_cast<int32_t>(size);
}

void ioRestoreDialog(const char* extension) {
    platform::Dialogs* d = appDialogs();
    // With no dialog service the name is empty, the same as a cancel.
    gRestoreName = d ? d->openFileDialog(extension ? extension : "") : std::string();
}

void ioSaveDialog(const char* extension) {
    platform::Dialogs* d = appDialogs();
    std::string ext = extension ? extension : "";
    std::string name = d ? d->saveFileDialog(ext) : std::string();
    gSaveName = name;
    // A cancel leaves gSaveName empty and shows nothing.
    if (name.empty()) return;

    // The same name the chooser judged before it let the choice through.
    gSaveName = platform::savedGameFileName(name, ext);
    // Only a replaced extension is announced; one put on a bare name is not.
    if (gSaveName != name && gSaveName != name + "." + ext) errBox("Saving as '%s'", gSaveName.c_str());
}

// The pointer points into the module string, so it stays valid only until the next dialog of the
// same kind.
const char* ioRestoreName() { return gRestoreName.c_str(); }
const char* ioSaveName() { return gSaveName.c_str(); }
