// The face tool's report buttons: the suspect identification (the trajectory
// tool's and screen 32's), the image-based identification of screen 33 and
// screen 38's mark.
#include "game/framework/story/flags.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/hypertext/email_send.h"
#include "game/framework/hypertext/mail.h"
#include "game/framework/hypertext/pc_tools.h"
#include "game/framework/hypertext/urgent_meeting.h"
#include "game/tools/match.h"

namespace {

constexpr int kRightSuspect = 2;

void setFlag(int n) {
    if (storyFlags) storyFlags->set(n);
}
void clearFlag(int n) {
    if (storyFlags) storyFlags->clear(n);
}

// Over a tool screen the browser's button is hidden: the report ends there
// and the screen stays open.
void finishIfChromeShown(ReportButton& button) {
    ReportButton* chrome = reportButton.get();
    if (chrome && !(chrome->flags & 1u)) button.finishReport();
}

} // namespace

MatchReportButton32::MatchReportButton32() { name = "MatchReportButton32"; }

void MatchReportButton32::action() {
    clearReportChoices();
    setFlag(FLAG_SUSPECT_REPORT_OPENED);
    offerChoice(0, 0);
    offerChoice(0, 1);
    if (flagOn(FLAG_THIRD_SUSPECT_OFFERED)) offerChoice(0, kRightSuspect);
    new EmailSend(FORM_MATCH_32, this);   // its Send cues this button
}

void MatchReportButton32::cue() {
    ObjectRun run(this);
    if (reportAnswers[0] == kRightSuspect) {
        if (!flagOn(FLAG_SUSPECT_IDENTIFIED)) {
            clearFlag(FLAG_SUSPECT_PENDING);
            setFlag(FLAG_SUSPECT_IDENTIFIED);
            VideoMail::send("Harmonica's history: Vevozidiz, Razer", "124.avi");
            TextMail::send("A frightening find: Vavurode, Dodazi J.", 98112);
            checkUrgentMeeting();
        }
        pcTools[PC_TRAJECTORY] = 0;
    } else if (!flagOn(FLAG_SUSPECT_FIRST_MISS)) {
        TextMail::send("Keep looking: Ziduzu, Rurova A.", 98081);
        setFlag(FLAG_SUSPECT_FIRST_MISS);
    } else if (!flagOn(FLAG_SUSPECT_SECOND_MISS)) {
        VoiceMail::send("Stop guessing: Reze, Zuduz", 30653, 408);
        setFlag(FLAG_SUSPECT_SECOND_MISS);
    } else {
        finishIfChromeShown(*this);
        comlinkButton = nullptr;
        gameOver(GAME_OVER_FIRED);   // closes the host and a close-up first
        return;
    }
    finishIfChromeShown(*this);
}

MatchReportButton33::MatchReportButton33() { name = "MatchReportButton33"; }

void MatchReportButton33::action() {
    clearReportChoices();
    // Entry by the suspect record some search of this visit found.
    static constexpr struct {
        int entry, record;
    } kFound[] = {{0, 2}, {1, 9}, {2, 3}, {3, 8}, {6, 1}, {7, 13}, {8, 4}};
    for (const auto& row : kFound)
        if (matchHits[row.record]) offerChoice(0, row.entry);
    offerChoice(0, 4);
    offerChoice(0, 5);
    new EmailSend(FORM_MATCH_33, this);
}

void MatchReportButton33::cue() {
    ObjectRun run(this);
    if (reportAnswers[0] == kRightSuspect) setFlag(FLAG_IMAGE_MATCH_RIGHT);
    if (currentPuzzle) currentPuzzle->close();
}

MatchReportButton38::MatchReportButton38() { name = "MatchReportButton38"; }

void MatchReportButton38::action() { setFlag(FLAG_MATCH38_REPORTED); }
