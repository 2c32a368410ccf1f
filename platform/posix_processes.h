#pragma once
#include "platform/processes.h"

#include <sys/types.h>

#include <vector>

namespace platform {

// Starts programs with posix_spawn: the path must be absolute, the arguments
// go to the program as they are (no shell, no PATH search), and no file
// descriptor beyond stdin/stdout/stderr is inherited. It does not wait; the
// children that have ended are reaped at the next start and on destruction.
class PosixProcesses final : public Processes {
public:
    PosixProcesses() = default;
    ~PosixProcesses() override;
    PosixProcesses(const PosixProcesses&) = delete;
    PosixProcesses& operator=(const PosixProcesses&) = delete;

    using Processes::start;
    bool start(const std::string& absolutePath, const std::vector<std::string>& args,
               const std::string& workingFolder) override;

private:
    void reapEnded();
    std::vector<pid_t> children_;
};

} // namespace platform
