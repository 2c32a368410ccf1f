/*
 * Reports the host's physical memory, taken from sysconf and capped at a megabyte limit from the
 * settings.
 */
#include "platform/host_machine.h"

#include "platform/settings.h"

#include <unistd.h>

namespace platform {

namespace {
unsigned long long systemMemoryBytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // An unreadable count is passed on as 0, which cappedBytes treats as unknown.
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(pageSize);
}
} // namespace

uint32_t HostMachine::cappedBytes(unsigned long long systemBytes, long capMB) {
    if (capMB < 1 || capMB > kMaxCapMB) capMB = kDefaultCapMB;
    const unsigned long long cap = static_cast<unsigned long long>(capMB) * 1024ULL * 1024ULL;
    // An unknown system size is taken as "at least the cap".
    if (systemBytes == 0 || systemBytes > cap) systemBytes = cap;
    return static_cast<uint32_t>(systemBytes);
}

HostMachine::HostMachine(const Settings& settings)
    : bytes_(cappedBytes(systemMemoryBytes(), settings.getInt("QUORVANE_MEMORY_MB", kDefaultCapMB))) {}

} // namespace platform
