#pragma once
// A page sink that writes every call down as one line of text, so a test can
// compare what a page made with a table of expected lines, and the fuzzer
// can count and bound it. Runs measure 8 pixels a character at the font's
// height; pictures are 64 x 32, the rule 500 x 4.
#include <set>
#include <string>
#include <vector>

#include "game/framework/hypertext/page_sink.h"

class RecordingSink : public PageSink {
public:
    static constexpr int GLYPH_WIDTH = 8;
    static constexpr int PICTURE_WIDTH = 64, PICTURE_HEIGHT = 32;
    static constexpr int RULE_WIDTH = 500, RULE_HEIGHT = 4;

    RunSize drawRun(std::string_view text, const RunStyle& style) override;
    void scroller(std::string_view text, int x, int y, int width, int speed) override;
    void background(int view) override;
    PageRect picture(int view, int x, int y, bool keepTransparent, bool looping) override;
    PageRect rule(int x, int y) override;
    void pageSound(int sound, bool fromFile, bool repeat) override;
    void link(std::string_view target, int flag) override;
    void linkRect(const PageRect& rect) override;
    void hint(std::string_view text, int x, int y, int width, int height) override;
    bool visited(int page) override { return visitedPages.count(page) != 0; }
    void setFlag(int flag) override;
    void clearFlag(int flag) override;
    bool testFlag(int flag) override { return flags.count(flag) != 0; }
    void setPageState(int word, int32_t value) override;
    void timedJump(int seconds, int page) override;
    void textMail(std::string_view subject, int page, int flag) override;
    void videoMail(std::string_view subject, std::string_view movie, int flag, int delaySeconds) override;
    void choices(const std::vector<std::string>& entries, int kind) override;

    std::vector<std::string> lines;   // one per call, in order
    std::set<int> flags;              // the story flags the page sees set
    std::set<int> visitedPages;
    int objects = 0;                  // runs, marquees, pictures, links, hints, sounds, timers, mails
    int links = 0;                    // links made so far (a link rectangle needs one)

private:
    void record(std::string line) { lines.push_back(std::move(line)); }
};
