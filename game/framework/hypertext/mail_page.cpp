// The mail page: its backdrop, buttons and list of mail lines, the scripts that
// change between the inbox, the archive and a closed window, and its state kept
// across visits. Reading a mail is in mail_reading.cpp, the sliding window and
// the wire dot in mail_page_window.cpp.
#include "game/framework/hypertext/mail_page.h"

#include <string>
#include <vector>

#include "dvelt/gfx/advsprt.h"
#include "dvelt/gfx/cursor.h"
#include "dvelt/shell/apperror.h"
#include "game/framework/views/cycle.h"
#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/movie/movie.h"
#include "game/framework/views/print.h"
#include "game/framework/toolhost/screen_factory.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/sound/sound_step.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/browser.h"
#include "game/framework/hypertext/email_page.h"
#include "game/framework/hypertext/home_page.h"
#include "game/framework/hypertext/html_file.h"
#include "game/framework/hypertext/html_page.h"
#include "game/framework/hypertext/mail.h"
#include "game/framework/hypertext/mail_followups.h"
#include "game/framework/hypertext/teleconference.h"
#include "game/framework/hypertext/mail_page_parts.h"

// Builds and runs the mail page. The constructor draws the backdrop and makes the hidden sliding
// window, the highlight bar, the buttons and the page's own line list. It then starts the inbox
// script, restores the text mail stored in a ComlinkInfo, or starts the wire dot. The inbox,
// archive and close buttons each turn the controls off and attach a step script to the page. Those
// scripts tear down the lines, text page and video panel, slide the window shut and open, and end
// by rebuilding the list with the controls back on. Every part is reached through these global
// references, which each part clears only while it still names that part.
ObjectRef<VlinksPage> vlinksPage;
ObjectRef<ComWindow> comWindow;
ObjectRef<MailLineList> mailLines;
ObjectRef<ScreenView> mailHighlight;
ObjectRef<ScreenView> videoPanel;
ObjectRef<ScreenButton> videoCloseButton;
ObjectRef<EmailPage> mailPageText;
ObjectRef<WireDot> wireDot;
ObjectRef<ComlinkInfo> comlinkInfo;
int32_t openMailPage = 0;

bool mailTextShown() { return currentHTMLFile != nullptr; }

namespace mail_page_parts {

// Does nothing while there is no current user.
void controls(int on) {
    if (currentUser) currentUser->setControls(on);
}

bool inboxMode() { return mailBoxMode == MAILBOX_INBOX; }
// The window view for the mode: 403 for the inbox, 405 for any other mode.
int listView() { return inboxMode() ? VIEW_MAIL_INBOX : VIEW_MAIL_ARCHIVE; }

void setButtonCel(ScreenButton* button, int c) {
    if (button) button->setCel(c);
}

// An empty list is left alone; otherwise the list's dispose deletes each line and its icon.
void disposeLines() {
    if (MailLineList* lines = mailLines.get(); lines && !lines->isEmpty()) lines->dispose();
}

// Keyed on mailTextShown rather than on mailPageText, so nothing is disposed while no text page is
// current.
void disposeTextPage() {
    if (!mailTextShown()) return;
    if (EmailPage* text = mailPageText.get()) text->dispose();
}

// The last row of every change: the list again, the controls back.
void listAgain(StepScript& s) {
    // Back to the first list page, so buildList skips no mails.
    if (VlinksPage* p = page()) {
        p->pageIndex = 0;
        p->buildList();
    }
    s.dispose();
    controls(1);
}

// The script is the window's client: its next step runs when the slide ends.
void openListWindow(StepScript& s) {
    if (ComWindow* w = comWindow.get()) w->open(listView(), &s);
}

void startOnPage(PageScript* script) {
    // Without a page the script is destroyed at once and none of its steps runs.
    if (VlinksPage* p = page()) p->attachScript(script);
    else objDestroy(script);
}

}  // namespace mail_page_parts

using namespace mail_page_parts;

namespace {

// Shade arguments for the highlight bar's sprite, passed to sprSetShade as they stand.
constexpr int kHighlightShade = 2;
constexpr uint32_t kHighlightColour = 89773;
constexpr int kHighlightStrength = 50;

// Inbox and archive.
void listStart(StepScript& s, bool inbox) {
    disposeLines();
    // The dot is only flagged: it moves one more point on its next step, then disposes itself.
    if (WireDot* dot = wireDot.get()) dot->stopRequest = 1;
    if (mailTextShown()) {
        disposeTextPage();
        if (VlinksPage* p = page()) p->pageIndex = 0;
        // Only the inbox clears the open mail and saves; with openMailPage at 0, saveState stores
        // 0 whatever else it finds.
        if (inbox) {
            openMailPage = 0;
            if (VlinksPage* p = page()) p->saveState();
        }
    }
    // The panel's dispose also takes its lamps and the video close button.
    if (ScreenView* panel = videoPanel.get()) panel->dispose();
    // Only a fully open window is closed, and it cues the script when shut; otherwise the script
    // goes on by itself after 2 ticks.
    if (ComWindow* w = comWindow.get(); w && w->fullyOpen()) w->close(&s);
    else s.ticks = 2;
}

// Inbox change: tear down, wait kOpenDelay ticks, slide the inbox window open (the window cues the
// next row), then the list.
constexpr Step kMailSteps[] = {
    step::call([](StepScript& s) { listStart(s, true); }),
    step::wait(kOpenDelay),
    step::call([](StepScript& s) {
        if (ComWindow* w = comWindow.get()) w->open(VIEW_MAIL_INBOX, &s);
    }),
    step::call(listAgain),
};

// The same rows as the inbox change, with view 405, and openMailPage left as it is.
constexpr Step kArchiveSteps[] = {
    step::call([](StepScript& s) { listStart(s, false); }),
    step::wait(kOpenDelay),
    step::call([](StepScript& s) {
        if (ComWindow* w = comWindow.get()) w->open(VIEW_MAIL_ARCHIVE, &s);
    }),
    step::call(listAgain),
};

constexpr Step kCloseSteps[] = {
    step::call([](StepScript& s) {
        disposeLines();
        controls(0);
        // With a text mail shown, close takes the page down, stores 0 in ComlinkInfo and marks the
        // script to go back to the list.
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
        // Closing a text mail reopens the list window for the current mode and ends through
        // listAgain.
        if (as(s).textWasShown) {
            openListWindow(s);
            return;
        }
        // Closing the list itself: both mode buttons go back up and the wire dot runs again. The
        // script is disposed here, so the listAgain row is not reached.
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

// Shared by the inbox button and the constructor's first visit; does nothing without a page.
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

// Mirror of openInbox: the archive button is drawn disabled and the archive help number is set.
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

// by is -1 or 1 from the previous and next buttons; buildList turns pageIndex into a count of due
// mails to skip.
void turnListPage(int by) {
    VlinksPage* p = page();
    if (!p) return;
    p->pageIndex += by;
    disposeLines();
    p->buildList();
}

void operationsAction(PageButton&) {
    // State is saved first, so the shown text mail comes back on return; without a current puzzle
    // only the save happens.
    if (VlinksPage* p = page()) p->saveState();
    if (!currentPuzzle) return;
    currentPuzzle->dispose();
    new HTMLPage(MAIL_OPERATIONS_PAGE);
}
} // namespace

// ---------------------------------------------------------------- MailLineList

MailLineList::MailLineList() { name = "mailLines"; }

// Clears the global only while it still names this list, since a newer page's list may have
// replaced it.
MailLineList::~MailLineList() {
    if (mailLines.get() == this) mailLines = nullptr;
}

void MailLineList::destroyLines(MailLine* kept) {
    // Any state but LIST_IDLE refuses: the lines stay and only a log line is written.
    if (busy() != LIST_IDLE) {
        if (kept) errInfo("Removing item's reserved = %d (not returning from dispose)", static_cast<int>(busy()));
        else errInfo("Generic dispose reserved = %d (not returning from dispose", static_cast<int>(busy()));
        return;
    }
    // The kept line leaves the list first, so List::dispose below does not delete it; its reading
    // script destroys it later.
    if (kept) release(kept);
    // Lines are gathered as weak references before their icons go, so a line deleted meanwhile is
    // skipped.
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
    // Without puzzleObjects the info is not stored there, and findComlinkInfo will not find it
    // later.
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

// Returns the first ComlinkInfo named "comlinkinfo" in puzzleObjects, or null when there is none
// or no puzzleObjects.
ComlinkInfo* findComlinkInfo() {
    if (!puzzleObjects) return nullptr;
    for (Node* n = puzzleObjects->firstNode(); n; n = n->next)
        if (auto* info = dynamic_cast<ComlinkInfo*>(n->element()); info && info->name == "comlinkinfo") return info;
    return nullptr;
}

} // namespace

VlinksPage::VlinksPage() {
    name = "VlinksPage";
    // The previous page's video panel and wire dot are forgotten before this page makes its own.
    videoPanel = nullptr;
    wireDot = nullptr;
    vlinksPage = this;
    if (IntrPuzzButton* mail = comlinkButton.get()) mail->hide();
    init(TOOL_MAIL_PAGE);
    pageState[1] = MAIL_HELP_INBOX;
    if (auto* mail = dynamic_cast<ComlinkButton*>(comlinkButton.get()))
        if (LinkFlash* flash = mail->flash.get()) flash->dispose();

    // The backdrop is stamped once and its object disposed at once; nothing keeps a reference to
    // it.
    auto* back = new ScreenView;
    back->name = "comLinkback";
    back->initView(0, 16, VIEW_MAIL_BACKDROP, 0, 0);
    back->makeOpaque();
    back->stamp();
    back->dispose();

    auto* window = new ComWindow;
    // The window starts hidden at comWindowX[0], the inbox table's closed x of 372.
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
    // The close button is shown only when the window comes fully open (ComWindow::cue) or a text
    // mail is restored below.
    close->hide();
    closeButton = close;
    ownLines = new MailLineList;
    mailLines = ownLines.get();
    voiceSound = new Sound;
    inboxButton = new PageButton("mailButt", kLoopInbox, 385, 273, inboxAction);
    archiveButton = new PageButton("archiveButt", kLoopArchive, 385, 312, archiveAction);

    ComlinkInfo* info = findComlinkInfo();
    // No stored info: the page starts in the inbox through the inbox script.
    if (!info) {
        openInbox();
        return;
    }
    comlinkInfo = info;
    // A stored page restores its text mail without sliding: the window is put straight at view
    // 404's open state, with cel 9, table offset 10 and x 30 as in comWindowX[19].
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
        // A stored page of 0 leaves the window hidden and starts the wire dot.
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

int VlinksPage::onEvent(EventRecord* event) {
    MailLineList* lines = mailLines.get();
    // Every event goes to the lines and their result is returned; with no list the event is left
    // unhandled (0).
    if (!lines) return 0;
    ObjectRun run(lines);
    return lines->onEvent(event);
}

void VlinksPage::saveState() {
    ComlinkInfo* info = findComlinkInfo();
    if (!info) info = new ComlinkInfo;
    // Only a text mail's page comes back; an attachment belongs to its video.
    EmailPage* shown = mailPageText.get();
    // Example: text mail page 5 shown gives 5; a video's attachment page, or no text page, gives
    // 0.
    info->page = mailTextShown() && shown && !shown->attachment ? openMailPage : 0;
}

void VlinksPage::dispose() {
    ObjectRun run(this);
    curUseSpriteCursor();
    // Bit 0 of flags, which fullyOpen also reads as not open, skips this; otherwise the window is
    // stamped in place before it goes.
    if (ComWindow* w = comWindow.get(); w && !(w->flags & 1u)) {
        w->stamp();
        w->dispose();
    }
    if (MailLineList* lines = ownLines.get()) {
        // ownLines is cleared before the list goes, so the destructor does not dispose it again.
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

void VlinksPage::disposePageButtons() {
    // Each reference is cleared before its object is disposed, so the fields never name a dying
    // button or hint.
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

void VlinksPage::buildList() {
    lineHeight = 0;
    ComWindow* window = comWindow.get();
    // The window's view picks the source: 403 gives mailInbox, while view 404, view 405 or no
    // window gives mailArchive.
    List* list = window && window->view == VIEW_MAIL_INBOX ? static_cast<List*>(mailInbox) : mailArchive;
    inputMode = MODE_TOOL_SCREEN;
    // The page buttons go before the early return, so a build that stops there leaves none.
    disposePageButtons();
    MailLineList* lines = mailLines.get();
    if (!list || !lines) return;

    auto pageButton = [](const char* objectName, int loop, int atX, int by, const char* hintText,
                         ObjectRef<ScreenButton>& button, ObjectRef<HintFeature>& hint) {
        // Both buttons sit at y 327; a negative by goes back one page, any other forward one. The
        // hint covers the button's rectangle, edges included.
        auto* b = new PageButton(objectName, loop, atX, 327, by < 0 ? [](PageButton&) { turnListPage(-1); }
                                                                    : [](PageButton&) { turnListPage(1); });
        button = b;
        hint = new HintFeature(b->left, b->top, b->right - b->left + 1, b->bottom - b->top + 1, hintText);
    };

    // linesPerPage comes from the last build that filled a page. Example: at 10 per page,
    // pageIndex 2 skips the first 20 due mails.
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
        // The next button appears only when the page is full and another due mail remains.
        if (full) {
            pageButton("nextButt", kLoopNext, 358, 1, "Click to go to next page.", nextButton, nextHint);
            break;
        }
        MailLine* line = nullptr;
        // Video and text kinds get their own lines; any other kind is taken as voice.
        switch (item->kind) {
        case MAIL_VIDEO: line = new VideoMailLine(item, atY); break;
        case MAIL_TEXT: line = new TextMailLine(item, atY); break;
        default: line = new VoiceMailLine(item, atY); break;
        }
        lineHeight = line->label ? line->label->drawnHeight : 0;
        lines->add(line);
        // Example with labels 15 high: atY runs 135, 155 and so on, reaching 335 after the 10th
        // line. That is past 335 - 15 = 320, so the page is full and linesPerPage becomes 10.
        atY += lineHeight + 5;
        ++count;
        if (MAIL_LIST_BOTTOM - lineHeight < atY) {
            full = true;
            linesPerPage = count;
        }
    }
}

// ---------------------------------------------------------------- boot

namespace {
// The factory's int argument is not used.
ToolScreen* makeMailPage(int) { return new VlinksPage; }
} // namespace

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

// Resets the globals before registering the factory that builds the page.
void mailPageBoot() {
    mailPageResetGlobals();
    registerScreen(ScreenClass::MailPage, makeMailPage);
}
