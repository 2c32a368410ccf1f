// The cipher tool's menus: the button that opens them, the cipher-type menu,
// the key-source menu of the book cipher with its title lists, the key menus
// and the line that names the choice.
#include <cstring>
#include <string>

#include "dvelt/gfx/advsprt.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/views/print.h"
#include "game/framework/objects/random.h"
#include "game/tools/cipher.h"

namespace {

// The highlight's priority is kept two steps away from every menu's priority, so the bar and the
// menu it marks never share a priority.
constexpr int kMenuPriority = 599;
constexpr int kHighlightPriority = 601;
// These three values go together to sprSetShade for each highlight sprite.
constexpr int kShadeMode = 1;
constexpr uint32_t kShadeColour = 255;
constexpr int kShadePercent = 40;

// This tests the global eventType, not the EventRecord given to onEvent, so it reflects whichever
// event is being dispatched now.
bool isLeftPress() { return eventType == EVENT_LEFT_DOWN; }

// It is true only when storyFlags exists and at least one of the three book flags is set. The
// result picks the source menu's cel and whether that menu gets its acquired-books row.
bool anyBook() {
    return storyFlags && (storyFlags->test(FLAG_BOOK_CROAK) || storyFlags->test(FLAG_BOOK_KHAN) ||
                          storyFlags->test(FLAG_BOOK_RABID));
}

// The key menus of the type menu's rows (rows 0, 1 and 3 have none).
struct KeyMenuRow {
    // The fields go, in this order, to the KeyMenu constructor: position, loop, row count and
    // highlight cel.
    int x, y, loop, rows, highlightCel;
};
// The table is indexed by CipherType. The empty entries are zero-filled, and onEvent only reads
// them for TRANSPOSITION, DES and RSA.
constexpr KeyMenuRow kTypeKeyMenus[CIPHER_TYPES] = {
    {}, {}, {119, 133, LOOP_TRANSPOSITION, 1, 0}, {}, {119, 114, LOOP_DES, 4, 1}, {119, 133, LOOP_RSA, 5, 0},
};

// The title menus of the source menu's rows 0-7 (row 8 is built from the
// acquired books).
constexpr KeyMenuRow kTitleMenus[ACQUIRED_LIST] = {
    {229, 97, 7, 11, 1},   {229, 114, 8, 11, 1},  {229, 133, 9, 11, 1},  {229, 133, 10, 12, 1},
    {229, 133, 11, 13, 1}, {229, 133, 12, 10, 1}, {229, 133, 13, 9, 1},  {229, 133, 14, 12, 1},
};
// The position of the acquired-books key menu. Its loop and row count come from fillAcquiredBooks
// each time it opens.
constexpr int kAcquiredX = 229, kAcquiredY = 270;

KeyMenu* makeKeyMenu(const KeyMenuRow& row) { return new KeyMenu(row.x, row.y, row.loop, row.rows, row.highlightCel); }

// The result line now shows `text`.
void showResultLine(const std::string& text) {
    // The old line is disposed only while cipherResultShown says one is up. The CipherResultLine
    // constructor stores itself in cipherResultLine, so the reference always ends on the newest
    // line.
    if (cipherResultShown) {
        if (CipherResultLine* old = cipherResultLine.get()) old->dispose();
    }
    new CipherResultLine(text.c_str());
    cipherResultShown = 1;
}

} // namespace

// ---------------------------------------------------------------- rows

MenuRow::MenuRow(int rowIndex, int menuLeft, int menuTop) : index(rowIndex) {
    name = "MenuRow";
    // Not setRect: a row is never a feature of the room.
    left = menuLeft;
    // Rows stack down from the menu's top. Example: row 2 of a menu at top 97 spans 97 + 2 *
    // MENU_ROW_HEIGHT to one pixel short of the next row, because right and bottom are inclusive.
    top = menuTop + MENU_ROW_HEIGHT * rowIndex;
    right = left + MENU_ROW_WIDTH - 1;
    bottom = top + MENU_ROW_HEIGHT - 1;
}

int MenuRow::onEvent(EventRecord* event) {
    // This works as a hit test for indexOf: it answers 1 only for a point inside the row while the
    // screen controls are on.
    return event && screenControlsOn() && containsPoint(event->x, event->y) ? 1 : 0;
}

MenuRowList::MenuRowList() { name = "MenuRowList"; }

int MenuRowList::indexOf(EventRecord* event) {
    // The rows are walked in list order and the first hit stops the walk. A null event, or a point
    // over no row, leaves NO_ROW.
    int found = NO_ROW;
    walkUntil([&](Object* element) {
        auto* row = dynamic_cast<MenuRow*>(element);
        if (!row || !row->onEvent(event)) return 0;
        found = row->index;
        return 1;
    });
    return found;
}

// ---------------------------------------------------------------- highlight

MenuHighlight::MenuHighlight(int highlightCel) {
    name = "MenuHighlight";
    // The bar starts hidden; showOver gives it its real place.
    initView(0, 62, CIPHER_VIEW, LOOP_HIGHLIGHT, highlightCel);
    if (sprite) sprSetShade(sprite, kShadeMode, kShadeColour, kShadePercent);
    hide();
    setPriority(kHighlightPriority);
}

void MenuHighlight::showOver(const CipherMenu& menu, int row) {
    // The bar sits one pixel inside the row. Example: row 3 of a menu at (9, 97) puts it at (10,
    // 98 + 3 * MENU_ROW_HEIGHT).
    setPosition(menu.left + 1, menu.top + MENU_ROW_HEIGHT * row + 1);
    show();
}

// ---------------------------------------------------------------- menus

CipherMenu::CipherMenu(int atX, int atY, int menuLoop, int menuCel, int rowTotal, int highlightCel) {
    name = "CipherMenu";
    initView(atX, atY, CIPHER_VIEW, menuLoop, menuCel);
    makeOpaque();
    setPriority(kMenuPriority);
    rowCount = rowTotal;
    rows = new MenuRowList;
    // Once initView has drawn the view, the rows take its left and top so they line up with the
    // image. Otherwise they use the requested atX and atY.
    for (int i = 0; i < rowTotal; ++i) rows->add(new MenuRow(i, drawn() ? left : atX, drawn() ? top : atY));
    highlight = new MenuHighlight(highlightCel);
}

// The destructor only clears the reference; dispose is where the row list itself is disposed
// first.
CipherMenu::~CipherMenu() { objClear(rows); }

void CipherMenu::dispose() {
    ObjectRun run(this);
    if (rows) rows->dispose();
    objClear(rows);
    ScreenView::dispose();
}

void CipherMenu::closeWithHighlight() {
    // The highlight is a separate object, so disposing the menu alone would leave the bar on
    // screen. The bar goes first.
    if (MenuHighlight* bar = highlight.get()) bar->dispose();
    dispose();
}

// The type menu.

CipherTypeMenu::CipherTypeMenu() : CipherMenu(9, 97, LOOP_TYPE_MENU, 0, CIPHER_TYPES, 0) {
    name = "CipherTypeMenu";
    // Registering here lets closeCipherMenus, closeTypeSubmenu and chooseKey find the menu.
    cipherTypeMenu = this;
}

CipherTypeMenu::~CipherTypeMenu() = default;

int CipherTypeMenu::onEvent(EventRecord* event) {
    if (!event || !containsEvent(event) || !screenControlsOn()) return 0;
    const int row = rows ? rows->indexOf(event) : NO_ROW;
    // Only a move onto a different row does anything. Staying on a row, or a gap between rows,
    // returns at once, so submenus are not rebuilt on every move. This handler always returns 0.
    if (row == currentRow || row == NO_ROW) return 0;
    if (currentRow != NO_SUBMENU) closeTypeSubmenu();
    ObjectRun run(this);
    // A click on either alphabet row opens no key menu. The line names the type, the menus close,
    // and the plain text becomes one of three garbled messages: gameRandom() % 3 gives 0 to 2, so
    // the message is GARBLED_TEXT_FIRST to GARBLED_TEXT_FIRST + 2.
    if (isLeftPress() && (row == TYPE_MONOALPHA || row == TYPE_POLYALPHA)) {
        showResultLine(std::string("      Key: ") + cipherTypeNames[row]);
        // The submenu was already closed above. Resetting currentRow keeps closeCipherMenus from
        // calling closeTypeSubmenu a second time.
        currentRow = NO_SUBMENU;
        closeCipherMenus();
        if (CipherScreen* screen = currentCipher.get()) screen->showPlainText(GARBLED_TEXT_FIRST + gameRandom() % 3);
        startDecrypt(DecryptKind::Alphabet);
        return 0;   // the menu is closed: no highlight
    }
    switch (row) {
    case TYPE_TRANSPOSITION:
    case TYPE_DES:
    case TYPE_RSA:
        submenu = makeKeyMenu(kTypeKeyMenus[row]);
        currentRow = row;
        break;
    case TYPE_BEALE:
        // With no book the source menu drops its acquired row, as its constructor shows.
        submenu = new KeySourceMenu(anyBook());
        currentRow = row;
        break;
    default:
        currentRow = NO_SUBMENU;   // hovering the alphabets only closes submenus
        break;
    }
    // Every path that reaches here moves the bar to the new row.
    if (MenuHighlight* bar = highlight.get()) bar->showOver(*this, row);
    return 0;
}

// The key-source menu of the book cipher.

KeySourceMenu::KeySourceMenu(bool books)
    : CipherMenu(119, 97, LOOP_SOURCE_MENU, books ? 0 : 1, books ? TITLE_LISTS : TITLE_LISTS - 1, 0) {
    // With books the menu uses cel 0 and all nine rows. Without books it uses cel 1 and eight
    // rows, so row 8 (the acquired list) cannot be hovered.
    name = "KeySourceMenu";
    keySourceMenu = this;
}

KeySourceMenu::~KeySourceMenu() = default;   // the weak reference clears itself

void KeySourceMenu::dispose() {
    // The global is cleared only while it still points here, so a newer source menu's registration
    // survives. closeTypeSubmenu relies on it being null once this menu is gone.
    if (keySourceMenu.get() == this) keySourceMenu = nullptr;
    CipherMenu::dispose();
}

int KeySourceMenu::onEvent(EventRecord* event) {
    if (!event || !containsEvent(event) || !screenControlsOn()) return 0;
    const int row = rows ? rows->indexOf(event) : NO_ROW;
    // This is the same move-onto-a-new-row rule as the type menu. An open title menu closes before
    // the next one is made.
    if (row == currentRow || row == NO_ROW) return 0;
    if (currentRow != NO_SUBMENU) {
        if (CipherMenu* titles = submenu.get()) titles->closeWithHighlight();
    }
    ObjectRun run(this);
    // Rows 0 to 7 use the fixed table. Row 8 rewrites bookTitles[ACQUIRED_LIST] from the flags
    // each time it opens.
    if (row < ACQUIRED_LIST) {
        submenu = makeKeyMenu(kTitleMenus[row]);
    } else {
        const bool croak = storyFlags && storyFlags->test(FLAG_BOOK_CROAK);
        const bool khan = storyFlags && storyFlags->test(FLAG_BOOK_KHAN);
        const bool rabid = storyFlags && storyFlags->test(FLAG_BOOK_RABID);
        // Example: croak and rabid held gives loop 19 and 2 rows.
        const AcquiredLayout layout = fillAcquiredBooks(croak, khan, rabid);
        submenu = new KeyMenu(kAcquiredX, kAcquiredY, layout.loop, layout.rows, 1);
    }
    currentRow = row;
    if (MenuHighlight* bar = highlight.get()) bar->showOver(*this, row);
    return 0;
}

// A key menu: a click on a row is the choice.

KeyMenu::KeyMenu(int atX, int atY, int menuLoop, int rowTotal, int highlightCel)
    : CipherMenu(atX, atY, menuLoop, 0, rowTotal, highlightCel) {
    name = "KeyMenu";
}

int KeyMenu::onEvent(EventRecord* event) {
    // While the pointer is outside the menu the bar is hidden. Over a row it follows the pointer,
    // and only a left press makes the choice. The handler returns 1 only when a key is chosen.
    if (!event || !containsEvent(event) || !screenControlsOn()) {
        if (MenuHighlight* bar = highlight.get()) bar->hide();
        return 0;
    }
    const int row = rows ? rows->indexOf(event) : NO_ROW;
    if (row == NO_ROW) return 0;
    if (MenuHighlight* bar = highlight.get()) bar->showOver(*this, row);
    if (!isLeftPress()) return 0;
    ObjectRun run(this);
    // chooseKey reads chosenKey and may remap it. It also reads both menus' currentRow, so the
    // menus must close only after it runs, because closing clears the references it uses.
    chosenKey = row;
    chooseKey();
    closeCipherMenus();
    // chooseKey has already set decryptText through judgeCipher, and the display needs it.
    startDecrypt(DecryptKind::Key);
    return 1;
}

// ---------------------------------------------------------------- the button

CipherTypeButton::CipherTypeButton() {
    name = "CipherTypeButton";
    initView(CIPHER_BUTTON_X, CIPHER_BUTTON_Y, CIPHER_VIEW, LOOP_TYPE_BUTTON, 0);
    makeOpaque();
}

CipherTypeButton::~CipherTypeButton() = default;

int CipherTypeButton::onEvent(EventRecord* event) {
    // A move over the button only hides the open type menu's bar. A press toggles: cel 1 means the
    // menus are open and they close; cel 0 opens a new type menu.
    if (!event || !containsEvent(event) || !screenControlsOn()) return 0;
    if (!isLeftPress()) {
        if (menuOpen) {
            CipherTypeMenu* menu = cipherTypeMenu.get();
            if (MenuHighlight* bar = menu ? menu->highlight.get() : nullptr) bar->hide();
        }
        return 0;
    }
    ObjectRun run(this);
    if (cel != 0) {
        closeCipherMenus();
    } else {
        setCel(1);
        menuOpen = 1;
        new CipherTypeMenu;
    }
    return 1;
}

// ---------------------------------------------------------------- closing and choosing

void closeCipherMenus() {
    // The order is bar, then submenus, then the menu. The reference and the button are reset even
    // when no menu was found.
    if (CipherTypeMenu* menu = cipherTypeMenu.get()) {
        ObjectRun run(menu);
        if (MenuHighlight* bar = menu->highlight.get()) bar->dispose();
        if (menu->currentRow != NO_SUBMENU) closeTypeSubmenu();
        menu->dispose();
    }
    cipherTypeMenu = nullptr;
    if (CipherTypeButton* button = cipherTypeButton.get()) {
        button->menuOpen = 0;
        button->setCel(0);
    }
}

void closeTypeSubmenu() {
    // On the book-cipher path the title menu closes and then the source menu, and the early return
    // avoids closing that same source menu again as the type menu's submenu. Otherwise the type
    // menu's key menu is closed.
    if (KeySourceMenu* sources = keySourceMenu.get()) {
        if (sources->currentRow != NO_SUBMENU) {
            if (CipherMenu* titles = sources->submenu.get()) titles->closeWithHighlight();
        }
        sources->closeWithHighlight();
        return;
    }
    CipherTypeMenu* menu = cipherTypeMenu.get();
    if (CipherMenu* open = menu ? menu->submenu.get() : nullptr) open->closeWithHighlight();
}

void chooseKey() {
    CipherTypeMenu* menu = cipherTypeMenu.get();
    // Without a type menu, type is NO_SUBMENU and the range check returns without a result line or
    // any judging.
    const int type = menu ? menu->currentRow : NO_SUBMENU;
    if (type < 0 || type >= CIPHER_TYPES) return;
    std::string text = std::string("Code: ") + cipherTypeNames[type] + "  Key: ";
    // For a non-book cipher, source is the type index. Example: DES with key row 2 shows "Code:
    // DES  Key: HUD" with chosenSource 4 and chosenKey 2.
    int source = type;
    if (KeySourceMenu* sources = keySourceMenu.get()) {
        source = sources->currentRow;
        if (source < 0 || source >= TITLE_LISTS || chosenKey < 0 || chosenKey >= TITLE_ENTRIES) return;
        text += bookTitles[source][chosenKey];
        // Example: with only Khan acquired it is row 0 of the list; the Khan test at the end sets
        // chosenKey to 1.
        if (source == ACQUIRED_LIST) {
            // The acquired books keep their place in the answer whichever are shown.
            if (std::strcmp(bookTitles[source][chosenKey], BOOK_CROAK) == 0) chosenKey = 0;
            else if (std::strcmp(bookTitles[source][chosenKey], BOOK_RABID) == 0) chosenKey = 2;
            if (std::strcmp(bookTitles[source][chosenKey], BOOK_KHAN) == 0) chosenKey = 1;
        }
    } else {
        if (chosenKey < 0 || chosenKey >= CIPHER_KEYS) return;
        text += cipherKeyNames[type][chosenKey];
    }
    // choiceIsRight compares this with the puzzle's expected source; every puzzle row but one
    // expects list 8.
    chosenSource = source;
    showResultLine(text);
    // judgeCipher runs after the line is shown and sets decryptText for the display.
    judgeCipher();
}

CipherResultLine::CipherResultLine(const char* lineText) {
    name = "CipherResultLine";
    x = RESULT_LINE_X;
    y = RESULT_LINE_Y;
    height = 14;
    colour = 0;
    draw(lineText);
    // Registering here is what lets showResultLine and CipherScreen find and replace this line.
    cipherResultLine = this;
}

CipherResultLine::~CipherResultLine() = default;
