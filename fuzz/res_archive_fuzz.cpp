// Reads every resource of a one-disc installed data folder whose archive
// holds the fuzzer's bytes after the disc byte, with a map built from the
// first bytes. Damaged entries must end in a fatal error or load; never a
// read outside a buffer. The engine's fatal exit is replaced here by an
// exception, so one run goes on through many fatal inputs (blocks the engine
// held at that moment are not given back: run with -detect_leaks=0).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "dvelt/res/advres.h"
#include "dvelt/shell/appclock.h"
#include "dvelt/shell/engine.h"
#include "dvelt/shell/memory.h"
#include "platform/headless/headless_platform.h"

namespace fs = std::filesystem;

struct FatalExit {
    int code;
};

namespace platform {
[[noreturn]] void exitProcess(int code) { throw FatalExit{code}; }
} // namespace platform

namespace {

void writeBytes(const fs::path& p, const uint8_t* data, size_t size) {
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                               static_cast<std::streamsize>(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static platform::HeadlessPlatform hp;
    static fs::path dir = fs::temp_directory_path() / ("quorvane-res-fuzz-" + std::to_string(::getpid()));
    static bool ready = [] {
        fs::create_directories(dir);
        hp.settings().set("QUORVANE_DATA", dir.string());
        std::ofstream(dir / "resource.ini") << "[RESOURCE_DRIVE]\nD=.\n[CD1]\nDISC1.ARC\n";
        engSetPlatform(&hp.platform());
        memInit();
        appStartClock();
        return true;
    }();
    (void)ready;
    // First byte: how many map records of the input to use (each 10 bytes);
    // the map and the archive share the rest of the input.
    if (size < 1) return 0;
    size_t records = data[0] % 8;
    size_t mapBytes = 4 + records * 10;
    if (size < 1 + mapBytes) return 0;
    uint8_t map[4 + 7 * 10];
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

    try {
        resInit();
        for (size_t r = 0; r < records; ++r) {
        uint32_t key = static_cast<uint32_t>(map[4 + r * 10]) | (static_cast<uint32_t>(map[5 + r * 10]) << 8) |
                       (static_cast<uint32_t>(map[6 + r * 10]) << 16) | (static_cast<uint32_t>(map[7 + r * 10]) << 24);
        int type = static_cast<int>(key >> 24);
            if (type != RES_SOUND && type != RES_MUSIC && type != RES_HTM && type != RES_FACE) continue;
            resGet(static_cast<int>(key & 0xFFFFFF), type);
            resPurge(-1, -1);
        }
    } catch (const FatalExit&) {
    }
    resShutdown();
    return 0;
}
