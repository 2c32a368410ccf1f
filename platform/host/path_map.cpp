#include "platform/host/path_map.h"

#include <dirent.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/settings.h"

namespace platform {
namespace fs = std::filesystem;

PathMap PathMap::fromSettings(const Settings& settings, const std::string& fallbackDataFolder) {
    PathMap map;
    map.dataFolder = settings.getOr("QUORVANE_DATA", "");
    if (map.dataFolder.empty()) map.dataFolder = fallbackDataFolder;
    std::string name = "QUORVANE_DRIVE_A";
    for (int i = 0; i < 26; ++i) {
        name.back() = static_cast<char>('A' + i);
        map.drives[static_cast<size_t>(i)] = settings.getOr(name, "");
    }
    for (char c : settings.getOr("QUORVANE_CDROM_DRIVES", "")) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c >= 'A' && c <= 'Z') map.cdromDrives.push_back(c);
    }
    return map;
}

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
}

bool NameMatch::offer(std::string_view entry) {
    if (exact_ || entry.empty() || !sameNameIgnoringCase(entry, name_)) return false;
    exact_ = entry == name_;
    if (!exact_ && found() && entry >= best_) return false;
    best_ = entry;
    return true;
}

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// The entry of folder that element names (NameMatch), or element itself.
std::string matchElement(const fs::path& folder, const std::string& element) {
    std::error_code ec;
    if (fs::exists(folder / element, ec)) return element;
    NameMatch match(element);
    // The folder is read with readdir, not std::filesystem's iterator: a
    // lookup of a name the data lacks reads the whole folder, and building a
    // path object per entry made that most of a headless start-up.
    DIR* dir = opendir(folder.c_str());
    if (!dir) return element;
    while (const dirent* entry = readdir(dir)) match.offer(entry->d_name);
    closedir(dir);
    return match.found() ? match.entry() : element;
}

} // namespace

std::optional<std::string> mapGamePath(const PathMap& map, const std::string& gamePath) {
    if (gamePath.empty() || gamePath.find('\0') != std::string::npos) return std::nullopt;

    std::string root;
    size_t start = 0;
    if (gamePath[0] == '/') {
        root = "/";
    } else if (gamePath.size() >= 2 && gamePath[1] == ':' &&
               ((gamePath[0] >= 'A' && gamePath[0] <= 'Z') || (gamePath[0] >= 'a' && gamePath[0] <= 'z'))) {
        char letter = static_cast<char>(gamePath[0] & ~0x20);
        root = map.drives[static_cast<size_t>(letter - 'A')];
        if (root.empty()) return std::nullopt;
        start = 2;
    } else {
        // A leading backslash means the top of the current drive, which for
        // the game is its data folder.
        root = map.dataFolder.empty() ? std::string(".") : map.dataFolder;
    }

    std::vector<std::string> elements;
    size_t i = start;
    while (i < gamePath.size()) {
        while (i < gamePath.size() && isSeparator(gamePath[i])) ++i;
        size_t end = i;
        while (end < gamePath.size() && !isSeparator(gamePath[end])) ++end;
        if (end > i) {
            std::string element = gamePath.substr(i, end - i);
            if (element == "..") {
                if (elements.empty()) return std::nullopt;
                elements.pop_back();
            } else if (element != ".") {
                elements.push_back(std::move(element));
            }
        }
        i = end;
    }

    fs::path host(root);
    bool onDisk = true;   // once an element is missing, the rest are new names
    for (const std::string& element : elements) {
        std::string name = onDisk ? matchElement(host, element) : element;
        host /= name;
        if (onDisk) {
            std::error_code ec;
            onDisk = fs::exists(host, ec);
        }
    }
    return host.string();
}

} // namespace platform
