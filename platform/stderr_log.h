#pragma once
#include "platform/log.h"

namespace platform {

// Writes each line to stderr, prefixed with its level. Debug lines are for
// whoever hunts a fault: they are written only with QUORVANE_DEBUG=1.
class StderrLog final : public Log {
public:
    StderrLog();
    explicit StderrLog(bool showDebug) : showDebug_(showDebug) {}
    void write(LogLevel level, const std::string& text) override;

private:
    bool showDebug_;
};

} // namespace platform
