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

#include "game/framework/story/story_flags.h"
#include "game/framework/toolhost/popup.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/toolhost/widgets.h"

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

// The report of the story's chapters: forms 207, 208 and 209 (and 230
// once there is nothing left to report), judged by the story flags.
class ChapterReportButton : public ReportButton {
public:
    ChapterReportButton();
    void action() override;   // offers the entries the story allows, opens the form
    void cue() override;      // judges the answers
};

// The Mole Hunt report (form 299); its answers are not read.
class MoleHuntReportButton : public ReportButton {
public:
    MoleHuntReportButton();
    void action() override;
    void cue() override;
};

// The plain button, made the chrome's `reportButton`.
ReportButton* makePlainReportButton();

// The report buttons of the tools, built by their tools. A kind whose
// button is not registered gives the plain form.
enum class ReportKind : int {
    MapTool,            // report codes 1, 26
    Match32,            // 23, 32
    Image31,            // flag 119
    Image34,            // flag 120
    Image36,            // 36
    Image37,            // 37, 57
    Cipher48,           // 48
    OnyxDestination,    // 58, 59 with flag 201
    Onyx,               // 58, 59 without flag 201
    Count
};
using ReportButtonMaker = ReportButton* (*)();
void registerReportButton(ReportKind kind, ReportButtonMaker make);
// A new button of a registered kind; null when none is registered.
ReportButton* makeToolReportButton(ReportKind kind);

// The report button of the case (first rule that applies), or null for the
// plain form. Flag 695 wins, then 120 and 119, then the report code.
ReportButton* makeReportButtonOfTheCase();

// Rebuilds the screen shown before the report when the report page stands
// in its place (no history entry, a current entry in the history).
void rebuildScreenBehindReport();
// The end of a form cancelled or closed unsent: the screen behind it
// rebuilt, a fresh plain button, hidden over tools with their own.
void endReportUnsent();
// The current screen's tool number (from its history entry; -1 without).
int currentToolNumber();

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
constexpr int FORM_CHAPTER_FIRST = 207, FORM_CHAPTER = 208, FORM_CHAPTER_AGAIN = 209, FORM_MOLE_HUNT = 299;
constexpr int VIEW_REPORT_BOX = 450;
constexpr int WEB_LOOP_REPORT = 6;
constexpr int REPORT_BUTTON_X = 432, REPORT_BUTTON_Y = 383;

// The answer mails of the reports.
constexpr int PAGE_STILL_MORE_4 = 98901, PAGE_STILL_MORE_5 = 98900, PAGE_NO_DICE = 98902;
constexpr int SOUND_NO_GOOD = 98007, PICTURE_NO_GOOD = 408;
constexpr int SOUND_GOOD_WORK = 98900, PICTURE_GOOD_WORK = 412;
constexpr int PAGE_MOLE_HUNT_BOTH = 98223, PAGE_MOLE_HUNT_104 = 98221, PAGE_MOLE_HUNT_NONE = 98220;

void reportsResetGlobals();
