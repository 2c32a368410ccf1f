// Linked into every test binary: a message box that a test neither answered
// from the queue nor looked at fails that test, as a box nobody expected
// would stop a player.
#include <gtest/gtest.h>

#include "platform/headless/headless_parts.h"

namespace {

void failOnUnexpectedBoxes(const std::vector<platform::RecordedBox>& boxes) {
    for (const platform::RecordedBox& box : boxes)
        ADD_FAILURE() << "a box nobody expected: \"" << box.caption << "\": " << box.text;
}

[[maybe_unused]] const bool installed = [] {
    platform::unexpectedBoxesReport = failOnUnexpectedBoxes;
    return true;
}();

} // namespace
