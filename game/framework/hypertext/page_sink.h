#pragma once
// What the page reader makes of a page: every text run, picture, link, sound,
// timer, mail and flag change it meets goes to a sink the moment it is read.
// The page objects implement it with real prints, views and features; the
// recording sink writes each call down as one line, for tests and fuzzing.
// The reader itself touches nothing else, not even the story flags.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A rectangle in play-area pixels as the page objects report it.
struct PageRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// How a run is drawn: font height, style (0 plain, 1 bold, 2 italic, 3 bold
// italic) and colour (0x00BBGGRR), at (x, y).
struct RunStyle {
    int32_t x = 0, y = 0;
    int32_t height = 18;
    uint32_t style = 0;
    uint32_t colour = 0;
};

// The drawn size of a run (0 x 0 when nothing could be drawn).
struct RunSize {
    int32_t width = 0, height = 0;
};

class PageSink {
public:
    virtual ~PageSink() = default;

    // A styled text run, drawn at once; it joins the page's runs.
    virtual RunSize drawRun(std::string_view text, const RunStyle& style) = 0;
    // A one-line marquee of `width` characters stepping every `speed` ticks.
    virtual void scroller(std::string_view text, int x, int y, int width, int speed) = 0;
    // The page's background picture (view resource `view`), replacing an older one.
    virtual void background(int view) = 0;
    // A picture at (x, y): still ones are painted into the background, looping
    // ones stay as animations. Returns where it landed.
    virtual PageRect picture(int view, int x, int y, bool keepTransparent, bool looping) = 0;
    // The horizontal rule picture at (x, y), painted into the background.
    virtual PageRect rule(int x, int y) = 0;
    // A page sound (heard once while the browser is open unless `repeat`).
    virtual void pageSound(int sound, bool fromFile, bool repeat) = 0;

    // A new link, which becomes the newest of the page; `flag` is set on click.
    virtual void link(std::string_view target, int flag) = 0;
    // The newest link of the page (if any) takes this rectangle.
    virtual void linkRect(const PageRect& rect) = 0;
    // A hint shown while the pointer rests on (x, y, width, height).
    virtual void hint(std::string_view text, int x, int y, int width, int height) = 0;
    // Whether page `page` was opened through a link or a timed jump.
    virtual bool visited(int page) = 0;

    virtual void setFlag(int flag) = 0;
    virtual void clearFlag(int flag) = 0;
    virtual bool testFlag(int flag) = 0;
    // A word of the browser's page state (0 the report code, 1 the help page).
    virtual void setPageState(int word, int32_t value) = 0;
    // Page `page` opens by itself after `seconds`.
    virtual void timedJump(int seconds, int page) = 0;
    virtual void textMail(std::string_view subject, int page, int flag) = 0;
    virtual void videoMail(std::string_view subject, std::string_view movie, int flag,
                           int delaySeconds) = 0;
    // A choice list for the open report form (kind 0 CHOICES=, 1 IFCHOICES=).
    virtual void choices(const std::vector<std::string>& entries, int kind) = 0;
};
