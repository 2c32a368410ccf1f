#include "platform/file_chooser_model.h"

#include "platform/host/path_map.h"
#include "platform/virtual_keys.h"

#include <algorithm>
#include <string_view>

namespace platform {

namespace {

constexpr int kWidth = 320;
constexpr int kMargin = 8;
constexpr int kTitleHeight = 16;
constexpr int kFieldHeight = 20;
constexpr int kStatusHeight = 16;
constexpr int kButtonW = 75, kButtonH = 23;
constexpr int kListTop = kMargin + kTitleHeight;
constexpr int kListHeight = FileChooserModel::kVisibleRows * FileChooserModel::kRowHeight + 4;
constexpr int kFieldTop = kListTop + kListHeight + kMargin;
constexpr int kStatusTop = kFieldTop + kFieldHeight + 2;
constexpr int kButtonTop = kStatusTop + kStatusHeight + 2;
constexpr int kHeight = kButtonTop + kButtonH + kMargin;

bool inside(const ScreenRect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

// "name.ext" with the extension in any case: the length of "name", else npos.
size_t stemLength(const std::string& file, const std::string& extension) {
    if (extension.empty() || file.size() <= extension.size() + 1) return std::string::npos;
    const size_t dot = file.size() - extension.size() - 1;
    if (file[dot] != '.' || !sameNameIgnoringCase(std::string_view(file).substr(dot + 1), extension))
        return std::string::npos;
    return dot;
}

} // namespace

std::string savedGameFileName(const std::string& name, const std::string& extension) {
    // The extension belongs to the file name only: a dot in a folder name
    // ("C:\My.Games\slot") must not cut the path.
    const size_t slash = name.find_last_of("\\/");
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    if (stemLength(name.substr(start), extension) != std::string::npos) return name;
    const size_t dot = name.find('.', start);
    if (dot == std::string::npos) return name + "." + extension;
    return name.substr(0, dot + 1) + extension;
}

std::vector<std::string> FileChooserModel::savedGames(const std::vector<FolderEntry>& entries,
                                                      const std::string& extension) {
    std::vector<std::string> names;
    for (const FolderEntry& e : entries)
        if (!e.folder && stemLength(e.name, extension) != std::string::npos && !unlistedReason(e.name))
            names.push_back(e.name);
    std::sort(names.begin(), names.end());
    return names;
}

const char* FileChooserModel::unlistedReason(const std::string& fileName) {
    // A backslash is a separator to the game's file layer as much as '/' is:
    // such a name would be looked for in another folder.
    if (fileName.find_first_of("/\\") != std::string::npos) return "A name cannot hold '/' or '\\'.";
    // Hidden: the save folder seen in any other program would not show it.
    if (fileName.empty() || fileName[0] == '.') return "A name cannot begin with a dot.";
    if (std::any_of(fileName.begin(), fileName.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; }))
        return "A name cannot hold control characters.";
    if (fileName.size() > static_cast<size_t>(kMaxNameLength)) return "That name is too long.";
    return nullptr;
}

FileChooserModel::FileChooserModel(ChooserKind kind, std::string extension, std::vector<std::string> names,
                                   int screenW, int screenH)
    : kind_(kind), extension_(std::move(extension)), names_(std::move(names)) {
    bounds_.w = kWidth;
    bounds_.h = kHeight;
    bounds_.x = std::max(0, (screenW - kWidth) / 2);
    bounds_.y = std::max(0, (screenH - kHeight) / 2);
}

std::string FileChooserModel::title() const {
    // The filter texts of the standard dialogs, without their separators.
    const std::string pattern = "(*." + extension_ + ")";
    return kind_ == ChooserKind::Open ? "Saved Game Files " + pattern : "Save Game File " + pattern;
}

ScreenRect FileChooserModel::listRect() const {
    return {bounds_.x + kMargin, bounds_.y + kListTop, kWidth - 2 * kMargin, kListHeight};
}

ScreenRect FileChooserModel::rowRect(int visibleRow) const {
    const ScreenRect list = listRect();
    return {list.x + 2, list.y + 2 + visibleRow * kRowHeight, list.w - 4, kRowHeight};
}

ScreenRect FileChooserModel::fieldRect() const {
    return {bounds_.x + kMargin, bounds_.y + kFieldTop, kWidth - 2 * kMargin, kFieldHeight};
}

ScreenRect FileChooserModel::statusRect() const {
    return {bounds_.x + kMargin, bounds_.y + kStatusTop, kWidth - 2 * kMargin, kStatusHeight};
}

ScreenRect FileChooserModel::buttonRect(int index) const {
    // OK and Cancel side by side at the bottom right, Cancel last.
    const int right = bounds_.x + kWidth - kMargin;
    const int x = right - (2 - index) * kButtonW - (1 - index) * kMargin;
    return {x, bounds_.y + kButtonTop, kButtonW, kButtonH};
}

int FileChooserModel::buttonAt(int x, int y) const {
    for (int i = 0; i < 2; ++i)
        if (inside(buttonRect(i), x, y)) return i;
    return -1;
}

int FileChooserModel::rowAt(int x, int y) const {
    for (int row = 0; row < kVisibleRows; ++row) {
        if (!inside(rowRect(row), x, y)) continue;
        const int index = top_ + row;
        return index < static_cast<int>(names_.size()) ? index : -1;
    }
    return -1;
}

int FileChooserModel::findListed(const std::string& fileName) const {
    // The saved game the file layer opens for the name, so that what is
    // asked about or restored is what is then written or read.
    NameMatch match(fileName);
    int found = -1;
    for (size_t i = 0; i < names_.size(); ++i)
        if (match.offer(names_[i])) found = static_cast<int>(i);
    return found;
}

int FileChooserModel::findName(const std::string& name) const {
    // "slot" finds "slot.sgm" too.
    const int found = findListed(name);
    return found >= 0 ? found : findListed(name + "." + extension_);
}

void FileChooserModel::select(int index) {
    if (names_.empty()) return;
    selected_ = std::clamp(index, 0, static_cast<int>(names_.size()) - 1);
    if (selected_ < top_) top_ = selected_;
    if (selected_ >= top_ + kVisibleRows) top_ = selected_ - kVisibleRows + 1;
    text_ = names_[static_cast<size_t>(selected_)];
    textSelected_ = true;
    edited();
}

void FileChooserModel::offer(const std::string& name) {
    const int found = findName(name);
    if (found >= 0) {
        select(found);
    } else {
        text_.clear();
        typeText(name);
        textSelected_ = !text_.empty();
    }
}

void FileChooserModel::edited() {
    confirmReplace_ = false;
    status_.clear();
}

void FileChooserModel::wheel(int rows) {
    const int last = std::max(0, static_cast<int>(names_.size()) - kVisibleRows);
    top_ = std::clamp(top_ - rows, 0, last);
}

ChooserOutcome FileChooserModel::accept() {
    if (text_.empty()) {
        status_ = "Type a name for the saved game.";
        return ChooserOutcome::Stay;
    }
    if (kind_ == ChooserKind::Open) {
        // Every listed name restores as it stands.
        const int found = findName(text_);
        if (found < 0) {
            // A name the chooser could never list (".hidden.sgm", there in
            // the folder) is refused saying why, as Save Game does; judged
            // as the saved game's file, so "slot" as slot.sgm.
            const char* why = unlistedReason(text_);
            if (!why && stemLength(text_, extension_) == std::string::npos)
                why = unlistedReason(text_ + "." + extension_);
            status_ = why ? why : "There is no saved game of that name.";
            return ChooserOutcome::Stay;
        }
        chosen_ = names_[static_cast<size_t>(found)];
        return ChooserOutcome::Ok;
    }
    // Judged by the file the game writes for the name: "region7.sg" is
    // written as region7.sgm and asks before it replaces that one.
    const std::string fileName = savedGameFileName(text_, extension_);
    if (const char* why = unlistedReason(fileName)) {
        status_ = why;
        return ChooserOutcome::Stay;
    }
    const int found = findListed(fileName);
    if (found >= 0 && !confirmReplace_) {
        // The standard save dialog asks before it overwrites.
        confirmReplace_ = true;
        status_ = "It exists already: OK again replaces it.";
        return ChooserOutcome::Stay;
    }
    // A new file goes on as typed: the file layer makes the same name of it
    // and says so where the typed extension was replaced.
    chosen_ = found >= 0 ? names_[static_cast<size_t>(found)] : text_;
    return ChooserOutcome::Ok;
}

ChooserOutcome FileChooserModel::keyDown(uint32_t vkey, bool control) {
    if (control && vkey == 'A') {
        textSelected_ = !text_.empty();
        return ChooserOutcome::Stay;
    }
    switch (vkey) {
    case VK_RETURN: return accept();
    case VK_ESCAPE: return ChooserOutcome::Cancel;
    case VK_BACK:
        if (textSelected_) {
            text_.clear();
            textSelected_ = false;
            edited();
        } else if (!text_.empty()) {
            // A foreign letter of a listed name goes whole, not byte by byte.
            size_t last = text_.size() - 1;
            while (last > 0 && (static_cast<unsigned char>(text_[last]) & 0xC0) == 0x80) --last;
            text_.erase(last);
            edited();
        }
        return ChooserOutcome::Stay;
    // The caret is always at the name's end: both leave the selection there.
    case VK_END:
    case VK_RIGHT: textSelected_ = false; return ChooserOutcome::Stay;
    case VK_UP: select(selected_ < 0 ? static_cast<int>(names_.size()) - 1 : selected_ - 1); return ChooserOutcome::Stay;
    case VK_DOWN: select(selected_ + 1); return ChooserOutcome::Stay;
    case VK_PRIOR: select(selected_ - kVisibleRows); return ChooserOutcome::Stay;
    case VK_NEXT: select(std::max(selected_, 0) + kVisibleRows); return ChooserOutcome::Stay;
    default: return ChooserOutcome::Stay;
    }
}

void FileChooserModel::typeText(const std::string& typed) {
    std::string printable;
    for (char c : typed)
        if (c >= 32 && c < 127) printable.push_back(c);   // drops every byte of a non-ASCII character
    if (printable.empty()) return;
    if (textSelected_) {
        text_.clear();
        textSelected_ = false;
    }
    const size_t room = size_t(kMaxNameLength) - std::min(text_.size(), size_t(kMaxNameLength));
    if (room == 0) return;
    text_ += printable.substr(0, room);
    edited();
}

ChooserOutcome FileChooserModel::mouseDown(int x, int y, bool doubleClick) {
    const int row = rowAt(x, y);
    if (row >= 0) {
        select(row);
        return doubleClick ? accept() : ChooserOutcome::Stay;
    }
    // A click in the field puts the caret there, at the name's end.
    if (inside(fieldRect(), x, y)) textSelected_ = false;
    const int button = buttonAt(x, y);
    if (button >= 0) {
        pressed_ = button;
        pointerOnPressed_ = true;
    }
    return ChooserOutcome::Stay;
}

void FileChooserModel::mouseMove(int x, int y) {
    if (pressed_ >= 0) pointerOnPressed_ = buttonAt(x, y) == pressed_;
}

ChooserOutcome FileChooserModel::mouseUp(int x, int y) {
    const int was = pressed_;
    pressed_ = -1;
    pointerOnPressed_ = false;
    // A push button fires only when released over itself.
    if (was < 0 || buttonAt(x, y) != was) return ChooserOutcome::Stay;
    return was == 0 ? accept() : ChooserOutcome::Cancel;
}

} // namespace platform
