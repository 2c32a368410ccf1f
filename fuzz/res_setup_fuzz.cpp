// Feeds arbitrary bytes to the parsers of resource.map, resource.ini and
// "\where": they must only ever give a status, never read past the data.
#include <cstddef>
#include <cstdint>

#include "dvelt/res/resfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<ResMapEntry> entries;
    resParseMap(data, size, entries);
    ResDiscList list;
    resParseIni(data, size, list);
    std::array<std::string, KIND_COUNT> folders;
    resParseWhere(data, size, folders);
    return 0;
}
