/*
 * Reads a page's markup in one forward pass and turns it into calls on a PageSink. setText loads
 * the bytes. Then step, readAll or the typewriter trio (typeStep, nextTypedLetter,
 * finishTypedLine) cut the next token. Tags go through doTag, which sets the mode and the one-shot
 * values in the global pageWords. Runs go through emitText, which uses the mode for one run and
 * then returns it to plain. Pen, line counts and mode live on the reader, while X=/Y=, hint, FLAG=
 * and marquee values wait in pageWords until the next run, link or picture takes and clears them.
 */
#include "game/framework/hypertext/page_reader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// Shared by every reader and by the sink's objects, so values left by one page's tags carry over
// until consumed or reset.
PageWords pageWords;

void pageWordsReset() { pageWords = PageWords{}; }

int32_t pageNumber(const char* text) {
    const char* s = text;
    while (*s == ' ' || (*s >= '\t' && *s <= '\r')) ++s;
    bool negative = false;
    if (*s == '+' || *s == '-') negative = *s++ == '-';
    int64_t value = 0;
    // The cap at 2^31 keeps value * 10 + 9 far inside int64, so long digit strings cannot
    // overflow. For example, "99999999999" is held at 2147483648 and clamped to INT32_MAX, while
    // "-2147483648" negates to exactly INT32_MIN.
    for (; *s >= '0' && *s <= '9'; ++s) value = std::min<int64_t>(value * 10 + (*s - '0'), INT64_C(2147483648));
    if (negative) value = -value;
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

namespace {

bool beginsWith(const char* text, const char* word) {
    // Case-sensitive prefix test, so doTag runs it after upper-casing except for CHOICES= and
    // IFCHOICES=.
    return std::strncmp(text, word, std::strlen(word)) == 0;
}

// Copies from `from` up to a character of `stops` or the end, at most max
// characters; out holds max + 1 bytes.
void copyUntil(const char* from, const char* stops, char* out, size_t max) {
    size_t n = 0;
    // Stops at the first of: end of string, a stop character, or max characters. An empty stops
    // string copies up to max characters.
    for (; from[n] && !std::strchr(stops, from[n]) && n < max; ++n) out[n] = from[n];
    out[n] = 0;
}

// The character `index` of the tag, or its end when the tag is shorter.
const char* at(const char* tag, size_t index) {
    // Clamping keeps offsets such as "skip the key and its quote" on the terminating NUL for short
    // tags instead of past it.
    return tag + std::min(index, std::strlen(tag));
}

// An attribute value: from after the '=' of `key` to the next blank.
bool attribute(const char* tag, const char* key, char (&out)[PAGE_VALUE_MAX + 1]) {
    // Takes the first occurrence anywhere in the tag and copies at most 31 characters.
    const char* found = std::strstr(tag, key);
    if (!found) return false;
    copyUntil(found + std::strlen(key), " ", out, PAGE_VALUE_MAX);
    return true;
}

// A quoted value: from the second character after the '=' (the first is
// the opening quote) to the closing quote.
void quoted(const char* afterEquals, char* out, size_t max) {
    // Skips one character without checking that it is a quote.
    if (*afterEquals) ++afterEquals;
    copyUntil(afterEquals, "\"", out, max);
}

bool quotedAttribute(const char* tag, const char* key, char* out, size_t max) {
    const char* found = std::strstr(tag, key);
    if (!found) return false;
    quoted(found + std::strlen(key), out, max);
    return true;
}

// The number of a value that runs to the next blank.
int32_t numberAt(const char* from, size_t max) {
    char value[PAGE_NUMBER_MAX + 1];
    copyUntil(from, " ", value, std::min<size_t>(max, PAGE_NUMBER_MAX));
    return pageNumber(value);
}

// Positions stay well inside 16 bits, as the engine's rectangles do, so a
// page's absurd X= cannot make the layout's sums overflow.
int32_t position(const char* value) { return std::clamp<int32_t>(pageNumber(value), -32768, 32767); }

void upperCase(char* text) {
    for (; *text; ++text)
        if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
}

} // namespace

// Holds the sink by reference, so the sink must outlive the reader.
PageReader::PageReader(PageSink& sink) : sink_(sink) {}

// Leaves textSize and the typewriter state untouched. Call it before each page, after pageWords'
// margin and top are set, because the pen is taken from them here.
void PageReader::reset() {
    readPos = 0;
    std::memset(text, 0, sizeof text);
    textLength = 0;
    mode = PAGE_PLAIN;
    penX = pageWords.pageMargin;
    penY = pageWords.pageTop;
    charsOnLine = 0;
    lineCount = 0;
    breakPending = 0;
    spare = 16;
}

void PageReader::setText(const uint8_t* bytes, size_t size) {
    std::memset(text, 0, sizeof text);
    textSize = static_cast<int32_t>(std::min<size_t>(size, INT32_MAX));
    // The last byte of a page resource is not page text.
    size_t keep = std::min<size_t>(size ? size - 1 : 0, PAGE_TEXT_SIZE - 1);
    if (keep) std::memcpy(text, bytes, keep);
    textLength = static_cast<int32_t>(strnlen(text, keep));
    readPos = 0;
}

// Three cases, chosen by the byte at readPos: '<' starts a tag, a leading '\r' gives an empty run,
// and anything else gives a run up to '<', a line end or a cap.
bool PageReader::cutToken() {
    runLength_ = 0;
    runCut_ = false;
    run_[0] = 0;
    if (text[readPos] == '<') {
        ++readPos;
        size_t n = 0;
        // Characters past 3199 are dropped but still consumed. A tag with no '>' swallows the rest
        // of the page.
        for (; readPos < textLength && text[readPos] != '>'; ++readPos)
            if (n < PAGE_TAG_MAX) tag_[n++] = text[readPos];
        if (readPos < textLength) ++readPos;   // the '>'
        tag_[n] = 0;
        doTag(tag_);
        return false;
    }
    if (text[readPos] == '\r') {
        ++readPos;
        // An empty run still counts as a run, so in BR mode it carries the line break.
        return true;
    }
    while (readPos < textLength) {
        char c = text[readPos];
        if (c == '<') break;
        if (c == '\n' || c == '\r') {
            ++readPos;
            break;
        }
        // Checked before storing, so the run ends without consuming the byte. breakPending makes
        // the layout end the line after this run. For example, after 1025 characters on one line,
        // the next character starts a new run.
        if (charsOnLine > PAGE_RUN_CAP || runLength_ >= PAGE_RUN_MAX) {
            breakPending = 1;
            runCut_ = true;
            break;
        }
        run_[runLength_++] = c;
        ++readPos;
        ++charsOnLine;
    }
    run_[runLength_] = 0;
    // The line cap has cut this run: whatever the mode does with it, the
    // count starts again, so the next step reads on (hidden, marquee and
    // title text never reach a layout line break).
    if (runCut_) charsOnLine = 0;
    return true;
}

void PageReader::step() {
    // A tag has already acted inside cutToken. Only runs go on from here.
    if (done() || !cutToken()) return;
    if (mode == PAGE_TITLE) {
        if (runLength_) sink_.background(pageNumber(run_));   // "12.ATS": up to the '.'
        return;
    }
    emitText(run_, runLength_);
}

void PageReader::readAll() {
    while (!done()) step();
}

void PageReader::emitText(const char* run, size_t length) {
    switch (mode) {
    case PAGE_BREAK:
        // BR moves down 6 when the pen is still at the margin (an empty line), otherwise 16. The
        // run itself is discarded.
        ++lineCount;
        penY += penX == pageWords.pageMargin ? 6 : 16;
        penX = pageWords.pageMargin;
        charsOnLine = 0;
        mode = PAGE_PLAIN;
        return;
    case PAGE_HIDDEN:
        return;
    case PAGE_SCROLL: {
        if (!length) return;
        // The marquee holds its blanks and the run in one 1024-byte text.
        size_t shown = std::min<size_t>(length, SCROLLER_TEXT_MAX);
        // The width is clamped so that blanks plus run fit 1023 bytes. For example, a
        // 1000-character run allows at most 23 blanks.
        int32_t width = std::clamp<int32_t>(pageWords.scrollWidth, 0,
                                            SCROLLER_TEXT_MAX - static_cast<int32_t>(shown));
        sink_.scroller(std::string_view(run, shown), pageWords.nextRunX, pageWords.nextRunY, width,
                       pageWords.scrollSpeed);
        // Placement, width and speed are one-shot: the next marquee starts from zero unless its
        // tag sets them again.
        pageWords.nextRunX = pageWords.nextRunY = 0;
        pageWords.scrollWidth = pageWords.scrollSpeed = 0;
        return;
    }
    default:
        // Every other mode is laid out as a drawn run, and empty runs draw nothing.
        if (length) layoutRun(run, length);
    }
}

void PageReader::endLine(int32_t lineHeight) {
    penX = pageWords.pageMargin;
    charsOnLine = 0;
    ++lineCount;
    breakPending = 0;
    penY += lineHeight;
}

// Builds the run's style from the mode, draws it at the pen or at X=/Y=, records link areas and
// hints, then advances the pen and ends the line if needed.
void PageReader::layoutRun(const char* run, size_t length) {
    PageWords& w = pageWords;
    RunStyle style;
    if (mode == PAGE_BOLD) style.style = 1;
    if (mode == PAGE_ITALIC) style.style = 2;
    if (mode == PAGE_BOLD_ITALIC) style.style = 3;
    if (mode == PAGE_VISITED || mode == PAGE_LINK) {
        style.colour = mode == PAGE_VISITED ? PAGE_VISITED_COLOUR : PAGE_LINK_COLOUR;
        // noColorOnce survives only until the next tag, because doTag clears it first. So NO_COLOR
        // affects a run only when it sits in the tag just before it.
        if (w.noColorOnce) {
            w.noColorOnce = 0;
            style.colour = PAGE_TEXT_COLOUR;
        }
        // Visited links are folded into PAGE_LINK so the link rectangle below is recorded for
        // both.
        mode = PAGE_LINK;
    }
    if (mode >= PAGE_H1 && mode <= PAGE_H6) {
        static constexpr int32_t headingHeights[] = {20, 22, 24, 26, 28, 32};
        style.height = headingHeights[mode - PAGE_H1];
        // H4 to H6 are also bold.
        if (mode >= PAGE_H1 + 3) style.style = 1;
        // A heading starts a line of its own (the pen y stays).
        penX = w.pageMargin;
        charsOnLine = 0;
        ++lineCount;
        breakPending = 1;
    }
    // A zero X= or Y= reads as "not given", so a run cannot be placed at coordinate 0. Each axis
    // falls back to the pen on its own.
    style.x = w.nextRunX ? w.nextRunX : penX;
    style.y = w.nextRunY ? w.nextRunY : penY;
    w.nextRunX = w.nextRunY = 0;

    RunSize size = sink_.drawRun(std::string_view(run, length), style);
    if (mode == PAGE_LINK) {
        sink_.linkRect({style.x, style.y, style.x + size.width, style.y + size.height});
        // The hint area is inset by 3 from the top and is 4 shorter than the drawn run.
        if (w.hoverText[0]) sink_.hint(w.hoverText, style.x, style.y + 3, size.width, size.height - 4);
    }
    // Runs are never split: one that starts left of the line end is drawn
    // whole, and the next starts on a new line.
    penX += size.width;
    // For example, penX 500 plus a width of 100 gives 600, which is past 570, so the pen returns
    // to the margin and moves down by the run's height.
    if (penX > PAGE_LINE_END_X || breakPending) endLine(size.height);
    // Style and link modes cover exactly one run.
    mode = PAGE_PLAIN;
}

// The order matters: NO_COLOR, COMMAND= and the choice lists are read before upper-casing, so
// their text keeps its case, while every later test sees the upper-cased tag.
void PageReader::doTag(char* tag) {
    PageWords& w = pageWords;
    w.noColorOnce = 0;
    // Comments act even in hidden mode, but they do not clear the hint.
    if (tag[0] == '*') return;                 // a comment
    if (tag[0] == '/') {                       // any end tag
        mode = PAGE_PLAIN;
        return;
    }
    // Inside a hidden branch only an end tag acts; it brings the mode back to plain.
    if (mode == PAGE_HIDDEN) return;

    // These look at the tag as written: a lower-case "img" or "no_color" is
    // not seen, and a hint keeps its case.
    if (!std::strstr(tag, "IMG")) w.hoverText[0] = 0;
    if (std::strstr(tag, "NO_COLOR")) w.noColorOnce = 1;
    const char* command = std::strstr(tag, "COMMAND=");
    if (!command) command = std::strstr(tag, "command=");
    if (command) quoted(command + 8, w.hoverText, PAGE_HOVER_MAX);
    // Offsets 9 and 11 step past the key and its opening quote.
    if (beginsWith(tag, "CHOICES=")) return choiceList(tag, 9, 0);
    if (beginsWith(tag, "IFCHOICES=")) return choiceList(tag, 11, 1);

    upperCase(tag);
    char value[PAGE_VALUE_MAX + 1];
    if (attribute(tag, "X=", value)) w.nextRunX = position(value);
    if (attribute(tag, "Y=", value)) w.nextRunY = position(value);
    if (attribute(tag, "MARGIN=", value)) penX = w.pageMargin = position(value);
    if (attribute(tag, "WIDTH=", value)) w.scrollWidth = pageNumber(value);
    if (attribute(tag, "SPEED=", value)) w.scrollSpeed = pageNumber(value);
    // FLAG= feeds both the next link (pendingLinkFlag, kept until a link takes it) and this tag's
    // own mail (tagFlag_, cleared on every tag without FLAG=).
    if (attribute(tag, "FLAG=", value)) w.pendingLinkFlag = tagFlag_ = pageNumber(value);
    else tagFlag_ = 0;

    if (beginsWith(tag, "A HREF=")) {
        // Index 8 skips "A HREF=" and the opening quote. For example, A HREF="12.H" gives part
        // "12", and after the dot the kind letter 'H' links to "12.HTM".
        const char* part = at(tag, 8);
        const char* dot = std::strchr(part, '.');
        if (!dot) mode = PAGE_PLAIN;           // no kind: no link
        else link(part, dot, dot[1]);
    } else if (beginsWith(tag, "FSET=")) {
        // numberAt reads up to the next blank, so FSET=5 X=3 sets flag 5.
        sink_.setFlag(numberAt(tag + 5, PAGE_NUMBER_MAX));
    } else if (beginsWith(tag, "SCROLL")) {
        mode = PAGE_SCROLL;
    } else if (beginsWith(tag, "FCLR=")) {
        sink_.clearFlag(numberAt(tag + 5, PAGE_NUMBER_MAX));
    } else if (beginsWith(tag, "HELP=")) {
        sink_.setPageState(1, numberAt(tag + 5, PAGE_NUMBER_MAX));
    } else if (beginsWith(tag, "REPORT=")) {
        sink_.setPageState(0, numberAt(tag + 7, PAGE_NUMBER_MAX));
    } else if (beginsWith(tag, "A CHK=")) {
        conditionalLink(tag);
    } else if (!std::strcmp(tag, "B")) {
        mode = mode == PAGE_ITALIC ? PAGE_BOLD_ITALIC : PAGE_BOLD;
    } else if (!std::strcmp(tag, "I")) {
        mode = mode == PAGE_BOLD ? PAGE_BOLD_ITALIC : PAGE_ITALIC;
    } else if (!std::strcmp(tag, "BR")) {
        mode = PAGE_BREAK;
    } else if (!std::strcmp(tag, "HR")) {
        horizontalRule();
    } else if (!std::strcmp(tag, "TITLE")) {
        mode = PAGE_TITLE;
    } else if (!std::strcmp(tag, "CENTER")) {
        mode = PAGE_CENTER;
    } else if (tag[0] == 'H' && tag[1] >= '1' && tag[1] <= '6' && !tag[2]) {
        mode = PAGE_H1 + (tag[1] - '1');
    } else if (beginsWith(tag, "WAIT=")) {
        timedJump(tag);
    } else if (beginsWith(tag, "IMG SRC=")) {
        picture(tag);
    } else if (beginsWith(tag, "MAIL=")) {
        textMail(tag);
    } else if (beginsWith(tag, "VLINK=")) {
        videoMail(tag);
    }
}

void PageReader::link(const char* part, const char* partEnd, char kind) {
    const char* suffix = kind == 'H' ? ".HTM" : kind == 'S' ? ".SWAV" : kind == 'W' ? ".WAV" : nullptr;
    if (!suffix) {   // an unknown kind makes no link, and no later run takes a link's place
        mode = PAGE_PLAIN;
        return;
    }
    // The name is cut so name plus suffix fits 127 characters. For example, a sound link keeps at
    // most 122 name characters, so the strcat below stays inside target.
    size_t keep = std::min<size_t>(static_cast<size_t>(partEnd - part), PAGE_TARGET_MAX - std::strlen(suffix));
    char target[PAGE_TARGET_MAX + 1];
    std::memcpy(target, part, keep);
    target[keep] = 0;
    // The visited test is made only for page links, and by the page number of the name.
    bool wasVisited = kind == 'H' && sink_.visited(pageNumber(target));   // "PUZZKAT" is 0
    std::strcat(target, suffix);
    // pendingLinkFlag is handed to this link and cleared, so it never reaches a second link.
    sink_.link(target, pageWords.pendingLinkFlag);
    pageWords.pendingLinkFlag = 0;
    mode = wasVisited ? PAGE_VISITED : PAGE_LINK;
}

void PageReader::onlineLink(const char* value) {
    char target[PAGE_TARGET_MAX + 1];
    // Copies from the 'H' to the closing quote with no kind suffix. It arrives upper-cased,
    // because doTag upper-cased the tag.
    copyUntil(value, "\"", target, PAGE_TARGET_MAX);
    sink_.link(target, pageWords.pendingLinkFlag);
    pageWords.pendingLinkFlag = 0;
    mode = PAGE_LINK;
}

void PageReader::conditionalLink(const char* tag) {
    // tag + 6 skips "A CHK=". The flag's state selects which branch value to read.
    bool set = sink_.testFlag(numberAt(tag + 6, PAGE_NUMBER_MAX));
    const char* key = set ? "TRUE=" : "FALSE=";
    const char* found = std::strstr(tag, key);
    if (!found) {   // the branch is missing: its text is hidden up to the end tag
        mode = PAGE_HIDDEN;
        return;
    }
    const char* value = found + std::strlen(key);
    if (*value) ++value;   // the opening quote
    // A branch starting with 'N' shows its text as plain, unlinked text.
    if (*value == 'N') {
        mode = PAGE_PLAIN;
        return;
    }
    // Online addresses are taken only from the TRUE= branch. A FALSE= value starting with 'H' is
    // parsed as a page name.
    if (set && *value == 'H') return onlineLink(value);
    const char* end = value;
    while (*end && *end != '"' && *end != '.') ++end;
    // Without a dot before the quote there is no kind, so no link is made.
    if (*end != '.') mode = PAGE_PLAIN;
    else link(value, end, end[1]);
}

void PageReader::horizontalRule() {
    // A partly filled line is closed at height 16 first, so the rule starts at the margin.
    if (penX != pageWords.pageMargin) endLine(16);
    PageRect rule = sink_.rule(penX, penY);
    // Moves the pen to 4 below the rule. For example, penY 100 with a rule bottom of 110 gives
    // endLine(14), leaving penY at 114.
    endLine(rule.bottom + 4 - penY);
    mode = PAGE_PLAIN;
}

void PageReader::picture(const char* tag) {
    PageWords& w = pageWords;
    // Index 9 skips "IMG SRC=" and the opening quote. The number is the text before the first dot.
    const char* start = at(tag, 9);
    const char* dot = std::strchr(start, '.');
    if (!dot) return;
    char number[PAGE_VALUE_MAX + 1];
    copyUntil(start, ".", number, PAGE_VALUE_MAX);
    int32_t n = pageNumber(number);
    if (dot[1] != 'A') {
        // Any kind letter other than 'A' is a sound. The middle argument is whether the character
        // after the kind letter is 'S', and REPEAT anywhere in the tag sets the last.
        sink_.pageSound(n, dot[1] && dot[2] == 'S', std::strstr(tag, "REPEAT") != nullptr);
        return;
    }
    // Placement depends on X= alone: with only Y= given, the picture sits at the pen and the Y=
    // value is discarded below.
    bool placed = w.nextRunX != 0;
    int32_t x = placed ? w.nextRunX : penX;
    int32_t y = placed ? w.nextRunY : penY;
    PageRect rect = sink_.picture(n, x, y, std::strstr(tag, "SKIP") != nullptr,
                                  std::strstr(tag, "LOOP") != nullptr);
    // Inside a link, the picture's rectangle becomes the clickable area, and the mode reset below
    // ends the link with the picture.
    if (mode == PAGE_LINK || mode == PAGE_VISITED) {
        sink_.linkRect(rect);
        if (w.hoverText[0])
            sink_.hint(w.hoverText, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    }
    // Only a picture at the pen moves the line past it, to 4 below its bottom. A placed picture
    // leaves the pen where it was.
    if (!placed) endLine(rect.bottom + 4 - penY);
    mode = PAGE_PLAIN;
    w.nextRunX = w.nextRunY = 0;
}

void PageReader::timedJump(const char* tag) {
    char page[PAGE_VALUE_MAX + 1] = {};
    attribute(tag, "PAGE=", page);
    // tag + 5 skips "WAIT=", giving the delay up to the blank. Without PAGE= the zeroed buffer
    // gives page 0.
    sink_.timedJump(numberAt(tag + 5, PAGE_VALUE_MAX), pageNumber(page));
}

void PageReader::textMail(const char* tag) {
    char subject[PAGE_VALUE_MAX + 1];
    // A mail without SUB= is not sent. The number after "MAIL=" and this tag's FLAG= go with it.
    if (quotedAttribute(tag, "SUB=", subject, PAGE_VALUE_MAX))
        sink_.textMail(subject, numberAt(tag + 5, PAGE_VALUE_MAX), tagFlag_);
    mode = PAGE_PLAIN;
}

void PageReader::videoMail(const char* tag) {
    char movie[PAGE_MOVIE_MAX + 1];
    // Index 7 skips "VLINK=" and the opening quote. The movie name runs to the closing quote, at
    // most 99 characters.
    copyUntil(at(tag, 7), "\"", movie, PAGE_MOVIE_MAX);
    char delay[PAGE_VALUE_MAX + 1] = {};
    attribute(tag, "DELAY=", delay);
    char subject[PAGE_VALUE_MAX + 1] = {};   // no SUB=: an empty subject
    quotedAttribute(tag, "SUB=", subject, PAGE_VALUE_MAX);
    sink_.videoMail(subject, movie, tagFlag_, pageNumber(delay));
    // Clears any FLAG= this tag set, so it does not attach to the next link.
    pageWords.pendingLinkFlag = 0;
    mode = PAGE_PLAIN;
}

// Entries end at '*', and a '*' followed by the closing quote ends the list. For example,
// CHOICES="yes*no*" gives "yes" and "no". Text after the last '*' is dropped, and so are entries
// past 40, characters past 79, CR and LF.
void PageReader::choiceList(const char* tag, size_t start, int kind) {
    std::vector<std::string> entries;
    std::string entry;
    for (const char* c = at(tag, start); *c; ++c) {
        if (*c == '*') {
            if (entries.size() < PAGE_CHOICES_MAX) entries.push_back(entry);
            entry.clear();
            if (c[1] == '"') break;
        } else if (*c != '\r' && *c != '\n' && entry.size() < PAGE_CHOICE_MAX) {
            entry += *c;
        }
    }
    sink_.choices(entries, kind);
}

// Unlike step, this also takes TITLE-mode runs as lines. The pen is recorded so the typewriter can
// show letters where the run will be drawn.
bool PageReader::typeStep() {
    if (done() || !cutToken()) return false;
    // An empty stop set copies the whole run, up to 3199 characters.
    copyUntil(run_, "", typeLine, PAGE_TYPE_LINE_MAX);
    typePos = 0;
    typeX = penX;
    typeY = penY;
    typeBusy = 1;
    return true;
}

char PageReader::nextTypedLetter() {
    // The bound check keeps a full-length line from reading past its terminator slot.
    if (typePos >= PAGE_TYPE_LINE_MAX || !typeLine[typePos]) return 0;
    return typeLine[typePos++];
}

void PageReader::finishTypedLine() {
    typeBusy = 0;
    // The line is laid out in the mode that is current now, exactly as an ordinary run would be.
    emitText(typeLine, std::strlen(typeLine));
}
