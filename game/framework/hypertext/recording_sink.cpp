/*
 * Implements each of the sink's calls by turning its arguments into one text line and passing it
 * to record, so lines keeps every call in order. Most calls also raise objects. linkRect, setFlag,
 * clearFlag, setPageState and choices do not, and link also raises links. The calls that return a
 * size make it from the class's fixed measures, whatever the text's font or the picture's view.
 */
#include "game/framework/hypertext/recording_sink.h"

#include <cstdio>

namespace {

// Wraps text in double quotes with nothing escaped, so a quote inside the text shows as it is: he
// said "hi" becomes "he said "hi"".
std::string quote(std::string_view text) {
    std::string quoted(1, '"');
    quoted.append(text);
    quoted += '"';
    return quoted;
}

// Coordinates as "x,y", for example at(10, 20) gives "10,20".
std::string at(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

// Rectangle as "left,top-right,bottom", for example {10,20,74,52} gives "10,20-74,52".
std::string rect(const PageRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

} // namespace

RunSize RecordingSink::drawRun(std::string_view text, const RunStyle& style) {
    ++objects;
    // The width is bytes times GLYPH_WIDTH and the height is the style's height: "abc" at height
    // 12 measures 24 x 12.
    RunSize size{static_cast<int32_t>(text.size()) * GLYPH_WIDTH, style.height};
    char colour[16];
    // At least six upper-case hex digits, zero-padded, so colour 0xFF prints as 0000FF.
    std::snprintf(colour, sizeof colour, "%06X", style.colour);
    record("run " + at(style.x, style.y) + " h" + std::to_string(style.height) + " s" +
           std::to_string(style.style) + " c" + colour + " " + quote(text));
    return size;
}

void RecordingSink::scroller(std::string_view text, int x, int y, int width, int speed) {
    ++objects;
    record("scroller " + at(x, y) + " width " + std::to_string(width) + " speed " + std::to_string(speed) +
           " " + quote(text));
}

void RecordingSink::background(int view) {
    ++objects;
    record("background " + std::to_string(view));
}

PageRect RecordingSink::picture(int view, int x, int y, bool keepTransparent, bool looping) {
    ++objects;
    // Every picture gets the same 64 x 32 rectangle from its corner: at 10,20 it becomes
    // 10,20-74,52.
    PageRect r{x, y, x + PICTURE_WIDTH, y + PICTURE_HEIGHT};
    record(std::string(looping ? "animation " : "picture ") + std::to_string(view) + " " + rect(r) +
           (keepTransparent ? " keyed" : " opaque"));
    return r;
}

PageRect RecordingSink::rule(int x, int y) {
    ++objects;
    // A rule at 0,100 covers 0,100-500,104.
    PageRect r{x, y, x + RULE_WIDTH, y + RULE_HEIGHT};
    record("rule " + rect(r));
    return r;
}

void RecordingSink::pageSound(int sound, bool fromFile, bool repeat) {
    ++objects;
    record("sound " + std::to_string(sound) + (fromFile ? " file" : " resource") + (repeat ? " repeat" : ""));
}

void RecordingSink::link(std::string_view target, int flag) {
    ++objects;
    ++links;
    record("link " + quote(target) + " flag " + std::to_string(flag));
}

// Only records the rectangle; neither counter changes.
void RecordingSink::linkRect(const PageRect& r) { record("link rect " + rect(r)); }

void RecordingSink::hint(std::string_view text, int x, int y, int width, int height) {
    ++objects;
    record("hint " + at(x, y) + " " + std::to_string(width) + "x" + std::to_string(height) + " " + quote(text));
}

void RecordingSink::setFlag(int flag) {
    // A std::set, so setting a flag twice keeps one entry, and testFlag sees it at once.
    flags.insert(flag);
    record("set " + std::to_string(flag));
}

void RecordingSink::clearFlag(int flag) {
    // Erasing a flag that is not set changes nothing, but the line is still recorded.
    flags.erase(flag);
    record("clear " + std::to_string(flag));
}

void RecordingSink::setPageState(int word, int32_t value) {
    record("page state " + std::to_string(word) + " = " + std::to_string(value));
}

void RecordingSink::timedJump(int seconds, int page) {
    ++objects;
    record("wait " + std::to_string(seconds) + " page " + std::to_string(page));
}

void RecordingSink::textMail(std::string_view subject, int page, int flag) {
    ++objects;
    record("mail " + quote(subject) + " page " + std::to_string(page) + " flag " + std::to_string(flag));
}

void RecordingSink::videoMail(std::string_view subject, std::string_view movie, int flag, int delaySeconds) {
    ++objects;
    record("video mail " + quote(subject) + " movie " + quote(movie) + " flag " + std::to_string(flag) +
           " delay " + std::to_string(delaySeconds));
}

void RecordingSink::choices(const std::vector<std::string>& entries, int kind) {
    // The kind comes first, then each entry quoted and space-separated; an empty list gives just
    // "choices N".
    std::string line = "choices " + std::to_string(kind);
    for (const std::string& e : entries) {
        line += ' ';
        line += quote(e);
    }
    record(line);
}
