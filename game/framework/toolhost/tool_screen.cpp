/*
 * Implements how tool screens register in the open host, the history list that records them, and
 * timers that run inside the host. registerScreen marks the screen as on display and updates
 * pageState. Unless webState[7] asks it to reuse the current entry, it cuts the newer history and
 * adds a new entry marked current. ScreenHistory runs newest first: next leads to older entries,
 * prev to newer ones. The entry named "current" is what back, forward, truncate and unmarkCurrent
 * move or clear.
 */
#include "game/framework/toolhost/tool_screen.h"

#include "game/framework/toolhost/intrpuzz.h"

namespace {

// Screens that leave the report code alone: the browser's own pages (home,
// mail, the data, note and travel pages, pages opened by name) and the
// target watch.
bool keepsReportCode(int toolNumber) {
    // For these screens pageState[0] keeps whatever number it already held.
    switch (toolNumber) {
    case 0: case 24: case 27: case 28: case 29: case 30: case TOOL_TARGET_WATCH: case PAGE_BY_NAME:
        return true;
    default:
        return false;
    }
}

HistoryEntry* entryOf(Node* node) { return node ? static_cast<HistoryEntry*>(node->element()) : nullptr; }

// The nearest node in one direction that still holds an entry.
Node* live(Node* node, bool older) {
    while (node && !node->element()) node = older ? node->next : node->prev;
    // The walk skips nodes whose element is gone; older follows next because the list runs newest
    // first; null when no such node remains.
    return node;
}

} // namespace

WatchScreen* currentTargetWatch = nullptr;

// ---------------------------------------------------------------- ToolScreen

ToolScreen::ToolScreen() = default;
ToolScreen::~ToolScreen() = default;

void ToolScreen::dispose() {
    if (currentPuzzle) currentPuzzle->release(this);
    Object::dispose();
}

void ToolScreen::saveState() {}

void ToolScreen::init(int toolNumber) { registerScreen(toolNumber, nullptr); }

void ToolScreen::initPage(const std::string& pageName) { registerScreen(PAGE_BY_NAME, &pageName); }

void ToolScreen::registerScreen(int toolNumber, const std::string* pageName) {
    // Without a host nothing happens, not even a history entry.
    if (!currentPuzzle) return;
    currentPuzzle->addToFront(this);
    currentPuzzle->currentScreen = this;
    // The report page becomes the host's current screen but leaves pageState and the history
    // untouched.
    if (toolNumber == TOOL_REPORT_PAGE) return;
    if (!pageName && !keepsReportCode(toolNumber)) pageState[0] = toolNumber;
    pageState[1] = DEFAULT_HELP_PAGE;
    if (!screenHistory) return;
    // Set by the caller when a screen is rebuilt from its own entry; cleared here so the next
    // screen records normally. The reused entry is null if nothing is marked current.
    if (webState[7]) {
        historyEntry = screenHistory->current();
        webState[7] = 0;
    } else {
        // After going back, opening a new screen drops the newer entries and unmarks the old
        // current one, so the new entry, which joins the front, is the one marked current.
        if (screenHistory->current()) screenHistory->truncate();
        auto* entry = new HistoryEntry;
        entry->toolNumber = toolNumber;
        // Longer names are cut: a 300-character name keeps its first 255.
        if (pageName) entry->pageName = pageName->substr(0, MAX_PAGE_NAME);
        entry->name = HistoryEntry::kCurrent;
        historyEntry = entry;
    }
    HistoryEntry* now = screenHistory->current();
    // Clears the forward flag when nothing is newer and the back flag when nothing is older.
    if (now && now == screenHistory->newest()) webState[5] = 0;
    if (now && now == screenHistory->oldest()) webState[6] = 0;
}

// ---------------------------------------------------------------- HistoryEntry

HistoryEntry::HistoryEntry() {
    // The empty name leaves the entry unmarked until registerScreen names it current.
    name.clear();
    if (screenHistory) screenHistory->addToFront(this);
}

HistoryEntry::~HistoryEntry() = default;

void HistoryEntry::dispose() {
    if (screenHistory) screenHistory->release(this);
    Object::dispose();
}

// ---------------------------------------------------------------- ScreenHistory

ScreenHistory::ScreenHistory() = default;

Node* ScreenHistory::currentNode() const {
    for (Node* n = firstNode(); n; n = n->next)
        if (HistoryEntry* e = entryOf(n); e && e->isCurrent()) return n;
    return nullptr;
}

HistoryEntry* ScreenHistory::current() { return entryOf(currentNode()); }

HistoryEntry* ScreenHistory::newest() { return entryOf(live(firstNode(), true)); }

HistoryEntry* ScreenHistory::oldest() { return entryOf(live(lastNode(), false)); }

HistoryEntry* ScreenHistory::back() {
    Node* node = currentNode();
    if (!node) return nullptr;
    // Older entries lie through next; at the oldest only the back flag is cleared and the mark
    // stays where it was.
    Node* older = live(node->next, true);
    if (!older) {
        webState[6] = 0;
        return nullptr;
    }
    entryOf(node)->name.clear();
    HistoryEntry* entry = entryOf(older);
    entry->name = HistoryEntry::kCurrent;
    return entry;
}

HistoryEntry* ScreenHistory::forward() {
    Node* node = currentNode();
    if (!node) return nullptr;
    Node* newer = live(node->prev, false);
    if (!newer) {
        webState[5] = 0;
        return nullptr;
    }
    entryOf(node)->name.clear();
    HistoryEntry* entry = entryOf(newer);
    entry->name = HistoryEntry::kCurrent;
    return entry;
}

void ScreenHistory::truncate() {
    Node* node = currentNode();
    // With no current entry nothing is cut.
    if (node) {
        // The newer entries are those in front of the current one.
        while (HistoryEntry* newer = entryOf(live(firstNode(), true))) {
            // Each pass takes the newest live entry again, so the entries in front of the current
            // one are disposed one by one until the current one is reached.
            if (newer->isCurrent()) break;
            release(newer);
            newer->dispose();
        }
    }
    unmarkCurrent();
}

void ScreenHistory::unmarkCurrent() {
    for (Node* n = firstNode(); n; n = n->next)
        if (HistoryEntry* e = entryOf(n); e && e->isCurrent()) e->name.clear();
}

// Searching from the front returns the newest entry for a number shown more than once.
HistoryEntry* ScreenHistory::findByNumber(int toolNumber) {
    for (Node* n = firstNode(); n; n = n->next)
        if (HistoryEntry* e = entryOf(n); e && e->toolNumber == toolNumber) return e;
    return nullptr;
}

// ---------------------------------------------------------------- IntrPuzzTimer

IntrPuzzTimer::IntrPuzzTimer() { name = "IntrPuzzTimer"; }

IntrPuzzTimer::~IntrPuzzTimer() = default;

void IntrPuzzTimer::enlist(int flag) {
    if (!currentPuzzle) return;
    // Joins the end of the host's list, unlike screens, which join the front.
    if (flag == 0) currentPuzzle->add(this);
    else currentPuzzle->release(this);
}

void IntrPuzzTimer::dispose() {
    if (currentPuzzle) currentPuzzle->release(this);
    Object::dispose();
}
