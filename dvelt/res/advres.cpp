/*
 * Caches game resources by type and number, loading each either from disc archives listed in
 * "resource.map" and "resource.ini" or from loose numbered files in the folders named by "\where".
 * resInit must run after the cache settings are set and before any other call; it chooses archive
 * or loose mode and builds one cache list per type. resGet looks in the type's cache first, then
 * frees least recently used unlocked entries to make room, then loads through loadFromArchive or
 * loadLoose, which pass the bytes to the type's readers (stream, block or file). Locks keep
 * entries from being purged, and one open page is tracked in gRes and cleared if its entry is
 * freed.
 */
#include "dvelt/res/advres.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "dvelt/res/advdcmp.h"
#include "dvelt/shell/advlist.h"
#include "dvelt/shell/appclock.h"
#include "dvelt/shell/apperror.h"
#include "dvelt/shell/bytes.h"
#include "dvelt/shell/engine.h"
#include "dvelt/shell/gameentry.h"
#include "dvelt/shell/held.h"
#include "dvelt/shell/memory.h"
#include "dvelt/res/resfiles.h"
#include "dvelt/res/winio.h"
#include "dvelt/res/zuncomp.h"
#include "platform/files.h"
#include "platform/log.h"

namespace {

// Slots in gTypes indexed by type number; a slot with no extension has no cache and is rejected by
// typeInfo.
constexpr int kTypeSlots = 10;
// How many loads that yield no data resGet tries, purging one entry between tries, before it stops
// with ERR_MEM_RECORD.
constexpr int kLoadTries = 100;
// The page cache's capacity, the only one not scaled by memCacheFactor.
constexpr int kPageCacheSize = 32;
// zlib cannot expand data by more than about 1032 to 1; a larger unpacked
// size in an entry is damage, and must not turn into a huge allocation.
constexpr uint64_t kMaxInflateRatio = 1032;

// One cached resource: a lockCount above 0 keeps it out of oldestUnlocked and resPurge, and
// lastUse is the appClock value of its load or of its last resGet hit.
struct ResourceEntry {
    int32_t number;
    uint32_t lastUse;
    uint32_t reserved[2];
    int32_t lockCount;
    void* data;
    int32_t size;   // bytes the resource was loaded from (pages report it)
};

// One row per type: files are named "<number><extension>", capacity bounds the cache list's count
// in resGet, and readers are the converters set through resSetTypeReaders.
struct TypeInfo {
    const char* extension;
    int kind;        // the "\where" kind whose folder holds loose files
    int capacity;
    PtrList* cache;
    ResTypeReaders readers;
};

// Cache settings, set by the entry point before resInit.
struct CacheSettings {
    // Scaled in buildCaches by memCacheFactor; with a factor of 3, views get 2*3+48 = 54 slots,
    // sounds 8+3 = 11 and pictures 2*3 = 6.
    int views = 48, sounds = 8, songs = 2, pictures = 2, texts = 2, fonts = 4;
};

// All loader state; resInit and resShutdown both reset it to these defaults, while gTypes and
// gSettings keep their values.
struct ResState {
    bool started = false;
    bool installed = false;       // "resource.map" was found
    bool placeholders = false;    // demo data: missing resources are made up
    std::string currentFolder;
    std::vector<ResMapEntry> map;
    std::string drive;
    std::vector<std::string> archives;          // full path per disc
    struct Streamed { std::string path; int disc; };
    std::vector<Streamed> streamed;
    std::array<std::string, KIND_COUNT> kindFolders;
    // -1 until a disc has been checked; archive is the open archive of currentDisc and archiveSize
    // its length, which bounds every archive read.
    int currentDisc = -1;
    int archive = kIoNoFile;
    int64_t archiveSize = 0;
    const char* pageText = nullptr;
    int32_t pageSize = 0;
    int32_t pageNumber = -1;
    bool pageOpen = false;
};

CacheSettings gSettings;
ResState gRes;
std::array<TypeInfo, kTypeSlots> gTypes = {{
    {".ats", KIND_VIEW, 0, nullptr, {}},    // 0 views
    {".wav", KIND_SOUND, 0, nullptr, {}},   // 1 sounds
    {nullptr, 0, 0, nullptr, {}},
    {".mid", KIND_SOUND, 0, nullptr, {}},   // 3 songs
    {".tga", KIND_PIC, 0, nullptr, {}},     // 4 pictures
    {nullptr, 0, 0, nullptr, {}},
    {".msg", KIND_TEXT, 0, nullptr, {}},    // 6 texts
    {nullptr, 0, 0, nullptr, {}},           // 7 movies: streamed only
    {".htm", KIND_HTM, 0, nullptr, {}},     // 8 pages
    {".fnt", KIND_FACE, 0, nullptr, {}},    // 9 fonts
}};

// The order in which the least recently used entry is looked for.
constexpr int kPurgeOrder[] = {RES_VIEW, RES_PIC, RES_SOUND, RES_MUSIC, RES_TEXT, RES_HTM, RES_FACE};

// Every lookup by a caller's type goes through here, so an out-of-range type or an empty slot is
// fatal rather than an empty row.
TypeInfo& typeInfo(int type) {
    if (type < 0 || type >= kTypeSlots || !gTypes[static_cast<size_t>(type)].extension)
        ERR_FATAL(ERR_LOGIC);
    return gTypes[static_cast<size_t>(type)];
}

// The same test without the fatal path, for queries that must answer 0 instead.
bool isCachedType(int type) {
    return type >= 0 && type < kTypeSlots && gTypes[static_cast<size_t>(type)].extension;
}

// ---- reading whole files -------------------------------------------------

bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
    // False only when the open fails; a read returning 0 or less ends the loop, and what was read
    // so far is returned as success.
    int file = ioOpen(path.c_str(), IO_READ);
    if (file == kIoNoFile) return false;
    bytes.clear();
    uint8_t chunk[8192];
    for (;;) {
        int32_t got = ioRead(file, chunk, sizeof chunk);
        if (got <= 0) break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    ioClose(file);
    return true;
}

std::string numberedName(const std::string& folder, int number, const char* extension) {
    // Folder "." with number 12 and ".tga" gives ".\12.tga".
    return folder + "\\" + std::to_string(number) + extension;
}

// ---- discs -----------------------------------------------------------------

void closeArchive() {
    // Resetting the handle and size keeps ensureDisc from trusting a closed archive.
    if (gRes.archive != kIoNoFile) ioClose(gRes.archive);
    gRes.archive = kIoNoFile;
    gRes.archiveSize = 0;
}

// A disc is in when its archive opens and begins with the disc's own index.
bool checkDisc(int disc) {
    // The current archive is closed first, so a failed check leaves no archive open even if
    // another disc was in.
    closeArchive();
    if (disc < 0 || disc >= static_cast<int>(gRes.archives.size())) return false;
    int file = ioOpen(gRes.archives[static_cast<size_t>(disc)].c_str(), IO_READ);
    if (file == kIoNoFile) return false;
    uint8_t index = 0;
    // The archive's first byte must equal the disc index: the second disc's archive must start
    // with 1.
    if (ioRead(file, &index, 1) != 1 || index != disc) {
        ioClose(file);
        return false;
    }
    gRes.archive = file;
    // Seeking to the end yields the length and leaves the position there; loadFromArchive seeks to
    // each entry before reading it.
    gRes.archiveSize = ioSeek(file, 0, IO_SEEK_END);
    gRes.currentDisc = disc;
    return true;
}

void promptForDisc(int disc) {
    const GameEntries& entries = appGameEntries();
    // Nobody can put the disc in: waiting would never end.
    if (!entries.promptForDisc) ERR_FATAL(ERR_RESOURCE_SETUP);
    // The player is asked for discs counted from 1, so disc 0 is asked for as 1.
    entries.promptForDisc(disc + 1);
}

// Several discs may be copied to one disk, so the wanted disc is looked for
// first; the player is asked only when its archive cannot be reached.
void ensureDisc(int disc) {
    // Nothing to do while the wanted disc is current and its archive still open.
    if (disc == gRes.currentDisc && gRes.archive != kIoNoFile) return;
    if (checkDisc(disc)) return;
    // The player is asked again after every failed check; the loop ends only once the wanted
    // disc's archive opens.
    do {
        closeArchive();
        promptForDisc(disc);
    } while (!checkDisc(disc));
}

// ---- set-up files ------------------------------------------------------------

[[noreturn]] void corruptIni() {
    // The box is shown before the fatal path, which never returns, so the switch cases that call
    // this need no break.
    errBox("Resource.ini is corrupt please reinstall Quorvane.");
    ERR_FATAL(ERR_RESOURCE_SETUP);
}

void readDiscList() {
    std::vector<uint8_t> bytes;
    if (!readWholeFile("resource.ini", bytes)) corruptIni();
    ResDiscList list;
    // Every status but Ok ends in a call that never returns, so no case falls through.
    switch (resParseIni(bytes.data(), bytes.size(), list)) {
    case ResIniStatus::Ok: break;
    case ResIniStatus::Unreadable: corruptIni();
    case ResIniStatus::BadHeader: ERR_FATAL(ERR_LOGIC);
    case ResIniStatus::TooManyNames: ERR_FATAL(ERR_LIST_FULL);
    }
    gRes.drive = list.drive;
    platform::Files* files = engPlatform().files;
    // A drive given as a letter and colon that the platform reports as a CD-ROM is kept; otherwise
    // the first CD-ROM from D to Z replaces it, if one is found.
    bool isCdrom = gRes.drive.size() >= 2 && gRes.drive[1] == ':' && files &&
                   files->driveKind(gRes.drive[0]) == platform::DriveKind::CdRom;
    if (!isCdrom) {
        char found[3] = {};
        resFindCdDrive(found);
        if (found[0]) gRes.drive = found;
    }
    // Archive and streamed names become full paths on that drive: drive "E:" and name "a.dat" give
    // "E:\a.dat".
    for (const std::string& archive : list.archives) gRes.archives.push_back(gRes.drive + "\\" + archive);
    for (const ResStreamedLine& line : list.streamed)
        gRes.streamed.push_back({gRes.drive + "\\" + line.name, line.disc});
}

void readMap(const std::vector<uint8_t>& bytes) {
    // resParseMap fills gRes.map itself; a parse failure is fatal.
    if (!resParseMap(bytes.data(), bytes.size(), gRes.map)) {
        errBox("Resource.map is corrupt please reinstall Quorvane.");
        ERR_FATAL(ERR_RESOURCE_SETUP);
    }
}

void readWhere() {
    std::vector<uint8_t> bytes;
    // Without a "\where" file every kind reads from the current folder.
    if (!readWholeFile("\\where", bytes)) {
        for (auto& folder : gRes.kindFolders) folder = gRes.currentFolder;
        return;
    }
    resParseWhere(bytes.data(), bytes.size(), gRes.kindFolders);
}

// ---- caches ------------------------------------------------------------------

void buildCaches() {
    // A negative setting can make a capacity negative; the loop below clamps it to 0, which lets a
    // cache hold nothing.
    int m = memCacheFactor();
    gTypes[RES_VIEW].capacity = 2 * m + gSettings.views;
    gTypes[RES_PIC].capacity = gSettings.pictures * m;
    gTypes[RES_SOUND].capacity = gSettings.sounds + m;
    gTypes[RES_HTM].capacity = kPageCacheSize;
    gTypes[RES_MUSIC].capacity = gSettings.songs * m;
    gTypes[RES_TEXT].capacity = gSettings.texts * m;
    gTypes[RES_FACE].capacity = gSettings.fonts * m;
    // Only the types in kPurgeOrder get a cache list; the movie slot keeps a null cache.
    for (int type : kPurgeOrder) {
        TypeInfo& info = gTypes[static_cast<size_t>(type)];
        if (info.capacity < 0) info.capacity = 0;
        info.cache = lstNewSized(info.capacity);
    }
}

// A linear search by number; nullptr when the type has no cache or the number is not held.
ResourceEntry* findEntry(int number, int type) {
    PtrList* cache = typeInfo(type).cache;
    if (!cache) return nullptr;
    for (int32_t i = 0; i < cache->count; ++i) {
        auto* entry = static_cast<ResourceEntry*>(cache->items[i]);
        if (entry->number == number) return entry;
    }
    return nullptr;
}

// A type's release reader frees what its converter built; without one the data is freed as a plain
// memAlloc block.
void releaseData(int type, void* data) {
    const ResTypeReaders& readers = typeInfo(type).readers;
    if (readers.release)
        readers.release(data);
    else
        memFree(data);
}

void freeEntry(int type, ResourceEntry* entry) {
    // A purged page must not stay behind as the current page's text.
    if (type == RES_HTM && gRes.pageText == entry->data) {
        gRes.pageText = nullptr;
        gRes.pageOpen = false;
        gRes.pageSize = 0;
        gRes.pageNumber = -1;
    }
    // The entry leaves the list before its data is released, so the cache never holds a freed
    // pointer.
    lstRemove(typeInfo(type).cache, entry);
    releaseData(type, entry->data);
    memFree(entry);
}

// The unlocked entry with the oldest last use among the given types; of
// equal times the first found.
bool oldestUnlocked(const int* types, size_t count, int& foundType, ResourceEntry*& found) {
    found = nullptr;
    for (size_t t = 0; t < count; ++t) {
        PtrList* cache = gTypes[static_cast<size_t>(types[t])].cache;
        if (!cache) continue;
        for (int32_t i = 0; i < cache->count; ++i) {
            auto* entry = static_cast<ResourceEntry*>(cache->items[i]);
            // Locked entries are never candidates, so when every entry is locked the result is
            // false and the caller's purge fails.
            if (entry->lockCount != 0) continue;
            if (!found || entry->lastUse < found->lastUse) {
                found = entry;
                foundType = types[t];
            }
        }
    }
    return found != nullptr;
}

// ---- loading -------------------------------------------------------------------

struct Loaded {
    void* data = nullptr;
    int32_t size = 0;
};

// Converts a whole block by type; the block belongs to the converter after this.
Loaded fromBlock(int type, void* block, uint32_t size) {
    const ResTypeReaders& readers = typeInfo(type).readers;
    Loaded loaded;
    loaded.size = static_cast<int32_t>(size);
    // Without a fromBlock reader the raw block is the resource; size stays the block's size before
    // any conversion.
    loaded.data = readers.fromBlock ? readers.fromBlock(block, static_cast<int32_t>(size)) : block;
    // A converter leaves an empty block with the caller when it refuses it.
    if (!loaded.data && size == 0) memFree(block);
    return loaded;
}

Loaded fromStream(int type, int file, uint32_t unpacked, uint32_t packed, int method) {
    // Held closes the stream reader when this returns, whether or not the converter read to the
    // end; the file stays open and stays the caller's.
    Held<StreamReader*> reader(dcmpOpen(file, unpacked, packed, method), dcmpClose);
    Loaded loaded;
    // A streamed resource reports its unpacked size.
    loaded.size = static_cast<int32_t>(unpacked);
    loaded.data = typeInfo(type).readers.fromStream(reader.get());
    return loaded;
}

void closeFile(int file) { ioClose(file); }

[[noreturn]] void cannotOpen(const std::string& path) {
    errBox("Can't open %s, please reinstall Quorvane.", path.c_str());
    ERR_FATAL(ERR_FILE_OPEN);
}

// A file of its own, read through the stream reader when the type decodes
// from a stream, else whole.
Loaded loadFile(int type, const std::string& path, bool showBox) {
    const ResTypeReaders& readers = typeInfo(type).readers;
    if (readers.fromStream) {
        int opened = ioOpen(path.c_str(), IO_READ);
        if (opened == kIoNoFile) {
            if (showBox) cannotOpen(path);
            ERR_FATAL(ERR_FILE_OPEN);
        }
        // Held closes the file on every way out, including a fatal error in the converter.
        Held<int> file(opened, closeFile);
        int32_t size = ioSeek(file.get(), 0, IO_SEEK_END);
        // The length comes from seeking to the end and back; the file is then read as stored data
        // with packed and unpacked sizes both equal to it.
        if (size < 0 || ioSeek(file.get(), 0, IO_SEEK_START) != 0) ERR_FATAL(ERR_FILE_OPEN);
        return fromStream(type, file.get(), static_cast<uint32_t>(size), static_cast<uint32_t>(size), DCMP_STORED);
    }
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, bytes)) {
        // showBox only adds the reinstall message; both branches end with ERR_FILE_OPEN.
        if (showBox) cannotOpen(path);
        ERR_FATAL(ERR_FILE_OPEN);
    }
    if (bytes.size() > INT32_MAX) ERR_FATAL(ERR_FILE_OPEN);
    // The bytes are copied into a memAlloc block because fromBlock hands the block to the
    // converter; an empty file still gets a block.
    void* block = memAlloc(bytes.size());
    if (!bytes.empty()) std::memcpy(block, bytes.data(), bytes.size());
    return fromBlock(type, block, static_cast<uint32_t>(bytes.size()));
}

// ---- demo placeholders --------------------------------------------------------

// A page the demo data lacks: a line of text, which every page reader shows.
void* placeholderPage(int number, int32_t* size) {
    // Number 7 gives "Placeholder page 7\r\n", 20 bytes; only those bytes are copied, with no
    // terminator, and the size goes out through size.
    const std::string text = "Placeholder page " + std::to_string(number) + "\r\n";
    void* block = memAlloc(text.size());
    std::memcpy(block, text.data(), text.size());
    *size = static_cast<int32_t>(text.size());
    return block;
}

// On demo data, a resource that is not there is made up by its type's
// placeholder; false (and the caller's fatal path) on real data or for a
// type without one.
using PlaceholderMaker = void* (*)(int number, int32_t* size);
PlaceholderMaker placeholderMaker(int type) {
    // Placeholders exist only when resInit found the demo marker file.
    if (!gRes.placeholders) return nullptr;
    auto make = typeInfo(type).readers.placeholder;
    // The built-in page text is used only for pages with neither a placeholder reader of their own
    // nor a fromBlock converter.
    if (!make && type == RES_HTM && !typeInfo(type).readers.fromBlock) make = placeholderPage;
    return make;
}

bool placeholderFor(int number, int type, Loaded& loaded) {
    PlaceholderMaker make = placeholderMaker(type);
    if (!make) return false;
    int32_t size = 0;
    loaded.data = make(number, &size);
    loaded.size = size;
    // A maker that returns null counts as no placeholder, and the caller takes its fatal path.
    if (!loaded.data) return false;
    if (platform::Log* log = engPlatform().log)
        log->write(platform::LogLevel::Debug, "placeholder for id = " + std::to_string(number) +
                                                 " type = " + std::to_string(type));
    return true;
}

std::string localCopyPath(int number, int type) {
    // Number 12 with ".tga" gives ".\resource\12.tga"; a file there overrides both the archive and
    // the loose folders.
    return numberedName(gRes.currentFolder + "\\resource", number, typeInfo(type).extension);
}

bool localCopyExists(const std::string& path) {
    platform::Files* files = engPlatform().files;
    return files && files->exists(path);
}

// The map entry for a key: one on the current disc wins, else the last one
// on another disc.
const ResMapEntry* findMapEntry(uint32_t key) {
    // With the key listed on discs 0 and 2 while disc 1 is current, disc 2's entry is returned.
    const ResMapEntry* other = nullptr;
    for (const ResMapEntry& entry : gRes.map) {
        if (entry.key != key) continue;
        if (entry.disc == gRes.currentDisc) return &entry;
        other = &entry;
    }
    return other;
}

uint32_t readArchiveU32() {
    uint8_t b[4];
    // A short read of an entry header is fatal.
    if (ioRead(gRes.archive, b, 4) != 4) ERR_FATAL(ERR_ARCHIVE_SIZE);
    return bytesLE32(b);
}

Loaded loadFromArchive(int number, int type) {
    std::string local = localCopyPath(number, type);
    // A local copy is read as a file of its own and never touches the discs.
    if (localCopyExists(local)) return loadFile(type, local, true);

    const ResMapEntry* entry = findMapEntry(resKey(type, number));
    if (!entry) {
        Loaded placeholder;
        if (placeholderFor(number, type, placeholder)) return placeholder;
        errBox("id = %d type = %d not found, please reinstall Quorvane.", number, type);
        ERR_FATAL(ERR_RESOURCE_SETUP);
    }
    ResMapEntry wanted = *entry;
    ensureDisc(wanted.disc);

    // Every size is checked against what the archive really holds before
    // anything is allocated or read.
    if (static_cast<int64_t>(wanted.offset) + 8 > gRes.archiveSize) ERR_FATAL(ERR_ARCHIVE_SIZE);
    if (ioSeek(gRes.archive, static_cast<int32_t>(wanted.offset), IO_SEEK_START) !=
        static_cast<int32_t>(wanted.offset))
        ERR_FATAL(ERR_ARCHIVE_SIZE);
    // Each archive entry starts with an 8-byte header: packed size, then unpacked size, both
    // little-endian.
    uint32_t packed = readArchiveU32();
    uint32_t unpacked = readArchiveU32();
    // Summed in 64 bits so a huge packed size cannot wrap; offset 1000 with 500 packed bytes needs
    // an archive of at least 1508 bytes.
    if (static_cast<int64_t>(wanted.offset) + 8 + packed > gRes.archiveSize) ERR_FATAL(ERR_ARCHIVE_SIZE);
    if (wanted.method == DCMP_STORED && packed != unpacked) ERR_FATAL(ERR_ARCHIVE_SIZE);
    // The 64-bit ratio keeps the product from wrapping; 10 packed bytes allow at most 1032*10+64 =
    // 10384 unpacked bytes.
    if (wanted.method != DCMP_STORED && unpacked > kMaxInflateRatio * packed + 64) ERR_FATAL(ERR_ARCHIVE_SIZE);
    // The sizes travel on as int32_t in reads and in Loaded.
    if (unpacked > INT32_MAX) ERR_FATAL(ERR_ARCHIVE_SIZE);

    // The stream reader starts at the archive's current position, just past the header.
    if (typeInfo(type).readers.fromStream)
        return fromStream(type, gRes.archive, unpacked, packed, wanted.method);

    if (wanted.method > 2) ERR_FATAL(ERR_LOGIC);
    // Held frees the packed block on any return or fatal path unless keep hands it on.
    Held<void*> packedBlock(memAlloc(packed), memFree);
    if (packed &&
        static_cast<uint32_t>(ioRead(gRes.archive, packedBlock.get(), static_cast<int32_t>(packed))) != packed)
        ERR_FATAL(ERR_ARCHIVE_SIZE);
    // Stored data, whose sizes were checked equal, goes to the converter as the block it was read
    // into, with no second copy.
    if (wanted.method == DCMP_STORED) return fromBlock(type, packedBlock.keep(), unpacked);
    Held<void*> block(memAlloc(unpacked), memFree);
    // Method 1 yields its zero-filled block.
    if (wanted.method == DCMP_ZLIB) unzBuffer(packedBlock.get(), block.get(), packed, unpacked);
    // keep hands the unpacked block to the converter; the packed block is freed by its Held on
    // return.
    return fromBlock(type, block.keep(), unpacked);
}

Loaded loadLoose(int number, int type) {
    const TypeInfo& info = typeInfo(type);
    std::string path = localCopyPath(number, type);
    // A local copy wins; otherwise the file comes from the kind's folder named by "\where".
    if (!localCopyExists(path)) path = numberedName(gRes.kindFolders[static_cast<size_t>(info.kind)], number, info.extension);
    Loaded placeholder;
    // A placeholder is made only when neither path holds a file.
    if (gRes.placeholders && !localCopyExists(path) && placeholderFor(number, type, placeholder)) return placeholder;
    // A fromFile reader opens the path itself; the size stays 0, and a null result makes resGet
    // purge and try again.
    if (info.readers.fromFile) {
        Loaded loaded;
        loaded.data = info.readers.fromFile(path.c_str());
        return loaded;
    }
    // Only pages, views and pictures show the reinstall box before the fatal error.
    return loadFile(type, path, type == RES_HTM || type == RES_VIEW || type == RES_PIC);
}

} // namespace

// ---- public ----------------------------------------------------------------------

void resSetCacheFactor(int kind, int value) {
    // buildCaches reads these during resInit, so a change takes effect at the next resInit;
    // unknown kinds are ignored.
    switch (kind) {
    case 0: gSettings.views = value; break;
    case 1: gSettings.sounds = value; break;
    case 3: gSettings.songs = value; break;
    case 4: gSettings.pictures = value; break;
    case 5: gSettings.texts = value; break;
    case 9: gSettings.fonts = value; break;
    default: break;
    }
}

// Readers live in gTypes, which resInit and resShutdown leave alone, so they survive a restart.
void resSetTypeReaders(int type, const ResTypeReaders& readers) { typeInfo(type).readers = readers; }

void resInit() {
    // A second resInit first frees every cached entry and closes the archive.
    if (gRes.started) resShutdown();
    gRes = ResState{};
    // The data folder plays the part of the current folder.
    gRes.currentFolder = ".";
    std::vector<uint8_t> mapBytes;
    // An empty map counts as no installation, and loose files are read through "\where" instead.
    if (readWholeFile("resource.map", mapBytes) && !mapBytes.empty()) {
        gRes.installed = true;
        readMap(mapBytes);
        readDiscList();
        bool found = false;
        // The first of discs 0 to 2 whose archive checks out becomes current; if none does, the
        // player is asked for disc 0 until it is in.
        for (int disc = 0; disc < 3 && !found; ++disc) found = checkDisc(disc);
        if (!found) {
            gRes.currentDisc = 0;
            do {
                closeArchive();
                promptForDisc(0);
            } while (!checkDisc(0));
        }
    } else {
        readWhere();
    }
    platform::Files* files = engPlatform().files;
    // Demo mode is on when the placeholder marker file exists.
    gRes.placeholders = files && files->exists(kResPlaceholderMarker);
    gRes.started = true;
    // The caches are built last, from the settings as they stand now.
    buildCaches();
}

void resShutdown() {
    closeArchive();
    for (int type : kPurgeOrder) {
        TypeInfo& info = gTypes[static_cast<size_t>(type)];
        if (!info.cache) continue;
        // Entries are released directly rather than through freeEntry, and the count is zeroed
        // before lstFree so the list is empty when freed.
        for (int32_t i = 0; i < info.cache->count; ++i) {
            auto* entry = static_cast<ResourceEntry*>(info.cache->items[i]);
            releaseData(type, entry->data);
            memFree(entry);
        }
        info.cache->count = 0;
        lstFree(info.cache, nullptr);
        info.cache = nullptr;
    }
    // The reset also clears the open page, whose text was just released.
    gRes = ResState{};
}

void* resGet(int number, int type) {
    // Null before resInit or after resShutdown.
    if (!gRes.started) return nullptr;
    TypeInfo& info = typeInfo(type);
    if (ResourceEntry* cached = findEntry(number, type)) {
        // A hit refreshes lastUse, so the entry goes later than older ones.
        cached->lastUse = appClock();
        return cached->data;
    }
    // A full cache first frees its own oldest unlocked entry; when every entry is locked this is
    // fatal with ERR_CACHE.
    if (info.cache->count >= info.capacity) {
        if (!resPurge(-1, type)) {
            errInfo("Reached cache list type: %d, limit: %d", type, info.capacity);
            ERR_FATAL(ERR_CACHE);
        }
    }
    // Then the oldest unlocked entries of any type go while the memory budget is negative, until
    // nothing is left to purge.
    while (memBudget() < 0 && resPurge(-1, -1)) {
    }
    Loaded loaded;
    // A load yielding null data is retried after one more purge: the third attempt follows two
    // purges, and the hundredth attempt is never made.
    for (int attempt = 0; !loaded.data; ++attempt) {
        if (attempt == kLoadTries) ERR_FATAL(ERR_MEM_RECORD);
        if (attempt > 0 && !resPurge(-1, -1)) ERR_FATAL(ERR_CACHE);
        loaded = gRes.installed ? loadFromArchive(number, type) : loadLoose(number, type);
    }
    auto* entry = static_cast<ResourceEntry*>(memAlloc(sizeof(ResourceEntry)));
    entry->number = number;
    entry->lastUse = appClock();
    entry->lockCount = 0;
    entry->data = loaded.data;
    entry->size = loaded.size;
    // The new entry starts unlocked, so the next resGet may purge it unless the caller locks it.
    lstInsert(info.cache, entry, nullptr);
    return entry->data;
}

// 1 when the resource is cached, has a local copy, is listed in the map (archive mode) or as a
// loose file, or can be made as a demo placeholder; nothing is loaded.
int resExists(int number, int type) {
    if (!gRes.started || !isCachedType(type)) return 0;
    const TypeInfo& info = typeInfo(type);
    if (!info.cache) return 0;   // streamed only, never loaded
    if (findEntry(number, type) || localCopyExists(localCopyPath(number, type))) return 1;
    const bool held = gRes.installed
                          ? findMapEntry(resKey(type, number)) != nullptr
                          : localCopyExists(numberedName(gRes.kindFolders[static_cast<size_t>(info.kind)], number,
                                                         info.extension));
    // The conditional binds looser than ||, so either test alone gives 1.
    return held || placeholderMaker(type) ? 1 : 0;
}

// Only a cached entry can be locked, so locking before resGet returns 0; locks nest, and two locks
// need two unlocks.
int resLock(int number, int type) {
    if (!gRes.started) return 0;
    ResourceEntry* entry = findEntry(number, type);
    if (!entry) return 0;
    ++entry->lockCount;
    return 1;
}

int resUnlock(int number, int type) {
    if (!gRes.started) return 0;
    ResourceEntry* entry = findEntry(number, type);
    if (!entry) return 0;
    // One unlock too many must not leave a count that can never reach 0 again.
    if (entry->lockCount > 0) --entry->lockCount;
    return 1;
}

// Type -1 frees the oldest unlocked entry of all cached types, number -1 the oldest of one type,
// anything else just the named entry if unlocked; 1 means something was freed.
int resPurge(int number, int type) {
    if (!gRes.started) return 0;
    int foundType = type;
    ResourceEntry* entry = nullptr;
    if (type == -1) {
        if (!oldestUnlocked(kPurgeOrder, std::size(kPurgeOrder), foundType, entry)) return 0;
    } else if (number == -1) {
        // Called only for its check, so an invalid type is fatal before the search.
        typeInfo(type);
        if (!oldestUnlocked(&type, 1, foundType, entry)) return 0;
    } else {
        entry = findEntry(number, type);
        if (!entry || entry->lockCount != 0) return 0;
    }
    freeEntry(foundType, entry);
    return 1;
}

std::string resStreamPath(int number, int kind) {
    const char* extension = nullptr;
    int folderKind = 0;
    switch (kind) {
    // Streamed extensions are upper case, unlike the cached types' own.
    case RES_SOUND: extension = ".WAV"; folderKind = KIND_SOUND; break;
    case RES_AVI: extension = ".AVI"; folderKind = KIND_AVI; break;
    case RES_HTM: extension = ".HTM"; folderKind = KIND_HTM; break;
    default: ERR_FATAL(ERR_LOGIC);
    }
    // Installed, sound 5 on drive "E:" gives "E:\5.WAV", which must match a streamed path from
    // "resource.ini" character for character.
    std::string folder = gRes.installed ? gRes.drive : gRes.kindFolders[static_cast<size_t>(folderKind)];
    std::string path = numberedName(folder, number, extension);
    if (!gRes.installed) return path;

    int disc = -1;
    // A listing on the current disc wins; otherwise the last listing found decides the disc.
    for (const auto& name : gRes.streamed) {
        if (name.path != path) continue;
        disc = name.disc;
        if (disc == gRes.currentDisc) break;
    }
    // Demo data lists no streamed files: the caller finds none and goes on
    // without it (a stream that cannot be opened plays nothing).
    if (disc < 0 && gRes.placeholders) return path;
    if (disc < 0) {
        errBox("Can't find %s, please reinstall Quorvane.", path.c_str());
        ERR_FATAL(ERR_RESOURCE_SETUP);
    }
    // May ask the player to change discs, which also changes the archive later loads see.
    ensureDisc(disc);
    return path;
}

// The buffer needs room for 3 chars and is left untouched when no CD-ROM is found, so callers
// clear it first as readDiscList does.
void resFindCdDrive(char* buffer) {
    platform::Files* files = engPlatform().files;
    if (!files || !buffer) return;
    for (char letter = 'D'; letter <= 'Z'; ++letter) {
        if (files->driveKind(letter) == platform::DriveKind::CdRom) {
            buffer[0] = letter;
            buffer[1] = ':';
            buffer[2] = '\0';
            return;
        }
    }
}

// One page at a time: a second open returns null until resClosePage; the page stays unlocked in
// its cache, and freeEntry clears this state if it is purged.
const char* resOpenPage(int number) {
    if (!gRes.started || gRes.pageOpen) return nullptr;
    auto* text = static_cast<const char*>(resGet(number, RES_HTM));
    if (!text) return nullptr;
    // The size is the page's own, whether it was read now or came from the cache.
    ResourceEntry* entry = findEntry(number, RES_HTM);
    gRes.pageOpen = true;
    gRes.pageText = text;
    gRes.pageNumber = number;
    gRes.pageSize = entry ? entry->size : 0;
    return text;
}

// 0 while no page is open.
int32_t resPageSize() { return gRes.pageOpen ? gRes.pageSize : 0; }

// Closing clears only the page state; the text stays cached until purged.
int resClosePage() {
    if (!gRes.pageOpen) return 0;
    gRes.pageOpen = false;
    gRes.pageText = nullptr;
    gRes.pageNumber = -1;
    return 1;
}

// Sizes must fit the 16-bit fields: width 40000 at depth 16 needs 80000 bytes per row and is
// fatal; any depth but 16 takes one byte per pixel.
Bitmap* resNewBitmap(int width, int height, int depth) {
    if (width < 0 || height < 0 || width > 0xFFFF || height > 0xFFFF) ERR_FATAL(ERR_MEM_BITMAP);
    auto* bitmap = static_cast<Bitmap*>(memAlloc(sizeof(Bitmap)));
    bitmap->width = static_cast<uint16_t>(width);
    bitmap->height = static_cast<uint16_t>(height);
    int bytesPerRow = depth == 16 ? width * 2 : width;
    if (bytesPerRow > 0xFFFF) ERR_FATAL(ERR_MEM_BITMAP);
    bitmap->bytesPerRow = static_cast<uint16_t>(bytesPerRow);
    bitmap->transparent = 0;
    bitmap->hotX = 0;
    bitmap->hotY = 0;
    bitmap->depth = depth;
    // A new image is drawn or read whole next (a picture, a frame, a copy).
    bitmap->pixels =
        static_cast<uint8_t*>(memAllocToWrite(static_cast<size_t>(bytesPerRow) * static_cast<size_t>(height)));
    return bitmap;
}

void resFreeBitmap(Bitmap* bitmap) {
    if (!bitmap) return;
    // resBitmapChanged runs while the pixels are still valid, before both blocks are freed.
    resBitmapChanged(bitmap);
    memFree(bitmap->pixels);
    memFree(bitmap);
}

void resDropBitmapSpans(Bitmap* bitmap) {
    // Nulling the pointer keeps a later drop from freeing the same spans twice.
    memFree(bitmap->spans);
    bitmap->spans = nullptr;
}

// 0 for types without a cache slot; otherwise the capacity from the last buildCaches.
int resCacheCapacity(int type) { return isCachedType(type) ? gTypes[static_cast<size_t>(type)].capacity : 0; }

// -1 until a disc is checked; closeArchive leaves it set, and only a reset of gRes clears it.
int resCurrentDisc() { return gRes.currentDisc; }

// False before resInit even if the marker file exists.
bool resPlaceholdersOn() { return gRes.started && gRes.placeholders; }
