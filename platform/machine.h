#pragma once
#include <cstdint>

namespace platform {

// What the engine asks of the machine itself.
class Machine {
public:
    virtual ~Machine() = default;
    // Physical memory as the engine sees it, capped by QUORVANE_MEMORY_MB so the
    // engine's 32-bit budget arithmetic never overflows.
    virtual uint32_t physicalMemoryBytes() const = 0;
    virtual bool slowProcessor() const = 0;   // always false on the machines we run on
};

} // namespace platform
