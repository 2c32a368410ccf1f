#pragma once
// Screens of the tool-screen host and the history of screens shown in it.
//
// A screen (a ToolScreen subclass: a tool, a page, the home page) registers
// itself in the open host with init, which also records it in the history
// unless it is being rebuilt from its own entry. Changing screens follows
// one order everywhere: saveState on the screen on display, dispose on the
// host (which clears it), then the next screen's constructor.
//
// The history is newest first; one entry is named "current". Back and
// forward move that mark; opening a new screen after going back cuts the
// newer entries.
#include <cstdint>
#include <string>

#include "game/framework/objects/list.h"
#include "game/framework/objects/timer.h"

class HistoryEntry;

class ToolScreen : public Object {
public:
    ToolScreen();
    ~ToolScreen() override;

    // Releases the screen from the host; deleted at the end of the tick.
    void dispose() override;
    // Tools copy their working state into their record here.
    virtual void saveState();

    // Registers the screen in the open host as the one on display and
    // records it in the history.
    void init(int toolNumber);
    // The same for a page opened by name (tool number PAGE_BY_NAME).
    void initPage(const std::string& pageName);

    ObjectRef<HistoryEntry> historyEntry;   // null for a screen kept out of the history

private:
    void registerScreen(int toolNumber, const std::string* pageName);
};

// A screen over a live feed that the browser's disconnect button stops
// instead of closing the host (the target watch of the action sequences).
class WatchScreen : public ToolScreen {
public:
    virtual void stopWatching() = 0;
};

// The watch on screen; null when none. The watch sets it and clears it in
// its dispose and its destructor; the browser's help and disconnect test it.
extern WatchScreen* currentTargetWatch;

class HistoryEntry : public Object {
public:
    HistoryEntry();   // joins the front of screenHistory
    ~HistoryEntry() override;
    // Leaves screenHistory; deleted at the end of the tick.
    void dispose() override;

    bool isCurrent() const { return name == kCurrent; }

    int32_t toolNumber = 0;
    std::string pageName;   // up to MAX_PAGE_NAME characters; empty unless opened by name

    static constexpr const char* kCurrent = "current";
};

class ScreenHistory : public List {
public:
    ScreenHistory();

    HistoryEntry* current();
    // The next older entry becomes current and is returned; at the oldest
    // the back flag (webState[6]) is cleared and the answer is null.
    HistoryEntry* back();
    // The same towards the newest, clearing the forward flag (webState[5]).
    HistoryEntry* forward();
    // Disposes every entry newer than the current one, then unmarks it.
    void truncate();
    void unmarkCurrent();
    HistoryEntry* findByNumber(int toolNumber);   // newest first

    HistoryEntry* newest();
    HistoryEntry* oldest();

private:
    Node* currentNode() const;
};

// A timer whose countdown runs as a member of the open host (so it stops
// when the host goes), not in the room's `timers`.
class IntrPuzzTimer : public Timer {
public:
    IntrPuzzTimer();
    ~IntrPuzzTimer() override;
    void dispose() override;           // leaves the host; deathList takes it
    void enlist(int flag) override;    // 0 joins the end of the host; else leaves it
};

// Tool numbers the screens register with.
constexpr int TOOL_HOME_PAGE = 0;
constexpr int TOOL_TARGET_WATCH = 49;
constexpr int TOOL_REPORT_PAGE = 61;       // no history entry, help page kept
constexpr int PAGE_BY_NAME = 10100;        // a hypertext page opened by its name
constexpr size_t MAX_PAGE_NAME = 255;
