#include "dvelt/shell/memory.h"

#include <algorithm>
#include <cstdlib>

#include "dvelt/shell/apperror.h"
#include "dvelt/shell/engine.h"
#include "platform/exit.h"
#include "platform/machine.h"
#include "platform/pages.h"

namespace {

constexpr uint32_t kCacheFactorUnit = 8u * 1024u * 1024u;

// Below this a block has too few pages for the call to pay.
constexpr size_t kPrepareBytes = 64u * 1024u;

// Every block carries its size in front of it, so memFree can give back
// exactly what memAlloc took. The header keeps the block 16-byte aligned.
struct alignas(16) BlockHeader {
    size_t size;   // bytes taken from the budget: the caller's bytes plus this header
    void* raw;     // what calloc gave, which the block may start a page into
};

// Blocks this big (screens, planes, pictures) start on a page: a store that
// crosses a 4 KB page boundary costs some 30 cycles more than one that does
// not, and a 512-pixel screen's rows, 1 KB apart, then never hold one, so no
// store of a blit's row crosses it. Elsewhere every fourth row held one at
// the same column, and a 32-pixel sprite over it took three times as long.
constexpr size_t kPageAlignBytes = 64u * 1024u;
constexpr size_t kPageBytes = 4096;
// Blocks this big (sprites' pixels, tables) start on a cache line: a vector
// load or store across two lines costs as much as two, and a picture whose
// rows are a whole number of lines long (a 32- or 64-pixel sprite) then
// never has a blit load one across. A 64x64 sprite's keyed blit took 205 ns
// from a block starting 16 bytes into a line, 157 from one on a line.
constexpr size_t kLineAlignBytes = 256;
constexpr size_t kLineBytes = 64;

// Where a block of so many bytes starts: 0 for calloc's own 16 bytes.
constexpr size_t alignmentFor(size_t bytes) {
    return bytes >= kPageAlignBytes ? kPageBytes : bytes >= kLineAlignBytes ? kLineBytes : 0;
}

uint32_t gPhysical = 0;
int64_t gBudget = 0;
int32_t gCacheFactor = 1;

} // namespace

void memInit() {
    const platform::Machine* machine = engPlatform().machine;
    gPhysical = machine ? machine->physicalMemoryBytes() : 0;
    gBudget = gPhysical / 2;
    gCacheFactor = static_cast<int32_t>(gPhysical / kCacheFactorUnit) + 1;
}

uint32_t memPhysicalSize() { return gPhysical; }

// The running count is kept wider than 32 bits so a long overdraft cannot
// wrap it round to a large positive budget; readers see it clamped.
int32_t memBudget() {
    return static_cast<int32_t>(std::clamp<int64_t>(gBudget, INT32_MIN, INT32_MAX));
}

int32_t memCacheFactor() { return gCacheFactor; }

void* memAlloc(size_t bytes) {
    void* raw = nullptr;
    const size_t extra = alignmentFor(bytes);
    if (bytes <= SIZE_MAX - sizeof(BlockHeader) - extra) raw = std::calloc(1, sizeof(BlockHeader) + extra + bytes);
    if (!raw) {
        errBox("The program requires 20 MB of free disk space. Please free the required disk space and try again.");
        platform::exitProcess(1);
    }
    auto start = reinterpret_cast<uintptr_t>(raw) + sizeof(BlockHeader);
    if (extra) start = (start + extra - 1) & ~(extra - 1);
    auto* header = reinterpret_cast<BlockHeader*>(start) - 1;
    header->size = sizeof(BlockHeader) + extra + bytes;
    header->raw = raw;
    gBudget -= static_cast<int64_t>(header->size);
    return header + 1;
}

void memFree(void* block) {
    if (!block) return;
    auto* header = static_cast<BlockHeader*>(block) - 1;
    gBudget += static_cast<int64_t>(header->size);
    std::free(header->raw);
}

void* memAllocToWrite(size_t bytes) {
    void* block = memAlloc(bytes);
    memPrepareToWrite(block, bytes);
    return block;
}

void memPrepareToWrite(void* block, size_t bytes) {
    if (bytes >= kPrepareBytes) platform::prefaultPages(block, bytes);
}
