#pragma once
// Writes game data folders for tests, benchmarks and the demo: the resource
// map, one archive per disc (stored and zlib entries), the disc list with
// its streamed files, the "\where" file and loose trees. Formats of their own
// (pictures, animations, sounds ...) are encoded by other files of this
// folder and handed in here as bytes.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/mkdata/le_writer.h"

namespace quorvane::mkdata {

using Bytes = std::vector<uint8_t>;

// Resource types as the engine numbers them.
enum ResourceType : int {
    TYPE_VIEW = 0, TYPE_SOUND = 1, TYPE_MUSIC = 3, TYPE_PIC = 4, TYPE_TEXT = 6,
    TYPE_AVI = 7, TYPE_HTM = 8, TYPE_FACE = 9,
};

// How an entry is stored in its archive: the map's method byte.
enum class Packing : uint8_t { Stored = 0, Empty = 1, Zlib = 2 };

// The file extension of a type (".tga"), and the "\where" word of its kind ("PIC").
const char* typeExtension(int type);
const char* kindWord(int type);

struct ArchiveEntry {
    int type = 0;
    int number = 0;
    Bytes bytes;
    int disc = 0;
    Packing packing = Packing::Stored;
    // Set to write a different unpacked size than the bytes have (damaged data).
    int64_t unpackedSizeOverride = -1;
};

struct StreamedFile {
    std::string name;   // "12.AVI": a number and ".AVI", ".WAV" or ".HTM"
    Bytes bytes;
    int disc = 0;
};

class DataBuilder {
public:
    // Resources by type and number. The same resource may be added on several
    // discs; the map keeps the order of adding.
    ArchiveEntry& add(int type, int number, Bytes bytes, int disc = 0, Packing packing = Packing::Stored);
    ArchiveEntry& addText(int type, int number, const std::string& text, int disc = 0,
                          Packing packing = Packing::Stored);
    // A file read straight from disc (sounds, movies, pages), listed under its disc.
    void addStreamed(const std::string& name, Bytes bytes, int disc = 0);
    // Any other file, by its path below the data folder ("resource/4.tga").
    void addFile(const std::string& relativePath, Bytes bytes);

    // The value after '=' on the drive line of resource.ini. "." keeps every
    // disc in the data folder itself; "D:" puts them on a mapped drive.
    void setDrive(const std::string& drive) { drive_ = drive; }
    // At least this many discs (otherwise as many as the entries use).
    void setDiscCount(int discs) { discCount_ = discs; }
    // The archive's name as resource.ini gives it (default "DISC<n+1>.ARC").
    void setArchiveName(int disc, const std::string& name) { archiveNames_[disc] = name; }
    std::string archiveName(int disc) const;
    int discCount() const;

    // Installed layout into dataFolder: resource.map, resource.ini and the
    // added files. With discFolders empty, every disc's archive and streamed
    // files go to the data folder too; otherwise disc n's go to discFolders[n]
    // (the folders a test maps to the drive while that disc is "in").
    void writeInstalled(const std::string& dataFolder, const std::vector<std::string>& discFolders = {}) const;
    // Loose layout into dataFolder: every resource as its own file, in the
    // folder kindFolders names for its kind word ("PIC" -> "PICS"; a kind not
    // named goes to the data folder), streamed files into the folder of
    // their kind, a "\where" file listing kindFolders when it is not empty,
    // and the added files.
    void writeLoose(const std::string& dataFolder, const std::map<std::string, std::string>& kindFolders = {}) const;

    // A data folder over an installed one that stays untouched: dataFolder
    // links every file of installedFolder and holds this builder's resources
    // as local copies in its "resource" folder (the engine reads those before
    // the archive), its streamed and added files in place of the links. Only
    // for content canWriteOver() accepts.
    void writeOver(const std::string& installedFolder, const std::string& dataFolder) const;
    // Whether writeOver can lay this content over a folder: local copies are
    // read as they stand, so every resource must be on the first disc and
    // plain (no damaged size, no empty entry).
    bool canWriteOver() const;
    // Whether this builder writes every resource, streamed file and added file
    // that `other` writes (laid over other's, it hides all of them).
    bool writesAllOf(const DataBuilder& other) const;

    // Lays `top` over this content: each resource (by type and number),
    // streamed file and added file that `top` writes replaces this
    // builder's own, as writeOver lays it over a written folder.
    void layOver(const DataBuilder& top);

    const std::vector<ArchiveEntry>& entries() const { return entries_; }

    // One archive as bytes: the disc index byte, then per entry packed size,
    // unpacked size and packed bytes. offsets receives each entry's offset
    // (-1 for entries of other discs).
    Bytes archiveBytes(int disc, std::vector<int64_t>* offsets = nullptr) const;
    Bytes mapBytes() const;
    std::string iniText() const;

private:
    std::vector<ArchiveEntry> entries_;
    std::vector<StreamedFile> streamed_;
    std::vector<std::pair<std::string, Bytes>> files_;
    std::string drive_ = ".";
    int discCount_ = 1;
    std::map<int, std::string> archiveNames_;
};

// Small helpers for writing fixtures.
Bytes zlibPack(const Bytes& bytes);
void writeFileBytes(const std::string& path, const Bytes& bytes);

} // namespace quorvane::mkdata
