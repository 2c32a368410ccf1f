#include "platform/dialogs.h"

#include "platform/log.h"

namespace platform {

void logBox(Log& log, const std::string& caption, const std::string& text, BoxIcon icon) {
    // A box's line breaks only wrap its text: the log keeps one line per box.
    std::string line = "box \"" + caption + "\": ";
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') {
            if (!line.empty() && line.back() != ' ') line += ' ';
            continue;
        }
        if (c == ' ' && !line.empty() && line.back() == ' ') continue;
        line += c;
    }
    const LogLevel level = icon == BoxIcon::Error     ? LogLevel::Error
                           : icon == BoxIcon::Warning ? LogLevel::Warning
                                                      : LogLevel::Info;
    log.write(level, line);
}

} // namespace platform
