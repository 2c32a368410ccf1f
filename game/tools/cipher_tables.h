#pragma once
// The cipher tool's data: the fifteen puzzles (what each shows and which
// choice solves it), the names of the cipher systems and their keys, and the
// title lists of the key-source menu. The last title list holds the books
// the player has acquired and is rewritten each time its menu opens.
#include <array>
#include <cstddef>

#include "game/framework/story/story_flags.h"

struct CipherPuzzleRow {
    int tool;                 // the screen factory's tool number
    const char* link;         // the link name pages open it by
    int cipherText;           // message resources
    int plainText;
    int source, key;          // the one right choice (key-source list, entry)
    int successFlag;          // 0: none
    bool computerWord;        // the computer's program word 5 names the tool
};

constexpr CipherPuzzleRow kCipherPuzzles[] = {
    {41, "PUZZCYPHERPITONE", 102, 101, 8, 2, FLAG_PIT_ONE, true},
    {42, "PUZZCYPHERPITTWO", 104, 103, 8, 2, FLAG_PIT_TWO, true},
    {43, "PUZZCYPHERPITTHREE", 106, 105, 8, 2, FLAG_PIT_THREE, true},
    {44, "PUZZCYPHERMOLEONE", 108, 107, 8, 2, 0, true},
    {45, "PUZZCYPHERMOLETWO", 110, 109, 8, 2, 0, true},
    {46, "PUZZCYPHERMOLETHREE", 112, 111, 8, 0, 0, true},
    {47, "PUZZCYPHERMOLEFOUR", 114, 113, 8, 0, FLAG_MOLE_FOUR_READ, true},
    {48, "PUZZYINGNOTECYPHER", 116, 115, 0, 8, FLAG_YING_SOLVED, true},
    {50, "PUZZPOWERBOOKONE", 118, 117, 8, 0, FLAG_TARGET_FOUND, false},
    {51, "PUZZPOWERBOOKTWO", 120, 119, 8, 0, 0, false},
    {52, "PUZZPOWERBOOKTHREE", 122, 121, 8, 0, 0, false},
    {53, "PUZZPOWERBOOKFOUR", 124, 123, 8, 0, 0, false},
    {54, "PUZZPOWERBOOKFIVE", 126, 125, 8, 0, FLAG_TARGET_FOUND, false},
    {55, "PUZZPOWERBOOKSIX", 128, 127, 8, 0, 0, false},
    {56, "PUZZPOWERBOOKSEVEN", 130, 129, 8, 0, FLAG_PROCAT_RUDDER, false},
};

// The row of a puzzle tool number; null for any other number.
const CipherPuzzleRow* cipherPuzzleRow(int tool);

// The cipher systems, one per row of the type menu.
constexpr int CIPHER_TYPES = 6;
constexpr int CIPHER_NAME_BYTES = 15;
constexpr int CIPHER_KEYS = 5;
enum CipherType : int { TYPE_MONOALPHA = 0, TYPE_POLYALPHA, TYPE_TRANSPOSITION, TYPE_BEALE, TYPE_DES, TYPE_RSA };
extern const char cipherTypeNames[CIPHER_TYPES][CIPHER_NAME_BYTES];
// The keys of each system (rows 0, 1 and 3 are empty).
extern const char cipherKeyNames[CIPHER_TYPES][CIPHER_KEYS][CIPHER_NAME_BYTES];

// The title lists of the key-source menu: 0-6 classic titles, 7 periodicals,
// 8 the acquired books.
constexpr int TITLE_LISTS = 9;
constexpr int TITLE_ENTRIES = 13;
constexpr int TITLE_BYTES = 30;
constexpr int ACQUIRED_LIST = 8;
extern char bookTitles[TITLE_LISTS][TITLE_ENTRIES][TITLE_BYTES];

// The acquired books by their story flags, always in this order.
constexpr const char* BOOK_CROAK = "Croak! goeth the Raven";
constexpr const char* BOOK_KHAN = "The Khan and I";
constexpr const char* BOOK_RABID = "The Rabid Hound";

// Writes the acquired-book list from the story flags; its menu's loop and
// row count. Entries past the rows written keep what was there. With no
// book, 0 rows.
struct AcquiredLayout {
    int loop;
    int rows;
};
AcquiredLayout fillAcquiredBooks(bool croak, bool khan, bool rabid);
