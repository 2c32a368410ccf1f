#pragma once
// The one fatal-error routine and the engine's message boxes.
// Formats are always literals written here in the code; text that comes from
// data is passed as an argument ("%s"), never as the format.

// Fatal error codes, the number shown to the player.
enum ErrorCode : int {
    ERR_LOGIC = 0,
    ERR_FILE_OPEN = 1,
    ERR_MEM_RECORD = 2,
    ERR_MEM_BITMAP = 3,
    ERR_LINE_TOO_LONG = 4,
    ERR_LIST_FULL = 5,
    ERR_TEXT_SPRITE = 7,
    ERR_RESOURCE_SETUP = 8,
    ERR_CACHE = 9,
    ERR_ARCHIVE_SIZE = 10,
    ERR_GDI = 14,
    ERR_SOUND_RELEASE = 16,
    ERR_CORRUPT_ATS = 20,
    ERR_WRONG_TGA = 22,
};

// Shows "Error 0x(code) ..." and ends the process with exit code 1. Never returns.
[[noreturn]] void errFatal(int line, const char* file, int code);
#define ERR_FATAL(code) errFatal(__LINE__, __FILE__, (code))

void errBox(const char* format, ...) __attribute__((format(printf, 1, 2)));
int errInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A notice box with its own caption and an OK button; the text is shown as
// it stands (never a format).
void errNotice(const char* caption, const char* text);
// A yes/no question box (question icon); 1 when the player answered Yes.
int errAskYesNo(const char* caption, const char* question);
void errDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
