#pragma once
// A hypertext page on screen: a tool screen that loads one page resource
// and has it read into its HTMLFile, which owns the page's links and
// printed runs. The whole page is drawn by the constructor. Pages are opened
// by number (links, rooms, tools, the browser, timed jumps) or by page name
// (a page rebuilt from the screen history: "2005.HTM").
#include <string>

#include "game/framework/toolhost/tool_screen.h"

class HTMLFile;
class Sound;

class HTMLPage : public ToolScreen {
public:
    explicit HTMLPage(int pageNumber);
    ~HTMLPage() override;

    // The page a history entry names.
    static HTMLPage* fromName(const std::string& pageName);

    // The links of the page being shown take the event.
    int onEvent(EventRecord* event) override;
    // The page's file and sound go, then the screen leaves the host.
    void dispose() override;

    // Loads and reads the page `pageName` (its leading number is the
    // resource): network page margins, history entry, input unblocked.
    void load(const std::string& pageName);

    HTMLFile* file = nullptr;   // owned; currentHTMLFile while this page is read or shown
    int32_t number = -1;        // the page resource (from the name)
    Sound* sound = nullptr;     // owned; the sound its sound links play on

protected:
    // Everything but the loading: the base of the mail page text, the home
    // page text and the report forms.
    struct Bare {};
    explicit HTMLPage(Bare);
    // Reads page resource `number` into the file at the pen as it stands.
    void readPage();

private:
    void dropFile();
};

// Network pages: left margin and first line.
constexpr int NETWORK_PAGE_MARGIN = 3;
constexpr int NETWORK_PAGE_TOP = 63;
