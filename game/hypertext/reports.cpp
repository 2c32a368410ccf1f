/*
 * Keeps the report state shared by the browser: `reportChoices` marks which entries each list
 * offers, `reportAnswers` holds the answers, and `reportButton`/`reportBox` point at the live
 * chrome button and reminder. A button's `action` runs `chooseReport`, which for now goes straight
 * to `finishReport`. When a page-opened form is showing, `finishReport` first rebuilds the current
 * history screen, then always replaces the button with a fresh plain one. `reportDue` reads the
 * page code and story flags to decide whether leaving should show the reminder. The `ReportBox`
 * puts two buttons over itself: one hands off to the chrome button, the other closes the puzzle.
 */
#include "game/hypertext/reports.h"

#include <cstring>

#include "game/framework/flags.h"
#include "game/framework/intrpuzz.h"
#include "game/framework/screen_factory.h"

int32_t reportChoices[REPORT_LISTS * REPORT_LIST_ENTRIES] = {};
int32_t reportAnswers[REPORT_LISTS] = {};
ObjectRef<ReportButton> reportButton;
ObjectRef<ReportBox> reportBox;

namespace {

// Reads false when `storyFlags` is null, so `off(n)` is then true for every n.
bool on(int n) { return storyFlags && storyFlags->test(n); }
bool off(int n) { return !on(n); }

// Both ends are inclusive, so codeIn(22, 2, 22) is true.
bool codeIn(int code, int from, int to) { return code >= from && code <= to; }

class ReportBoxButton : public PopupButton {
public:
    explicit ReportBoxButton(bool report) : report_(report) {}
    // The popup is disposed first in both cases. The report side runs the chrome button's action,
    // if that button still exists. The leave side clears `comlinkButton` and closes the current
    // puzzle.
    void action() override {
        if (PopupPanel* panel = currentPopup.get()) panel->dispose();
        if (report_) {
            if (ReportButton* button = reportButton.get()) button->action();
            return;
        }
        comlinkButton = nullptr;
        if (currentPuzzle) currentPuzzle->close();
    }

private:
    bool report_;
};

constexpr int kBoxX = 82, kBoxY = 141;
constexpr int kReportX = 157, kReportY = 55;
constexpr int kLeaveX = 245, kLeaveY = 54;
constexpr int kBoxPriority = 900, kBoxButtonPriority = 902;

// Each button draws from the box's view with its own loop (1 for report, 2 for leave) at priority
// 902, above the box's 900.
void placeBoxButton(bool report, int loop, int dx, int dy) {
    auto* button = new ReportBoxButton(report);
    button->view = VIEW_REPORT_BOX;
    button->loop = loop;
    button->cel = 0;
    button->init(dx, dy);
    button->setPriority(kBoxButtonPriority);
    button->makeOpaque();
}

} // namespace

void clearReportChoices() { std::memset(reportChoices, 0, sizeof reportChoices); }

// Out-of-range indices are silently ignored. Entry 5 of list 2 sets word 2 * 80 + 5 = 165.
void offerChoice(int list, int entry) {
    if (list < 0 || list >= REPORT_LISTS || entry < 0 || entry >= REPORT_LIST_ENTRIES) return;
    reportChoices[list * REPORT_LIST_ENTRIES + entry] = 1;
}

// ---------------------------------------------------------------- ReportButton

ReportButton::ReportButton() {
    name = "ReportButton";
    initView(REPORT_BUTTON_X, REPORT_BUTTON_Y, 666, WEB_LOOP_REPORT, 0);
    makeOpaque();
}

void ReportButton::action() { chooseReport(); }

void ReportButton::cue() { finishReport(); }

void ReportButton::dispose() {
    if (record) addVerb(0);
    if (puzzleObjects) puzzleObjects->release(this);
    // The reference is cleared only if it still names this button, so disposing an older button
    // leaves a newer one in place.
    if (reportButton.get() == this) reportButton = nullptr;
    Object::dispose();
}

ReportButton* makePlainReportButton() {
    auto* button = new ReportButton;
    reportButton = button;
    return button;
}

void ReportButton::chooseReport() {
    // Until the forms exist the report choice ends at once.
    finishReport();
}

void ReportButton::finishReport() {
    // With no puzzle the button is neither disposed nor replaced.
    if (!currentPuzzle) return;
    ToolScreen* screen = currentPuzzle->currentScreen.get();
    // The screen is rebuilt only when it lacks a history entry, as a ReportPage does, and the
    // history has a current screen to return to.
    if (screen && !screen->historyEntry.get() && screenHistory && screenHistory->current()) {
        webState[7] = 1;
        currentPuzzle->dispose();
        makeScreen(*screenHistory->current());
    }
    // Disposing clears `reportButton`; the new plain button then takes its place.
    dispose();
    makePlainReportButton();
}

// ---------------------------------------------------------------- reportDue

int reportDue() {
    // This flag works once: it is cleared here, and this call reports nothing due.
    if (on(FLAG_MOLE_HUNT_DUE)) {
        storyFlags->clear(FLAG_MOLE_HUNT_DUE);
        return 0;
    }
    // For example, code 30 matches no case and gives 0. Code 58 with flag 201 set needs 170 on and
    // 168 and 681 off; without 201 it needs only 680 off.
    const int code = pageState[0];
    if (code == 1 || code == 26) return on(160) && off(161) && on(688) && off(679);
    if (codeIn(code, 2, 22) || code == 39) return on(140) && off(184) && on(687) && off(678);
    if (code == 23 || code == 32) return on(136) && off(5) && on(685) && off(676);
    if (code == 36) return on(5) && off(140) && on(686) && off(677);
    if (code == 37 || code == 57) return off(174) && off(682);
    if (code == 48) return off(234) && off(683);
    if (code == 58 || code == 59) return on(201) ? (on(170) && off(168) && off(681)) : off(680);
    return 0;
}

// ---------------------------------------------------------------- screens and panels

ReportPage::ReportPage() {
    name = "reportpage";
    init(TOOL_REPORT_PAGE);
}

ReportBox::ReportBox() {
    name = "ReportBox";
    // The destructor drops this reference only while it still names this box.
    reportBox = this;
    view = VIEW_REPORT_BOX;
    loop = 0;
    cel = 0;
    init(kBoxX, kBoxY);
    setPriority(kBoxPriority);
    makeOpaque();
    placeBoxButton(true, 1, kReportX, kReportY);
    placeBoxButton(false, 2, kLeaveX, kLeaveY);
}

ReportBox::~ReportBox() {
    if (reportBox.get() == this) reportBox = nullptr;
}

// Zeroes both arrays and drops the button and box references without disposing them.
void reportsResetGlobals() {
    clearReportChoices();
    std::memset(reportAnswers, 0, sizeof reportAnswers);
    reportButton = nullptr;
    reportBox = nullptr;
}
