#pragma once
#include <string>

namespace platform {

enum class LogLevel : uint8_t { Debug, Info, Warning, Error };

// Where the engine's debug texts go. Text is written as it stands, never
// used as a format.
class Log {
public:
    virtual ~Log() = default;
    virtual void write(LogLevel level, const std::string& text) = 0;
};

} // namespace platform
