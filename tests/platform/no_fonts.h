#pragma once
// For the length of a test, fontconfig finds no font at all (the committed
// tests/data/no-fonts.conf): what the test draws must come from the fonts
// the program or the tests carry, never from the machine's.
#include <cstdlib>
#include <optional>
#include <string>

class NoInstalledFonts {
public:
    NoInstalledFonts() {
        if (const char* was = std::getenv("FONTCONFIG_FILE")) was_ = was;
        setenv("FONTCONFIG_FILE", QUORVANE_NO_FONTS_CONF, 1);
    }
    ~NoInstalledFonts() {
        if (was_) setenv("FONTCONFIG_FILE", was_->c_str(), 1);
        else unsetenv("FONTCONFIG_FILE");
    }
    NoInstalledFonts(const NoInstalledFonts&) = delete;
    NoInstalledFonts& operator=(const NoInstalledFonts&) = delete;

private:
    std::optional<std::string> was_;
};
