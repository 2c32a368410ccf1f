#pragma once
// The page being read or shown: its text, the reader's place in it, and the
// objects the reading made (the printed runs, the links). It is the sink of
// the page reader: every run, picture, link, sound, timer, mail and flag the
// page holds becomes a real object here the moment it is read.
//
// It derives from the game's file object for its size word only: a page
// comes from the resources, never from an opened file.
#include <cstdint>
#include <string>
#include <vector>

#include "game/framework/objects/game_file.h"
#include "game/framework/story/story_flags.h"
#include "game/framework/hypertext/page_reader.h"

class FeatureList;
class List;
class ToolScreen;

class HTMLFile : public GameFile, public PageSink {
public:
    // The pen starts at (pageMargin, pageTop); the link flag, X=, Y=,
    // WIDTH= and SPEED= waiting from an earlier page are dropped.
    HTMLFile();
    ~HTMLFile() override;   // what dispose has not taken goes too
    void cue() override {}
    // The links go; each printed run is painted into the background when
    // the screen has a history entry and flag 130 is set (a report form
    // takes the page's place), else erased.
    void dispose() override;

    void reset() { reader.reset(); }
    // One run laid out in the current mode, as the reader does (the report
    // form's choice lines).
    void printRun(const std::string& run) { reader.emitText(run.data(), run.size()); }

    // PageSink
    RunSize drawRun(std::string_view text, const RunStyle& style) override;
    void scroller(std::string_view text, int x, int y, int width, int speed) override;
    void background(int view) override;
    PageRect picture(int view, int x, int y, bool keepTransparent, bool looping) override;
    PageRect rule(int x, int y) override;
    void pageSound(int sound, bool fromFile, bool repeat) override;
    void link(std::string_view target, int flag) override;
    void linkRect(const PageRect& rect) override;
    void hint(std::string_view text, int x, int y, int width, int height) override;
    bool visited(int page) override;
    void setFlag(int flag) override;
    void clearFlag(int flag) override;
    bool testFlag(int flag) override;
    void setPageState(int word, int32_t value) override;
    void timedJump(int seconds, int page) override;
    void textMail(std::string_view subject, int page, int flag) override;
    void videoMail(std::string_view subject, std::string_view movie, int flag, int delaySeconds) override;
    void choices(const std::vector<std::string>& entries, int kind) override;

    // True while the engine has a text slot free. When it has none the
    // run is skipped, with one log line per page.
    bool textSlotFree();

    PageReader reader{*this};
    // The screen the text is shown on: its own page, or the home or mail
    // page that holds it; weak, as a holder may go first at shut-down.
    ObjectRef<ToolScreen> screen;
    List* typedLetters = nullptr;   // the typewriter's letters
    FeatureList* links = nullptr;   // HyperFeatures, newest first
    List* runs = nullptr;           // HyperPrints
    // The sprite priority of the page's text: a report form raises it over
    // its own panel.
    int32_t textPriority = 400;

private:
    void dropLists();
    bool textsRanOut_ = false;
};

// The page being read or shown, null when none.
extern HTMLFile* currentHTMLFile;
