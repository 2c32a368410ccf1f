#pragma once
// The objects a page's tags and runs make: styled text runs, links, the
// marquee, looping pictures, page sounds, timed jumps, and the two lists
// that remember, while the tool host stays open, which pages were visited
// and which page sounds were heard.
#include <cstdint>
#include <string>

#include "game/framework/views/feature.h"
#include "game/framework/views/print.h"
#include "game/framework/objects/script.h"
#include "game/framework/hypertext/page_sink.h"
#include "game/framework/toolhost/screen_objects.h"

class Sound;
class FeatureList;

// One drawn text run of a page; it joins the run list of its page.
class HyperPrint : public Print {
public:
    HyperPrint(std::string_view run, const RunStyle& runStyle, int textPriority = 400);
    RunSize size;   // as drawn: cut to the text port, 0 x 0 when nothing was drawn
};

// One link: a page, a tool, a sound or an online target.
class HyperFeature : public Feature {
public:
    HyperFeature(std::string_view linkTarget, int linkFlag, FeatureList* linkList);
    ~HyperFeature() override;
    int actOnVerb(int verb) override;   // click
    // The rectangle as laid out (no list of the room's features).
    void setRect(int x, int y, int width, int height) override;
    void highlight() override;          // the link cursor
    void dispose() override;            // leaves the link list; deathList takes it

    // What a click does; always 1.
    int click();

    std::string target;   // up to 127 characters
    int32_t flag = 0;     // set on click; 0 none

private:
    void clickOnline();
    void clickSound(int number, bool fromFile);
    FeatureList* linkList_;
};

// A one-line marquee: the run enters at the right of a window of `width`
// characters, moves left one character every `speed` ticks, leaves at the
// left and starts again. It lives in the host until the screen is cleared.
class Scroller : public Object {
public:
    Scroller(std::string_view run, int x, int y, int width, int speed);
    ~Scroller() override;   // the last window stays painted into the background

    void step();            // the next window

    Print* print = nullptr;   // owned
    std::string text;         // width blanks, then the run
    std::string window;       // the characters shown
    int32_t x = 0, y = 0, width = 0, speed = 0;
    int32_t position = -1;
    int32_t end = 0;          // run length plus width
};

// A looping picture: plays loop 0 to its end, again and again.
class HyperAnim : public ScreenProp {
public:
    HyperAnim();
    void cue() override;      // its cycle ended: another
};

// A number remembered in visitedPages or playedSounds while the host is open.
class VisitedPage : public Object {
public:
    explicit VisitedPage(int pageNumber);   // joins the front of visitedPages
    void dispose() override;
    int32_t number;
};

class PlayedSound : public Object {
public:
    explicit PlayedSound(int soundNumber);   // joins the front of playedSounds
    void dispose() override;
    int32_t number;
};

// A page sound, played after one second; it lives in the host until the
// screen is cleared.
class PageSoundAnnouncer : public Object {
public:
    PageSoundAnnouncer(int soundNumber, bool fromFile);
    ~PageSoundAnnouncer() override;
    void dispose() override;
    int32_t number;
    bool fromFile;
    Sound* sound = nullptr;   // owned
};

// A timed jump: input waits, then the host opens `page`.
class PageWait : public Object {
public:
    PageWait(int seconds, int page);
    void dispose() override;
    int32_t seconds, page;
};

// True when `list` holds a VisitedPage or PlayedSound of that number.
bool pageListHolds(List* list, int number);

// Opens the page of an expired timed jump (the host calls it when word 3 of
// pageState is set).
void openPendingPage();

// Set for one second after a sound link played.
extern int32_t linkSoundBusy;
// The page sound waiting or playing, null when none.
extern PageSoundAnnouncer* pageSoundAnnouncer;
// The page's background picture (TITLE), null when none.
extern ObjectRef<ScreenView> pageBackground;

// The page objects' pictures and sounds.
constexpr int VIEW_PAGE_RULE = 990;
constexpr int PAGE_ANIMATION_SPEED = 4;   // ticks per cel of a looping picture
constexpr int PAGE_BACKGROUND_X = 0, PAGE_BACKGROUND_Y = 15;

// The link cursor and the page words: built and dropped by the game's boot.
void hypertextBootObjects();
void hypertextShutdownObjects();

// Hands an address to the online component with the sound drivers released
// and the system arrow shown; both come back afterwards.
void runOnlineCallOut(const std::string& address);
