/*
 * Formats the engine's error and notice texts into fixed 256-byte buffers and shows them as modal
 * boxes through appDialogs(), so the game is held while each box is up. When the platform has no
 * dialogs, every box is skipped and the caller carries on. A fatal error logs its code, cause and
 * source place, shows only the code to the player, then ends the process. Debug texts never open a
 * box; they go only to the log.
 */
#include "dvelt/shell/apperror.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "dvelt/shell/appbox.h"
#include "dvelt/shell/engine.h"
#include "platform/dialogs.h"
#include "platform/exit.h"
#include "platform/log.h"

namespace {

constexpr const char* kFatalText =
    "You have encountered something we didn't expect\nplease try a different approach.";

// The boxes format into a buffer of this size; longer texts are cut.
constexpr size_t kBoxTextSize = 256;

// Takes a va_list that the caller has started and will end. vsnprintf cuts the text to 255
// characters plus the terminator, and an encoding failure (a negative result) yields an empty
// string rather than whatever the buffer held.
std::string formatBoxText(const char* format, va_list args) {
    char text[kBoxTextSize];
    int n = std::vsnprintf(text, sizeof text, format, args);
    if (n < 0) text[0] = '\0';
    return text;
}

// What each code means, for the log line of a fatal error: the player's box
// shows only the number.
const char* fatalCause(int code) {
    // Numbers with no enumerator, such as 6 or 11, fall to the default text.
    switch (code) {
    case ERR_LOGIC: return "logic error";
    case ERR_FILE_OPEN: return "a file that must exist cannot be opened";
    case ERR_MEM_RECORD: return "no memory for a record";
    case ERR_MEM_BITMAP: return "no memory for a bitmap";
    case ERR_LINE_TOO_LONG: return "a text line is too long";
    case ERR_LIST_FULL: return "a list is full";
    case ERR_TEXT_SPRITE: return "a text sprite cannot be created";
    case ERR_RESOURCE_SETUP: return "resource or disc set-up failed";
    case ERR_CACHE: return "cache set-up failed";
    case ERR_ARCHIVE_SIZE: return "an archive entry's sizes disagree";
    case ERR_GDI: return "a drawing surface cannot be created";
    case ERR_SOUND_RELEASE: return "the digital sound driver cannot be released";
    case ERR_CORRUPT_ATS: return "corrupt animation file";
    case ERR_WRONG_TGA: return "a picture of the wrong type or size";
    default: return "unknown error";
    }
}

// With no platform dialogs nothing is shown, and the caller goes on as though the box had been
// dismissed.
void showBox(const char* caption, const std::string& text, platform::BoxIcon icon) {
    if (auto* dialogs = appDialogs())
        dialogs->messageBox(caption, text, icon, platform::BoxButtons::Ok);
}

} // namespace

void errFatal(int line, const char* file, int code) {
    char text[kBoxTextSize];
    // The code is printed in hex inside the parentheses, so ERR_WRONG_TGA (22) reads "Error 0x(16)
    // ...".
    std::snprintf(text, sizeof text, "Error 0x(%x) %s", static_cast<unsigned>(code), kFatalText);
    // The player sees only the code; its cause and the place go to the log
    // for whoever has to find the fault.
    if (auto* log = engPlatform().log) {
        char where[kBoxTextSize];
        std::snprintf(where, sizeof where, "fatal error 0x%x (%s) at %s:%d", static_cast<unsigned>(code),
                      fatalCause(code), file ? file : "?", line);
        // Written before the box and the exit, so the cause reaches the log however the process
        // ends.
        log->write(platform::LogLevel::Error, where);
    }
    showBox("Info", text, platform::BoxIcon::Error);
    // Reached once the player closes the box, or at once when there are no dialogs.
    platform::exitProcess(1);
}

void errBox(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatBoxText(format, args);
    va_end(args);
    // The beep comes before the warning box, and only when dialogs exist.
    if (auto* dialogs = appDialogs()) dialogs->beep();
    showBox("Error!", text, platform::BoxIcon::Warning);
}

int errInfo(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatBoxText(format, args);
    va_end(args);
    showBox("Quorvane...", text, platform::BoxIcon::Information);
    // Always 0, whether or not a box could be shown.
    return 0;
}

void errNotice(const char* caption, const char* text) {
    // A null caption or text is replaced by an empty string before it becomes a std::string.
    showBox(caption ? caption : "", text ? text : "", platform::BoxIcon::Information);
}

int errAskYesNo(const char* caption, const char* question) {
    auto* dialogs = appDialogs();
    // With no dialogs the question counts as answered No.
    if (!dialogs) return 0;
    platform::BoxAnswer answer = dialogs->messageBox(caption ? caption : "", question ? question : "",
                                                     platform::BoxIcon::Question, platform::BoxButtons::YesNo);
    return answer == platform::BoxAnswer::Yes ? 1 : 0;
}

// Debug texts stop nobody: they go to the log instead of a modal box.
void errDebug(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatBoxText(format, args);
    va_end(args);
    if (auto* log = engPlatform().log) log->write(platform::LogLevel::Debug, text);
}
