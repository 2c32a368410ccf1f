#pragma once
#include "platform/display.h"
#include "platform/files.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class ChooserKind : uint8_t { Open, Save };

// What a key, click or release did to the chooser.
enum class ChooserOutcome : uint8_t { Stay, Ok, Cancel };

// The saved-game chooser as drawn inside our window: a title, the list of
// saved games in the save folder, a name field, a status line and OK and
// Cancel. This part holds the layout and the behaviour (pointer, keys and
// typed text) and decides which name is accepted; it knows nothing of SDL,
// of drawing or of the file system beyond the list it is given. The
// headless dialogs answer names typed by a script through it too.
//
// Save Game judges the name a file is written under (savedGameFileName),
// never the name as typed: it asks before that file replaces a listed saved
// game, and refuses a name whose file it could not list, so nothing typed
// reaches another folder or makes a file the chooser would not show again.
class FileChooserModel {
public:
    static constexpr int kVisibleRows = 8;
    static constexpr int kRowHeight = 14;
    static constexpr int kMaxNameLength = 255;

    // The saved games among a folder's entries: files (not folders) whose
    // extension is ext, compared without regard to case, and whose names
    // the chooser lists (unlistedReason), sorted by name. Every one of them
    // restores as it stands, a foreign letter or a dot inside included.
    static std::vector<std::string> savedGames(const std::vector<FolderEntry>& entries,
                                               const std::string& extension);
    // Why the chooser does not list a saved game's file name (with its
    // extension), or null when it does; the status line of a Save Game
    // whose name would be written under such a name, and of a Restore Game
    // whose name could only be such a file.
    static const char* unlistedReason(const std::string& fileName);

    // Centred on a screen of the given size.
    FileChooserModel(ChooserKind kind, std::string extension, std::vector<std::string> names,
                     int screenW, int screenH);

    // ---- layout ----
    ScreenRect bounds() const { return bounds_; }
    ScreenRect listRect() const;
    ScreenRect rowRect(int visibleRow) const;   // row 0 is the first row shown
    ScreenRect fieldRect() const;
    ScreenRect statusRect() const;
    ScreenRect buttonRect(int index) const;     // 0 OK, 1 Cancel
    static constexpr const char* kButtonLabels[2] = {"OK", "Cancel"};

    // ---- state ----
    ChooserKind kind() const { return kind_; }
    std::string title() const;
    const std::vector<std::string>& names() const { return names_; }
    int selected() const { return selected_; }   // -1 when nothing is selected
    int top() const { return top_; }             // index of the first row shown
    const std::string& text() const { return text_; }
    // The whole name is selected: the chooser put it there (or Ctrl+A
    // selected it), so what is typed next replaces it.
    bool textSelected() const { return textSelected_; }
    const std::string& status() const { return status_; }
    bool pressedLook(int button) const { return button == pressed_ && pointerOnPressed_; }
    // The accepted name (a plain file name), once an action gave Ok.
    const std::string& chosenName() const { return chosen_; }

    // The name the field starts with (the player's previous choice), selected
    // in the list when it is there and selected in the field.
    void offer(const std::string& name);

    // ---- input ----
    // control: Ctrl is held (Ctrl+A selects the whole name).
    ChooserOutcome keyDown(uint32_t vkey, bool control = false);
    // Printable text as it was typed (UTF-8); anything but printable ASCII is
    // dropped. It replaces a selected name and is added to any other.
    void typeText(const std::string& typed);
    ChooserOutcome mouseDown(int x, int y, bool doubleClick);
    void mouseMove(int x, int y);
    ChooserOutcome mouseUp(int x, int y);
    void wheel(int rows);   // positive scrolls towards the top
    int buttonAt(int x, int y) const;   // -1 outside both buttons
    int rowAt(int x, int y) const;      // index into names(), -1 outside the rows

private:
    ChooserOutcome accept();
    void select(int index);
    void edited();
    int findName(const std::string& name) const;
    int findListed(const std::string& fileName) const;

    ChooserKind kind_;
    std::string extension_;
    std::vector<std::string> names_;
    ScreenRect bounds_;
    int selected_ = -1;
    int top_ = 0;
    std::string text_;
    bool textSelected_ = false;
    std::string status_;
    std::string chosen_;
    int pressed_ = -1;
    bool pointerOnPressed_ = false;
    bool confirmReplace_ = false;   // Save: OK once more replaces the file named
};

// The file name a saved game chosen as name is written under (name may be a
// path: only its last element changes). A name that ends in "." and the
// extension (in any case) stays as it is, so a listed game is rewritten
// under its own name; any other is cut at its first dot and given the
// extension there, and a name without a dot gets "." and the extension. The
// chooser judges this name and the file layer writes it: both mean the same
// file.
std::string savedGameFileName(const std::string& name, const std::string& extension);

} // namespace platform
