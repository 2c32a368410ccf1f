#pragma once
// The tool-screen host: a full play-area picture laid over the current room
// in a plane of its own, in which the browser, the mail page and every tool
// show their screens. While it is up it owns input (mode 10), the room's
// ambient sound and music and the hover tracking; closing it gives all of
// that back.
//
// The host is a list of the objects of the screen on display. A second list,
// `puzzleObjects`, holds what stays while screens change (frame buttons,
// hints, the records in which tools keep their state). Moving from screen to
// screen keeps a history (tool_screen.h).
//
// Lifetime: close() undoes everything and clears `currentPuzzle` at once,
// but the host object itself is deleted only when the tick (or input entry)
// is over, because close is usually called from inside one of its members
// (an exit button's action, a report, a timer's client) whose callers go on.
#include <cstdint>

#include "dvelt/gfx/advback.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/story/story_flags.h"

class HotspotList;
class IntrPuzzButton;
class PopupPanel;
class ToolScreen;
class ScreenHistory;

// A list of host objects whose walks survive any member (or the list
// itself) being deleted by what a member does: its doit walks like its
// onEvent, taking the next node before each call and keeping no busy code.
class HostList : public List {
public:
    HostList();
    void doit() override;
};

class IntrPuzz : public Interface {
public:
    // Takes over input (mode 10), stops the room's ambient sound and music
    // and disables the interface bar. Subclasses then call init.
    IntrPuzz();
    ~IntrPuzz() override;

    void doit() override;                       // every member, puzzleObjects, the script
    int onEvent(EventRecord* event) override;
    // Clears the screen on display; the host stays.
    void dispose() override;

    // Own picture, history, lists and hover list; becomes `currentPuzzle`.
    virtual void init(int picture);
    // The picture of the host's plane (-1: black).
    virtual void drawPic(int picture);
    // Leaves the host: everything the constructor and init took is given
    // back, the client is cued, the story rules run, and the host goes.
    virtual void close();
    // Disposes every member whose object name is "delete".
    void disposeMarked();

    int32_t savedMode = 0;                   // the input mode at construction
    ShortRect area{0, 0, 479, 511};          // the play area, inclusive
    int16_t plane = -1;                      // the host's engine plane
    int32_t planeMode = 0;                   // handed to the engine when the plane is shown
    int32_t routing = 0;                     // ROUTE_POPUP while a popup panel takes the events
    ObjectRef<Object> client;                // cued when the host closes
    ObjectRef<ToolScreen> currentScreen;     // the screen on display
    int32_t savedSound = 0;                  // the room's ambient sound stopped at construction
    bool savedSoundStreamed = false;
    int32_t savedMusic = 0;                  // the song stopped at construction

    bool closed() const { return closed_; }

private:
    void giveBackSound();
    void runStoryRules();
    void releaseOwned();   // what a host that never closed still holds

    bool closed_ = false;
    bool initialised_ = false;       // init has taken the game's plane
    int16_t savedBackground_ = -1;   // the game's plane before the host's
};

constexpr int32_t ROUTE_POPUP = 11;

// ---------------------------------------------------------------- globals
extern IntrPuzz* currentPuzzle;         // the host on screen, null when none
extern ScreenHistory* screenHistory;    // the host's screens, newest first
extern HostList* puzzleObjects;         // objects that stay while screens change
extern List* playedSounds;              // page sounds already played in this host
extern List* visitedPages;              // pages already opened in this host
extern HotspotList* puzzleHotspots;     // the host's hover list, installed as `hotspots`
extern HotspotList* savedHotspots;      // the room's `hotspots` while a host is up

// Words of the browser and the tools. pageState: [0] the report code (the
// last tool number shown or a page's REPORT= value; -1 at start; saved),
// [1] the page the help button opens (92800 at start), [3] 1 when a timed
// page jump is due. webState: [5] forward available, [6] back available,
// [7] 1 while a screen is rebuilt from its history entry.
constexpr int PAGE_STATE_WORDS = 8;
constexpr int WEB_STATE_WORDS = 8;
extern int32_t pageState[PAGE_STATE_WORDS];
extern int32_t webState[WEB_STATE_WORDS];
constexpr int32_t DEFAULT_HELP_PAGE = 92800;

// The browser's mail and home buttons while its chrome is up (the host
// clears them when it closes).
extern ObjectRef<IntrPuzzButton> comlinkButton;
extern ObjectRef<IntrPuzzButton> webHomeButton;

// 1 when an object of that object name is in `puzzleObjects`.
int hasPuzzleObject(const char* objectName);

// Start values of the host's globals (boot and tests).
void toolHostResetGlobals();
// A host still up when the game shuts down goes without running its
// closing rules.
void toolHostShutdown();
