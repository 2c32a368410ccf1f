#pragma once
// The cipher tool's data: view 100 in the menus' geometry, the cipher,
// plain and garbled texts, the tool's sounds (silent) and the Ying note's
// report form. Fixtures can make the opening sound long or leave out the
// success sound.
#include "tools/mkdata/data_builder.h"

namespace quorvane::mkdata {

struct CipherDataOptions {
    bool longOpeningSound = false;   // 40053 lasts ten seconds instead of a tenth
    bool successSound = true;        // 40056 present
};

void addCipherData(DataBuilder& builder, const CipherDataOptions& options);
// The demo's part: the default options.
void addCipherDemo(DataBuilder& builder);

// The first line of each text.
std::string cipherTextLine(int message);

constexpr int CIPHER_TEXT_LINES = 2;   // lines of every cipher and plain text

} // namespace quorvane::mkdata
