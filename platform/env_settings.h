#pragma once
#include "platform/settings.h"

#include <utility>
#include <vector>

namespace platform {

// Settings read from the process environment. Only QUORVANE_* names are
// looked up, so no other part of the program can read unrelated variables
// through this door.
class EnvSettings final : public Settings {
public:
    std::optional<std::string> get(std::string_view name) const override;
    // Every QUORVANE_* variable that is set, as name and value, sorted by
    // name (lets a run hand the real settings to another backend's store).
    std::vector<std::pair<std::string, std::string>> all() const;
};

// The limits of QUORVANE_SCREEN: the 512x480 play area must fit, and no side
// is absurdly large.
constexpr int SCREEN_MIN_WIDTH = 512;
constexpr int SCREEN_MIN_HEIGHT = 480;
constexpr int SCREEN_MAX_SIDE = 8192;

// The logical screen size from QUORVANE_SCREEN ("WxH"). Sizes outside the
// limits and malformed values give the default.
struct ScreenSize {
    int width = 640;
    int height = 480;
};
ScreenSize screenSizeSetting(const Settings& settings);
// The parser behind it: false when text is not "WxH" within the limits.
bool parseScreenSize(std::string_view text, ScreenSize& out);

// Main-loop passes a second from QUORVANE_PASS_RATE: the window's pace, the
// program's headless run's and the test harness's. Values outside 1..1000
// give the default.
constexpr long PASS_RATE_DEFAULT = 120;
constexpr long PASS_RATE_MOST = 1000;
long passRateSetting(const Settings& settings);

} // namespace platform
