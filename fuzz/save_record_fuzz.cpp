// Feeds the fuzzer's bytes to the saved-game reader. It must never read
// outside the buffer, and whatever it accepts the writer puts back byte for
// byte: no byte of a string is lost or changed on the way through.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/framework/save_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto record = parseSaveRecord(data, size);
    if (!record) return 0;
    std::vector<uint8_t> written = saveRecordBytes(*record);
    if (written != std::vector<uint8_t>(data, data + size)) std::abort();
    auto again = parseSaveRecord(written.data(), written.size());
    if (!again || !(*again == *record)) std::abort();
    // A record read back from its own bytes writes the same bytes again.
    if (saveRecordBytes(*again) != written) std::abort();
    return 0;
}
