/*
 * Starts children with posix_spawn and keeps their pids in children_ until they are reaped. Each
 * start first reaps the children that have ended. The destructor reaps once more but does not wait
 * for those still running.
 */
#include "platform/posix_processes.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

extern char** environ;

namespace platform {

PosixProcesses::~PosixProcesses() { reapEnded(); }

void PosixProcesses::reapEnded() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        // With WNOHANG, 0 means the child still runs, so it stays in the list; any other result
        // drops it.
        return waitpid(pid, &status, WNOHANG) != 0;   // ended (pid) or gone (-1)
    });
}

bool PosixProcesses::start(const std::string& absolutePath, const std::vector<std::string>& args,
                           const std::string& workingFolder) {
    reapEnded();
    if (absolutePath.empty() || absolutePath.front() != '/') return false;
    // An embedded NUL would cut the C string short and run a different path.
    if (absolutePath.find('\0') != std::string::npos) return false;
    if (workingFolder.find('\0') != std::string::npos) return false;

    std::vector<char*> argv;
    // Room for argv[0] (the program path), the arguments and the closing null.
    argv.reserve(args.size() + 2);
    argv.push_back(const_cast<char*>(absolutePath.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    if (posix_spawnattr_init(&attr) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return false;
    }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // Closes every descriptor from 3 upward in the child. This action is only added where glibc
    // provides it.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    // The child changes folder, never this process; a folder that cannot be
    // entered makes the start fail.
    if (!workingFolder.empty() && posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str()) != 0) {
        posix_spawnattr_destroy(&attr);
        posix_spawn_file_actions_destroy(&actions);
        return false;
    }
    // The child starts with default signal handling and nothing blocked,
    // whatever this process has set up for itself.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    // The child gets this process's environment unchanged.
    const int rc = posix_spawn(&pid, absolutePath.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    // A failed spawn records no pid.
    if (rc != 0) return false;
    children_.push_back(pid);
    return true;
}

} // namespace platform
