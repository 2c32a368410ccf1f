#pragma once
// File access by handle, the line reader of saved-game text records, and the
// open and save dialogs through which the player names a saved game.
// Paths are the game's own (Windows-style) names; the platform maps them.
#include <cstdint>
#include <string>

constexpr int kIoNoFile = -1;
constexpr int kIoMaxLine = 2048;   // ioReadLine stops the program at this many characters

enum IoOpenMode : int {
    IO_CREATE = 0,   // create or truncate, write access
    IO_READ = 1,     // an existing file, for reading
    IO_APPEND = 2,   // open or create for writing, positioned at the end
};

enum IoSeekOrigin : int { IO_SEEK_START = 0, IO_SEEK_CURRENT = 1, IO_SEEK_END = 2 };

// The handle, or kIoNoFile when the file cannot be opened (or the mode is unknown).
int ioOpen(const char* path, int mode);
// Formats (at most 1023 characters) and writes the text with its terminating
// zero byte, so strings with spaces survive the line reader. Bytes written.
int32_t ioPrintf(int file, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The new position, or -1 (bad handle or origin).
int32_t ioSeek(int file, int32_t distance, int origin);
int32_t ioWrite(int file, const void* buffer, int32_t n);
// Bytes read, 0 at the end of the file.
int32_t ioRead(int file, void* buffer, int32_t n);
// One line as a new memAlloc block (the caller gives it back with memFree).
// A line ends at a line feed or a zero byte; carriage returns and tabs are
// dropped. Null for an empty line or at the end of the file. A last line with
// no terminator is still returned. kIoMaxLine characters are fatal (ERR_LINE_TOO_LONG).
char* ioReadLine(int file);
// The same rules into the caller's buffer: at most size - 1 characters are
// kept and the rest of a longer line is skipped. The length, 0 for an empty
// line, -1 at the end of the file.
int ioReadLineInto(int file, char* buffer, int size);
// 1 when closed; 0 for a bad handle or when a created file could not be put in place.
int ioClose(int file);
// Closes without finishing: a file being created is dropped and the file it
// would have replaced stays whole. 1 when the handle was open.
int ioDiscard(int file);
// A saved game's name as a path: a name from the file dialogs (a host path)
// stays as it is; a bare name ("Tunisia.sgm") lies in the saved-game folder.
std::string ioSavePath(const std::string& name);
// The size in bytes, or 0 when the file cannot be opened for reading.
int32_t ioFileSize(const char* path);

// Shows the open-file dialog; the choice is read with ioRestoreName.
void ioRestoreDialog(const char* extension);
// Shows the save-file dialog; the choice is read with ioSaveName. The chosen
// file name is given the extension as platform::savedGameFileName does
// (announced with "Saving as '%s'" when it replaced another one).
void ioSaveDialog(const char* extension);
// The name chosen in the last open or save dialog; empty after a cancel.
const char* ioRestoreName();
const char* ioSaveName();
