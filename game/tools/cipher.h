#pragma once
// The cipher tool: screens that show an intercepted ciphertext, a cascade of
// picture menus in which the player names a cipher system and a key, and the
// judging of that choice. Nothing is really deciphered: a right choice shows
// the puzzle's plaintext message, a wrong one one of three garbled texts.
//
// One screen is open at a time; the tool-wide state below belongs to it.
// Every pointer to an object the tool made is a weak reference, null once
// its object is gone, since the host clears and deletes screen members at
// its own moments (another screen, the history, closing).
#include <cstdint>

#include "game/framework/objects/list.h"
#include "game/framework/objects/script.h"
#include "game/framework/story/story_flags.h"
#include "game/framework/toolhost/screen_objects.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/views/print.h"
#include "game/framework/hypertext/reports.h"
#include "game/tools/cipher_tables.h"

class CipherMenu;
class CipherReportButton48;
class CipherTypeButton;
class CipherTypeMenu;
class KeySourceMenu;
class Sound;

// ---------------------------------------------------------------- screens

// A list of text lines whose dispose only takes their text off the screen;
// deleting the list deletes the lines.
class CipherLineList : public List {
public:
    CipherLineList();
    void dispose() override;
};

class CipherScreen : public ToolScreen {
public:
    CipherScreen();
    ~CipherScreen() override;
    void dispose() override;

    // The lines of a message resource under each other; nothing when the
    // resource is missing. The plaintext first takes the old lines off.
    void showCipherText(int message);
    void showPlainText(int message);
    // 1 when the last choice is the puzzle's answer.
    bool choiceIsRight() const;

    int expectedSource = -1;
    int expectedKey = -1;
    int plainTextMessage = 0;
    int successFlag = 0;   // 0: none

    Sound* firstSound = nullptr;    // owned: the opening and the verdicts
    Sound* secondSound = nullptr;   // owned: the decrypting loop
    CipherLineList* cipherTextLines = nullptr;   // owned
    CipherLineList* plainTextLines = nullptr;    // owned

private:
    void showLines(CipherLineList* lines, int message, int top);
    bool holdsDisplaySound_ = false;
};

// One of the fifteen puzzles, from its row of kCipherPuzzles.
class CipherPuzzle : public CipherScreen {
public:
    explicit CipherPuzzle(const CipherPuzzleRow& row);
};

// The Ying note: its own report button in place of the browser's.
class CipherPuzzle48 : public CipherPuzzle {
public:
    CipherPuzzle48();
    void dispose() override;

    ObjectRef<CipherReportButton48> ownReportButton;
};

// The Ying note's second screen: a picture only, registered as tool 48.
class CipherPuzzle60 : public CipherScreen {
public:
    CipherPuzzle60();
};

// The screen of a tool number (41-48, 50-56, 60); null for any other.
ToolScreen* makeCipherScreen(int tool);

// Judges the last choice against the open screen: the decrypt text, and on a
// right one the puzzle's flags and mails.
void judgeCipher();

// The two displays that run after a choice: they take the controls, run the
// decrypting animation and sound, show the text and play the verdict.
enum class DecryptKind { Key, Alphabet };
void startDecrypt(DecryptKind kind);

// ---------------------------------------------------------------- menus

// A row of a menu: a rectangle 110 by 22 under the one before, held only in
// its menu's rows (never among the host's members).
class MenuRow : public Feature {
public:
    MenuRow(int index, int menuLeft, int menuTop);
    // 1 when the event lies in the row and the controls are on.
    int onEvent(EventRecord* event) override;

    int index;
};

class MenuRowList : public List {
public:
    MenuRowList();
    // The first row that takes the event, or NO_ROW.
    int indexOf(EventRecord* event);
    using List::indexOf;
};

class MenuHighlight : public ScreenView {
public:
    explicit MenuHighlight(int highlightCel);
    void showOver(const CipherMenu& menu, int row);
};

class CipherMenu : public ScreenView {
public:
    CipherMenu(int atX, int atY, int menuLoop, int menuCel, int rowTotal, int highlightCel);
    ~CipherMenu() override;
    void dispose() override;   // the rows go, then the picture

    // Disposes the highlight (if any) and the menu.
    void closeWithHighlight();

    MenuRowList* rows = nullptr;   // owned
    int rowCount = 0;
    ObjectRef<MenuHighlight> highlight;
    int currentRow = 50;            // the row whose submenu is open; NO_SUBMENU
    ObjectRef<CipherMenu> submenu;  // the open next level
};

class CipherTypeMenu : public CipherMenu {
public:
    CipherTypeMenu();
    ~CipherTypeMenu() override;
    int onEvent(EventRecord* event) override;
};

class KeySourceMenu : public CipherMenu {
public:
    explicit KeySourceMenu(bool anyBook);
    ~KeySourceMenu() override;
    void dispose() override;
    int onEvent(EventRecord* event) override;
};

class KeyMenu : public CipherMenu {
public:
    KeyMenu(int atX, int atY, int menuLoop, int rowTotal, int highlightCel);
    int onEvent(EventRecord* event) override;
};

class CipherTypeButton : public ScreenButton {
public:
    CipherTypeButton();
    ~CipherTypeButton() override;
    int onEvent(EventRecord* event) override;

    int menuOpen = 0;
};

// The chosen system and key as one line of text.
class CipherResultLine : public Print {
public:
    explicit CipherResultLine(const char* lineText);
    ~CipherResultLine() override;
};

void closeCipherMenus();
void closeTypeSubmenu();
// The key menu's click became chosenKey: the source, the result line, the
// judging.
void chooseKey();

// ---------------------------------------------------------------- report

class CipherReportButton48 : public ReportButton {
public:
    CipherReportButton48();
    void action() override;   // fills the choices and opens the form
    void cue() override;      // judges the sent form

private:
    void finishIfShown();
};

// The form the Ying note's report opens: the report itself until it has been
// given, then the browser's "nothing due" forms.
int yingReportForm();

// ---------------------------------------------------------------- tool-wide state

extern ObjectRef<CipherScreen> currentCipher;
extern ObjectRef<CipherTypeButton> cipherTypeButton;
extern ObjectRef<CipherTypeMenu> cipherTypeMenu;
extern ObjectRef<KeySourceMenu> keySourceMenu;
extern ObjectRef<CipherResultLine> cipherResultLine;
extern int chosenSource;
extern int chosenKey;
extern int decryptText;
extern int cipherResultShown;

// Registers the screens with the screen factory and resets the state.
void cipherBoot();
void cipherResetGlobals();

// Resources, pictures and places.
constexpr int CIPHER_VIEW = 100;
constexpr int CIPHER_HELP_PAGE = 92400;
constexpr int GARBLED_TEXT_FIRST = 131;   // 131-133
constexpr int SOUND_DECRYPTING = 170;
constexpr int SOUND_CIPHER_OPENS = 40053;
constexpr int SOUND_CIPHER_RIGHT = 40056;
constexpr int SOUND_CIPHER_WRONG = 40057;
constexpr int NO_ROW = 20;
constexpr int NO_SUBMENU = 50;
constexpr int MENU_ROW_WIDTH = 110, MENU_ROW_HEIGHT = 22;
constexpr int CIPHER_BUTTON_X = 8, CIPHER_BUTTON_Y = 67;
constexpr int CIPHER_TEXT_X = 128, CIPHER_TEXT_Y = 94, PLAIN_TEXT_Y = 253, CIPHER_LINE_STEP = 13;
constexpr int RESULT_LINE_X = 125, RESULT_LINE_Y = 230;

// Loops of CIPHER_VIEW.
constexpr int LOOP_BACKGROUND = 0, LOOP_TYPE_BUTTON = 1, LOOP_TYPE_MENU = 2, LOOP_TRANSPOSITION = 3,
              LOOP_SOURCE_MENU = 4, LOOP_DES = 5, LOOP_RSA = 6, LOOP_TITLES_FIRST = 7, LOOP_HIGHLIGHT = 15,
              LOOP_YING_PICTURE = 23, LOOP_DECRYPT = 24;

// Forms and mails.
constexpr int FORM_YING_REPORT = 206;
