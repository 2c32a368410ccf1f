#pragma once
#include "platform/log.h"

namespace platform {

// Writes each line to stderr, prefixed with its level.
class StderrLog final : public Log {
public:
    void write(LogLevel level, const std::string& text) override;
};

} // namespace platform
