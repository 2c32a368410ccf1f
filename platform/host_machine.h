#pragma once
#include "platform/machine.h"

namespace platform {

class Settings;

// The machine we run on. Physical memory comes from the system and is capped
// by QUORVANE_MEMORY_MB (default 256): the engine keeps its budget in signed
// 32-bit arithmetic, which a modern machine's memory would overflow.
class HostMachine final : public Machine {
public:
    explicit HostMachine(const Settings& settings);
    uint32_t physicalMemoryBytes() const override { return bytes_; }
    bool slowProcessor() const override { return false; }

    static constexpr long kDefaultCapMB = 256;
    static constexpr long kMaxCapMB = 4095;   // keeps the byte count inside 32 bits
    // The rule itself, apart from the system query: the smaller of the system's
    // memory and the cap; a cap outside 1..kMaxCapMB falls back to the default.
    static uint32_t cappedBytes(unsigned long long systemBytes, long capMB);

private:
    uint32_t bytes_;
};

} // namespace platform
