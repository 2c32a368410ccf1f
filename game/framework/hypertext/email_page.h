#pragma once
// The text of a text mail, or of a video mail's attachment, shown inside the
// mail page's window. It reads like any page but is only a member of the
// screen host: it is not the screen on display and has no history entry, so
// it lives until the mail page takes it down or the screen is cleared.
#include "game/framework/hypertext/html_page.h"

class EmailPage : public HTMLPage {
public:
    explicit EmailPage(int page);                  // a text mail: text from (64, 123)
    static EmailPage* forAttachment(int page);     // below the video: text from (95, 118)
    ~EmailPage() override;
    void dispose() override;   // mailPageText forgets it

    bool attachment = false;   // shown under a video mail

private:
    EmailPage(int page, int x, int y);
};

constexpr int EMAIL_TEXT_X = 64, EMAIL_TEXT_Y = 123;
constexpr int EMAIL_ATTACHMENT_X = 95, EMAIL_ATTACHMENT_Y = 118;
