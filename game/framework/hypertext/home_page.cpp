/*
 * The browser's home screen and the screens its links lead to. Homepage paints its backdrop,
 * places four link buttons with hover hints, blinks a mail alert while the inbox has mail, hides
 * the chrome's mail button, reads a text page chosen by story flags, and greets on its first
 * showing. A link click turns the controls off and plays a ButtonPress animation; the animation's
 * script cues the button at its end, and the button's cue disposes the current host and builds the
 * next screen or calls out online. DataPage offers seven agency buttons that each open an HTML
 * page, while NotePage and TravelPage are plain backdrops.
 */
#include "game/framework/hypertext/home_page.h"

#include "game/framework/views/cycle.h"
#include "game/framework/views/feature.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/game/main_game.h"
#include "game/framework/toolhost/screen_factory.h"
#include "game/framework/objects/script.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/input/user.h"
#include "game/framework/toolhost/widgets.h"
#include "game/framework/hypertext/browser.h"
#include "game/framework/hypertext/html_file.h"
#include "game/framework/hypertext/hyper_objects.h"
#include "game/framework/hypertext/mail.h"
#include "game/framework/hypertext/online_link.h"
#include "dvelt/res/advres.h"
#include "dvelt/shell/apperror.h"

namespace {

// The opening room's one-time greeting has been heard.
bool openingGreetingPlayed = false;

// False as well when no inbox object exists.
bool inboxHasMail() { return mailInbox && !mailInbox->isEmpty(); }

constexpr int kHomeTextMargin = 5, kHomeTextTop = 327;
constexpr int kBackdropX = 0, kBackdropY = 15;
constexpr int kBlinkTicks = 30;
constexpr int kAlertX = 4, kAlertY = 78;
constexpr int kPressSpeed = 2;
constexpr const char* kOpeningRoom = "Rm1270";

// A page backdrop painted into the screen's background.
void paintBackdrop(int view) {
    auto* back = new ScreenView;
    back->name = "puzzback";
    back->initView(kBackdropX, kBackdropY, view, 0, 0);
    back->makeOpaque();
    back->stamp();
}

// Blinks over the home page's mail link while mail waits.
class MailAlert : public ScreenProp {
public:
    MailAlert() {
        name = "MailAlert";
        initView(kAlertX, kAlertY, VIEW_MAIL_ALERT, 0, 0);
        makeOpaque();
        setPriority(500);
        attachScript(new AlertScript);
    }
    int onEvent(EventRecord*) override { return 0; }

private:
    class AlertScript : public Script {
    public:
        AlertScript() { name = "alertscript"; }
        // State 0 shows the alert and state 1 hides it and sets state to -1, so the next step is 0
        // again; each phase lasts kBlinkTicks (30 ticks).
        void enterState(int) override {
            auto* view = dynamic_cast<View*>(client.get());
            if (!view) return;
            if (state == 0) {
                view->show();
            } else {
                view->hide();
                state = -1;
            }
            ticks = kBlinkTicks;
        }
    };
};

// The greeting of the first home page while the browser is open.
class HomeGreeting : public Script {
public:
    HomeGreeting() { name = "homoscript"; }
    ~HomeGreeting() override { dropSound(); }
    // State 0 plays the greeting with this script as the sound's client, so the sound's end moves
    // the script on. The skippable stream plays once per game, in the opening room with mail
    // waiting; every other time the plain home greeting plays.
    void enterState(int) override {
        if (state == 0) {
            sound_ = new Sound;
            const bool opening = currentRoom && currentRoom->name == kOpeningRoom;
            if (opening && inboxHasMail() && !openingGreetingPlayed) {
                sound_->skippable = 1;
                openingGreetingPlayed = true;
                sound_->playStream(OPENING_GREETING_STREAM, this);
            } else {
                sound_->playNumberFor(HOME_GREETING_SOUND, this);
            }
        } else {
            // Detaching from the screen ends the greeting; a script left without a client disposes
            // itself instead.
            if (Object* screen = client.get()) screen->attachScript(nullptr);
            else dispose();
        }
    }

private:
    // Stopped before it is cleared, so a greeting still playing does not outlive the script.
    void dropSound() {
        if (!sound_) return;
        sound_->stop();
        objClear(sound_);
    }
    Sound* sound_ = nullptr;
};

// pressX and pressY place the press animation; a button's loop is its entry's index here.
struct HomeLink {
    const char* objectName;
    int x, y, pressX, pressY;
    const char* hint;
};
// The order picks the action in HomeLinkButton::cue: 0 opens mail, 1 the data page, 2 the news
// page, 3 goes online.
constexpr HomeLink kHomeLinks[] = {
    {"comlink", 17, 89, 20, 93, "Video, Voice and Electronic Mail"},
    {"datalink", 446, 89, 373, 93, "Connect to InteLink Agencies"},
    {"notelink", 446, 258, 372, 216, "Online Newscasts, National Intelligence Daily"},
    {"travellink", 17, 258, 20, 216, "Go Online"},
};

// Plays a link button's press, then cues the button.
class ButtonPress : public ScreenProp {
public:
    ButtonPress(ScreenButton* button, int atX, int atY) {
        name = "buttanim";
        interval = kPressSpeed;
        initView(atX, atY, VIEW_HOME_LINK_PRESS, button->loop, 0);
        attachScript(new PressScript, button);
    }

private:
    class PressScript : public Script {
    public:
        PressScript() { name = "animscript"; }
        // State 0 waits one tick; state 1 runs the press loop to its end with EndLoop cueing this
        // script; the last state disposes the animation and cues the button. Without a prop the
        // script cues itself and skips straight to that last state.
        void enterState(int) override {
            auto* prop = dynamic_cast<ScreenProp*>(client.get());
            if (state == 0) {
                ticks = 1;
            } else if (state == 1) {
                if (prop) prop->attachCycler(new EndLoop(prop, this));
                else cue();
            } else {
                // The button is cued as the script goes; the animation with it.
                Object* button = caller.get();
                caller = nullptr;
                if (prop) prop->dispose();
                if (button) button->cue();
            }
        }
    };
};

// Only with FLAG_ONLINE set; the current screen's script is detached first, which ends a greeting
// still playing. Queued input is flushed either way.
void travelOnline() {
    if (flagOn(FLAG_ONLINE)) {
        if (currentPuzzle)
            if (ToolScreen* screen = currentPuzzle->currentScreen.get()) screen->attachScript(nullptr);
        runOnlineCallOut(onlineStartPageAddress());
    } else {
        errInfo("No online component available.");
    }
    flushInputMessages();
}

// Parallel arrays by agency index: index 2 is "dealink" at (20, 165), drawn with loop 3 of
// VIEW_DATA_LINKS, and opens page 99800.
constexpr int kAgencyPages[] = {99600, 99002, 99800, 99250, 99500, 99200, 99700};
constexpr const char* kAgencyNames[] = {"atflink", "cialink", "dealink", "fbilink", "nrolink", "nsalink", "ussslink"};
constexpr int kAgencyY[] = {86, 128, 165, 202, 237, 273, 309};
constexpr int kAgencyX = 20;
constexpr int kWireX = 144, kWireY = 65, kWireSpeed = 12;

// The agency page's wire: its loop again and again.
class Wire : public ScreenProp {
public:
    // EndLoop cues the wire itself at the loop's end, so each cue restarts it from cel 0 and the
    // wire loops for as long as it lives.
    Wire() { name = "wireanim"; }
    void cue() override {
        setCel(0);
        attachCycler(new EndLoop(this, this));
    }
};

} // namespace

// Lets the opening room's greeting play again after a reset.
void homePageResetGlobals() { openingGreetingPlayed = false; }

// ---------------------------------------------------------------- HomepageText

HomepageText::HomepageText(int page) : HTMLPage(Bare{}) {
    // Read like a page, but lower down and without a screen of its own.
    pageWords.pageMargin = kHomeTextMargin;
    pageWords.pageTop = kHomeTextTop;
    pageBackground = nullptr;
    file->reset();
    number = page;
    // The whole page is read at once, not typed out; a page that cannot be opened leaves the text
    // empty, and a non-positive size reads as empty.
    const char* bytes = resOpenPage(page);
    if (!bytes) {
        errDebug("page %d cannot be had: an empty home page", page);
        return;
    }
    const int32_t size = resPageSize();
    file->reader.setText(reinterpret_cast<const uint8_t*>(bytes), size > 0 ? static_cast<size_t>(size) : 0);
    file->size = file->reader.textSize;
    file->reader.readAll();
    resClosePage();
    resPurge(page, RES_HTM);
}

// ---------------------------------------------------------------- Homepage

Homepage::Homepage() {
    name = "Homepage";
    paintBackdrop(VIEW_HOME_BACKDROP);
    if (IntrPuzzButton* home = webHomeButton.get()) home->setCel(BUTTON_DISABLED);
    inputMode = MODE_TOOL_SCREEN;
    // Checked before init, so the greeting below depends only on earlier visits in the history.
    const bool shownBefore = screenHistory && screenHistory->findByNumber(TOOL_HOME_PAGE);
    init(TOOL_HOME_PAGE);
    pageState[1] = HOME_HELP_PAGE;
    for (const HomeLink& link : kHomeLinks) {
        // The loop is the link's index in kHomeLinks, found from the entry's address.
        auto* button = new HomeLinkButton(link.objectName, static_cast<int>(&link - kHomeLinks), link.x, link.y);
        new HintFeature(button->x, button->y, button->width, button->height, link.hint);
    }
    if (inboxHasMail()) new MailAlert;
    // The chrome's mail button and its flash go while the home page shows its own mail link;
    // dispose shows the button again.
    if (auto* mail = dynamic_cast<ComlinkButton*>(comlinkButton.get())) {
        mail->hide();
        if (LinkFlash* flash = mail->flash.get()) flash->dispose();
    }
    // The latest flag wins: hotel talk gives the late text, else the embassy scene the middle one,
    // else the early one.
    const int page = flagOn(FLAG_HOTEL_TALK_BEGUN)     ? HOME_TEXT_LATE
                     : flagOn(FLAG_EMBASSY_FIRST_SCENE) ? HOME_TEXT_MIDDLE
                                                     : HOME_TEXT_EARLY;
    text = new HomepageText(page);
    // The text is kept or erased with the home page, which has the history
    // entry the text itself never gets.
    text->file->screen = this;
    if (!shownBefore) attachScript(new HomeGreeting);
}

Homepage::~Homepage() { objClear(text); }

int Homepage::onEvent(EventRecord* event) { return text ? text->onEvent(event) : 0; }

void Homepage::dispose() {
    // The pointer is cleared first so the destructor's objClear does not reach the text a second
    // time.
    if (HomepageText* leaving = text) {
        text = nullptr;
        leaving->dispose();   // its file and sound go now, the object at the end of the tick
    }
    if (IntrPuzzButton* mail = comlinkButton.get()) mail->show();
    attachScript(nullptr);
    ToolScreen::dispose();
}

// ---------------------------------------------------------------- home links

HomeLinkButton::HomeLinkButton(const char* objectName, int linkLoop, int atX, int atY) {
    name = objectName;
    initView(atX, atY, VIEW_HOME_LINKS, linkLoop, 0);
    makeOpaque();
}

// The controls stay off until cue, which the press animation calls when it ends.
void HomeLinkButton::action() {
    if (currentUser) currentUser->setControls(0);
    const HomeLink& link = kHomeLinks[loop];
    new ButtonPress(this, link.pressX, link.pressY);
}

void HomeLinkButton::cue() {
    if (currentUser) currentUser->setControls(1);
    if (!currentPuzzle) return;
    const int which = loop;
    // Going online keeps the host open, and no new screen is built.
    if (which == 3) {
        travelOnline();
        return;
    }
    // Only the first "comlinkinfo" object among the chrome objects is disposed, before the mail
    // screen opens.
    if (which == 0 && puzzleObjects)
        for (Node* n = puzzleObjects->firstNode(); n; n = n->next)
            if (Object* info = n->element(); info && info->name == "comlinkinfo") {
                info->dispose();
                break;
            }
    // The link index was copied into a local above, since disposing the host takes this button
    // with it.
    currentPuzzle->dispose();   // this button goes with the screen
    flushInputMessages();
    if (which == 0) makeScreen(TOOL_MAIL_PAGE, std::string());
    else if (which == 1) new DataPage;
    else new HTMLPage(NEWS_PAGE);
}

// ---------------------------------------------------------------- DataPage

DataPage::DataPage() {
    name = "datapage";
    paintBackdrop(VIEW_DATA_BACKDROP);
    for (int i = 0; i < 7; ++i) new AgencyButton(kAgencyNames[i], i);
    auto* wire = new Wire;
    wire->interval = kWireSpeed;
    wire->initView(kWireX, kWireY, VIEW_DATA_LINKS, 0, 0);
    wire->cue();
    inputMode = MODE_TOOL_SCREEN;
    // The data greeting plays on a first visit only, checked before init as on the home page.
    if (!screenHistory || !screenHistory->findByNumber(TOOL_DATA_PAGE)) {
        sound = new Sound;
        sound->playNumberFor(DATA_GREETING_SOUND, nullptr);
    }
    init(TOOL_DATA_PAGE);
}

DataPage::~DataPage() {
    if (sound) sound->stop();
    objClear(sound);
}

AgencyButton::AgencyButton(const char* objectName, int index) : page(kAgencyPages[index]) {
    name = objectName;
    initView(kAgencyX, kAgencyY[index], VIEW_DATA_LINKS, index + 1, 0);
}

void AgencyButton::action() {
    if (!currentPuzzle) return;
    // Copied into a local before the host is disposed, since that takes this button with it.
    const int target = page;   // this button goes with the screen
    currentPuzzle->dispose();
    new HTMLPage(target);
}

// ---------------------------------------------------------------- backdrops

NotePage::NotePage() {
    name = "notepage";
    paintBackdrop(VIEW_NOTE_BACKDROP);
    inputMode = MODE_TOOL_SCREEN;
    init(TOOL_NOTE_PAGE);
}

TravelPage::TravelPage() {
    name = "travelpage";
    paintBackdrop(VIEW_NOTE_BACKDROP);
    inputMode = MODE_TOOL_SCREEN;
    init(TOOL_TRAVEL_PAGE);
}
