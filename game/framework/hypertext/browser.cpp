/*
 * Builds the in-game browser as a tool host. Web fills the host with its chrome buttons, the mail
 * button, the report button and the globe, and Yellow hosts a single numbered document page. Each
 * screen change goes through leaveScreen(): the shown screen saves its state and the host is
 * cleared, then the next screen is made from a history entry, as the home page, or as a numbered
 * page. webState slots 5 and 6 gate the Forward and Back buttons, which check them again on every
 * event; both hosts clear slots 5 to 7 when built. browserBoot() registers the page factories by
 * screen class.
 */
#include "game/framework/hypertext/browser.h"

#include "game/framework/input/cursor.h"
#include "game/framework/views/cycle.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/game/main_game.h"
#include "game/framework/toolhost/screen_factory.h"
#include "game/framework/objects/script.h"
#include "game/framework/game/services.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/hypertext/html_file.h"
#include "game/framework/hypertext/html_page.h"
#include "game/framework/hypertext/home_page.h"
#include "game/framework/hypertext/reports.h"

namespace {


// Shown `on` ticks, hidden `off` ticks, again and again.
class BlinkScript : public Script {
public:
    BlinkScript(const char* scriptName, int onTicks, int offTicks) : on_(onTicks), off_(offTicks) {
        name = scriptName;
    }
    // The client must be a View; otherwise the script does nothing and sets no ticks.
    void enterState(int) override {
        auto* view = dynamic_cast<View*>(client.get());
        if (!view) return;
        if (state == 0) {
            view->show();
            ticks = on_;
        } else {
            view->hide();
            ticks = off_;
            state = -1;   // the next cue shows it again
        }
    }

private:
    int on_, off_;
};

// The globe: the loop plays to its end and starts again at cel 0.
class Globe : public ScreenProp {
public:
    Globe() { name = "globosanim"; }
    void cue() override {
        setCel(0);
        attachCycler(new EndLoop(this, this));
    }

protected:
    // Joins at the front of puzzleObjects; with no list it joins nothing.
    void join() override {
        if (puzzleObjects) puzzleObjects->addToFront(this);
    }
};

constexpr int kGlobeX = 465, kGlobeY = 20, kGlobeSpeed = 4;
constexpr int kMailX = 365, kMailY = 383;
constexpr int kBlinkTicks = 30;
constexpr int kFlashTicks = 60;   // a second shown, a second hidden

// One row per chrome button: its action, object name, loop and cel in the chrome view, position,
// and hover hint.
struct ChromeButton {
    WebAction what;
    const char* objectName;
    int loop, cel, x, y;
    const char* hint;
};

constexpr ChromeButton kBack{WebAction::Back, "webback", WEB_LOOP_BACK, 2, 98, 19, "Access Previous Document"};
constexpr ChromeButton kForward{WebAction::Forward, "webfwd", WEB_LOOP_FORWARD, 2, 145, 19, "Access Next Document"};
constexpr ChromeButton kHome{WebAction::Home, "webhome", WEB_LOOP_HOME, 0, 51, 19, "Return to InteLink Homepage"};
constexpr ChromeButton kHelp{WebAction::Help, "webhelp", WEB_LOOP_HELP, 0, 192, 19, "Online Help"};
constexpr ChromeButton kExit{WebAction::Disconnect, "webexit", WEB_LOOP_EXIT, 0, 4, 19,
                             "Disconnect from InteLink Network"};

WebButton* makeChromeButton(const ChromeButton& row) {
    auto* button = new WebButton(row.what, row.objectName);
    button->initView(row.x, row.y, VIEW_WEB_CHROME, row.loop, row.cel);
    button->makeOpaque();
    return button;
}

// No hint while FLAG_WATCH_SCENE is on; the hint covers the button's rectangle and is not kept
// here.
void addHint(const View& button, const char* text) {
    if (flagOn(FLAG_WATCH_SCENE)) return;
    new IntrPuzzHintFeature(button.x, button.y, button.width, button.height, text);
}

// The order every screen change follows: the screen on display keeps its
// state, the host clears it.
void leaveScreen() {
    if (!currentPuzzle) return;
    if (ToolScreen* screen = currentPuzzle->currentScreen.get()) screen->saveState();
    currentPuzzle->dispose();
}

// entry must be non-null; both callers check it.
void rebuildFrom(HistoryEntry* entry) {
    leaveScreen();
    makeScreen(*entry);
}

// Runs before a host is built: clears words 5 to 7, puts the normal cursor on cel 1 and lets input
// through.
void setupHostWords() {
    webState[5] = webState[6] = webState[7] = 0;
    if (normalCursor) normalCursor->cel = 1;
    if (gameObject) gameObject->unblockInput();
}

} // namespace

// ---------------------------------------------------------------- Web

Web::Web() {
    name = "Web";
    setupHostWords();
    // Qualified, so Web's own init runs from the constructor with picture -1.
    Web::init(-1);
}

Web::~Web() {
    currentHTMLFile = nullptr;
    reportButton = nullptr;
}

void Web::init(int picture) {
    IntrPuzz::init(picture);
    // Built in this order: back, forward, home, mail, report, help, exit, then the globe; the
    // home, mail and report buttons are also kept in globals that the navigation functions use.
    WebButton* back = makeChromeButton(kBack);
    WebButton* forward = makeChromeButton(kForward);
    WebButton* home = makeChromeButton(kHome);
    webHomeButton = home;
    auto* mail = new ComlinkButton;
    mail->initView(kMailX, kMailY, VIEW_WEB_CHROME, WEB_LOOP_MAIL, 0);
    mail->makeOpaque();
    comlinkButton = mail;
    reportButton = makePlainReportButton();
    WebButton* help = makeChromeButton(kHelp);
    WebButton* exit = makeChromeButton(kExit);
    auto* globe = new Globe;
    // The interval is set before initView() and cue() start the loop.
    globe->interval = kGlobeSpeed;
    globe->initView(kGlobeX, kGlobeY, VIEW_WEB_GLOBE, 0, 0);
    globe->cue();
    // Hints come after every button exists; the mail and report buttons get none here.
    addHint(*back, kBack.hint);
    addHint(*forward, kForward.hint);
    addHint(*home, kHome.hint);
    addHint(*help, kHelp.hint);
    addHint(*exit, kExit.hint);
}

// ---------------------------------------------------------------- Yellow

Yellow::Yellow(int page) {
    name = "Yellow";
    setupHostWords();
    // FLAG_DOCUMENT_OPEN stays set as long as this host lives; the destructor clears it.
    if (storyFlags) storyFlags->set(FLAG_DOCUMENT_OPEN);
    IntrPuzz::init(-1);
    new HTMLPage(page);
}

Yellow::~Yellow() {
    if (storyFlags) storyFlags->clear(FLAG_DOCUMENT_OPEN);
    currentHTMLFile = nullptr;
}

// ---------------------------------------------------------------- chrome buttons

WebButton::WebButton(WebAction action, const char* objectName) : what(action) { name = objectName; }

int WebButton::onEvent(EventRecord* event) {
    // Disabled while there is nowhere to go; a press in progress is kept.
    if (what == WebAction::Back || what == WebAction::Forward) {
        // Back reads slot 6 and Forward slot 5; zero means disabled.
        const bool available = webState[what == WebAction::Back ? 6 : 5] != 0;
        // Only a disabled cel is turned back to up, so a button held down keeps its pressed cel.
        if (!available && cel != BUTTON_DISABLED) setCel(BUTTON_DISABLED);
        else if (available && cel == BUTTON_DISABLED) setCel(BUTTON_UP);
    }
    return IntrPuzzButton::onEvent(event);
}

void WebButton::action() {
    switch (what) {
    case WebAction::Back: webGoBack(); break;
    case WebAction::Forward: webGoForward(); break;
    case WebAction::Home: webGoHome(); break;
    case WebAction::Help: webShowHelp(); break;
    case WebAction::Disconnect: webDisconnect(); break;
    }
}

void webGoBack() {
    if (!currentPuzzle || !screenHistory) return;
    HistoryEntry* entry = screenHistory->back();
    // Null at the start of the history: nothing changes.
    if (!entry) return;
    webState[7] = 1;
    // Going back makes Forward available (slot 5); webGoForward() does the same for Back with slot
    // 6.
    webState[5] = 1;
    rebuildFrom(entry);
}

void webGoForward() {
    if (!currentPuzzle || !screenHistory) return;
    HistoryEntry* entry = screenHistory->forward();
    if (!entry) return;
    webState[7] = 1;
    webState[6] = 1;
    rebuildFrom(entry);
}

void webGoHome() {
    if (!currentPuzzle) return;
    leaveScreen();
    new Homepage;
}

void webShowHelp() {
    // Help is refused while a target watch screen is open; the page shown is pageState[1].
    if (!currentPuzzle || currentTargetWatch) return;
    leaveScreen();
    new HTMLPage(pageState[1]);
}

void webDisconnect() {
    // Order: a running watch is stopped and the host stays; a due report opens its box instead;
    // only otherwise is the mail button forgotten and the host closed.
    if (WatchScreen* watch = currentTargetWatch) {
        watch->stopWatching();
        comlinkButton = nullptr;
        return;
    }
    if (reportDue()) {
        new ReportBox;
        return;
    }
    comlinkButton = nullptr;
    if (currentPuzzle) currentPuzzle->close();
}

// ---------------------------------------------------------------- mail button and alerts

ComlinkButton::ComlinkButton() { name = "comlink"; }

void ComlinkButton::action() {
    if (!currentPuzzle) return;
    // Only the first object named comlinkinfo is disposed before the mail page is made.
    if (puzzleObjects)
        for (Node* n = puzzleObjects->firstNode(); n; n = n->next)
            if (Object* info = n->element(); info && info->name == "comlinkinfo") {
                info->dispose();
                break;
            }
    leaveScreen();
    makeScreen(TOOL_MAIL_PAGE, std::string());
}

void ComlinkButton::dispose() {
    if (record) addVerb(0);
    // The flash is forgotten before it is disposed, so its own dispose() finds nothing to clear on
    // this button.
    if (LinkFlash* shown = flash.get()) {
        flash = nullptr;
        shown->dispose();
    }
    if (puzzleObjects) puzzleObjects->release(this);
    // The global is cleared only while it still points at this button.
    if (comlinkButton.get() == this) comlinkButton = nullptr;
    Object::dispose();
}

LinkFlash::LinkFlash() { name = "linkflash"; }

void LinkFlash::dispose() {
    // The mail button forgets its flash first, so nothing reads it once gone.
    if (auto* button = dynamic_cast<ComlinkButton*>(comlinkButton.get()); button && button->flash.get() == this)
        button->flash = nullptr;
    if (puzzleObjects) puzzleObjects->release(this);
    Object::dispose();
}

void webFlashComlink() {
    auto* button = dynamic_cast<ComlinkButton*>(comlinkButton.get());
    // Nothing new while a flash shows, while bit 0 of the button's flags is set, or with no host
    // list; the flash sits on the mail button, 60 ticks shown and 60 hidden.
    if (!button || button->flash.get() || (button->flags & 1u) || !puzzleObjects) return;
    auto* flash = new LinkFlash;
    flash->initView(kMailX, kMailY, VIEW_WEB_CHROME, WEB_LOOP_FLASH, 0);
    button->flash = flash;
    flash->attachScript(new BlinkScript("flashscript", kFlashTicks, kFlashTicks));
}

QuitAlert::QuitAlert(int atX, int atY, int atView, int atLoop, int atCel) {
    name = "QuitAlert";
    // Priority 500 is set as the field before initView() and again through setPriority() after it.
    priority = 500;
    initView(atX, atY, atView, atLoop, atCel);
    makeOpaque();
    setPriority(500);
    attachScript(new BlinkScript("Quitalertscript", kBlinkTicks, kBlinkTicks));
}

// ---------------------------------------------------------------- opening

void openBrowserHome() {
    // The host comes first, then the home page inside it.
    new Web;
    new Homepage;
}

void openDocumentPage(int page) { new Yellow(page); }

namespace {

// The factories ignore their argument.
ToolScreen* makeHome(int) { return new Homepage; }
ToolScreen* makeData(int) { return new DataPage; }
ToolScreen* makeNote(int) { return new NotePage; }
ToolScreen* makeTravel(int) { return new TravelPage; }

} // namespace

void browserBoot() {
    registerScreen(ScreenClass::HomePage, makeHome);
    registerScreen(ScreenClass::DataPage, makeData);
    registerScreen(ScreenClass::NotePage, makeNote);
    registerScreen(ScreenClass::TravelPage, makeTravel);
    // The home page globals are reset after the factories are registered.
    homePageResetGlobals();
}
