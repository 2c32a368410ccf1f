#pragma once
// What the mail page's files share: the loops of the page's view, the page's
// buttons, the scripts that change what the page shows, and the small helpers
// those scripts use. Only the mail page's own files include this.

#include <span>
#include <string>

#include "game/framework/rooms/step_script.h"
#include "game/framework/toolhost/widgets.h"
#include "game/framework/hypertext/mail_page.h"

namespace mail_page_parts {

// Loops of the page's view.
constexpr int kLoopHighlight = 0, kLoopKind = 1, kLoopInbox = 2, kLoopArchive = 3, kLoopPanel = 4, kLoopDot = 5,
              kLoopClose = 6, kLoopPrev = 7, kLoopNext = 8, kLoopVideoClose = 9, kLoopAttachBlink = 10,
              kLoopVideoBlink = 11, kLoopOperations = 12;
constexpr int kOpenDelay = 6;   // ticks between the window closing and opening again

void controls(int on);
bool inboxMode();
int listView();
void setButtonCel(ScreenButton* button, int c);
void disposeLines();
void disposeTextPage();

// ---------------------------------------------------------------- buttons

class PageButton : public ScreenButton {
public:
    using Action = void (*)(PageButton& button);
    PageButton(const char* objectName, int buttonLoop, int atX, int atY, Action act) : act_(act) {
        name = objectName;
        initView(atX, atY, VIEW_MAIL_PAGE, buttonLoop, BUTTON_UP);
    }
    void action() override {
        ObjectRun run(this);
        if (act_) act_(*this);
    }
    void dispose() override {
        if (videoCloseButton.get() == this) videoCloseButton = nullptr;
        ScreenButton::dispose();
    }
    ~PageButton() override {
        if (videoCloseButton.get() == this) videoCloseButton = nullptr;
    }

    ObjectRef<Object> held;   // the video close button's script

private:
    Action act_;
};

// ---------------------------------------------------------------- scripts

// A script of the page: the line it reads, the text page it opens, and the
// pictures it puts up.
class PageScript : public StepScript {
public:
    PageScript(const char* scriptName, std::span<const Step> steps) : StepScript(scriptName, steps) {}
    ~PageScript() override {
        // A line kept out of the list for its reading dies with the reading.
        if (MailLine* kept = line.get(); kept && !(mailLines && mailLines->contains(kept))) objDestroy(kept);
    }

    ObjectRef<MailLine> line;
    int32_t page = 0;
    bool textWasShown = false;
    ObjectRef<ScreenView> portrait;
    ObjectRef<ScreenProp> videoBlink;
    std::string movie;
    int32_t attachmentPage = 0;
};

inline PageScript& as(StepScript& s) { return static_cast<PageScript&>(s); }
inline VlinksPage* page() { return vlinksPage.get(); }

// The last row of every change: the list again, the controls back.
void listAgain(StepScript& s);
void openListWindow(StepScript& s);
// Runs a script on the page, or drops it when the page has gone.
void startOnPage(PageScript* script);

}  // namespace mail_page_parts
