#pragma once
// Turning the game's Windows-style names into host paths.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Settings;

// Where the game's drives and its current folder are on this machine.
struct PathMap {
    std::string dataFolder;                 // the current folder of the game
    std::array<std::string, 26> drives;     // host folder per drive letter; empty: unmapped
    std::string cdromDrives;                // upper-case letters of the drives that count as CD-ROM

    // QUORVANE_DATA (else fallbackDataFolder), QUORVANE_DRIVE_A..Z, QUORVANE_CDROM_DRIVES.
    static PathMap fromSettings(const Settings& settings, const std::string& fallbackDataFolder);
};

// The host path for a game path, or nothing when the path is refused (empty,
// an unmapped drive, ".." above the drive's or data folder's top, a NUL byte).
// Each element is matched without regard to case against what is on disk;
// elements that do not exist yet keep the spelling given, so new files can
// be created.
std::optional<std::string> mapGamePath(const PathMap& map, const std::string& gamePath);

// How a name finds an entry of a folder, for the file layer and for all that
// must agree with it (the saved-game chooser lists, finds and asks to
// replace by it): the entry spelt exactly so, else the smallest of the
// entries equal to it without regard to ASCII case, so the choice never
// depends on the order the entries come in.
class NameMatch {
public:
    explicit NameMatch(std::string_view name) : name_(name) {}
    // True when entry is the match so far.
    bool offer(std::string_view entry);
    bool found() const { return !best_.empty(); }
    const std::string& entry() const { return best_; }

private:
    std::string_view name_;
    std::string best_;
    bool exact_ = false;
};

// The same name without regard to ASCII case.
bool sameNameIgnoringCase(std::string_view a, std::string_view b);

} // namespace platform
