/*
 * Runs the report button and the forms it opens. The reportButton global holds the live button.
 * Its action, chooseReport, disposes it and asks makeReportButtonOfTheCase for a case-specific
 * button, picked by story flags and pageState[0]. That button's action marks the offered entries
 * in reportChoices with offerChoice and opens an EmailSend form. Its cue grades reportAnswers,
 * sends mail and sets flags, then finishReport rebuilds the screen behind the form and puts a
 * plain button back. reportDue answers whether the case's report is pending, using the same
 * conditions plus reminder and form-opened flags. ReportBox is a panel whose two buttons either
 * run the report or leave the puzzle.
 */
#include "game/framework/hypertext/reports.h"

#include <cstring>

#include "game/framework/story/flags.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/toolhost/screen_factory.h"
#include "game/framework/hypertext/email_send.h"
#include "game/framework/hypertext/home_page.h"
#include "game/framework/hypertext/mail.h"

// Flat table: entry e of list l sits at l * REPORT_LIST_ENTRIES + e, and 1 marks it as offered.
// reportAnswers holds one answer per list, which the cue methods grade.
int32_t reportChoices[REPORT_LISTS * REPORT_LIST_ENTRIES] = {};
int32_t reportAnswers[REPORT_LISTS] = {};
ObjectRef<ReportButton> reportButton;
ObjectRef<ReportBox> reportBox;

namespace {

// Both ends are inclusive: codeIn(22, 2, 22) is true.
bool codeIn(int code, int from, int to) { return code >= from && code <= to; }

// The tools' report buttons, as their tools register them.
ReportButtonMaker toolButtons[static_cast<int>(ReportKind::Count)] = {};

// Gives null for a kind that has no registered maker; otherwise it gives whatever that maker
// returns.
ReportButton* toolButton(ReportKind kind) {
    ReportButtonMaker make = toolButtons[static_cast<int>(kind)];
    return make ? make() : nullptr;
}

// Tools that show their own report button (the chrome's plain one hides);
// a form closed unsent also hides it over tools 31 and 34.
bool toolKeepsOwnButton(int tool, bool unsent) {
    // Tools 1-23 and 57-59 always keep their own button. Tools 31 and 34 keep it only after an
    // unsent form; with tool -1 (no screen) the plain button stays shown.
    if (codeIn(tool, 1, 23) || codeIn(tool, 57, 59)) return true;
    switch (tool) {
    case 26: case 32: case 36: case 37: case 39: case 48: return true;
    case 31: case 34: return unsent;
    default: return false;
    }
}

void replacePlainButton(bool unsent) {
    // The old button's dispose clears reportButton. makePlainReportButton then stores the fresh
    // one, so the global never points at a disposed button.
    if (ReportButton* old = reportButton.get()) old->dispose();
    ReportButton* fresh = makePlainReportButton();
    if (toolKeepsOwnButton(currentToolNumber(), unsent)) fresh->hide();
}

// Offers entry `first + i` of `list` when flag `flags[i]` is set.
template <size_t N>
void offerByFlags(int list, int first, const int (&flags)[N]) {
    // An array position gives the entry offset: with first 4, a set flags[2] offers entry 6.
    for (size_t i = 0; i < N; ++i)
        if (flagOn(flags[i])) offerChoice(list, first + static_cast<int>(i));
}

// Inclusive; when from is greater than to, nothing is offered.
void offerAlways(int list, int from, int to) {
    for (int e = from; e <= to; ++e) offerChoice(list, e);
}

// The chapter report's findings (the first report offers them from its entry
// 4 on; the later ones offer the first as entry 0 and the rest from entry 5 on)
// and its suspects (from entry 0 on).
constexpr int kChapterFlags[] = {
    FLAG_CHAPTER_FINDING_FIRST, FLAG_YING_VOICE_FOUND, FLAG_CHAPTER_FINDING_6,  FLAG_CHAPTER_FINDING_7,
    FLAG_CHAPTER_FINDING_8,     FLAG_CHAPTER_FINDING_9, FLAG_CHAPTER_FINDING_10, FLAG_CHAPTER_FINDING_11,
    FLAG_CHAPTER_FINDING_12,    FLAG_CHAPTER_FINDING_13, FLAG_CHAPTER_FINDING_14, FLAG_CHAPTER_FINDING_15,
};
// kChapterFlags without its first flag. Starting at entry 5 gives each of these the same entry
// number in both forms (the voice flag is entry 5 in each), while entry 4 is never offered in the
// later forms.
constexpr int kChapterLateFlags[] = {
    FLAG_YING_VOICE_FOUND,   FLAG_CHAPTER_FINDING_6,  FLAG_CHAPTER_FINDING_7,  FLAG_CHAPTER_FINDING_8,
    FLAG_CHAPTER_FINDING_9,  FLAG_CHAPTER_FINDING_10, FLAG_CHAPTER_FINDING_11, FLAG_CHAPTER_FINDING_12,
    FLAG_CHAPTER_FINDING_13, FLAG_CHAPTER_FINDING_14, FLAG_CHAPTER_FINDING_15,
};
// Twelve flags map to suspect entries 0-11; the callers always add entry 12 as well.
constexpr int kSuspectFlags[] = {
    FLAG_CHAPTER_SUSPECT_0, FLAG_CHAPTER_SUSPECT_1, FLAG_CHAPTER_SUSPECT_2,  FLAG_CHAPTER_SUSPECT_3,
    FLAG_CHAPTER_SUSPECT_4, FLAG_CHAPTER_SUSPECT_5, FLAG_CHAPTER_SUSPECT_6,  FLAG_CHAPTER_SUSPECT_7,
    FLAG_CHAPTER_SUSPECT_8, FLAG_CHAPTER_SUSPECT_9, FLAG_CHAPTER_SUSPECT_10, FLAG_CHAPTER_SUSPECT_11,
};

const char* const kNoGood = "No good: Reze, Zuduz M.";
const char* const kStillMore = "There's still more: Reze, Zuduz M.";
const char* const kGoodWork = "Good Work: Vavurode, Dodazi J.";
const char* const kNoDice = "No Dice";
const char* const kMoleHunt = "Mole Hunt: Verlow, Adrian";

// Sets no flag, so the same report is still picked and still due afterwards.
void noGood() { VoiceMail::send(kNoGood, SOUND_NO_GOOD, PICTURE_NO_GOOD); }

// Setting FLAG_CHAPTER_REPORTED stops makeReportButtonOfTheCase from offering the chapter button.
// It also makes a later chapter action open the late nothing-due form.
void goodWork() {
    VoiceMail::send(kGoodWork, SOUND_GOOD_WORK, PICTURE_GOOD_WORK);
    flagSet(FLAG_CHAPTER_REPORTED);
    flagSet(FLAG_CHAPTER_GOOD_WORK);
}

// Bit 0 of the button's flags marks it as hidden.
bool hidden(const ReportButton& button) { return (button.flags & 1u) != 0; }

class ReportBoxButton : public PopupButton {
public:
    explicit ReportBoxButton(bool report) : report_(report) {}
    // The popup is disposed first. The report button then runs the live report button's action;
    // the leave button clears comlinkButton and closes the current puzzle.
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
// The buttons' priority is above the box's, 902 against 900.
constexpr int kBoxPriority = 900, kBoxButtonPriority = 902;

// loop picks the button's picture in VIEW_REPORT_BOX: ReportBox uses loop 1 for report and loop 2
// for leave.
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

// Zeroes every list, so nothing offered on an earlier form carries over.
void clearReportChoices() { std::memset(reportChoices, 0, sizeof reportChoices); }

void offerChoice(int list, int entry) {
    // Out-of-range lists or entries are dropped without effect; offering an entry twice just
    // leaves it at 1.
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
    // Releases from the puzzle's objects before Object::dispose.
    if (record) addVerb(0);
    if (puzzleObjects) puzzleObjects->release(this);
    // Clears the global only when it still names this button, so disposing an old button never
    // drops a newer one.
    if (reportButton.get() == this) reportButton = nullptr;
    Object::dispose();
}

ReportButton* makePlainReportButton() {
    auto* button = new ReportButton;
    // Stores the button itself, so callers need not set reportButton.
    reportButton = button;
    return button;
}

void registerReportButton(ReportKind kind, ReportButtonMaker make) {
    const int k = static_cast<int>(kind);
    // Kinds out of range are ignored; registering a kind again replaces its maker.
    if (k >= 0 && k < static_cast<int>(ReportKind::Count)) toolButtons[k] = make;
}

ReportButton* makeToolReportButton(ReportKind kind) {
    // Count is not a kind and gives null; a kind with no maker gives null too.
    if (kind == ReportKind::Count) return nullptr;
    return toolButton(kind);
}

int currentToolNumber() {
    ToolScreen* screen = currentPuzzle ? currentPuzzle->currentScreen.get() : nullptr;
    HistoryEntry* entry = screen ? screen->historyEntry.get() : nullptr;
    // -1 when there is no puzzle, screen or history entry.
    return entry ? entry->toolNumber : -1;
}

// The three due flags are checked first and in order, then pageState[0] decides. For example, code
// 5 with FLAG_PEG_FOUND set and FLAG_CHAPTER_REPORTED clear gives a ChapterReportButton. Once the
// chapter is reported it gives null, and chooseReport falls back to the plain button and a
// nothing-due form.
ReportButton* makeReportButtonOfTheCase() {
    if (flagOn(FLAG_MOLE_HUNT_DUE)) return new MoleHuntReportButton;
    if (flagOn(FLAG_IMAGE34_REPORT_DUE)) return toolButton(ReportKind::Image34);
    if (flagOn(FLAG_IMAGE31_REPORT_DUE)) return toolButton(ReportKind::Image31);
    const int code = pageState[0];
    if (code == 1 || code == 26)
        return flagOn(FLAG_BIRDSONG_MAIL_READ) && !flagOn(FLAG_MAP_REPORTED) ? toolButton(ReportKind::MapTool)
                                                                             : nullptr;
    if (codeIn(code, 2, 22) || code == 39)
        return flagOn(FLAG_PEG_FOUND) && !flagOn(FLAG_CHAPTER_REPORTED) ? new ChapterReportButton : nullptr;
    if (code == 23 || code == 32)
        return flagOn(FLAG_FULL_BRIEFING_GIVEN) && !flagOn(FLAG_SUSPECT_IDENTIFIED)
                   ? toolButton(ReportKind::Match32)
                   : nullptr;
    if (code == 36)
        return flagOn(FLAG_SUSPECT_IDENTIFIED) && !flagOn(FLAG_PEG_FOUND) ? toolButton(ReportKind::Image36)
                                                                          : nullptr;
    if (code == 37 || code == 57)
        return !flagOn(FLAG_SETTLE_SCORE_MAIL_READ) ? toolButton(ReportKind::Image37) : nullptr;
    if (code == 48) return !flagOn(FLAG_YING_REPORTED) ? toolButton(ReportKind::Cipher48) : nullptr;
    if (code == 58 || code == 59) {
        if (!flagOn(FLAG_ONYX_REPORTED)) return toolButton(ReportKind::Onyx);
        return flagOn(FLAG_ONYX_DOSSIER_HANDED) && !flagOn(FLAG_ONYX_DESTINATION_FOUND)
                   ? toolButton(ReportKind::OnyxDestination)
                   : nullptr;
    }
    return nullptr;
}

void ReportButton::chooseReport() {
    ObjectRun run(this);
    // The page on display stays painted behind the form.
    flagSet(FLAG_PAGE_TEXT_KEPT);
    const int tool = currentToolNumber();
    // On the home, by-name or mail pages, the puzzle is replaced by a ReportPage, and over mail
    // the comlink button is hidden.
    if (currentPuzzle && (tool == TOOL_HOME_PAGE || tool == PAGE_BY_NAME || tool == TOOL_MAIL_PAGE)) {
        currentPuzzle->dispose();
        new ReportPage;
        if (tool == TOOL_MAIL_PAGE)
            if (IntrPuzzButton* mail = comlinkButton.get()) mail->hide();
    }
    // Disposing clears reportButton before the chosen or plain button is stored.
    dispose();
    if (ReportButton* chosen = makeReportButtonOfTheCase()) {
        reportButton = chosen;
        ObjectRun runChosen(chosen);
        chosen->action();
    } else {
        ReportButton* plain = makePlainReportButton();
        // The late nothing-due form is shown once the full briefing has been given.
        new EmailSend(flagOn(FLAG_FULL_BRIEFING_GIVEN) ? FORM_NOTHING_DUE_LATE : FORM_NOTHING_DUE, plain);
    }
    // Cleared only after the form has been opened, so the flag covers the whole switch.
    flagClear(FLAG_PAGE_TEXT_KEPT);
}

void rebuildScreenBehindReport() {
    if (!currentPuzzle) return;
    ToolScreen* screen = currentPuzzle->currentScreen.get();
    // Only when the current screen has no history entry. webState[7] is set before the puzzle is
    // disposed and the screen is remade from the history's current entry.
    if (screen && !screen->historyEntry.get() && screenHistory && screenHistory->current()) {
        webState[7] = 1;
        currentPuzzle->dispose();
        makeScreen(*screenHistory->current());
    }
}

void ReportButton::finishReport() {
    ObjectRun run(this);
    rebuildScreenBehindReport();
    dispose();
    // unsent false: over tools 31 and 34 the new plain button stays visible.
    if (currentPuzzle) replacePlainButton(false);
}

void endReportUnsent() {
    rebuildScreenBehindReport();
    // No button is disposed directly here; replacePlainButton disposes whatever reportButton
    // holds. unsent true hides the plain button over tools 31 and 34.
    if (currentPuzzle) replacePlainButton(true);
}

// ---------------------------------------------------------------- the chapter report

ChapterReportButton::ChapterReportButton() { name = "ChapterReportButton"; }

void ChapterReportButton::action() {
    clearReportChoices();
    // Marks the form as opened, which stops reportDue from counting the chapter report.
    flagSet(FLAG_CHAPTER_FORM_OPENED);
    int form = FORM_CHAPTER;
    // First report: list 0 offers 0-3 plus findings from 4. Once reported, the late nothing-due
    // form opens with nothing offered. On a retry, list 0 offers only suspects and 12. Otherwise
    // lists 0 and 1 both offer findings and list 2 offers suspects.
    if (!flagOn(FLAG_FIRST_CHAPTER_REPORTED)) {
        offerAlways(0, 0, 3);
        offerByFlags(0, 4, kChapterFlags);
        form = FORM_CHAPTER_FIRST;
    } else if (flagOn(FLAG_CHAPTER_REPORTED)) {
        form = FORM_NOTHING_DUE_LATE;
    } else if (flagOn(FLAG_CHAPTER_RETRY)) {
        offerByFlags(0, 0, kSuspectFlags);
        offerAlways(0, 12, 12);
        form = FORM_CHAPTER_AGAIN;
    } else {
        for (int list = 0; list < 2; ++list) {
            if (flagOn(FLAG_CHAPTER_FINDING_FIRST)) offerChoice(list, 0);
            offerAlways(list, 1, 3);
            offerByFlags(list, 5, kChapterLateFlags);
        }
        offerByFlags(2, 0, kSuspectFlags);
        offerAlways(2, 12, 12);
    }
    new EmailSend(form, this);
}

void ChapterReportButton::cue() {
    ObjectRun run(this);
    const int32_t a0 = reportAnswers[0], a1 = reportAnswers[1], a2 = reportAnswers[2];
    // First report: answer 4 or 5 gets a still-more mail on its own page and marks the first
    // report done; anything else gets noGood.
    if (!flagOn(FLAG_FIRST_CHAPTER_REPORTED)) {
        if (a0 == 4 || a0 == 5) {
            TextMail::send(kStillMore, a0 == 4 ? PAGE_STILL_MORE_4 : PAGE_STILL_MORE_5);
            flagSet(FLAG_FIRST_CHAPTER_REPORTED);
        } else {
            noGood();
        }
    } else if (!flagOn(FLAG_CHAPTER_REPORTED)) {
        if (flagOn(FLAG_CHAPTER_RETRY)) {
            if (a0 == 2) goodWork();
            else noGood();
        } else if ((a0 == 0 && a1 == 5) || (a0 == 5 && a1 == 0)) {
            if (a2 == 2) {
                goodWork();
            } else {
                TextMail::send(kNoDice, PAGE_NO_DICE);
                flagSet(FLAG_CHAPTER_RETRY);
            }
        } else {
            noGood();
        }
    }
    // With the video tool open, the tool redraw is attached and finishReport is skipped, so this
    // button is not disposed here.
    if (flagOn(FLAG_VIDEO_TOOL_OPEN)) {
        attachToolRedraw();
        return;
    }
    if (!hidden(*this)) finishReport();
}

// ---------------------------------------------------------------- the Mole Hunt report

MoleHuntReportButton::MoleHuntReportButton() { name = "MoleHuntReportButton"; }

void MoleHuntReportButton::action() {
    // Entries 1 and 2 are always offered; 0, 3-6 and 7-9 depend on their flags.
    clearReportChoices();
    offerAlways(0, 1, 2);
    if (flagOn(FLAG_MOLE_HUNT_OFFERS_0)) offerChoice(0, 0);
    if (flagOn(FLAG_MOLE_HUNT_OFFERS_5)) offerChoice(0, 5);
    if (flagOn(FLAG_MOLE_HUNT_OFFERS_4_6)) {
        offerChoice(0, 4);
        offerChoice(0, 6);
    }
    if (flagOn(FLAG_TEXT_98070_READ)) offerAlways(0, 7, 9);
    if (flagOn(FLAG_BEALE_BLUES_READ)) offerChoice(0, 3);
    new EmailSend(FORM_MOLE_HUNT, this);
}

void MoleHuntReportButton::cue() {
    ObjectRun run(this);
    // reportAnswers is not read. Both read-flags give the BOTH page, 98070 alone gives 104,
    // neither gives NONE, and Beale alone sends no mail.
    if (flagOn(FLAG_TEXT_98070_READ))
        TextMail::send(kMoleHunt, flagOn(FLAG_BEALE_BLUES_READ) ? PAGE_MOLE_HUNT_BOTH : PAGE_MOLE_HUNT_104);
    else if (!flagOn(FLAG_BEALE_BLUES_READ)) TextMail::send(kMoleHunt, PAGE_MOLE_HUNT_NONE);
    if (!hidden(*this)) finishReport();
}

// ---------------------------------------------------------------- reportDue

int reportDue() {
    // A due mole hunt is consumed here: the flag is cleared and 0 returned, so
    // makeReportButtonOfTheCase will not pick the mole hunt afterwards.
    if (flagOn(FLAG_MOLE_HUNT_DUE)) {
        flagClear(FLAG_MOLE_HUNT_DUE);
        return 0;
    }
    const int code = pageState[0];
    // Each case repeats makeReportButtonOfTheCase's condition and adds a form-opened flag, and for
    // some codes a reminder flag. For example code 48 counts as due until Ying is reported or its
    // form is opened. The image 34 and 31 flags are not checked here.
    if (code == 1 || code == 26)
        return flagOn(FLAG_BIRDSONG_MAIL_READ) && !flagOn(FLAG_MAP_REPORTED) && flagOn(FLAG_MAP_REPORT_REMINDS) &&
               !flagOn(FLAG_MAP_FORM_OPENED);
    if (codeIn(code, 2, 22) || code == 39)
        return flagOn(FLAG_PEG_FOUND) && !flagOn(FLAG_CHAPTER_REPORTED) && flagOn(FLAG_PC_PAGE_99900_SEEN) &&
               !flagOn(FLAG_CHAPTER_FORM_OPENED);
    if (code == 23 || code == 32)
        return flagOn(FLAG_FULL_BRIEFING_GIVEN) && !flagOn(FLAG_SUSPECT_IDENTIFIED) && flagOn(FLAG_KAT_OPENED) &&
               !flagOn(FLAG_SUSPECT_REPORT_OPENED);
    if (code == 36)
        return flagOn(FLAG_SUSPECT_IDENTIFIED) && !flagOn(FLAG_PEG_FOUND) && flagOn(FLAG_IMAGE36_OPENED) &&
               !flagOn(FLAG_IMAGE36_FORM_OPENED);
    if (code == 37 || code == 57) return !flagOn(FLAG_SETTLE_SCORE_MAIL_READ) && !flagOn(FLAG_IMAGE37_FORM_OPENED);
    if (code == 48) return !flagOn(FLAG_YING_REPORTED) && !flagOn(FLAG_YING_REPORT_OPENED);
    if (code == 58 || code == 59)
        return flagOn(FLAG_ONYX_REPORTED) ? (flagOn(FLAG_ONYX_DOSSIER_HANDED) && !flagOn(FLAG_ONYX_DESTINATION_FOUND) &&
                                             !flagOn(FLAG_ONYX_DESTINATION_FORM_OPENED))
                                          : !flagOn(FLAG_ONYX_FORM_OPENED);
    return 0;
}

// ---------------------------------------------------------------- screens and panels

ReportPage::ReportPage() {
    name = "reportpage";
    init(TOOL_REPORT_PAGE);
}

ReportBox::ReportBox() {
    name = "ReportBox";
    // Registers itself in reportBox before building; the two buttons are placed after the box's
    // own setup.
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
    // Clears the global only when it still names this box.
    if (reportBox.get() == this) reportBox = nullptr;
}

void reportsResetGlobals() {
    clearReportChoices();
    std::memset(reportAnswers, 0, sizeof reportAnswers);
    reportButton = nullptr;
    reportBox = nullptr;
}
