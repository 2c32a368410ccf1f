#include "game/framework/hypertext/email_page.h"

#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/hypertext/html_file.h"
#include "game/framework/hypertext/mail_page.h"
#include "game/framework/hypertext/page_reader.h"

EmailPage::EmailPage(int page) : EmailPage(page, EMAIL_TEXT_X, EMAIL_TEXT_Y) {}

EmailPage::EmailPage(int page, int x, int y) : HTMLPage(Bare{}) {
    name = "EmailPage";
    pageWords.pageMargin = x;
    pageWords.pageTop = y;
    file->reset();
    // A member of the host, so it goes when the screen is cleared; never
    // the screen on display and never in the history.
    if (currentPuzzle) currentPuzzle->addToFront(this);
    // Kept or erased with the mail page it is read on, which is in the history.
    if (VlinksPage* mailPage = vlinksPage.get()) file->screen = mailPage;
    number = page;
    readPage();
}

EmailPage* EmailPage::forAttachment(int page) {
    auto* shown = new EmailPage(page, EMAIL_ATTACHMENT_X, EMAIL_ATTACHMENT_Y);
    shown->attachment = true;
    return shown;
}

EmailPage::~EmailPage() {
    if (mailPageText.get() == this) mailPageText = nullptr;
}

void EmailPage::dispose() {
    if (mailPageText.get() == this) mailPageText = nullptr;
    HTMLPage::dispose();
}
