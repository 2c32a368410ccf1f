#pragma once
// A log that keeps nothing: the headless log records every line, and a
// fuzzer's millions of inputs would grow it without end.
#include <string>

#include "platform/log.h"

class DroppedLog final : public platform::Log {
public:
    void write(platform::LogLevel, const std::string&) override {}
};
