#pragma once
// Files on the host's own file system, reached through the game's drive map
// (see path_map.h). Both backends use it; what differs is where their
// settings come from and the saved-game folder they fall back to.
#include <map>
#include <optional>
#include <string>

#include "platform/files.h"

namespace platform {

class Settings;

class HostFiles final : public Files {
public:
    // fallbackSavesFolder is used when QUORVANE_SAVE_DIR is not set; when it
    // is empty too, saves go to the data folder. fallbackSettingsFolder is
    // used when QUORVANE_SETTINGS_DIR is not set; when it is empty too,
    // settings are not kept.
    HostFiles(const Settings& settings, std::string fallbackSavesFolder,
              std::string fallbackSettingsFolder = {});
    ~HostFiles() override;
    HostFiles(const HostFiles&) = delete;
    HostFiles& operator=(const HostFiles&) = delete;

    int open(const std::string& path, FileMode mode) override;
    int64_t read(int handle, void* buffer, size_t n) override;
    int64_t write(int handle, const void* buffer, size_t n) override;
    int64_t seek(int handle, int64_t distance, SeekFrom from) override;
    bool close(int handle) override;
    bool discard(int handle) override;
    bool exists(const std::string& path) override;
    std::vector<FolderEntry> list(const std::string& folder) override;
    bool makeFolder(const std::string& path) override;
    DriveKind driveKind(char letter) override;
    std::string savesFolder() override;
    std::string settingsFolder() override;

    // The host path a game path maps to, or nothing when it is refused.
    std::optional<std::string> hostPath(const std::string& gamePath) const;
    int openCount() const { return static_cast<int>(files_.size()); }

    // $XDG_DATA_HOME/quorvane/saves, or ~/.local/share/quorvane/saves.
    static std::string userSavesFolder();
    // $XDG_CONFIG_HOME/quorvane, or ~/.config/quorvane.
    static std::string userSettingsFolder();

private:
    struct OpenFile {
        int fd = -1;
        std::string partPath;    // Create: the file being written
        std::string finalPath;   // Create: where it goes on close
    };

    const Settings& settings_;
    std::string fallbackSavesFolder_;
    std::string fallbackSettingsFolder_;
    std::map<int, OpenFile> files_;
    int nextHandle_ = 1;
    unsigned partCounter_ = 0;
};

} // namespace platform
