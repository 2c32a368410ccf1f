/*
 * Writes each log line to stderr as "quorvane <level>: text" followed by a newline, and drops
 * debug lines unless they were enabled.
 */
#include "platform/stderr_log.h"

#include <cstdio>

#include "platform/env_settings.h"

namespace platform {

// Only the exact value 1 turns debug on; a missing or malformed setting falls back to 0 through
// getInt.
StderrLog::StderrLog() : showDebug_(EnvSettings().getInt("QUORVANE_DEBUG", 0) == 1) {}

void StderrLog::write(LogLevel level, const std::string& text) {
    if (level == LogLevel::Debug && !showDebug_) return;
    static constexpr const char* kNames[] = {"debug", "info", "warning", "error"};
    const auto index = static_cast<unsigned>(level);
    // A level past the table's four names is printed as "log".
    const char* name = index < 4 ? kNames[index] : "log";
    std::fprintf(stderr, "quorvane %s: ", name);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
}

} // namespace platform
