// The Ying note's report: its own button fills the form's choice lists,
// opens the form and judges what was sent. Two wrong reports bring warning
// mails; the third ends the game.
#include "game/framework/story/flags.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/hypertext/email_send.h"
#include "game/framework/hypertext/mail.h"
#include "game/framework/hypertext/reports.h"
#include "game/tools/cipher.h"

namespace {

void setFlag(int n) {
    if (storyFlags) storyFlags->set(n);
}

} // namespace

int yingReportForm() {
    if (!flagOn(FLAG_YING_REPORTED)) return FORM_YING_REPORT;
    return flagOn(FLAG_FULL_BRIEFING_GIVEN) ? FORM_NOTHING_DUE_LATE : FORM_NOTHING_DUE;
}

CipherReportButton48::CipherReportButton48() { name = "CipherReportButton48"; }

void CipherReportButton48::action() {
    setFlag(FLAG_YING_REPORT_OPENED);
    for (int entry = 1; entry <= 10; ++entry) offerChoice(0, entry);
    if (flagOn(FLAG_YING_SOLVED)) {
        offerChoice(1, 0);
        offerChoice(1, 1);
    }
    for (int entry = 2; entry <= 4; ++entry) offerChoice(1, entry);
    new EmailSend(yingReportForm(), this);   // its Send cues this button
}

void CipherReportButton48::cue() {
    ObjectRun run(this);
    const bool rightReport = reportAnswers[0] == 10 && reportAnswers[3] == 0;
    if (!flagOn(FLAG_YING_REPORTED)) {
        if (rightReport) {
            setFlag(FLAG_YING_REPORTED);
            VideoMail::sendLaterWithAttachment("Use Ying against Grendel: Reze, Zuduz M.", "644.avi",
                                               FLAG_GRENDEL_MAIL_READ, 0,
                                               MailAttachment::make("Photo Doctoring", 98030));
        } else if (!flagOn(FLAG_YING_FIRST_MISS)) {
            VoiceMail::send("Doesn't add up: Reze, Zuduz", 30651, 408);
            setFlag(FLAG_YING_FIRST_MISS);
        } else if (!flagOn(FLAG_YING_SECOND_MISS)) {
            VoiceMail::send("Stop guessing: Reze, Zuduz", 30653, 408);
            setFlag(FLAG_YING_SECOND_MISS);
        } else {
            finishIfShown();
            comlinkButton = nullptr;
            gameOver(GAME_OVER_FIRED);   // closes the host and a close-up first
            return;
        }
    }
    finishIfShown();
}

void CipherReportButton48::finishIfShown() {
    // While the note is open the browser's button is hidden: the button and
    // the screen stay as they are.
    ReportButton* chrome = reportButton.get();
    if (chrome && !(chrome->flags & 1u)) finishReport();
}
