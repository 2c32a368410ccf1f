#pragma once
// The browser's own screens: the home page with its four link buttons and
// greeting, the agency page, and the note and travel backdrops.
#include "game/framework/toolhost/screen_objects.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/hypertext/html_page.h"

class Sound;

// The home page's text: read like a page, but lower on the screen and kept
// out of the host and the history (it belongs to the home page).
class HomepageText : public HTMLPage {
public:
    explicit HomepageText(int page);
};

class Homepage : public ToolScreen {
public:
    Homepage();
    ~Homepage() override;                        // a text still held goes too
    int onEvent(EventRecord* event) override;   // the text's links
    void dispose() override;                     // the text, the mail button back, the screen

    HomepageText* text = nullptr;   // owned
};

// A link button of the home page: its press plays, then the link opens.
class HomeLinkButton : public ScreenButton {
public:
    HomeLinkButton(const char* objectName, int loop, int x, int y);
    void action() override;
    void cue() override;   // the press animation ended
};

class DataPage : public ToolScreen {
public:
    DataPage();
    ~DataPage() override;
    Sound* sound = nullptr;   // owned; the first visit's greeting
};

// A button of the agency page: opens its agency's page.
class AgencyButton : public ScreenButton {
public:
    AgencyButton(const char* objectName, int index);
    void action() override;
    int page;
};

class NotePage : public ToolScreen {
public:
    NotePage();
};

class TravelPage : public ToolScreen {
public:
    TravelPage();
};

// The opening greeting is heard again (boot and tests).
void homePageResetGlobals();

// Pictures and pages of the browser's screens.
constexpr int VIEW_HOME_BACKDROP = 667;
constexpr int VIEW_HOME_LINKS = 601;
constexpr int VIEW_HOME_LINK_PRESS = 602;
constexpr int VIEW_MAIL_ALERT = 603;
constexpr int VIEW_DATA_LINKS = 630;
constexpr int VIEW_DATA_BACKDROP = 631;
constexpr int VIEW_NOTE_BACKDROP = 988;
constexpr int HOME_HELP_PAGE = 92810;
constexpr int HOME_TEXT_EARLY = 2000, HOME_TEXT_MIDDLE = 2005, HOME_TEXT_LATE = 2006;
constexpr int NEWS_PAGE = 91950;
constexpr int HOME_GREETING_SOUND = 41001;
constexpr int OPENING_GREETING_STREAM = 100004;
constexpr int DATA_GREETING_SOUND = 45001;
constexpr int TOOL_DATA_PAGE = 28, TOOL_NOTE_PAGE = 29, TOOL_TRAVEL_PAGE = 30, TOOL_MAIL_PAGE = 24;
