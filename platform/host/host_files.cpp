/*
 * Serves the game's file calls on the host file system, mapping each game path through a PathMap
 * rebuilt from the settings on every call. Open files are numbered handles in files_, each holding
 * a POSIX descriptor. Create writes to a uniquely named part file beside the target. close syncs
 * that file and renames it into place, while discard and the destructor delete it. read and write
 * loop over short transfers and retry on EINTR. The folder queries choose in order between
 * settings, constructor fallbacks, the data folder and the XDG environment variables.
 */
#include "platform/host/host_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "platform/host/path_map.h"
#include "platform/settings.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

std::string currentFolder() {
    std::error_code ec;
    // If the working folder cannot be read, "." stands in for it.
    fs::path p = fs::current_path(ec);
    return ec ? std::string(".") : p.string();
}

bool isRegularFile(const std::string& hostPath) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file counts, while folders and devices
    // do not.
    return ::stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

HostFiles::HostFiles(const Settings& settings, std::string fallbackSavesFolder, std::string fallbackSettingsFolder)
    : settings_(settings), fallbackSavesFolder_(std::move(fallbackSavesFolder)),
      fallbackSettingsFolder_(std::move(fallbackSettingsFolder)) {}

// An unfinished Create is dropped, never put in place: whatever was being
// written was cut short.
HostFiles::~HostFiles() {
    for (auto& [handle, file] : files_) {
        ::close(file.fd);
        if (!file.partPath.empty()) ::unlink(file.partPath.c_str());
    }
}

std::optional<std::string> HostFiles::hostPath(const std::string& gamePath) const {
    // The current folder is the data folder only when QUORVANE_DATA is unset. Rebuilding the map
    // each call means a changed setting applies to the next lookup.
    return mapGamePath(PathMap::fromSettings(settings_, currentFolder()), gamePath);
}

int HostFiles::open(const std::string& path, FileMode mode) {
    auto host = hostPath(path);
    if (!host) return -1;
    OpenFile file;
    switch (mode) {
    case FileMode::Read:
        // A folder or a missing file fails here, before any descriptor is opened.
        if (!isRegularFile(*host)) return -1;
        file.fd = ::open(host->c_str(), O_RDONLY | O_CLOEXEC);
        break;
    case FileMode::Append:
        if (fs::is_directory(*host)) return -1;
        // The file is created if missing and never truncated; the position is set to the end once,
        // so a later seek can still move it.
        file.fd = ::open(host->c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (file.fd >= 0 && ::lseek(file.fd, 0, SEEK_END) < 0) {
            ::close(file.fd);
            return -1;
        }
        break;
    case FileMode::Create: {
        if (fs::is_directory(*host)) return -1;
        // Written beside the target and renamed over it on close, so the
        // old file stays whole until the new one is complete.
        for (int attempt = 0; attempt < 16 && file.fd < 0; ++attempt) {
            // For example, "SAVE1.DAT" opened by process 4242 with the counter at 0 is written as
            // "SAVE1.DAT.part-4242-0"; each attempt uses a fresh counter value.
            file.partPath = *host + ".part-" + std::to_string(::getpid()) + "-" +
                            std::to_string(partCounter_++);
            file.fd = ::open(file.partPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            // Only a name clash is retried, up to 16 names; any other error ends the loop with no
            // descriptor.
            if (file.fd < 0 && errno != EEXIST) break;
        }
        if (file.fd < 0) return -1;
        file.finalPath = *host;
        break;
    }
    }
    if (file.fd < 0) return -1;
    // Handles start at 1, so a caller can treat -1 as failure.
    int handle = nextHandle_++;
    if (nextHandle_ <= 0) nextHandle_ = 1;
    files_[handle] = std::move(file);
    return handle;
}

int64_t HostFiles::read(int handle, void* buffer, size_t n) {
    auto it = files_.find(handle);
    if (it == files_.end()) return -1;
    size_t done = 0;
    auto* out = static_cast<char*>(buffer);
    // A short read stops at end of file, so asking for 100 bytes from a 30-byte file returns 30.
    // An error after some data returns the count read so far; only an error before any data
    // returns -1.
    while (done < n) {
        ssize_t got = ::read(it->second.fd, out + done, n - done);
        if (got < 0) {
            if (errno == EINTR) continue;
            return done > 0 ? static_cast<int64_t>(done) : -1;
        }
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    return static_cast<int64_t>(done);
}

int64_t HostFiles::write(int handle, const void* buffer, size_t n) {
    auto it = files_.find(handle);
    if (it == files_.end()) return -1;
    size_t done = 0;
    const auto* in = static_cast<const char*>(buffer);
    while (done < n) {
        ssize_t put = ::write(it->second.fd, in + done, n - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            // As in read, a failure after some bytes reports the partial count rather than -1.
            return done > 0 ? static_cast<int64_t>(done) : -1;
        }
        done += static_cast<size_t>(put);
    }
    return static_cast<int64_t>(done);
}

int64_t HostFiles::seek(int handle, int64_t distance, SeekFrom from) {
    auto it = files_.find(handle);
    if (it == files_.end()) return -1;
    int whence = from == SeekFrom::Start ? SEEK_SET : from == SeekFrom::Current ? SEEK_CUR : SEEK_END;
    off_t pos = ::lseek(it->second.fd, static_cast<off_t>(distance), whence);
    return pos < 0 ? -1 : static_cast<int64_t>(pos);
}

bool HostFiles::close(int handle) {
    auto it = files_.find(handle);
    if (it == files_.end()) return false;
    // The entry is removed before any system call, so the handle is gone even when closing fails.
    OpenFile file = std::move(it->second);
    files_.erase(it);
    bool ok = true;
    if (!file.partPath.empty()) {
        // The data is synced before the rename, so the target is only ever replaced by a complete
        // file. Each step's failure is folded into ok while the close still runs. On any failure
        // the part file is deleted and the old target is left as it was.
        ok = ::fsync(file.fd) == 0;
        ok = (::close(file.fd) == 0) && ok;
        if (ok) ok = ::rename(file.partPath.c_str(), file.finalPath.c_str()) == 0;
        if (!ok) ::unlink(file.partPath.c_str());
        return ok;
    }
    return ::close(file.fd) == 0;
}

bool HostFiles::discard(int handle) {
    auto it = files_.find(handle);
    if (it == files_.end()) return false;
    OpenFile file = std::move(it->second);
    files_.erase(it);
    ::close(file.fd);
    // Unlike close, the part file is never renamed, so the target keeps its old contents.
    if (!file.partPath.empty()) ::unlink(file.partPath.c_str());
    return true;
}

bool HostFiles::exists(const std::string& path) {
    auto host = hostPath(path);
    // A folder or an unmappable path reports false.
    return host && isRegularFile(*host);
}

std::vector<FolderEntry> HostFiles::list(const std::string& folder) {
    std::vector<FolderEntry> entries;
    auto host = hostPath(folder);
    if (!host) return entries;
    std::error_code ec;
    fs::directory_iterator it(*host, ec);
    if (ec) return entries;
    // An iteration error stops the listing with the entries gathered so far; an entry whose type
    // cannot be read counts as a file.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        entries.push_back({it->path().filename().string(), it->is_directory(ec)});
    }
    // Sorting by byte order makes the listing independent of the order the host returns entries
    // in.
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

bool HostFiles::makeFolder(const std::string& path) {
    auto host = hostPath(path);
    if (!host) return false;
    std::error_code ec;
    fs::create_directories(*host, ec);
    // Success is judged by the folder existing afterwards, so a folder that was already there also
    // returns true.
    return fs::is_directory(*host, ec);
}

DriveKind HostFiles::driveKind(char letter) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return DriveKind::None;
    PathMap map = PathMap::fromSettings(settings_, currentFolder());
    // A letter listed as CD-ROM is reported as such even if no drive folder is mapped for it.
    if (map.cdromDrives.find(letter) != std::string::npos) return DriveKind::CdRom;
    return map.drives[static_cast<size_t>(letter - 'A')].empty() ? DriveKind::None : DriveKind::Fixed;
}

std::string HostFiles::savesFolder() {
    std::string folder = settings_.getOr("QUORVANE_SAVE_DIR", "");
    if (folder.empty()) folder = fallbackSavesFolder_;
    if (folder.empty()) folder = PathMap::fromSettings(settings_, currentFolder()).dataFolder;
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::path absolute = fs::absolute(folder, ec);
    // The chosen folder is created if needed; if it cannot be made absolute, it is returned as
    // given.
    return ec ? folder : absolute.lexically_normal().string();
}

std::string HostFiles::settingsFolder() {
    std::string folder = settings_.getOr("QUORVANE_SETTINGS_DIR", "");
    // Unlike the saves folder, nothing is created here.
    if (folder.empty()) return fallbackSettingsFolder_;
    std::error_code ec;
    fs::path absolute = fs::absolute(folder, ec);
    return ec ? folder : absolute.lexically_normal().string();
}

std::string HostFiles::userSettingsFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG value is ignored, as the XDG base directory rules require; with no usable
    // HOME either, the result is empty.
    if (xdg && *xdg == '/') return std::string(xdg) + "/quorvane";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.config/quorvane";
    return {};
}

std::string HostFiles::userSavesFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/quorvane/saves";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/quorvane/saves";
    return {};
}

} // namespace platform
