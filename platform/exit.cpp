/*
 * Flushes stdout and stderr, which std::_Exit leaves unflushed, and then ends the process at once.
 */
#include "platform/exit.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void exitProcess(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(code);
}

} // namespace platform
