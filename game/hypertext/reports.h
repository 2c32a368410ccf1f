#pragma once
// Reports to headquarters: the browser's report button, the report due
// reminder shown on disconnect, and the empty screen that stands behind a
// report form opened from a page.
//
// Every report button follows one contract: `action` fills `reportChoices`
// and opens its form with the button as the object the form cues; `cue`
// judges `reportAnswers`, sends the answer mails and sets flags, then ends
// with finishReport (or closes the host).
#include <cstdint>

#include "game/framework/popup.h"
#include "game/framework/tool_screen.h"
#include "game/framework/widgets.h"

constexpr int REPORT_LISTS = 5;
constexpr int REPORT_LIST_ENTRIES = 80;
// Entry e of list k is offered when word k * 80 + e is nonzero.
extern int32_t reportChoices[REPORT_LISTS * REPORT_LIST_ENTRIES];
// The entry chosen in each list of the sent form, in answering order.
extern int32_t reportAnswers[REPORT_LISTS];

class ReportButton;
class ReportBox;
extern ObjectRef<ReportButton> reportButton;   // the report button in the chrome
extern ObjectRef<ReportBox> reportBox;         // the reminder while shown

class ReportButton : public IntrPuzzButton {
public:
    ReportButton();   // drawn at its place in the chrome
    void action() override;   // chooseReport
    void cue() override;      // finishReport
    void dispose() override;

    void chooseReport();
    void finishReport();
};

// The plain button, made the chrome's `reportButton`.
ReportButton* makePlainReportButton();

// 1 when leaving the browser should first remind of a due report.
int reportDue();

// Clears reportChoices.
void clearReportChoices();
void offerChoice(int list, int entry);

// The empty screen behind a form opened from a page (no history entry).
class ReportPage : public ToolScreen {
public:
    ReportPage();
};

// "Report now?" on disconnect: one button opens the report form, the other
// leaves the browser.
class ReportBox : public PopupPanel {
public:
    ReportBox();
    ~ReportBox() override;
};

// Report forms and pictures.
constexpr int FORM_NOTHING_DUE = 229, FORM_NOTHING_DUE_LATE = 230;
constexpr int VIEW_REPORT_BOX = 450;
constexpr int WEB_LOOP_REPORT = 6;
constexpr int REPORT_BUTTON_X = 432, REPORT_BUTTON_Y = 383;

// Story flags of the reports.
constexpr int FLAG_MOLE_HUNT_DUE = 695;
constexpr int FLAG_PAGE_KEPT_PAINTED = 130;
constexpr int FLAG_LATE_PLAIN_FORM = 136;

void reportsResetGlobals();
