#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// How a file is opened. Create replaces the file only when it is closed, so a
// save that is cut short (crash, fatal error, full disk) leaves the previous
// file as it was.
enum class FileMode : uint8_t { Create, Read, Append };
enum class SeekFrom : uint8_t { Start, Current, End };
enum class DriveKind : uint8_t { None, Fixed, CdRom };

struct FolderEntry {
    std::string name;
    bool folder = false;
};

// Files by the names the game uses. A game path is written the Windows way
// ("D:\MOVIES\12.AVI", "\where", "resource\4.TGA"): a drive letter names a
// mapped host folder, a path without a drive starts in the data folder, which
// plays the part of the current folder; every element is looked up without
// regard to case. A path that begins with '/' is a host path (the saved-game
// chooser hands those out). A path that climbs out of its drive with ".." or
// names an unmapped drive cannot be opened.
class Files {
public:
    virtual ~Files() = default;
    // A handle above 0, or -1 when the file cannot be opened.
    virtual int open(const std::string& path, FileMode mode) = 0;
    // Bytes read (fewer only at the end of the file), or -1 for a bad handle.
    virtual int64_t read(int handle, void* buffer, size_t n) = 0;
    virtual int64_t write(int handle, const void* buffer, size_t n) = 0;
    // The new position, or -1.
    virtual int64_t seek(int handle, int64_t distance, SeekFrom from) = 0;
    // False for a bad handle or when a created file could not be put in place.
    virtual bool close(int handle) = 0;
    // Closes without finishing: a created file is dropped and whatever it
    // replaces stays as it was. False for a bad handle.
    virtual bool discard(int handle) = 0;
    virtual bool exists(const std::string& path) = 0;   // a file, not a folder
    // The folder's entries sorted by name; empty when it cannot be read.
    virtual std::vector<FolderEntry> list(const std::string& folder) = 0;
    virtual bool makeFolder(const std::string& path) = 0;   // with its parents
    virtual DriveKind driveKind(char letter) = 0;
    // Host path of the saved-game folder, created when missing.
    virtual std::string savesFolder() = 0;
    // Host path of the folder the player's settings are kept in (not
    // created here: only the first file written there makes it), or empty
    // when settings are not kept.
    virtual std::string settingsFolder() { return {}; }
};

} // namespace platform
