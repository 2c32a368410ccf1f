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
// A name typed by the player only ever names a file inside the save folder:
// separators and ".." are refused, so nothing typed can reach another folder.
class FileChooserModel {
public:
    static constexpr int kVisibleRows = 8;
    static constexpr int kRowHeight = 14;
    static constexpr int kMaxNameLength = 255;

    // The saved games among a folder's entries: files (not folders) whose
    // extension is ext, compared without regard to case, sorted by name.
    static std::vector<std::string> savedGames(const std::vector<FolderEntry>& entries,
                                               const std::string& extension);
    // True for a name that can only name a file in the save folder.
    static bool isPlainName(const std::string& name);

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

} // namespace platform
