/*
 * Runs the mail page of a tool screen. VlinksPage draws the backdrop, a sliding window
 * (ComWindow), a highlight bar and buttons, and fills a MailLineList from the inbox or archive
 * list. A button press or a click on a line turns controls off and attaches a PageScript, whose
 * fixed steps close the window, do the work (voice playback, video panel and movie, text page),
 * reopen the window and rebuild the list. ComWindow and WireDot animate by arming a new
 * IntrPuzzTimer after each tick, and the timer cues them back. Shared state sits in file-level
 * ObjectRefs, and a ComlinkInfo in puzzleObjects remembers an open text mail's page so a later
 * visit can reopen it.
 */
#include "game/hypertext/mail_page.h"

#include <string>
#include <vector>

#include "dvelt/gfx/advsprt.h"
#include "dvelt/gfx/cursor.h"
#include "dvelt/shell/apperror.h"
#include "game/framework/cycle.h"
#include "game/framework/game.h"
#include "game/framework/intrpuzz.h"
#include "game/framework/movie.h"
#include "game/framework/print.h"
#include "game/framework/screen_factory.h"
#include "game/framework/sound_objects.h"
#include "game/framework/sound_step.h"
#include "game/framework/step_script.h"
#include "game/framework/user.h"
#include "game/hypertext/browser.h"
#include "game/hypertext/email_page.h"
#include "game/hypertext/home_page.h"
#include "game/hypertext/html_file.h"
#include "game/hypertext/html_page.h"
#include "game/hypertext/mail.h"
#include "game/hypertext/mail_followups.h"
#include "game/hypertext/teleconference.h"

// Every object and script here reads these refs. An owner clears its own ref in dispose or its
// destructor only while the ref still names it, so a newer object's entry is left alone.
ObjectRef<VlinksPage> vlinksPage;
ObjectRef<ComWindow> comWindow;
ObjectRef<MailLineList> mailLines;
ObjectRef<ScreenView> mailHighlight;
ObjectRef<ScreenView> videoPanel;
ObjectRef<ScreenButton> videoCloseButton;
ObjectRef<EmailPage> mailPageText;
ObjectRef<WireDot> wireDot;
ObjectRef<ComlinkInfo> comlinkInfo;
// Page number of the text mail last opened, or 0. saveState stores it in ComlinkInfo only while a
// text page that is not an attachment is shown.
int32_t openMailPage = 0;

// Ten window X positions per view. open and close set tableOffset = view*10 - 4030, so view 404
// gives offset 10, and cel 3 then reads index 13, which is 270.
const int16_t comWindowX[30] = {
    372, 332, 280, 245, 207, 160, 116, 60, 30, 30,   // 403
    425, 370, 325, 270, 225, 175, 124, 75, 30, 30,   // 404
    385, 335, 290, 250, 206, 161, 117, 75, 30, 31,   // 405
};

// Row c is where the wire dot sits while it shows cel c; the dot starts on row 0.
const int16_t wireDotPath[33][2] = {
    {400, 227}, {380, 212}, {356, 182}, {319, 147}, {274, 116}, {217, 91},  {188, 100}, {177, 136}, {181, 176},
    {206, 248}, {241, 320}, {176, 328}, {154, 256}, {146, 178}, {156, 126}, {177, 106}, {223, 110}, {273, 130},
    {315, 155}, {354, 186}, {380, 212}, {400, 227}, {400, 227}, {380, 212}, {353, 191}, {313, 164}, {273, 142},
    {222, 126}, {179, 120}, {145, 126}, {114, 160}, {105, 238}, {122, 336},
};

// The helpers below and saveState count a text page as shown exactly when currentHTMLFile is set.
bool mailTextShown() { return currentHTMLFile != nullptr; }

namespace {

// Loops of the page's view.
constexpr int kLoopHighlight = 0, kLoopKind = 1, kLoopInbox = 2, kLoopArchive = 3, kLoopPanel = 4, kLoopDot = 5,
              kLoopClose = 6, kLoopPrev = 7, kLoopNext = 8, kLoopVideoClose = 9, kLoopAttachBlink = 10,
              kLoopVideoBlink = 11, kLoopOperations = 12;
// These three values are passed unchanged to sprSetShade for the highlight bar.
constexpr int kHighlightShade = 2;
constexpr uint32_t kHighlightColour = 89773;
constexpr int kHighlightStrength = 50;
// The open delay is the number of ticks every script waits between closing the window and its next
// step. The panel delay is how long the video panel stays up before the movie starts.
constexpr int kOpenDelay = 6;
constexpr int kPanelDelay = 8;
constexpr int kBlinkTicks = 4;
constexpr int kPortraitX = 68, kPortraitY = 129;
constexpr int kSmallMovieMode = 1;

// Every script turns input off while it runs and on again in its last step; with no current user
// this does nothing.
void controls(int on) {
    if (currentUser) currentUser->setControls(on);
}

bool inboxMode() { return mailBoxMode == MAILBOX_INBOX; }
// The window view used for the list follows the mailbox mode.
int listView() { return inboxMode() ? VIEW_MAIL_INBOX : VIEW_MAIL_ARCHIVE; }

void setButtonCel(ScreenButton* button, int c) {
    if (button) button->setCel(c);
}

void disposeLines() {
    if (MailLineList* lines = mailLines.get(); lines && !lines->isEmpty()) lines->dispose();
}

void disposeTextPage() {
    if (!mailTextShown()) return;
    if (EmailPage* text = mailPageText.get()) text->dispose();
}

// ---------------------------------------------------------------- buttons

class PageButton : public ScreenButton {
public:
    using Action = void (*)(PageButton& button);
    // Every button is drawn from the page's view on its own loop and starts in the up cel; action
    // runs the stored function on the button under an ObjectRun.
    PageButton(const char* objectName, int buttonLoop, int atX, int atY, Action act) : act_(act) {
        name = objectName;
        initView(atX, atY, VIEW_MAIL_PAGE, buttonLoop, BUTTON_UP);
    }
    void action() override {
        ObjectRun run(this);
        if (act_) act_(*this);
    }
    // Both dispose and the destructor drop the videoCloseButton ref when it names this button, so
    // VideoPanel::dispose does not reach it afterwards.
    void dispose() override {
        if (videoCloseButton.get() == this) videoCloseButton = nullptr;
        ScreenButton::dispose();
    }
    ~PageButton() override {
        if (videoCloseButton.get() == this) videoCloseButton = nullptr;
    }

    // For the video close button this is the reading script, which the button cues after disposing
    // itself.
    ObjectRef<Object> held;   // the video close button's script

private:
    Action act_;
};

// ---------------------------------------------------------------- scripts

// A script of the page: the line it reads, the text page it opens, and the
// pictures it puts up.
class PageScript : public StepScript {
public:
    // Holds one reading's state. The step tables below are only handed to PageScript, which makes
    // the casts in `as` hold.
    PageScript(const char* scriptName, std::span<const Step> steps) : StepScript(scriptName, steps) {}
    // A reading keeps its line out of the list through disposeAllBut, so a line still owned by the
    // list is left for the list to free.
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

PageScript& as(StepScript& s) { return static_cast<PageScript&>(s); }
VlinksPage* page() { return vlinksPage.get(); }

// The last row of every change: the list again, the controls back.
void listAgain(StepScript& s) {
    if (VlinksPage* p = page()) {
        p->pageIndex = 0;
        p->buildList();
    }
    s.dispose();
    controls(1);
}

void openListWindow(StepScript& s) {
    if (ComWindow* w = comWindow.get()) w->open(listView(), &s);
}

// Inbox and archive.
void listStart(StepScript& s, bool inbox) {
    disposeLines();
    if (WireDot* dot = wireDot.get()) dot->stopRequest = 1;
    if (mailTextShown()) {
        disposeTextPage();
        if (VlinksPage* p = page()) p->pageIndex = 0;
        if (inbox) {
            openMailPage = 0;
            if (VlinksPage* p = page()) p->saveState();
        }
    }
    if (ScreenView* panel = videoPanel.get()) panel->dispose();
    if (ComWindow* w = comWindow.get(); w && w->fullyOpen()) w->close(&s);
    else s.ticks = 2;
}

// Close, wait, then open the inbox window; the open cues the script when the slide ends, and
// listAgain then rebuilds the list.
constexpr Step kMailSteps[] = {
    step::call([](StepScript& s) { listStart(s, true); }),
    step::wait(kOpenDelay),
    step::call([](StepScript& s) {
        if (ComWindow* w = comWindow.get()) w->open(VIEW_MAIL_INBOX, &s);
    }),
    step::call(listAgain),
};

constexpr Step kArchiveSteps[] = {
    step::call([](StepScript& s) { listStart(s, false); }),
    step::wait(kOpenDelay),
    step::call([](StepScript& s) {
        if (ComWindow* w = comWindow.get()) w->open(VIEW_MAIL_ARCHIVE, &s);
    }),
    step::call(listAgain),
};

// If a text page was up, the window reopens on the list view and listAgain follows. Otherwise the
// mailbox buttons are raised, a new wire dot starts and the script ends without reaching
// listAgain.
constexpr Step kCloseSteps[] = {
    step::call([](StepScript& s) {
        disposeLines();
        controls(0);
        if (mailTextShown()) {
            disposeTextPage();
            as(s).textWasShown = true;
            openMailPage = 0;
            if (VlinksPage* p = page()) p->saveState();
        }
        if (ComWindow* w = comWindow.get()) w->close(&s);
        else s.cue();
    }),
    step::wait(kOpenDelay),
    step::call([](StepScript& s) {
        if (as(s).textWasShown) {
            openListWindow(s);
            return;
        }
        if (VlinksPage* p = page()) {
            setButtonCel(p->archiveButton, BUTTON_UP);
            setButtonCel(p->inboxButton, BUTTON_UP);
        }
        new WireDot;
        s.dispose();
        controls(1);
    }),
    step::call(listAgain),
};

// Voice and video mails start alike: the other lines go, the window closes.
void readingStart(StepScript& s) {
    // The line being read is released from the list so that it survives the disposal; the script's
    // ref keeps it.
    if (MailLineList* lines = mailLines.get(); lines && !lines->isEmpty()) lines->disposeAllBut(as(s).line);
    if (ComWindow* w = comWindow.get()) w->close(&s);
    else s.cue();
}

// Lets the line finish its reading. The line's cue disposes its mail item, reports an inbox mail
// as finished and destroys the line, so the line must not be used after this.
void cueLine(StepScript& s) {
    if (MailLine* l = as(s).line.get()) {
        ObjectRun run(l);
        l->cue();
    }
}

// After the window closes, the voice mail's picture goes up as a portrait and its sound plays,
// cueing the script at the end. With no page or no voice mail the script moves on at once. The
// next step cues the line, removes the portrait and reopens the list window.
constexpr Step kVoiceSteps[] = {
    step::call(readingStart),
    step::wait(kOpenDelay),
    step::call([](StepScript& s) {
        VlinksPage* p = page();
        auto* voice = dynamic_cast<VoiceMail*>(as(s).line ? as(s).line->mail.get() : nullptr);
        if (!p || !voice) {
            s.cue();
            return;
        }
        auto* portrait = new ScreenView;
        portrait->name = "comLinkback";
        portrait->initView(kPortraitX, kPortraitY, voice->picture, 0, 0);
        portrait->makeOpaque();
        as(s).portrait = portrait;
        p->voiceSound->skippable = 1;
        // A voice that cannot be streamed goes on as if it had ended.
        playSoundThenCue(p->voiceSound, voice->sound, &s, SoundFrom::Stream);
    }),
    step::call([](StepScript& s) {
        controls(0);
        cueLine(s);
        if (ScreenView* portrait = as(s).portrait.get()) portrait->dispose();
        openListWindow(s);
    }),
    step::call(listAgain),
};

// The video panel with its lamps and its close button; they go with it.
class VideoPanel : public ScreenView {
public:
    // Registers itself as videoPanel and starts a blink prop that cycles forward. It adds the
    // attachment lamp only for a mail with an attachment, then adds a close button that holds the
    // reading script.
    VideoPanel(bool withAttachment, Object* reading) {
        name = "videoPanel";
        initView(45, 76, VIEW_MAIL_PAGE, kLoopPanel, 0);
        makeOpaque();
        videoPanel = this;
        auto* blink = new ScreenProp;
        blink->name = "VideoBlink";
        blink->interval = kBlinkTicks;
        blink->initView(203, 91, VIEW_MAIL_PAGE, kLoopVideoBlink, 0);
        blink->attachCycler(new Forward(blink));
        videoBlink = blink;
        if (withAttachment) {
            auto* lamp = new ScreenView;
            lamp->name = "AttachBlink";
            lamp->initView(101, 317, VIEW_MAIL_PAGE, kLoopAttachBlink, 2);
            attachBlink = lamp;
        }
        auto* close = new PageButton("mailButt", kLoopVideoClose, 328, 91, [](PageButton& b) {
            // held is read before dispose, and the button's fields are not touched afterwards.
            Object* held = b.held.get();
            b.dispose();
            if (held) {
                ObjectRun run(held);
                held->cue();
            }
        });
        close->held = reading;
        videoCloseButton = close;
    }
    ~VideoPanel() override {
        if (videoPanel.get() == this) videoPanel = nullptr;
    }
    // The lamps and the close button go with the panel; the refs are cleared first so other code
    // sees no panel.
    void dispose() override {
        if (videoPanel.get() == this) videoPanel = nullptr;
        if (ScreenProp* b = videoBlink.get()) b->dispose();
        if (ScreenView* a = attachBlink.get()) a->dispose();
        if (ScreenButton* c = videoCloseButton.get()) c->dispose();
        ScreenView::dispose();
    }

    ObjectRef<ScreenProp> videoBlink;
    ObjectRef<ScreenView> attachBlink;
};

constexpr Step kVideoSteps[] = {
    step::call(readingStart),
    step::wait(kOpenDelay),
    step::call([](StepScript& s) {
        // The script becomes the close button's held object; the wait set by ticks separates the
        // panel from the movie.
        auto* panel = new VideoPanel(as(s).attachmentPage != 0, &s);
        as(s).videoBlink = panel->videoBlink.get();
        s.ticks = kPanelDelay;
    }),
    step::call([](StepScript& s) {
        controls(0);
        // A movie name that has a call script runs that script attached to the reading instead of
        // a movie. Otherwise the small player plays the movie and cues the script; with no player
        // the script goes on.
        if (Script* call = makeCallScript(as(s).movie)) {
            s.attachScript(call);
            return;
        }
        if (gameMovie) gameMovie->playSmall(as(s).movie.c_str(), &s, kSmallMovieMode);
        else s.cue();
    }),
    step::call([](StepScript& s) {
        if (ScreenProp* blink = as(s).videoBlink.get()) blink->dispose();
        // With an attachment, the attachment's text page opens and controls come back. The script
        // waits here until the video close button cues it, and the next step then drops the text
        // page and the panel.
        if (as(s).attachmentPage != 0) {
            controls(1);
            if (VlinksPage* p = page()) setButtonCel(p->inboxButton, BUTTON_UP);
            mailPageText = EmailPage::forAttachment(as(s).attachmentPage);
            cueLine(s);
            return;   // the video close button leads on
        }
        // Without an attachment the line finishes and the script goes straight to the closing
        // step.
        cueLine(s);
        s.cue();
    }),
    step::call([](StepScript& s) {
        controls(0);
        disposeTextPage();
        if (ScreenView* panel = videoPanel.get()) panel->dispose();
        openListWindow(s);
    }),
    step::call(listAgain),
};

// Has no listAgain step: the script ends by showing the EmailPage in the reading window, saving
// state so the page returns on the next visit, and giving controls back. The mail item was already
// disposed in TextMailLine::open.
constexpr Step kTextSteps[] = {
    step::call([](StepScript& s) {
        disposeLines();
        if (ComWindow* w = comWindow.get()) w->close(&s);
        else s.cue();
    }),
    step::wait(kOpenDelay),
    step::call([](StepScript& s) {
        if (ComWindow* w = comWindow.get()) w->open(VIEW_MAIL_READING, &s);
        else s.cue();
    }),
    step::call([](StepScript& s) {
        mailPageText = new EmailPage(as(s).page);
        VlinksPage* p = page();
        if (p) p->saveState();
        s.dispose();
        if (p) setButtonCel(p->inboxButton, BUTTON_UP);
        controls(1);
    }),
};

// With no page the script is destroyed at once and none of its steps run.
void startOnPage(PageScript* script) {
    if (VlinksPage* p = page()) p->attachScript(script);
    else objDestroy(script);
}

// The mailbox mode is set before the script starts, so listView and inboxMode already see the
// inbox. The inbox button stays disabled while the inbox is shown.
void openInbox() {
    VlinksPage* p = page();
    if (!p) return;
    pageState[1] = MAIL_HELP_INBOX;
    controls(0);
    mailBoxMode = MAILBOX_INBOX;
    setButtonCel(p->inboxButton, BUTTON_DISABLED);
    setButtonCel(p->archiveButton, BUTTON_UP);
    startOnPage(new PageScript("mailscript", kMailSteps));
}

void inboxAction(PageButton&) { openInbox(); }

void archiveAction(PageButton&) {
    VlinksPage* p = page();
    if (!p) return;
    controls(0);
    mailBoxMode = MAILBOX_ARCHIVE;
    setButtonCel(p->archiveButton, BUTTON_DISABLED);
    setButtonCel(p->inboxButton, BUTTON_UP);
    pageState[1] = MAIL_HELP_ARCHIVE;
    startOnPage(new PageScript("archivescript", kArchiveSteps));
}

void closeAction(PageButton&) {
    controls(0);
    startOnPage(new PageScript("closescript", kCloseSteps));
}

// buildList skips pageIndex*linesPerPage due items. With 6 lines per page, moving from page 1 to
// page 2 skips 12 items instead of 6.
void turnListPage(int by) {
    VlinksPage* p = page();
    if (!p) return;
    p->pageIndex += by;
    disposeLines();
    p->buildList();
}

// The state is saved before leaving. Without a current puzzle nothing more happens; otherwise the
// puzzle is disposed and the operations page takes over.
void operationsAction(PageButton&) {
    if (VlinksPage* p = page()) p->saveState();
    if (!currentPuzzle) return;
    currentPuzzle->dispose();
    new HTMLPage(MAIL_OPERATIONS_PAGE);
}

// Names a mail's movie: as written or with ".AVI".
bool isOneOf(const std::string& movie, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (mailMovieIs(movie, n)) return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------- ComWindow

ComWindow::ComWindow() { name = "comWindow"; }

// The destructor destroys a pending timer directly. dispose instead clears the timer's client
// before disposing it.
ComWindow::~ComWindow() {
    if (IntrPuzzTimer* t = timer.get()) objDestroy(t);
}

void ComWindow::dispose() {
    if (IntrPuzzTimer* t = timer.get()) {
        timer = nullptr;
        t->client = nullptr;
        t->dispose();
    }
    if (comWindow.get() == this) comWindow = nullptr;
    ScreenView::dispose();
}

void ComWindow::startTimer() {
    // One slide at a time: a new slide replaces the pending step.
    if (IntrPuzzTimer* old = timer.get()) {
        old->client = nullptr;
        old->dispose();
    }
    auto* t = new IntrPuzzTimer;
    timer = t;
    // The timer cues this window after MAIL_SLIDE_TICKS, and each cue either takes one step of the
    // slide or ends it.
    t->setTicks(MAIL_SLIDE_TICKS, this);
}

// An index outside the table falls back to the first entry.
void ComWindow::moveToCel() {
    const int index = tableOffset + cel;
    const int atX = index >= 0 && index < 30 ? comWindowX[index] : comWindowX[0];
    setPosition(atX, MAIL_WINDOW_Y);
}

// A view outside the table's rows gives an offset outside 0..20 and falls back to row 0; view 405
// gives 20. The slide starts at cel 0 and steps +1 per tick toward cel 9, so it takes nine ticks.
void ComWindow::open(int newView, Object* newClient) {
    tableOffset = newView * 10 - 4030;
    if (tableOffset < 0 || tableOffset > 20) tableOffset = 0;
    client = newClient;
    targetCel = 9;
    step = 1;
    view = newView;
    loop = 0;
    cel = 0;
    x = comWindowX[tableOffset];
    y = MAIL_WINDOW_Y;
    draw();
    show();
    if (VlinksPage* p = vlinksPage.get(); p && p->openSound) p->openSound->playNumberFor(MAIL_SLIDE_SOUND, nullptr);
    startTimer();
}

// Runs the slide backward from the current cel to cel 0. The close button is hidden and the page
// buttons are removed at once, not at the end.
void ComWindow::close(Object* newClient) {
    targetCel = 0;
    step = -1;
    tableOffset = view * 10 - 4030;
    if (tableOffset < 0 || tableOffset > 20) tableOffset = 0;
    client = newClient;
    if (VlinksPage* p = vlinksPage.get()) {
        if (ScreenButton* b = p->closeButton.get()) b->hide();
        p->disposePageButtons();
    }
    startTimer();
}

// The firing timer is spent, so its ref is cleared. At the target, cel 0 hides the window and cel
// 9 shows the close button, then the client is cued. Any other cel advances by step, moves to that
// cel's X and arms the next tick.
void ComWindow::cue() {
    ObjectRun run(this);
    timer = nullptr;
    if (cel == targetCel) {
        if (targetCel == 0) hide();
        else if (VlinksPage* p = vlinksPage.get(); p && p->closeButton) p->closeButton->show();
        if (Object* c = client.get()) {
            ObjectRun runClient(c);
            c->cue();
        }
        return;
    }
    setCel(cel + step);
    moveToCel();
    startTimer();
}

// ---------------------------------------------------------------- WireDot

WireDot::WireDot() {
    name = "WireDot";
    initView(wireDotPath[0][0], wireDotPath[0][1], VIEW_MAIL_PAGE, kLoopDot, 0);
    wireDot = this;
    startTimer();
}

WireDot::~WireDot() {
    if (IntrPuzzTimer* t = timer.get()) objDestroy(t);
}

void WireDot::dispose() {
    if (IntrPuzzTimer* t = timer.get()) {
        timer = nullptr;
        t->client = nullptr;
        t->dispose();
    }
    if (wireDot.get() == this) wireDot = nullptr;
    ScreenView::dispose();
}

void WireDot::startTimer() {
    auto* t = new IntrPuzzTimer;
    timer = t;
    t->setTicks(MAIL_DOT_TICKS, this);
}

// Bounces between cel 0 and lastCel: at lastCel the step turns to -1, at 0 it turns to +1. The
// stop request is checked after the move, so a stopped dot takes one more step before it goes, and
// it arms no new timer.
void WireDot::cue() {
    ObjectRun run(this);
    timer = nullptr;
    if (cel >= lastCel) step = -1;
    else if (cel <= 0) step = 1;
    setCel(cel + step);
    setPosition(wireDotPath[cel][0], wireDotPath[cel][1]);
    if (stopRequest) {
        dispose();
        return;
    }
    startTimer();
}

// ---------------------------------------------------------------- lines

MailLine::MailLine(MailItem* item, int atY) : mail(item), lineY(atY) {
    name = "MailLine";
    left = MAIL_LINE_LEFT;
    right = MAIL_LINE_RIGHT;
    top = atY;
    bottom = atY + MAIL_LINE_HEIGHT;
    label = new Print;
    label->x = MAIL_SUBJECT_X;
    label->y = atY;
    label->height = MAIL_SUBJECT_HEIGHT;
    label->colour = 0;
    // The subject is data: drawn as it stands.
    label->draw(item ? item->subject.c_str() : "");
    auto* icon = new MailKindIcon;
    icon->initView(MAIL_LINE_LEFT, atY, VIEW_MAIL_PAGE, kLoopKind, item ? item->kind : 0);
    kindIcon = icon;
}

MailLine::~MailLine() {
    if (record) addVerb(0);
    disposeIcon();
}

void MailLine::dispose() {
    disposeIcon();
    ScreenTextFeature::dispose();
}

void MailLine::clearLabel() {
    if (label) label->erase();
}

// The ref is cleared before the icon is destroyed, so a second call finds nothing to destroy.
void MailLine::disposeIcon() {
    if (MailKindIcon* icon = kindIcon.get()) {
        kindIcon = nullptr;
        objDestroy(icon);
    }
}

// Events are ignored while controls are off. The rectangle includes its edges. On first entry the
// highlight bar moves to this line's row. A left-button release inside opens the line and claims
// the event; leaving the line hides the bar.
int MailLine::onEvent(EventRecord* event) {
    if (!event || !currentUser || !currentUser->controls) return 0;
    const int ex = event->x, ey = event->y;
    const bool inside = ex >= left && ex <= right && ey >= top && ey <= bottom;
    if (inside) {
        if (!hovered) {
            hovered = 1;
            if (ScreenView* bar = mailHighlight.get()) {
                bar->setPosition(MAIL_LINE_LEFT, lineY);
                bar->show();
            }
        }
        if (eventType == EVENT_LEFT_UP) {
            ObjectRun run(this);
            open();
            return 1;
        }
        return 0;
    }
    if (hovered) {
        hovered = 0;
        if (ScreenView* bar = mailHighlight.get()) bar->hide();
    }
    return 0;
}

// In the inbox a copy of the mail is archived before it is read. The label and icon go now, and
// the reading script keeps the line until cueLine.
void VoiceMailLine::open() {
    auto* voice = dynamic_cast<VoiceMail*>(mail.get());
    if (!voice) return;
    controls(0);
    if (ScreenView* bar = mailHighlight.get()) bar->hide();
    if (inboxMode()) VoiceMail::archive(voice->subject, voice->sound, voice->picture, 1);
    clearLabel();
    disposeIcon();
    auto* reading = new PageScript("VoiceMailScript", kVoiceSteps);
    reading->line = this;
    startOnPage(reading);
}

// The sound number is read before the item is disposed. Only inbox reads are reported as finished.
// The line then destroys itself.
void VoiceMailLine::cue() {
    ObjectRun run(this);
    MailItem* item = mail.get();
    const int sound = item ? static_cast<VoiceMail*>(item)->sound : 0;
    if (item) item->dispose();
    controls(1);
    if (VlinksPage* p = vlinksPage.get()) p->pageIndex = 0;
    if (inboxMode() && item) mailVoiceFinished(sound);
    objDestroy(this);
}

// The movies in the list are not copied to the archive. The attachment's page, or 0 when there is
// none, decides what the video script does after the movie.
void VideoMailLine::open() {
    auto* video = dynamic_cast<VideoMail*>(mail.get());
    if (!video) return;
    clearLabel();
    disposeIcon();
    if (inboxMode() && !isOneOf(video->movie, {"101.avi", "100.avi"}))
        VideoMail::archive(video->subject, video->movie, video->attachment, 1);
    if (ScreenView* bar = mailHighlight.get()) bar->hide();
    controls(0);
    auto* reading = new PageScript("VideoMailScript", kVideoSteps);
    reading->line = this;
    reading->movie = video->movie;
    reading->attachmentPage = video->attachment ? video->attachment->page : 0;
    startOnPage(reading);
}

// The movie name is copied before the item is disposed, because the report needs it afterwards.
void VideoMailLine::cue() {
    ObjectRun run(this);
    MailItem* item = mail.get();
    const std::string movie = item ? static_cast<VideoMail*>(item)->movie : std::string();
    if (item) item->dispose();
    if (inboxMode() && item) mailVideoFinished(movie);
    objDestroy(this);
}

// No line is kept here: the item is disposed at once, and the script's first step removes this
// line with the rest of the list.
void TextMailLine::open() {
    auto* text = dynamic_cast<TextMail*>(mail.get());
    if (!text) return;
    openMailPage = text->page;
    if (inboxMode()) TextMail::archive(text->subject, text->page, 1);
    if (ScreenView* bar = mailHighlight.get()) bar->hide();
    hovered = 0;
    controls(0);
    const int32_t pageNumber = text->page;
    mailTextOpened(pageNumber);
    auto* reading = new PageScript("TextMailScript", kTextSteps);
    reading->page = pageNumber;
    if (MailItem* still = mail.get()) still->dispose();   // read at once
    startOnPage(reading);
}

// ---------------------------------------------------------------- MailLineList

MailLineList::MailLineList() { name = "mailLines"; }

MailLineList::~MailLineList() {
    if (mailLines.get() == this) mailLines = nullptr;
}

// Refuses and logs while the list is busy, so nothing is freed in the middle of a walk. The kept
// line is released first so it survives. The other lines are gathered as refs before their icons
// go, so the walk is not disturbed and lines already gone are skipped.
void MailLineList::destroyLines(MailLine* kept) {
    if (busy() != LIST_IDLE) {
        if (kept) errInfo("Removing item's reserved = %d (not returning from dispose)", static_cast<int>(busy()));
        else errInfo("Generic dispose reserved = %d (not returning from dispose", static_cast<int>(busy()));
        return;
    }
    if (kept) release(kept);
    std::vector<ObjectRef<MailLine>> lines;
    for (Node* n = firstNode(); n; n = n->next)
        if (auto* line = dynamic_cast<MailLine*>(n->element())) lines.emplace_back(line);
    for (auto& ref : lines)
        if (MailLine* line = ref.get()) line->disposeIcon();
    List::dispose();
}

void MailLineList::dispose() { destroyLines(nullptr); }

void MailLineList::disposeAllBut(MailLine* kept) { destroyLines(kept); }

// ---------------------------------------------------------------- ComlinkInfo

ComlinkInfo::ComlinkInfo() {
    name = "comlinkinfo";
    if (puzzleObjects) puzzleObjects->add(this);
    comlinkInfo = this;
}

ComlinkInfo::~ComlinkInfo() {
    if (comlinkInfo.get() == this) comlinkInfo = nullptr;
}

void ComlinkInfo::dispose() {
    if (comlinkInfo.get() == this) comlinkInfo = nullptr;
    if (puzzleObjects) puzzleObjects->release(this);
    Object::dispose();
}

// ---------------------------------------------------------------- VlinksPage

namespace {

// Returns the first ComlinkInfo in puzzleObjects that carries this name, or null when there is
// none.
ComlinkInfo* findComlinkInfo() {
    if (!puzzleObjects) return nullptr;
    for (Node* n = puzzleObjects->firstNode(); n; n = n->next)
        if (auto* info = dynamic_cast<ComlinkInfo*>(n->element()); info && info->name == "comlinkinfo") return info;
    return nullptr;
}

} // namespace

// The backdrop is stamped into the picture, and its view is then disposed. The window starts
// hidden. Without saved info the page opens the inbox. With a saved page it draws the reading
// window at the end of its slide, where cel 9 on offset 10 gives comWindowX[19], which is 30, and
// reopens that text page. Otherwise the wire dot runs.
VlinksPage::VlinksPage() {
    name = "VlinksPage";
    videoPanel = nullptr;
    wireDot = nullptr;
    vlinksPage = this;
    if (IntrPuzzButton* mail = comlinkButton.get()) mail->hide();
    init(TOOL_MAIL_PAGE);
    pageState[1] = MAIL_HELP_INBOX;
    if (auto* mail = dynamic_cast<ComlinkButton*>(comlinkButton.get()))
        if (LinkFlash* flash = mail->flash.get()) flash->dispose();

    auto* back = new ScreenView;
    back->name = "comLinkback";
    back->initView(0, 16, VIEW_MAIL_BACKDROP, 0, 0);
    back->makeOpaque();
    back->stamp();
    back->dispose();

    auto* window = new ComWindow;
    window->initView(comWindowX[0], MAIL_WINDOW_Y, VIEW_MAIL_INBOX, 0, 0);
    window->hide();
    comWindow = window;

    auto* bar = new ScreenView;
    bar->name = "mailHighlight";
    bar->initView(MAIL_LINE_LEFT, MAIL_LIST_TOP, VIEW_MAIL_PAGE, kLoopHighlight, 0);
    if (bar->sprite) sprSetShade(bar->sprite, kHighlightShade, kHighlightColour, kHighlightStrength);
    bar->hide();
    mailHighlight = bar;

    auto* operations = new PageButton("opmanager", kLoopOperations, 444, 72, operationsAction);
    operations->makeOpaque();
    openSound = new Sound;
    auto* close = new PageButton("mailButt", kLoopClose, 401, 96, closeAction);
    close->hide();
    closeButton = close;
    ownLines = new MailLineList;
    mailLines = ownLines.get();
    voiceSound = new Sound;
    inboxButton = new PageButton("mailButt", kLoopInbox, 385, 273, inboxAction);
    archiveButton = new PageButton("archiveButt", kLoopArchive, 385, 312, archiveAction);

    ComlinkInfo* info = findComlinkInfo();
    if (!info) {
        openInbox();
        return;
    }
    comlinkInfo = info;
    if (info->page != 0) {
        window->view = VIEW_MAIL_READING;
        window->cel = 9;
        window->tableOffset = 10;
        window->x = 30;
        window->y = MAIL_WINDOW_Y;
        window->draw();
        window->show();
        if (ScreenButton* b = closeButton.get()) b->show();
        openMailPage = info->page;
        mailPageText = new EmailPage(info->page);
    } else {
        new WireDot;
    }
}

VlinksPage::~VlinksPage() {
    if (vlinksPage.get() == this) vlinksPage = nullptr;
    // Only this page's own list: a newer page may be up already.
    if (MailLineList* lines = ownLines.get()) {
        if (mailLines.get() == lines) mailLines = nullptr;
        lines->dispose();
        objDestroy(lines);
    }
    if (voiceSound) voiceSound->client = nullptr;
    objClear(voiceSound);
    objClear(openSound);
}

// Events go only to the current mail line list, which returns 1 when a line claims the event.
int VlinksPage::onEvent(EventRecord* event) {
    MailLineList* lines = mailLines.get();
    if (!lines) return 0;
    ObjectRun run(lines);
    return lines->onEvent(event);
}

// Creates the info when none exists yet.
void VlinksPage::saveState() {
    ComlinkInfo* info = findComlinkInfo();
    if (!info) info = new ComlinkInfo;
    // Only a text mail's page comes back; an attachment belongs to its video.
    EmailPage* shown = mailPageText.get();
    info->page = mailTextShown() && shown && !shown->attachment ? openMailPage : 0;
}

// Restores the sprite cursor. Unless bit 0 of the window's flags is set, the window is stamped
// into the picture before it is disposed. The page then frees its own lines and sounds and shows
// the comlink button again.
void VlinksPage::dispose() {
    ObjectRun run(this);
    curUseSpriteCursor();
    if (ComWindow* w = comWindow.get(); w && !(w->flags & 1u)) {
        w->stamp();
        w->dispose();
    }
    if (MailLineList* lines = ownLines.get()) {
        ownLines = nullptr;
        if (!lines->isEmpty()) lines->dispose();
        if (mailLines.get() == lines) mailLines = nullptr;
        objDestroy(lines);
    }
    if (IntrPuzzButton* mail = comlinkButton.get()) mail->show();
    disposeTextPage();
    if (voiceSound) {
        voiceSound->client = nullptr;
        voiceSound->dispose();
        voiceSound = nullptr;
    }
    if (openSound) {
        openSound->dispose();
        openSound = nullptr;
    }
    if (vlinksPage.get() == this) vlinksPage = nullptr;
    ToolScreen::dispose();
}

// Each ref is cleared before its object is disposed.
void VlinksPage::disposePageButtons() {
    for (ObjectRef<ScreenButton>* b : {&prevButton, &nextButton})
        if (ScreenButton* button = b->get()) {
            *b = nullptr;
            button->dispose();
        }
    for (ObjectRef<HintFeature>* h : {&prevHint, &nextHint})
        if (HintFeature* hint = h->get()) {
            *h = nullptr;
            hint->dispose();
        }
}

// Picks the inbox or archive list from the window's current view, not from the mailbox mode. Due
// items are gathered as refs first. The loop skips earlier pages, then adds one line per item,
// moving atY down by the drawn height plus 5.
void VlinksPage::buildList() {
    lineHeight = 0;
    ComWindow* window = comWindow.get();
    List* list = window && window->view == VIEW_MAIL_INBOX ? static_cast<List*>(mailInbox) : mailArchive;
    inputMode = MODE_TOOL_SCREEN;
    disposePageButtons();
    MailLineList* lines = mailLines.get();
    if (!list || !lines) return;

    auto pageButton = [](const char* objectName, int loop, int atX, int by, const char* hintText,
                         ObjectRef<ScreenButton>& button, ObjectRef<HintFeature>& hint) {
        auto* b = new PageButton(objectName, loop, atX, 327, by < 0 ? [](PageButton&) { turnListPage(-1); }
                                                                    : [](PageButton&) { turnListPage(1); });
        button = b;
        hint = new HintFeature(b->left, b->top, b->right - b->left + 1, b->bottom - b->top + 1, hintText);
    };

    // linesPerPage comes from an earlier full page; a list that never filled a page keeps the old
    // value.
    int skip = pageIndex > 0 ? pageIndex * linesPerPage : 0;
    if (pageIndex > 0) pageButton("PrevButt", kLoopPrev, 330, -1, "Click to go to previous page.", prevButton, prevHint);

    int atY = MAIL_LIST_TOP;
    int count = 0;
    bool full = false;
    std::vector<ObjectRef<MailItem>> due;
    for (Node* n = list->firstNode(); n; n = n->next)
        if (auto* item = dynamic_cast<MailItem*>(n->element()); item && item->isDue()) due.emplace_back(item);
    for (auto& ref : due) {
        MailItem* item = ref.get();
        if (!item) continue;
        if (skip > 0) {
            --skip;
            continue;
        }
        if (full) {
            pageButton("nextButt", kLoopNext, 358, 1, "Click to go to next page.", nextButton, nextHint);
            break;
        }
        MailLine* line = nullptr;
        switch (item->kind) {
        case MAIL_VIDEO: line = new VideoMailLine(item, atY); break;
        case MAIL_TEXT: line = new TextMailLine(item, atY); break;
        default: line = new VoiceMailLine(item, atY); break;
        }
        lineHeight = line->label ? line->label->drawnHeight : 0;
        lines->add(line);
        atY += lineHeight + 5;
        ++count;
        // When a further line of this height would pass MAIL_LIST_BOTTOM, the page is full and its
        // count becomes linesPerPage; one more due item then adds only the next button.
        if (MAIL_LIST_BOTTOM - lineHeight < atY) {
            full = true;
            linesPerPage = count;
        }
    }
}

// ---------------------------------------------------------------- boot

namespace {
ToolScreen* makeMailPage(int) { return new VlinksPage; }
} // namespace

// Clears every shared ref and the open page; mailPageBoot calls this before it registers the page
// factory.
void mailPageResetGlobals() {
    vlinksPage = nullptr;
    comWindow = nullptr;
    mailLines = nullptr;
    mailHighlight = nullptr;
    videoPanel = nullptr;
    videoCloseButton = nullptr;
    mailPageText = nullptr;
    wireDot = nullptr;
    comlinkInfo = nullptr;
    openMailPage = 0;
}

void mailPageBoot() {
    mailPageResetGlobals();
    registerScreen(ScreenClass::MailPage, makeMailPage);
}
