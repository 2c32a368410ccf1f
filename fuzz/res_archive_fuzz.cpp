// Reads resources of every cached type from a data folder built from the
// fuzzer's bytes, through the resource module with the graphics readers
// registered: views and pictures decode from the streaming archive reader,
// texts from their block or (loose) their own .msg file, pages through
// resOpenPage. The first byte picks the layout (bits 3-4) and, for the
// archive, how many map records to use (bits 0-2):
//   0 archive:    the map records, then the archive after its disc byte;
//   1 local copy: an installed folder whose resource\<n>.<ext> is the rest
//                 of the input (byte 1 picks the type);
//   2 loose:      no map; <n>.<ext> in the data folder is the rest of the
//                 input (byte 1 picks the type);
//   3 set-up:     bytes 1-3 give the lengths of "resource.map",
//                 "resource.ini" and "\where", which follow; the rest is the
//                 archive after its disc byte (or, without a map, page 5).
//                 The map's records are read, then streamed names looked up.
// Damaged data must end in a fatal error or load; never a read outside a
// buffer. The engine's fatal exit is replaced here by an exception, so one
// run goes on through many fatal inputs; whatever a failed read took must
// be given back (leaks are checked, and no file may stay open).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dvelt/gfx/gfxreaders.h"
#include "dvelt/res/advres.h"
#include "dvelt/res/resfiles.h"
#include "dvelt/shell/appclock.h"
#include "dvelt/shell/engine.h"
#include "dvelt/shell/memory.h"
#include "fuzz/fuzz_data_folder.h"
#include "platform/headless/headless_platform.h"

namespace fs = std::filesystem;

struct FatalExit {
    int code;
};

namespace platform {
[[noreturn]] void exitProcess(int code) { throw FatalExit{code}; }
} // namespace platform

namespace {

// Layout 2 is loose: any layout but these three.
constexpr int kLayoutArchive = 0, kLayoutLocalCopy = 1, kLayoutSetup = 3;
constexpr int kFileNumber = 7;
// The cached types, in the order byte 1 picks them for a file of its own.
constexpr int kTypes[] = {RES_VIEW, RES_SOUND, RES_MUSIC, RES_PIC, RES_TEXT, RES_HTM, RES_FACE};
const char* const kExtensions[] = {".ats", ".wav", ".mid", ".tga", ".msg", ".htm", ".fnt"};
// Pictures must be exactly the play area: a small one keeps them reachable.
constexpr int kPlayWidth = 8, kPlayHeight = 6;

void writeBytes(const fs::path& p, const uint8_t* data, size_t size) {
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                               static_cast<std::streamsize>(size));
}

bool isCachedType(int type) {
    for (int t : kTypes)
        if (t == type) return true;
    return false;
}

// Writes the archive layout and gives the map records to read; false when
// the input is too short for its map.
bool writeArchive(const fs::path& dir, const uint8_t* data, size_t size, uint8_t map[4 + 7 * 10], size_t& records) {
    records = data[0] % 8;
    size_t mapBytes = 4 + records * 10;
    if (size < 1 + mapBytes) return false;
    map[0] = static_cast<uint8_t>(records);
    map[1] = map[2] = map[3] = 0;
    for (size_t i = 4; i < mapBytes; ++i) map[i] = data[1 + i];
    // Keep the disc byte 0 and the method byte small so all three methods are reached.
    for (size_t r = 0; r < records; ++r) {
        map[4 + r * 10 + 8] %= 3;
        map[4 + r * 10 + 9] = 0;
    }
    writeBytes(dir / "resource.map", map, mapBytes);
    std::string archive(1, '\0');
    archive.append(reinterpret_cast<const char*>(data + 1 + mapBytes), size - 1 - mapBytes);
    writeBytes(dir / "DISC1.ARC", reinterpret_cast<const uint8_t*>(archive.data()), archive.size());
    return true;
}

// Pages are read as the browser reads them: opened as the current page.
void readResource(int number, int type) {
    if (type == RES_HTM) {
        if (resOpenPage(number) && resPageSize() < 0) std::abort();
        resClosePage();
    } else {
        resGet(number, type);
    }
    resPurge(-1, -1);
}

void readArchive(const uint8_t* map, size_t records) {
    for (size_t r = 0; r < records; ++r) {
        const uint8_t* record = map + 4 + r * 10;
        uint32_t key = static_cast<uint32_t>(record[0]) | (static_cast<uint32_t>(record[1]) << 8) |
                       (static_cast<uint32_t>(record[2]) << 16) | (static_cast<uint32_t>(record[3]) << 24);
        int type = static_cast<int>(key >> 24);
        if (!isCachedType(type)) continue;
        readResource(static_cast<int>(key & 0xFFFFFF), type);
    }
}

// The set-up layout's files; false when the input is too short for them.
struct SetupFiles {
    std::vector<ResMapEntry> map;
};
bool writeSetup(const fs::path& dir, const uint8_t* data, size_t size, SetupFiles& setup) {
    if (size < 4) return false;
    const size_t lengths[3] = {data[1], data[2], data[3]};
    if (size < 4 + lengths[0] + lengths[1] + lengths[2]) return false;
    const uint8_t* at = data + 4;
    const char* const names[3] = {"resource.map", "resource.ini", "where"};
    for (int i = 0; i < 3; ++i) {
        if (lengths[i]) writeBytes(dir / names[i], at, lengths[i]);
        at += lengths[i];
    }
    const size_t rest = static_cast<size_t>(data + size - at);
    if (lengths[0]) {
        resParseMap(data + 4, lengths[0], setup.map);
        std::string archive(1, '\0');
        archive.append(reinterpret_cast<const char*>(at), rest);
        writeBytes(dir / "DISC1.ARC", reinterpret_cast<const uint8_t*>(archive.data()), archive.size());
    } else {
        writeBytes(dir / "5.htm", at, rest);
    }
    return true;
}

void readSetup(const SetupFiles& setup) {
    if (setup.map.empty()) readResource(5, RES_HTM);
    // Few records: a long map must not make one input slow.
    for (size_t r = 0; r < setup.map.size() && r < 8; ++r) {
        const int type = static_cast<int>(setup.map[r].key >> 24);
        if (isCachedType(type)) readResource(static_cast<int>(setup.map[r].key & 0xFFFFFF), type);
    }
    for (int kind : {RES_HTM, RES_SOUND, RES_AVI}) resStreamPath(12, kind);
}


// The data folder of the run and the engine parts that read from it.
struct DataFolder : FuzzDataFolder {
    DataFolder() : FuzzDataFolder("res") {
        memInit();
        appStartClock();
        appSetPlayArea(kPlayWidth, kPlayHeight, 16);
        gfxRegisterResourceReaders();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static DataFolder folder;
    platform::HeadlessPlatform& hp = folder.hp;
    const fs::path& dir = folder.dir;
    hp.dialogs().clear();   // the boxes of fatal errors pile up otherwise
    if (size < 1) return 0;
    const int layout = (data[0] >> 3) & 3;

    // Each input starts from an empty folder, so no layout sees another's files.
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    uint8_t map[4 + 7 * 10];
    size_t records = 0;
    size_t typeIndex = 0;
    SetupFiles setup;
    if (layout == kLayoutSetup) {
        if (!writeSetup(dir, data, size, setup)) return 0;
    } else if (layout == kLayoutArchive) {
        std::ofstream(dir / "resource.ini") << "[RESOURCE_DRIVE]\nD=.\n[CD1]\nDISC1.ARC\n";
        if (!writeArchive(dir, data, size, map, records)) return 0;
    } else {
        if (size < 2) return 0;
        typeIndex = data[1] % std::size(kTypes);
        const std::string name = std::to_string(kFileNumber) + kExtensions[typeIndex];
        if (layout == kLayoutLocalCopy) {
            // An installed folder with an empty map: only the local copy can be read.
            const uint8_t emptyMap[4] = {0, 0, 0, 0};
            writeBytes(dir / "resource.map", emptyMap, sizeof emptyMap);
            std::ofstream(dir / "resource.ini") << "[RESOURCE_DRIVE]\nD=.\n[CD1]\nDISC1.ARC\n";
            const uint8_t disc = 0;
            writeBytes(dir / "DISC1.ARC", &disc, 1);
            fs::create_directories(dir / "resource");
            writeBytes(dir / "resource" / name, data + 2, size - 2);
        } else {
            writeBytes(dir / name, data + 2, size - 2);
        }
    }

    try {
        resInit();
        if (layout == kLayoutSetup) {
            readSetup(setup);
        } else if (layout == kLayoutArchive) {
            readArchive(map, records);
        } else {
            readResource(kFileNumber, kTypes[typeIndex]);
        }
    } catch (const FatalExit&) {
    }
    resShutdown();
    if (hp.files().openCount() != 0) {
        std::fprintf(stderr, "res_archive_fuzz: a file is still open after the resources were shut down\n");
        std::abort();
    }
    return 0;
}
