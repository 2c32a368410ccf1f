/*
 * Copies page text byte for byte and appends a newline as the spare byte; addPage stores the
 * result as TYPE_HTM.
 */
#include "tools/mkdata/page_writer.h"

namespace quorvane::mkdata {

Bytes pageBytes(const std::string& text) {
    Bytes bytes(text.begin(), text.end());
    bytes.push_back('\n');
    return bytes;
}

ArchiveEntry& addPage(DataBuilder& builder, int number, const std::string& text, int disc) {
    return builder.add(TYPE_HTM, number, pageBytes(text), disc);
}

} // namespace quorvane::mkdata
