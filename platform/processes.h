#pragma once
#include <string>
#include <vector>

namespace platform {

// Starting another program: an absolute path and its arguments, no shell and
// no search of the current folder. Does not wait for it.
class Processes {
public:
    virtual ~Processes() = default;
    virtual bool start(const std::string& absolutePath, const std::vector<std::string>& args) = 0;
};

} // namespace platform
