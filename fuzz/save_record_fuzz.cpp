// Feeds the fuzzer's bytes to the saved-game reader. It must never read
// outside the buffer, and whatever it accepts must be a record the writer
// puts back into the very same record (every check holds both ways).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/framework/save_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto record = parseSaveRecord(data, size);
    if (!record) return 0;
    std::vector<uint8_t> written = saveRecordBytes(*record);
    auto again = parseSaveRecord(written.data(), written.size());
    if (!again || !(*again == *record)) std::abort();
    // A record read back from its own bytes writes the same bytes again.
    if (saveRecordBytes(*again) != written) std::abort();
    return 0;
}
