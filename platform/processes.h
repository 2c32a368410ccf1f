#pragma once
#include <string>
#include <vector>

namespace platform {

// Starting another program: an absolute path and its arguments, no shell and
// no search of the current folder. Does not wait for it. The child starts in
// `workingFolder` (empty: ours); this process's own folder never changes.
class Processes {
public:
    virtual ~Processes() = default;
    virtual bool start(const std::string& absolutePath, const std::vector<std::string>& args,
                       const std::string& workingFolder) = 0;
    bool start(const std::string& absolutePath, const std::vector<std::string>& args) {
        return start(absolutePath, args, std::string());
    }
};

} // namespace platform
