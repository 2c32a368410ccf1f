#include "platform/stderr_log.h"

#include <cstdio>

namespace platform {

void StderrLog::write(LogLevel level, const std::string& text) {
    static constexpr const char* kNames[] = {"debug", "info", "warning", "error"};
    const auto index = static_cast<unsigned>(level);
    const char* name = index < 4 ? kNames[index] : "log";
    std::fprintf(stderr, "quorvane %s: ", name);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
}

} // namespace platform
