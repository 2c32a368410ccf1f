#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// QUORVANE_* settings. The real backend reads the environment; the headless
// backend reads a map the harness fills.
class Settings {
public:
    virtual ~Settings() = default;
    virtual std::optional<std::string> get(std::string_view name) const = 0;

    std::string getOr(std::string_view name, std::string_view fallback) const {
        auto v = get(name);
        return v ? *v : std::string(fallback);
    }
    long getInt(std::string_view name, long fallback) const;
};

} // namespace platform
