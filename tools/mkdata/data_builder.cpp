/*
 * Collects resources, streamed files and added files in memory, then writes them out in one of
 * three layouts: an installed folder (map, ini and per-disc archives), a loose tree, or links over
 * an installed folder. The map needs each entry's offset inside its disc's archive, so mapBytes
 * and writeInstalled build each archive with archiveBytes first, and mapOf reads those offsets by
 * disc and entry index. Entries keep the order of adding, which both the map and the archives
 * follow. layOver and writesAllOf match resources by type and number, streamed files by name and
 * added files by path.
 */
#include "tools/mkdata/data_builder.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <zlib.h>

namespace quorvane::mkdata {
namespace fs = std::filesystem;

// Throws for any type outside the enum, which is what lets add use this function as a type check.
const char* typeExtension(int type) {
    switch (type) {
    case TYPE_VIEW: return ".ats";
    case TYPE_SOUND: return ".wav";
    case TYPE_MUSIC: return ".mid";
    case TYPE_PIC: return ".tga";
    case TYPE_TEXT: return ".msg";
    case TYPE_AVI: return ".avi";
    case TYPE_HTM: return ".htm";
    case TYPE_FACE: return ".fnt";
    default: throw std::invalid_argument("unknown resource type " + std::to_string(type));
    }
}

// Sound and music share the word "SOUND", so in a loose tree both land in the same folder.
const char* kindWord(int type) {
    switch (type) {
    case TYPE_VIEW: return "VIEW";
    case TYPE_SOUND:
    case TYPE_MUSIC: return "SOUND";
    case TYPE_PIC: return "PIC";
    case TYPE_TEXT: return "TEXT";
    case TYPE_AVI: return "AVI";
    case TYPE_HTM: return "HTM";
    case TYPE_FACE: return "FACE";
    default: throw std::invalid_argument("unknown resource type " + std::to_string(type));
    }
}

namespace {

// Packs entry after entry with one zlib stream and one output buffer: the
// bytes are what compress2 writes, but a stream's state (about a third of a
// megabyte) and a buffer the size of the entry are not made anew for each of
// the demo's thousands of entries.
class ZlibPacker {
public:
    // deflateInit allocates the stream's state once; a failure throws, so a packer that exists
    // always has a usable stream.
    ZlibPacker() {
        if (deflateInit(&stream_, Z_BEST_COMPRESSION) != Z_OK) throw std::runtime_error("zlib compress failed");
    }
    ~ZlibPacker() { deflateEnd(&stream_); }
    ZlibPacker(const ZlibPacker&) = delete;
    ZlibPacker& operator=(const ZlibPacker&) = delete;

    // The buffer is grown to deflateBound first, so a single deflate call with Z_FINISH can hold
    // the whole output; the packed length is the buffer size minus the space left. The buffer
    // never shrinks, and only its used prefix is copied out.
    Bytes pack(const Bytes& bytes) {
        const uLong bound = deflateBound(&stream_, static_cast<uLong>(bytes.size()));
        if (buffer_.size() < bound) buffer_.resize(bound);
        stream_.next_in = const_cast<Bytef*>(bytes.data());
        stream_.avail_in = static_cast<uInt>(bytes.size());
        stream_.next_out = buffer_.data();
        stream_.avail_out = static_cast<uInt>(buffer_.size());
        const int done = deflate(&stream_, Z_FINISH);
        const size_t size = buffer_.size() - stream_.avail_out;
        // The reset runs even when deflate failed, so the stream is ready for the next entry
        // either way; a failed reset or an unfinished stream throws.
        if (deflateReset(&stream_) != Z_OK || done != Z_STREAM_END)
            throw std::runtime_error("zlib compress failed");
        return Bytes(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(size));
    }

private:
    z_stream stream_{};
    Bytes buffer_;
};

} // namespace

// A throwaway packer, so each call pays the stream setup that archiveBytes avoids by reusing one.
Bytes zlibPack(const Bytes& bytes) {
    return ZlibPacker().pack(bytes);
}

// Creates any missing parent folders and truncates an existing file; both a failed open and a
// failed write throw.
void writeFileBytes(const std::string& path, const Bytes& bytes) {
    fs::path p(path);
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

namespace {

void writeText(const std::string& path, const std::string& text) {
    writeFileBytes(path, Bytes(text.begin(), text.end()));
}

} // namespace

// The typeExtension call only rejects an unknown type before the entry is stored. The disc must
// fit one byte because both the archive and the map store it as one. The returned reference may be
// invalidated by the next add, since push_back can reallocate.
ArchiveEntry& DataBuilder::add(int type, int number, Bytes bytes, int disc, Packing packing) {
    typeExtension(type);
    if (disc < 0 || disc > 255) throw std::invalid_argument("disc out of range");
    entries_.push_back({type, number, std::move(bytes), disc, packing, -1});
    return entries_.back();
}

ArchiveEntry& DataBuilder::addText(int type, int number, const std::string& text, int disc, Packing packing) {
    return add(type, number, Bytes(text.begin(), text.end()), disc, packing);
}

void DataBuilder::addStreamed(const std::string& name, Bytes bytes, int disc) {
    streamed_.push_back({name, std::move(bytes), disc});
}

void DataBuilder::addFile(const std::string& relativePath, Bytes bytes) {
    files_.emplace_back(relativePath, std::move(bytes));
}

// Without a set name, disc 0 is "DISC1.ARC" and disc 2 is "DISC3.ARC".
std::string DataBuilder::archiveName(int disc) const {
    auto it = archiveNames_.find(disc);
    return it != archiveNames_.end() ? it->second : "DISC" + std::to_string(disc + 1) + ".ARC";
}

// The larger of setDiscCount's value and one past the highest disc any entry or streamed file
// uses: with the default of 1 and one entry on disc 2, the result is 3.
int DataBuilder::discCount() const {
    int count = discCount_;
    for (const auto& e : entries_) count = std::max(count, e.disc + 1);
    for (const auto& s : streamed_) count = std::max(count, s.disc + 1);
    return count;
}

// Zlib entries are compressed in the first pass; every other packing, Empty included, is stored as
// given. Each entry costs 8 header bytes plus its stored bytes. Offsets point at an entry's size
// header, so the first entry of a disc is at offset 1, just after the disc byte.
Bytes DataBuilder::archiveBytes(int disc, std::vector<int64_t>* offsets) const {
    Bytes out;
    out.push_back(static_cast<uint8_t>(disc));
    if (offsets) offsets->assign(entries_.size(), -1);
    // Packed first, so the archive is sized once rather than grown entry by
    // entry (copies of the whole archive so far, costly under sanitizers).
    std::vector<Bytes> packed(entries_.size());
    ZlibPacker packer;
    size_t size = out.size();
    for (size_t i = 0; i < entries_.size(); ++i) {
        const ArchiveEntry& e = entries_[i];
        if (e.disc != disc) continue;
        if (e.packing == Packing::Zlib) packed[i] = packer.pack(e.bytes);
        size += 8 + (e.packing == Packing::Zlib ? packed[i] : e.bytes).size();
    }
    out.reserve(size);
    for (size_t i = 0; i < entries_.size(); ++i) {
        const ArchiveEntry& e = entries_[i];
        if (e.disc != disc) continue;
        if (offsets) (*offsets)[i] = static_cast<int64_t>(out.size());
        const Bytes& stored = e.packing == Packing::Zlib ? packed[i] : e.bytes;
        // Records the original bytes' size unless an override is set, so a damaged entry can claim
        // a size its bytes do not have.
        uint32_t unpacked = e.unpackedSizeOverride >= 0 ? static_cast<uint32_t>(e.unpackedSizeOverride)
                                                        : static_cast<uint32_t>(e.bytes.size());
        putU32(out, static_cast<uint32_t>(stored.size()));
        putU32(out, unpacked);
        out.insert(out.end(), stored.begin(), stored.end());
    }
    return out;
}

namespace {

// The map of `entries` at `offsets` (per disc, as archiveBytes gives them).
Bytes mapOf(const std::vector<ArchiveEntry>& entries, const std::vector<std::vector<int64_t>>& offsets) {
    // Layout: a u32 count, then 10 bytes per entry: the type in the top byte with the number's low
    // 24 bits, the offset in its disc's archive, the packing byte and the disc byte. For example,
    // type 4 with number 90950 gives 0x04016346; numbers above 0xFFFFFF lose their high bits.
    Bytes out;
    out.reserve(4 + entries.size() * 10);
    putU32(out, static_cast<uint32_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        const ArchiveEntry& e = entries[i];
        putU32(out, (static_cast<uint32_t>(e.type) << 24) | (static_cast<uint32_t>(e.number) & 0xFFFFFF));
        // archiveBytes set every entry of its own disc, so each lookup here reads a real offset
        // rather than the -1 used for other discs.
        putU32(out, static_cast<uint32_t>(offsets[static_cast<size_t>(e.disc)][i]));
        out.push_back(static_cast<uint8_t>(e.packing));
        out.push_back(static_cast<uint8_t>(e.disc));
    }
    return out;
}

} // namespace

// Each archive is built only for its offsets and its bytes are thrown away, so this costs as much
// packing as writing the archives.
Bytes DataBuilder::mapBytes() const {
    std::vector<std::vector<int64_t>> offsets(static_cast<size_t>(discCount()));
    for (int d = 0; d < discCount(); ++d) archiveBytes(d, &offsets[static_cast<size_t>(d)]);
    return mapOf(entries_, offsets);
}

// With the defaults the text is "[RESOURCE_DRIVE]\r\nDRIVE=.\r\n[CD1]\r\nDISC1.ARC\r\n", and each
// disc's streamed names follow its archive line in the order they were added.
std::string DataBuilder::iniText() const {
    std::string text = "[RESOURCE_DRIVE]\r\nDRIVE=" + drive_ + "\r\n";
    for (int d = 0; d < discCount(); ++d) {
        text += "[CD" + std::to_string(d + 1) + "]\r\n" + archiveName(d) + "\r\n";
        for (const auto& s : streamed_)
            if (s.disc == d) text += s.name + "\r\n";
    }
    return text;
}

// A non-empty discFolders needs one folder per disc; at() throws std::out_of_range when it is
// short. Added files always go to dataFolder, whichever folders the discs use.
void DataBuilder::writeInstalled(const std::string& dataFolder, const std::vector<std::string>& discFolders) const {
    fs::create_directories(dataFolder);
    // Each archive is built once, for the map's offsets and for its file.
    const int discs = discCount();
    std::vector<std::vector<int64_t>> offsets(static_cast<size_t>(discs));
    std::vector<Bytes> archives;
    for (int d = 0; d < discs; ++d) archives.push_back(archiveBytes(d, &offsets[static_cast<size_t>(d)]));
    writeFileBytes((fs::path(dataFolder) / "resource.map").string(), mapOf(entries_, offsets));
    writeText((fs::path(dataFolder) / "resource.ini").string(), iniText());
    for (int d = 0; d < discs; ++d) {
        fs::path folder = discFolders.empty() ? fs::path(dataFolder) : fs::path(discFolders.at(static_cast<size_t>(d)));
        // Names in resource.ini may hold folders (CD1\RES.ARC).
        std::string name = archiveName(d);
        // Turns backslashes into slashes, so a folder in the name such as CD1\RES.ARC becomes a
        // real subfolder on systems that separate with '/'.
        std::replace(name.begin(), name.end(), '\\', '/');
        writeFileBytes((folder / name).string(), archives[static_cast<size_t>(d)]);
        for (const auto& s : streamed_)
            if (s.disc == d) writeFileBytes((folder / s.name).string(), s.bytes);
    }
    for (const auto& [path, bytes] : files_) writeFileBytes((fs::path(dataFolder) / path).string(), bytes);
}

namespace {

// Writes a file of a folder made by writeOver: a link to the installed folder
// in its place goes first, so the write never reaches the file it named.
void writeOverLink(const fs::path& path, const Bytes& bytes) {
    // The error_code overload keeps a missing path from throwing. Removing the link first makes
    // the write create a real file instead of following the link into the installed folder.
    std::error_code ignored;
    if (fs::is_symlink(fs::symlink_status(path, ignored))) fs::remove(path);
    writeFileBytes(path.string(), bytes);
}

// The installed folder's disc list with the streamed files it does not list
// yet added to the first disc's (the engine opens only listed names).
Bytes listStreamed(const fs::path& installedIni, const std::vector<StreamedFile>& streamed) {
    // The new names go right after the archive line under [CD1], or at the end of the text if that
    // line has no CRLF. A name is skipped if it already appears anywhere in the file as a whole
    // CRLF-bounded line, compared in upper case, so "12.avi" is not added again when "12.AVI" is
    // listed.
    std::ifstream in(installedIni, std::ios::binary);
    std::string ini((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string disc = "[CD1]\r\n";
    size_t at = ini.find(disc);
    if (at == std::string::npos) throw std::runtime_error("no first disc in " + installedIni.string());
    at = ini.find("\r\n", at + disc.size());   // past the archive's line
    at = at == std::string::npos ? ini.size() : at + 2;
    auto upper = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    };
    const std::string listed = upper(ini);
    std::string names;
    for (const StreamedFile& s : streamed)
        if (listed.find("\r\n" + upper(s.name) + "\r\n") == std::string::npos) names += s.name + "\r\n";
    ini.insert(at, names);
    return Bytes(ini.begin(), ini.end());
}

} // namespace

// Mirrors installedFolder as a tree of absolute symlinks, then writes this builder's files over
// those links. create_symlink throws when a target already exists, so dataFolder must not already
// hold those names. A resource goes to resource/<number><extension>, so picture 90950 becomes
// resource/90950.tga. resource.ini is rewritten only when there are streamed files.
void DataBuilder::writeOver(const std::string& installedFolder, const std::string& dataFolder) const {
    if (!canWriteOver()) throw std::invalid_argument("this content cannot be laid over a folder");
    const fs::path from(installedFolder), to(dataFolder);
    fs::create_directories(to);
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / fs::relative(e.path(), from);
        if (e.is_directory()) fs::create_directories(target);
        else fs::create_symlink(fs::absolute(e.path()), target);
    }
    for (const auto& e : entries_)
        writeOverLink(to / "resource" / (std::to_string(e.number) + typeExtension(e.type)), e.bytes);
    if (!streamed_.empty()) writeOverLink(to / "resource.ini", listStreamed(from / "resource.ini", streamed_));
    for (const auto& s : streamed_) writeOverLink(to / s.name, s.bytes);
    for (const auto& [path, bytes] : files_) writeOverLink(to / path, bytes);
}

// Returns false for any entry off disc 0, any Empty entry, any size override, or any streamed file
// off disc 0; added files never affect the answer.
bool DataBuilder::canWriteOver() const {
    for (const auto& e : entries_)
        if (e.disc != 0 || e.packing == Packing::Empty || e.unpackedSizeOverride >= 0) return false;
    for (const auto& s : streamed_)
        if (s.disc != 0) return false;
    return true;
}

// Matches by key alone, never by bytes, so an empty `other` always gives true.
bool DataBuilder::writesAllOf(const DataBuilder& other) const {
    auto hasEntry = [&](const ArchiveEntry& o) {
        return std::any_of(entries_.begin(), entries_.end(),
                           [&](const ArchiveEntry& e) { return e.type == o.type && e.number == o.number; });
    };
    auto hasStreamed = [&](const StreamedFile& o) {
        return std::any_of(streamed_.begin(), streamed_.end(), [&](const StreamedFile& s) { return s.name == o.name; });
    };
    auto hasFile = [&](const std::pair<std::string, Bytes>& o) {
        return std::any_of(files_.begin(), files_.end(), [&](const auto& f) { return f.first == o.first; });
    };
    return std::all_of(other.entries_.begin(), other.entries_.end(), hasEntry) &&
           std::all_of(other.streamed_.begin(), other.streamed_.end(), hasStreamed) &&
           std::all_of(other.files_.begin(), other.files_.end(), hasFile);
}

// Drops this builder's items that share a key with one of top's, then appends all of top's, so
// top's items come last in order; duplicates inside top are kept.
void DataBuilder::layOver(const DataBuilder& top) {
    std::erase_if(entries_, [&](const ArchiveEntry& e) {
        return std::any_of(top.entries_.begin(), top.entries_.end(),
                           [&](const ArchiveEntry& t) { return t.type == e.type && t.number == e.number; });
    });
    std::erase_if(streamed_, [&](const StreamedFile& s) {
        return std::any_of(top.streamed_.begin(), top.streamed_.end(),
                           [&](const StreamedFile& t) { return t.name == s.name; });
    });
    std::erase_if(files_, [&](const auto& f) {
        return std::any_of(top.files_.begin(), top.files_.end(), [&](const auto& t) { return t.first == f.first; });
    });
    entries_.insert(entries_.end(), top.entries_.begin(), top.entries_.end());
    streamed_.insert(streamed_.end(), top.streamed_.begin(), top.streamed_.end());
    files_.insert(files_.end(), top.files_.begin(), top.files_.end());
}

// A streamed file's kind comes from its last four characters: ".WAV" or ".wav" is SOUND, ".HTM" or
// ".htm" is HTM, and anything else, mixed case included, is AVI. The "where" file has one
// word=folder line per map key in key order, with '/' turned to '\', so {"PIC", "PICS/hi"} writes
// "PIC=PICS\hi".
void DataBuilder::writeLoose(const std::string& dataFolder, const std::map<std::string, std::string>& kindFolders) const {
    fs::path root(dataFolder);
    fs::create_directories(root);
    auto folderOf = [&](const char* word) {
        auto it = kindFolders.find(word);
        return it == kindFolders.end() ? root : root / it->second;
    };
    for (const auto& e : entries_) {
        Bytes bytes = e.bytes;
        writeFileBytes((folderOf(kindWord(e.type)) / (std::to_string(e.number) + typeExtension(e.type))).string(), bytes);
    }
    for (const auto& s : streamed_) {
        std::string ext = s.name.size() >= 4 ? s.name.substr(s.name.size() - 4) : "";
        const char* word = (ext == ".WAV" || ext == ".wav") ? "SOUND" : (ext == ".HTM" || ext == ".htm") ? "HTM" : "AVI";
        writeFileBytes((folderOf(word) / s.name).string(), s.bytes);
    }
    if (!kindFolders.empty()) {
        std::string where;
        for (const auto& [word, folder] : kindFolders) {
            std::string value = folder;
            std::replace(value.begin(), value.end(), '/', '\\');
            where += word + "=" + value + "\r\n";
        }
        writeText((root / "where").string(), where);
    }
    for (const auto& [path, bytes] : files_) writeFileBytes((root / path).string(), bytes);
}

} // namespace quorvane::mkdata
