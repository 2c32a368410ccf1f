/*
 * Looks up each puzzle's row, holds the cipher and key names the menus print, and rewrites the
 * last book-title list from the story flags. cipherPuzzleRow searches kCipherPuzzles in order by
 * tool number. The menus read cipherTypeNames and cipherKeyNames by type and key index, and
 * bookTitles by source list and entry. fillAcquiredBooks must run before the acquired list is
 * read: it picks the menu loop that matches the combination of books held and writes their titles
 * in croak, khan, rabid order, so row numbers depend on which books are present.
 */
#include "game/tools/cipher_tables.h"

#include <cstring>

// The first row whose tool matches wins. Any number not in the table, such as 60, gives null, and
// callers have to check for that.
const CipherPuzzleRow* cipherPuzzleRow(int tool) {
    for (const CipherPuzzleRow& row : kCipherPuzzles)
        if (row.tool == tool) return &row;
    return nullptr;
}

const char cipherTypeNames[CIPHER_TYPES][CIPHER_NAME_BYTES] = {
    "MonoAlpha", "PolyAlpha", "Transposition", "Beale", "DES", "RSA",
};

// Rows 0, 1 and 3 are empty because those types open no key menu. chooseKey reads
// [type][chosenKey] only after checking both indices against CIPHER_TYPES and CIPHER_KEYS.
const char cipherKeyNames[CIPHER_TYPES][CIPHER_KEYS][CIPHER_NAME_BYTES] = {
    {},
    {},
    {"Standard"},
    {},
    {"State Dept.", "Commerce Dept.", "HUD", "USGS"},
    {"Raduz private", "Raduz public", "Verlow public", "Jamie public", "Reze public"},
};

// The titles are the game's own, spelling included.
char bookTitles[TITLE_LISTS][TITLE_ENTRIES][TITLE_BYTES] = {
    {"the Aenid", "A Farewell to Arms", "Alice in Wonderland", "All the King's Men", "Animal Farm",
     "Anna Karenina", "A Separate Place", "As You Like It", "Beowulf", "The Bible", "Brave New World"},
    {"Candide", "Canterbury Tales", "Cathcer in the Rye", "Catch - 22", "Crime and Punishment", "The Crucible",
     "Zuduz Copperfield", "Death of a Salesman", "Doctor Faustus", "Don Quixote", "Dune"},
    {"Ethan Fromme", "For Whom the Bell Tolls", "Grapes of Wrath", "Great Expectations", "The Great Gatsby",
     "Gulliver's Travels", "Hamlet", "Heart of Darkness", "Taldrec IV: Part I", "The Hobbit", "Huckleberry Finn"},
    {"The LLiad", "The Invisible Man", "Vellorian", "the Jungle", "King Lear", "Lord of the Flies",
     "The Lord of the Rings", "Brannock", "Madam Bovary", "The Merchant of Venice", "Moby Dick", "My Antonia"},
    {"Native Son", "Neuromancer", "The Odyssey", "Of Mice and Men", "The Old Man and the Sea", "Oliver Twist",
     "Othello", "Our Town", "Paradise", "The Pearl", "Quennis's Republic", "Pride and Prejudice", "the Prince"},
    {"The Red Badge of Courage", "Return of the Native", "Osmerand III", "Romeo and Juliet", "The Scarlet Letter",
     "Slaughterhouse Five", "Sons and Lovers", "The Sound and the Fury", "The Stranger", "The Sun Also Rises"},
    {"A Tale of Two Cities", "The Taming of the Shrew", "The Tempest", "To Kill a Mocking Bird", "Tom Jones",
     "Tom Sawyer", "Twelfth Night", "Uncle Tom's Cabin", "Wuthering Heights"},
    {"Atlantic Monthly", "Business Week", "Chicago Monthly", "Congressional Quarterly", "National Geographic",
     "New Republic", "New York Times", "NewsWeek", "San Jose Mercury News", "Scientific American", "TIME",
     "Weekly World News"},
    {},
};

// Example: khan and rabid held matches {false, true, true, 20}. Khan is written to entry 0 and
// Rabid to entry 1, giving {20, 2}. With no book, no layout matches, loop stays 0, the list is
// untouched and {0, 0} comes back.
AcquiredLayout fillAcquiredBooks(bool croak, bool khan, bool rabid) {
    struct Layout {
        bool croak, khan, rabid;
        int loop;
    };
    static constexpr Layout kLayouts[] = {
        {true, false, false, 17}, {false, true, false, 18}, {false, false, true, 16}, {true, true, false, 21},
        {true, false, true, 19},  {false, true, true, 20},  {true, true, true, 22},
    };
    int loop = 0;
    for (const Layout& l : kLayouts)
        if (l.croak == croak && l.khan == khan && l.rabid == rabid) loop = l.loop;
    if (!loop) return {0, 0};
    int rows = 0;
    auto write = [&rows](const char* title) {
        // The copy stops at TITLE_BYTES - 1 and the next line always writes the terminator, so a
        // title longer than 29 characters is cut rather than overrunning the entry.
        std::strncpy(bookTitles[ACQUIRED_LIST][rows], title, TITLE_BYTES - 1);
        bookTitles[ACQUIRED_LIST][rows][TITLE_BYTES - 1] = '\0';
        ++rows;
    };
    if (croak) write(BOOK_CROAK);
    if (khan) write(BOOK_KHAN);
    if (rabid) write(BOOK_RABID);
    return {loop, rows};
}
