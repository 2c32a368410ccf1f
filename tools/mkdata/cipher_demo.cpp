#include "tools/mkdata/cipher_demo.h"

#include <string>
#include <vector>

#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/page_writer.h"
#include "tools/mkdata/tool_views.h"

namespace quorvane::mkdata {

namespace {

constexpr int kView = 100;
constexpr int kRow = 22;
constexpr int kMenuWidth = 110;

LoopSize menu(int rows, int cels = 1) {
    return {cels, kMenuWidth, kRow * rows, rgb555(31, 31, 31), rgb555(6, 10, 18)};
}

std::vector<LoopSize> cipherLoops() {
    const uint16_t white = rgb555(31, 31, 31);
    return {
        {1, 512, 464, white, rgb555(22, 22, 20)},   // 0 the screen
        {2, 100, 26, white, rgb555(4, 16, 4)},      // 1 the type button
        menu(6),                                   // 2 types
        menu(1),                                   // 3 transposition keys
        menu(9, 2),                                // 4 key sources (cel 1 shows 8 rows)
        menu(4),                                   // 5 DES keys
        menu(5),                                   // 6 RSA keys
        menu(11), menu(11), menu(11), menu(12), menu(13), menu(10), menu(9), menu(12),   // 7-14 titles
        {2, kMenuWidth - 2, kRow - 2, rgb555(31, 31, 0), rgb555(31, 31, 0)},          // 15 highlight
        menu(1), menu(1), menu(1), menu(2), menu(2), menu(2), menu(3),               // 16-22 books
        {1, 200, 150, white, rgb555(20, 4, 4)},     // 23 the note's picture
        {3, 250, 20, white, rgb555(4, 4, 20)},      // 24 decrypting
    };
}

std::string textOf(int message) {
    if (message >= 131) return "Garbled text " + std::to_string(message);
    const int tool = message <= 116 ? 41 + (message - 101) / 2 : 50 + (message - 117) / 2;
    return (message % 2 == 0 ? "Cipher text of " : "Plain text of ") + std::to_string(tool);
}

// The Ying note's report form: list 0 names the cipher and key, list 1 what
// to do with the note; two plain lists between them.
std::string yingForm() {
    std::string text = "<H2>Report: the Ying note</H2>\r\nCipher and key:\r\n<IFCHOICES=\"";
    for (int e = 0; e <= 10; ++e) text += (e == 10 ? std::string("Beale with Beowulf") : "Guess " + std::to_string(e)) + "*";
    text += "\">\r\nSent by:\r\n<CHOICES=\"Ying*Grendel*\">\r\nSent to:\r\n<CHOICES=\"Reze*Verlow*\">\r\nUse:\r\n<IFCHOICES=\"";
    for (int e = 0; e <= 4; ++e) text += (e == 0 ? std::string("Use Ying against Grendel") : "Plan " + std::to_string(e)) + "*";
    text += "\">\r\n";
    return text;
}

} // namespace

std::string cipherTextLine(int message) { return textOf(message); }

void addCipherData(DataBuilder& builder, const CipherDataOptions& options) {
    addSizedView(builder, kView, cipherLoops());
    for (int message = 101; message <= 133; ++message) {
        std::vector<std::string> lines{textOf(message)};
        if (message <= 130) lines.push_back("line two of " + std::to_string(message));
        builder.add(TYPE_TEXT, message, msgBytes(lines));
    }
    builder.add(TYPE_SOUND, 170, silentWav(500));
    builder.add(TYPE_SOUND, 40053, silentWav(options.longOpeningSound ? 10000 : 100));
    if (options.successSound) builder.add(TYPE_SOUND, 40056, silentWav(200));
    builder.add(TYPE_SOUND, 40057, silentWav(200));
    addPage(builder, 206, yingForm());
    // The plain forms 229 and 230 come with the report forms' demo data.
}

void addCipherDemo(DataBuilder& builder) { addCipherData(builder, {}); }

} // namespace quorvane::mkdata
