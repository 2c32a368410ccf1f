// The records search: its two screens, the query links and the reports.
#include "game/tools/onyx_search.h"

#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/game/main_game.h"
#include "game/framework/toolhost/screen_factory.h"
#include "game/framework/input/user.h"
#include "game/framework/toolhost/widgets.h"
#include "game/framework/input/cursor.h"
#include "game/framework/hypertext/email_send.h"
#include "game/framework/hypertext/html_page.h"
#include "game/framework/hypertext/mail.h"

// Runs the two records-search screens (tool numbers 58 and 59), each laid out from a kScreens row.
// The row sets its backdrop, the flag that records it was opened, and its query links; each link
// opens a result page and takes the screen with it. While a screen is up, the shared report button
// is hidden and the screen's own Onyx report button stands in, held in onyxReportButton. The
// screen's dispose puts the shared button back. The report buttons open email forms, and their cue
// judges the answers, recording flags, sending mail or ending the game. onyxMissMail picks the
// mail for a wrong destination answer.
ObjectRef<ReportButton> onyxReportButton;

namespace {

struct OnyxScreenRow {
    // Tool number passed to init. The constructor chooses the row by tool number, 59 for the
    // second row and any other for the first.
    int tool;
    int backdrop;
    int openFlag;
    const OnyxQuery* queries;
    int queryCount;
};

constexpr OnyxQuery kFirstQueries[] = {
    {33, 105, 138, 44, "Find records in the past week for A. Dovaru", 99320},
    {33, 153, 145, 42, "Find records in the past week for S. Pezivo", 99325},
    {33, 204, 164, 44, "Find records in the past week for D. Muzera", 99330},
    {33, 255, 165, 44, "Find records in the past week for S. Bolvaze", 99335},
};
constexpr OnyxQuery kSecondQueries[] = {
    {45, 203, 128, 37, "Display all hits by location", 99367},
    {43, 146, 120, 37, "Display all hits by date", 99366},
};
// Screen 58 asks about four people, and screen 59 shows the hits by location or date.
constexpr OnyxScreenRow kScreens[] = {
    {58, 280, FLAG_ONYX_SEARCH_OPENED, kFirstQueries, 4},
    {59, 290, FLAG_ONYX_HITS_OPENED, kSecondQueries, 2},
};

constexpr const char* kCareless = "Careless Analysis re: Onyx";
constexpr const char* kFinal = "Final destination?";
// The two subjects differ by one space.
constexpr const char* kNotEnough = "Not enough evidence re: Onyx";
constexpr const char* kNotEnoughTight = "Not enough evidence re:Onyx";
constexpr int kNotEnoughPage = 98364, kFinalPage = 98365;

// By a1: the a0 that makes the miss careless (-1: any), its page, and the
// other mail.
struct MissRow {
    int carelessA0;
    int carelessPage;
    const char* otherSubject;   // null: every a0 is careless
    int otherPage;
};
// Indexed by a1. For example, a1 = 1 with a0 = 2 gives the careless mail on page 98354, while a1 =
// 1 with a0 = 5 gives "Final destination?" on page 98365. Rows 4 and 10 treat every a0 as
// careless.
constexpr MissRow kMisses[] = {
    {11, 98353, kNotEnough, kNotEnoughPage},   {2, 98354, kFinal, kFinalPage},
    {2, 98355, kFinal, kFinalPage},            {6, 98356, kFinal, kFinalPage},
    {-1, 98357, nullptr, 0},                   {0, 98358, kNotEnoughTight, kNotEnoughPage},
    {4, 98359, kNotEnoughTight, kNotEnoughPage}, {2, 98360, kFinal, kFinalPage},
    {8, 98361, kNotEnough, kNotEnoughPage},    {10, 98362, kNotEnough, kNotEnoughPage},
    {-1, 98363, nullptr, 0},
};

void setFlag(int n) {
    if (storyFlags) storyFlags->set(n);
}

bool chromeButtonHidden() {
    // The shared report button counts as hidden when it is missing or has bit 1 of its flags set.
    ReportButton* chrome = reportButton.get();
    return !chrome || (chrome->flags & 1u);
}

// Once doneFlag is set, the form becomes a nothing-due form, the late one if the full briefing was
// given. Until then the given form is used unchanged.
int laterForm(int form, int doneFlag) {
    if (!flagOn(doneFlag)) return form;
    return flagOn(FLAG_FULL_BRIEFING_GIVEN) ? FORM_NOTHING_DUE_LATE : FORM_NOTHING_DUE;
}

// Any other tool number gives null.
ToolScreen* makeFromFactory(int tool) { return tool == 58 || tool == 59 ? new OnyxHunt(tool) : nullptr; }

} // namespace

bool onyxMissMail(int a0, int a1, OnyxMissMail& mail) {
    // An a1 outside the table sends no mail and leaves mail unchanged.
    if (a1 < 0 || a1 >= static_cast<int>(sizeof kMisses / sizeof kMisses[0])) return false;
    const MissRow& row = kMisses[a1];
    // A row of -1 makes any a0 careless, so its otherSubject, null, is never used.
    if (row.carelessA0 == -1 || row.carelessA0 == a0) {
        mail = {kCareless, row.carelessPage};
    } else {
        mail = {row.otherSubject, row.otherPage};
    }
    return true;
}

// ---------------------------------------------------------------- screens

OnyxHunt::OnyxHunt(int tool) {
    const OnyxScreenRow& row = kScreens[tool == 59 ? 1 : 0];
    name = tool == 59 ? "OnyxHunt59" : "OnyxHunt58";
    init(row.tool);
    auto* backdrop = new ScreenView;
    backdrop->initView(0, 16, row.backdrop, 0, 0);
    backdrop->makeOpaque();
    // The backdrop is stamped into the screen and its object disposed at once, so only the picture
    // remains.
    backdrop->stamp();
    backdrop->dispose();
    // Each link also makes a hint over its own rectangle.
    for (int q = 0; q < row.queryCount; ++q) new OnyxQueryLink(row.queries[q]);
    setFlag(row.openFlag);
    if (ReportButton* chrome = reportButton.get()) chrome->hide();
    // Screen 59 always gets the destination report. Screen 58 gets it only once Onyx has been
    // reported and the dossier handed over.
    const bool destination = tool == 59 || (flagOn(FLAG_ONYX_REPORTED) && flagOn(FLAG_ONYX_DOSSIER_HANDED));
    onyxReportButton = destination ? static_cast<ReportButton*>(new OnyxDestinationReportButton)
                                   : static_cast<ReportButton*>(new OnyxReportButton);
}

void OnyxHunt::dispose() {
    ObjectRun run(this);
    // Only with puzzleObjects present does it drop its own report button and show the shared one
    // again.
    if (puzzleObjects) {
        if (ReportButton* own = onyxReportButton.get()) own->dispose();
        onyxReportButton = nullptr;
        if (ReportButton* chrome = reportButton.get()) chrome->show();
    }
    ToolScreen::dispose();
}

OnyxQueryLink::OnyxQueryLink(const OnyxQuery& query) : page(query.page) {
    name = "OnyxQueryLink";
    setRect(query.x, query.y, query.width, query.height);
    new HintFeature(query.x, query.y, query.width, query.height, query.hint);
}

int OnyxQueryLink::onEvent(EventRecord* event) {
    ObjectRun run(this);
    // The edges are inclusive on all four sides.
    const bool on = event && event->x >= left && event->x <= right && event->y >= top && event->y <= bottom;
    const bool controls = currentUser && currentUser->controls;
    if (on && controls) {
        // The hyper cursor is set once on entering, and cursorSet keeps the link from setting it
        // again on every move.
        if (!cursorSet) {
            if (gameObject && hyperCursor) gameObject->setGameCursor(hyperCursor);
            cursorSet = 1;
        }
        // A hover consumes nothing, so other objects still see move events.
        if (eventType != EVENT_LEFT_DOWN) return 0;
        // The page is copied out before the screen, and this link with it, is disposed.
        const int opened = page;
        if (gameObject && normalCursor) gameObject->setGameCursor(normalCursor);
        cursorSet = 0;
        if (currentPuzzle) currentPuzzle->dispose();   // this link goes with the screen
        new HTMLPage(opened);
        return 1;
    }
    // Leaving the link puts the normal cursor back once.
    if (cursorSet) {
        if (gameObject && normalCursor) gameObject->setGameCursor(normalCursor);
        cursorSet = 0;
    }
    return 0;
}

// ---------------------------------------------------------------- reports

OnyxReportButton::OnyxReportButton() { name = "OnyxReportButton"; }

void OnyxReportButton::action() {
    setFlag(FLAG_ONYX_FORM_OPENED);
    // With Onyx already reported, the form becomes a nothing-due form.
    new EmailSend(laterForm(212, FLAG_ONYX_REPORTED), this);
}

void OnyxReportButton::cue() {
    ObjectRun run(this);
    // The voice mail goes out only the first time, and later reports only finish.
    if (!flagOn(FLAG_ONYX_REPORTED)) {
        VoiceMail::send("Onyx info: Reze, Zuduz", 98334, 408);
        setFlag(FLAG_ONYX_REPORTED);
    }
    if (!chromeButtonHidden()) finishReport();
}

OnyxDestinationReportButton::OnyxDestinationReportButton() { name = "OnyxDestinationReportButton"; }

void OnyxDestinationReportButton::action() {
    setFlag(FLAG_ONYX_DESTINATION_FORM_OPENED);
    new EmailSend(laterForm(213, FLAG_ONYX_DESTINATION_FOUND), this);
}

void OnyxDestinationReportButton::cue() {
    ObjectRun run(this);
    // The form's answers are read at cue time. Only a0 = 3 with a1 = 4 is the right destination.
    const int a0 = reportAnswers[0], a1 = reportAnswers[1];
    bool gameEnds = false;
    if (a0 == 3 && a1 == 4) {
        setFlag(FLAG_HEIDELBERG_ON_MAP);
        setFlag(FLAG_ONYX_DESTINATION_FOUND);
    } else if (flagOn(FLAG_ONYX_DESTINATION_FOUND)) {
        // found already: nothing changes
    } else if (flagOn(FLAG_ONYX_DESTINATION_FIRST_MISS) && flagOn(FLAG_ONYX_DESTINATION_SECOND_MISS)) {
        // A third miss, after both misses are recorded, ends the game instead of sending mail.
        gameEnds = true;
    } else {
        // Sets flag 699 when the first-miss flag is already on, and 698 otherwise. The miss mail
        // then follows from the answers.
        setFlag(flagOn(FLAG_ONYX_DESTINATION_FIRST_MISS) ? 699 : 698);
        OnyxMissMail mail;
        if (onyxMissMail(a0, a1, mail)) TextMail::send(mail.subject, mail.page);
    }
    if (!chromeButtonHidden()) finishReport();
    if (gameEnds) {
        // Runs after finishReport, so the report is finished before the game-over screen takes
        // over.
        comlinkButton = nullptr;
        gameOver(GAME_OVER_FIRED);   // closes the host and a close-up first
    }
}

// ---------------------------------------------------------------- boot

void onyxSearchResetGlobals() { onyxReportButton = nullptr; }

void onyxSearchBoot() {
    // Clears any report button reference left from before, and then registers the screen factory
    // and one factory for each report kind.
    onyxSearchResetGlobals();
    registerScreen(ScreenClass::OnyxHunt, makeFromFactory);
    registerReportButton(ReportKind::Onyx, []() -> ReportButton* { return new OnyxReportButton; });
    registerReportButton(ReportKind::OnyxDestination,
                         []() -> ReportButton* { return new OnyxDestinationReportButton; });
}
