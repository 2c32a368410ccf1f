#include "tools/mkdata/cipher_demo.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "game/tools/cipher_tables.h"
#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/page_writer.h"
#include "tools/mkdata/tool_views.h"

namespace quorvane::mkdata {

namespace {

constexpr int kView = 100;
constexpr int kRow = 22;
constexpr int kMenuWidth = 110;
const uint16_t kWhite = rgb555(31, 31, 31);

// A menu of the given rows, one cel: dark text on a light fill, because the
// hover bar tints what is under it towards blue by its brightness, and only
// a light row with dark text stays readable under that tint.
std::vector<AtsFrame> menu(const std::vector<std::string>& rows) {
    return {menuBox(kMenuWidth, kRow, rgb555(3, 5, 10), rgb555(27, 27, 28), rows)};
}

std::vector<std::string> rowsOf(const char (*names)[CIPHER_NAME_BYTES], int count) {
    std::vector<std::string> rows;
    for (int i = 0; i < count && names[i][0]; ++i) rows.emplace_back(names[i]);
    return rows;
}

// The key-source menu's rows: seven lists of classics, the periodicals and
// the acquired books; its second cel leaves the last out.
std::vector<std::string> sourceRows(int count) {
    std::vector<std::string> rows;
    for (int list = 0; list < 7; ++list) rows.push_back("Classics " + std::to_string(list + 1));
    rows.push_back("Periodicals");
    rows.push_back("Acquired");
    rows.resize(static_cast<size_t>(count));
    return rows;
}

std::vector<std::string> titleRows(int list, int count) {
    std::vector<std::string> rows;
    for (int i = 0; i < count; ++i) rows.emplace_back(bookTitles[list][i]);
    return rows;
}

// The acquired-book menus by loop, as the tool lays out each mix of books
// (the shared list is put back as it was).
std::map<int, std::vector<std::string>> acquiredMenus() {
    char kept[TITLE_ENTRIES][TITLE_BYTES];
    std::memcpy(kept, bookTitles[ACQUIRED_LIST], sizeof kept);
    std::map<int, std::vector<std::string>> menus;
    for (int mix = 1; mix < 8; ++mix) {
        const AcquiredLayout layout = fillAcquiredBooks(mix & 1, mix & 2, mix & 4);
        menus[layout.loop] = titleRows(ACQUIRED_LIST, layout.rows);
    }
    std::memcpy(bookTitles[ACQUIRED_LIST], kept, sizeof kept);
    return menus;
}

AtsSpec cipherView() {
    auto loop = [](const LoopSize& size) { return sizedLoop(size); };
    AtsSpec spec;
    spec.animations = {
        loop({1, 512, 464, kWhite, rgb555(22, 22, 20)}),            // 0 the screen
        loop({2, 100, 26, kWhite, rgb555(4, 16, 4), "Cipher"}),     // 1 the type button
        menu(rowsOf(cipherTypeNames, CIPHER_TYPES)),                // 2 types
        menu(rowsOf(cipherKeyNames[TYPE_TRANSPOSITION], CIPHER_KEYS)),   // 3 transposition keys
        {menu(sourceRows(9))[0], menu(sourceRows(8))[0]},           // 4 key sources
        menu(rowsOf(cipherKeyNames[TYPE_DES], CIPHER_KEYS)),        // 5 DES keys
        menu(rowsOf(cipherKeyNames[TYPE_RSA], CIPHER_KEYS)),        // 6 RSA keys
    };
    constexpr int kTitleRows[] = {11, 11, 11, 12, 13, 10, 9, 12};
    for (int list = 0; list < 8; ++list) spec.animations.push_back(menu(titleRows(list, kTitleRows[list])));   // 7-14
    spec.animations.push_back(loop({2, kMenuWidth - 2, kRow - 2, rgb555(31, 31, 0), rgb555(31, 31, 0)}));      // 15 highlight
    for (const auto& [number, rows] : acquiredMenus()) spec.animations.push_back(menu(rows));                   // 16-22 books
    spec.animations.push_back(loop({1, 200, 150, kWhite, rgb555(20, 4, 4)}));   // 23 the note's picture
    spec.animations.push_back(loop({3, 250, 20, kWhite, rgb555(4, 4, 20)}));   // 24 decrypting
    return spec;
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
    builder.add(TYPE_VIEW, kView, atsBytes(cipherView()));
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
