#pragma once
// The page language reader. A page is read in one pass: the text is cut
// into tags and text runs, each tag acts at once and each run is laid out
// and drawn where the pen stands. There is no document tree and no second
// layout pass. Everything the page makes goes to a PageSink.
//
// Kept as the pages were written for: "B " is not B; BR drops the rest of
// its line; CENTER does not centre; attributes are found by substring, so
// "Y=" is also found at the end of "DELAY=".
//
// Every copy out of the page stays inside the buffers the pages were
// written for (tag 3199, run 1025, link target 127 characters, ...); longer
// input is cut, never written past.
#include <cstddef>
#include <cstdint>

#include "game/framework/hypertext/page_sink.h"

// Sizes of the reader's buffers, as the pages were written for.
constexpr int PAGE_TEXT_SIZE = 4096;        // the page text; its last byte is never read
constexpr int PAGE_TAG_MAX = 3199;          // characters between '<' and '>'
constexpr int PAGE_RUN_CAP = 1024;          // a run stops once the line holds more
constexpr int PAGE_RUN_MAX = PAGE_RUN_CAP + 1;
constexpr int PAGE_VALUE_MAX = 31;          // X=, Y=, PAGE=, DELAY=, SUB=, ...
constexpr int PAGE_NUMBER_MAX = 255;        // FSET=, FCLR=, HELP=, REPORT=, A CHK=
constexpr int PAGE_TARGET_MAX = 127;        // a link target with its kind suffix
constexpr int PAGE_MOVIE_MAX = 99;          // a VLINK= movie name
constexpr int PAGE_HOVER_MAX = 255;         // a COMMAND= hint
constexpr int PAGE_CHOICES_MAX = 40;        // entries of a choice list
constexpr int PAGE_CHOICE_MAX = 79;         // characters of one entry
constexpr int PAGE_TYPE_LINE_MAX = 3199;    // the typewriter line
constexpr int PAGE_LINE_END_X = 570;        // a run ending right of this ends the line
constexpr int SCROLLER_TEXT_MAX = 1023;     // a marquee's blanks and run together

// How the next text run is treated.
enum PageMode : int32_t {
    PAGE_PLAIN = 0,
    PAGE_LINK = 1,
    PAGE_BOLD = 3,
    PAGE_ITALIC = 5,
    PAGE_TITLE = 7,           // the run names the background picture
    PAGE_H1 = 8,              // H1 to H6: 8 to 13
    PAGE_H6 = 13,
    PAGE_BREAK = 14,          // BR: the run is replaced by a line break
    PAGE_CENTER = 17,         // plain text
    PAGE_BOLD_ITALIC = 18,
    PAGE_HIDDEN = 19,         // a missing conditional branch: text and tags skipped
    PAGE_VISITED = 20,        // a link to a visited page
    PAGE_SCROLL = 21,         // runs become marquees
};

// Text colours (0x00BBGGRR).
constexpr uint32_t PAGE_TEXT_COLOUR = 0;
constexpr uint32_t PAGE_LINK_COLOUR = 0xFF0000;
constexpr uint32_t PAGE_VISITED_COLOUR = 0xFF00FF;

// The words the page loaders, the reader and the objects it makes share.
// A plain record of numbers and fixed buffers, so it needs no start-up code.
struct PageWords {
    int32_t pageMargin = 0;          // the pen x after every line break
    int32_t pageTop = 0;             // the pen y of the first line
    char hoverText[PAGE_HOVER_MAX + 1] = {};   // COMMAND= text for the next link or picture
    int32_t pendingLinkFlag = 0;     // FLAG= for the next link
    int32_t nextRunX = 0;            // X= and Y= for the next run or picture (0: none)
    int32_t nextRunY = 0;
    int32_t scrollWidth = 0;         // WIDTH= and SPEED= for the next marquee
    int32_t scrollSpeed = 0;
    int32_t noColorOnce = 0;         // the tag just read held NO_COLOR
    int32_t waitPage = 0;            // the page an expired WAIT= opens
};
extern PageWords pageWords;
// Every word back to 0 (the game's boot and tests).
void pageWordsReset();

// The standard decimal conversion of the page language: optional blanks and
// sign, then digits; the first other character ends the number; no digits
// give 0. Out-of-range numbers are held at the int32 limits.
int32_t pageNumber(const char* text);

class PageReader {
public:
    explicit PageReader(PageSink& sink);

    // Read position 0, text cleared, mode 0, pen at (pageMargin, pageTop),
    // line counts and break pending 0.
    void reset();
    // Takes the page resource: its last byte is not page text (size minus
    // one bytes are kept), a size of 0 is an empty page, and anything past
    // the text buffer is cut (4095 bytes are read). A NUL ends the text.
    void setText(const uint8_t* bytes, size_t size);
    // True once every byte of the text has been read.
    bool done() const { return readPos >= textLength; }
    // One token: a tag goes to doTag, a run to emitText (or to the
    // background in TITLE mode). Every call reads at least one byte or
    // clears the line count so that the next one does.
    void step();
    // The whole page, step by step.
    void readAll();
    // One tag's text (modified in place: it is upper-cased).
    void doTag(char* tag);
    // One run, by the mode.
    void emitText(const char* run, size_t length);

    // Typewriter reading (report forms): tags act as in step, but a run
    // (also an empty one) becomes the typewriter line instead of being drawn.
    // Returns true when a line is now waiting to be typed.
    bool typeStep();
    // The next letter of the typewriter line, or 0 when the line is used up.
    char nextTypedLetter();
    // The typed line goes out as an ordinary run; the typewriter is idle again.
    void finishTypedLine();

    // Layout state.
    int32_t penX = 0, penY = 0;
    int32_t charsOnLine = 0;
    int32_t lineCount = 0;
    int32_t readPos = 0;
    int32_t breakPending = 0;
    int32_t mode = PAGE_PLAIN;
    int32_t spare = 16;              // set by every reset; nothing reads it
    int32_t textSize = 0;            // bytes of the page resource
    int32_t textLength = 0;          // bytes of page text held
    char text[PAGE_TEXT_SIZE] = {};

    // Typewriter state.
    int32_t typePos = 0, typeX = 0, typeY = 0, typeBusy = 0;
    char typeLine[PAGE_TYPE_LINE_MAX + 1] = {};

private:
    // Cuts one token at the read position; returns true for a run, stored
    // in run_ (runLength_ characters; runCut_ when the line cap ended it).
    bool cutToken();
    void layoutRun(const char* run, size_t length);
    void endLine(int32_t lineHeight);
    void link(const char* part, const char* partEnd, char kind);
    void onlineLink(const char* value);
    void conditionalLink(const char* tag);
    void horizontalRule();
    void picture(const char* tag);
    void timedJump(const char* tag);
    void textMail(const char* tag);
    void videoMail(const char* tag);
    void choiceList(const char* tag, size_t start, int kind);

    PageSink& sink_;
    char tag_[PAGE_TAG_MAX + 1] = {};
    char run_[PAGE_RUN_MAX + 1] = {};
    size_t runLength_ = 0;
    bool runCut_ = false;
    int32_t tagFlag_ = 0;     // the FLAG= of the tag being read (0: none)
};
