/*
 * Lays out a message box and runs its buttons without drawing anything. The constructor wraps the
 * text with the caller's width measure, cuts the lines to the screen's height and centres the box;
 * every other rectangle is derived from bounds_ on each call, so the painter and the hit tests
 * always agree. The input methods move focus and press state and return true once choose or close
 * has set answer_; the painter reads everything back through the accessors.
 */
#include "platform/sdl/message_box_model.h"

#include "platform/sdl/sdl_keys.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int kCaptionGap = 6;   // above the caption and between it and the text
constexpr int kButtonGap = 8;    // between two buttons
constexpr const char* kEllipsis = "...";

// The right and bottom edges are excluded, so neighbouring rectangles never both claim a point.
bool inside(const ScreenRect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

// The longest start of word that fits, at least one character.
size_t fittingPrefix(const std::string& word, const MessageBoxModel::TextWidth& width, int maxWidth) {
    // The loop shrinks one character at a time and stops at one, so even a single character wider
    // than maxWidth is taken and the wrap always moves on.
    size_t n = word.size();
    while (n > 1 && width(word.substr(0, n)) > maxWidth) --n;
    return n;
}

} // namespace

std::vector<std::string> MessageBoxModel::wrap(const std::string& text, const TextWidth& width, int maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Using <= lets a text ending in a newline yield a final empty line, and an empty text yields
    // one empty line: "a\n" gives "a" and "".
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string paragraph = text.substr(start, end - start);
        // A carriage return before the newline is dropped.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        std::string line;
        size_t pos = 0;
        while (pos < paragraph.size()) {
            const size_t space = paragraph.find(' ', pos);
            std::string word = paragraph.substr(pos, space == std::string::npos ? std::string::npos : space - pos);
            pos = space == std::string::npos ? paragraph.size() : space + 1;
            // Runs of spaces make empty words, which are skipped, so they collapse to one space.
            if (word.empty()) continue;
            const std::string joined = line.empty() ? word : line + " " + word;
            if (width(joined) <= maxWidth) {
                line = joined;
                continue;
            }
            if (!line.empty()) lines.push_back(line);
            line.clear();
            // A word wider than a whole line is cut into prefixes that fit, each on its own line;
            // what is left starts the next line.
            while (width(word) > maxWidth) {
                const size_t n = fittingPrefix(word, width, maxWidth);
                lines.push_back(word.substr(0, n));
                word.erase(0, n);
            }
            line = word;
        }
        // Each paragraph pushes its last line even when empty, so blank lines in the text stay.
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

MessageBoxModel::MessageBoxModel(std::string caption, const std::string& text, BoxButtons buttons,
                                 TextWidth width, int lineHeight, int screenW, int screenH)
    : caption_(std::move(caption)), buttons_(buttons), lineHeight_(lineHeight) {
    // The text is at most 420 wide and no wider than the screen less margins and 4, and never
    // below 1.
    const int maxTextWidth = std::max(1, std::min(kMaxTextWidth, screenW - 2 * kMargin - 4));
    lines_ = wrap(text, width, maxTextWidth);

    // What does not fit the screen's height is cut, the last line kept shows "...".
    const int fixedHeight = kCaptionGap + (lineHeight_ + 4) + kCaptionGap + kMargin + kButtonH + kMargin;
    // On a 480-high screen with lineHeight 16, (480 - 79) / 16 gives room for 25 lines.
    const int room = std::max(0, (screenH - fixedHeight) / std::max(1, lineHeight_));
    if (static_cast<int>(lines_.size()) > room) {
        lines_.resize(static_cast<size_t>(room));
        if (!lines_.empty()) {
            // Characters are dropped from the end until the line with "..." fits, which may leave
            // only "...".
            std::string& last = lines_.back();
            while (!last.empty() && width(last + kEllipsis) > maxTextWidth) last.pop_back();
            last += kEllipsis;
        }
    }

    // Two buttons need 2*75 + 8 = 158, one button 75.
    int contentWidth = buttonCount() * kButtonW + (buttonCount() - 1) * kButtonGap;
    // The caption widens the box only up to the text width limit; a longer one is cut by the
    // caption's clip when drawn.
    contentWidth = std::max(contentWidth, std::min(width(caption_), maxTextWidth));
    for (const std::string& line : lines_) contentWidth = std::max(contentWidth, width(line));
    bounds_.w = contentWidth + 2 * kMargin;
    bounds_.h = fixedHeight + static_cast<int>(lines_.size()) * lineHeight_;
    // Clamping at 0 puts an oversized box at the top left, and fits_ below then reports false.
    bounds_.x = std::max(0, (screenW - bounds_.w) / 2);
    bounds_.y = std::max(0, (screenH - bounds_.h) / 2);
    fits_ = bounds_.w <= screenW && bounds_.h <= screenH;
}

ScreenRect MessageBoxModel::captionRect() const {
    return {bounds_.x + kMargin, bounds_.y + kCaptionGap, bounds_.w - 2 * kMargin, lineHeight_ + 4};
}

ScreenRect MessageBoxModel::lineRect(int line) const {
    const ScreenRect caption = captionRect();
    // Line i starts below the caption and its gap, i line heights down.
    return {bounds_.x + kMargin, caption.y + caption.h + kCaptionGap + line * lineHeight_, bounds_.w - 2 * kMargin,
            lineHeight_};
}

ScreenRect MessageBoxModel::buttonRect(int index) const {
    const int all = buttonCount() * kButtonW + (buttonCount() - 1) * kButtonGap;
    // The button row is centred across the box and sits one margin above its bottom.
    const int left = bounds_.x + (bounds_.w - all) / 2;
    return {left + index * (kButtonW + kButtonGap), bounds_.y + bounds_.h - kMargin - kButtonH, kButtonW, kButtonH};
}

int MessageBoxModel::buttonAt(int x, int y) const {
    for (int i = 0; i < buttonCount(); ++i)
        if (inside(buttonRect(i), x, y)) return i;
    return -1;
}

const char* MessageBoxModel::label(int index) const {
    // A box with one button has only that label, whatever the index.
    if (buttons_ == BoxButtons::Ok) return "OK";
    return index == 0 ? "Yes" : "No";
}

bool MessageBoxModel::choose(int index) {
    if (buttons_ == BoxButtons::Ok)
        answer_ = BoxAnswer::Ok;
    else
        answer_ = index == 0 ? BoxAnswer::Yes : BoxAnswer::No;
    return true;
}

bool MessageBoxModel::close() {
    // A Yes/No box closed this way answers No; an OK box answers Ok.
    answer_ = buttons_ == BoxButtons::YesNo ? BoxAnswer::No : BoxAnswer::Ok;
    return true;
}

bool MessageBoxModel::keyDown(uint32_t vkey, bool shift) {
    const int n = buttonCount();
    switch (vkey) {
    case VK_LEFT:
    // Adding n - 1 steps back with wraparound; with one button focus stays 0.
    case VK_UP: focus_ = (focus_ + n - 1) % n; return false;
    case VK_RIGHT:
    case VK_DOWN: focus_ = (focus_ + 1) % n; return false;
    // Shift+Tab steps back, Tab forward.
    case VK_TAB: focus_ = (focus_ + (shift ? n - 1 : 1)) % n; return false;
    case VK_RETURN:
    case VK_SPACE: return choose(focus_);
    case VK_ESCAPE: return close();
    // The && stops an OK box from taking Y or N, which then answer false.
    case 'Y': return buttons_ == BoxButtons::YesNo && choose(0);
    case 'N': return buttons_ == BoxButtons::YesNo && choose(1);
    default: return false;
    }
}

void MessageBoxModel::mouseDown(int x, int y) {
    const int i = buttonAt(x, y);
    // A press outside every button leaves pressed_ at -1, so the later move and release do
    // nothing.
    if (i < 0) return;
    pressed_ = i;
    pointerOnPressed_ = true;
    focus_ = i;
}

void MessageBoxModel::mouseMove(int x, int y) {
    // While the button is held, the pointer leaving it shows the button raised again, and
    // returning shows it pressed.
    if (pressed_ >= 0) pointerOnPressed_ = buttonAt(x, y) == pressed_;
}

bool MessageBoxModel::mouseUp(int x, int y) {
    const int was = pressed_;
    // The press is cleared before the test, so every release ends it, fired or not.
    pressed_ = -1;
    pointerOnPressed_ = false;
    // A push button fires only when released over itself.
    return was >= 0 && buttonAt(x, y) == was && choose(was);
}

} // namespace platform
