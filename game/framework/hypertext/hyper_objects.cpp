/*
 * The objects a page leaves behind and the small scripts that drive them. Three globals are shared
 * by them: linkSoundBusy, pageSoundAnnouncer and pageBackground; boot and shut-down reset them. A
 * click on a HyperFeature sets its flag, then goes online, opens a tool screen or page, or plays a
 * sound, by the shape of its target. Timed jumps run through PageWait and PauseScript, which leave
 * pageState[3] and waitPage for openPendingPage. VisitedPage and PlayedSound join global lists
 * that pageListHolds searches.
 */
#include "game/framework/hypertext/hyper_objects.h"

#include <algorithm>

#include "dvelt/gfx/cursor.h"
#include "dvelt/res/advres.h"
#include "dvelt/sound/winmush.h"
#include "dvelt/sound/winsndh.h"
#include "dvelt/gfx/advsprt.h"
#include "dvelt/gfx/wintext.h"
#include "game/framework/input/cursor.h"
#include "game/framework/views/cycle.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/game/main_game.h"
#include "game/framework/toolhost/screen_factory.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/hypertext/html_file.h"
#include "game/framework/hypertext/html_page.h"
#include "game/framework/hypertext/online_link.h"
#include "game/framework/hypertext/page_reader.h"

int32_t linkSoundBusy = 0;
PageSoundAnnouncer* pageSoundAnnouncer = nullptr;
ObjectRef<ScreenView> pageBackground;

namespace {

constexpr int kMarqueeFace = 3;
constexpr int kLinkCursorType = 1;

// "sounddelay": a second sound link is ignored for one second.
class SoundDelayScript : public Script {
public:
    SoundDelayScript() { name = "sounddelay"; }
    void enterState(int) override {
        // State 0 starts the one-second wait; any later state clears the flag.
        if (state == 0) {
            linkSoundBusy = 1;
            seconds = 1;
        } else {
            linkSoundBusy = 0;
        }
    }
};

// "scrollerscript": one step of the marquee, then a fresh script.
class ScrollerScript : public Script {
public:
    ScrollerScript() { name = "scrollerscript"; }
    void enterState(int) override {
        auto* marquee = dynamic_cast<Scroller*>(client.get());
        if (!marquee) return;
        if (state == 0) {
            // The position wraps before end: with end 25 it runs 1 to 24, then back to 0.
            if (++marquee->position > marquee->end - 1) marquee->position = 0;
            ticks = marquee->speed;   // no SPEED=: the wait never ends
        } else {
            marquee->step();
            // Each step attaches a fresh script, so the marquee keeps moving until it is disposed.
            marquee->attachScript(new ScrollerScript);
        }
    }
};

// "announcescript": the page sound after one second.
class AnnounceScript : public Script {
public:
    AnnounceScript() { name = "announcescript"; }
    void enterState(int) override {
        auto* announcer = dynamic_cast<PageSoundAnnouncer*>(client.get());
        if (!announcer) return;
        if (state == 0) {
            seconds = 1;
            return;
        }
        // A file sound is streamed by its number; otherwise play uses the number set in the
        // announcer's constructor.
        if (announcer->fromFile) announcer->sound->playStream(announcer->number, nullptr);
        else announcer->sound->play();
        // Detaching the script makes the announcement play once.
        announcer->attachScript(nullptr);
    }
};

// "pausescript": input waits, then the host opens the page.
class PauseScript : public Script {
public:
    PauseScript() { name = "pausescript"; }
    void enterState(int) override {
        auto* wait = dynamic_cast<PageWait*>(client.get());
        if (!wait) return;
        if (state == 0) {
            if (gameObject) gameObject->blockInput();
            seconds = wait->seconds;
        } else {
            // Input stays blocked until openPendingPage unblocks it.
            pageState[3] = 1;
            pageWords.waitPage = wait->page;
        }
    }
};

// The sound a sound link plays on: the page's own, or for another screen
// one made on demand that goes with that screen.
Sound* linkSound() {
    ToolScreen* screen = currentPuzzle ? currentPuzzle->currentScreen.get() : nullptr;
    if (auto* page = dynamic_cast<HTMLPage*>(screen)) {
        if (!page->sound) page->sound = new Sound;
        return page->sound;
    }
    if (!currentPuzzle) return nullptr;
    // The made sound is found again by its name, so repeated clicks on that screen reuse one
    // sound.
    for (Node* n = currentPuzzle->firstNode(); n; n = n->next)
        if (auto* s = dynamic_cast<Sound*>(n->element()); s && s->name == "pagesound") return s;
    auto* onDemand = new Sound;
    onDemand->name = "pagesound";
    currentPuzzle->add(onDemand);
    return onDemand;
}

} // namespace

bool pageListHolds(List* list, int number) {
    if (!list) return false;
    // Each node is checked as both kinds, so one function serves visitedPages and playedSounds.
    for (Node* n = list->firstNode(); n; n = n->next) {
        if (auto* page = dynamic_cast<VisitedPage*>(n->element()); page && page->number == number) return true;
        if (auto* sound = dynamic_cast<PlayedSound*>(n->element()); sound && sound->number == number) return true;
    }
    return false;
}

// ---------------------------------------------------------------- HyperPrint

HyperPrint::HyperPrint(std::string_view run, const RunStyle& runStyle, int textPriority) {
    name = "HyperPrint";
    priority = textPriority;
    height = static_cast<int16_t>(runStyle.height);
    style = runStyle.style;
    colour = runStyle.colour;
    x = runStyle.x;
    y = runStyle.y;
    draw(std::string(run).c_str());
    // The text port cuts what does not fit: a link covers what was drawn.
    if (Sprite* drawn = shown() ? txtSprite(handle) : nullptr) size = {drawn->rect.width, drawnHeight};
    else size = {0, drawnHeight};
}

// ---------------------------------------------------------------- HyperFeature

HyperFeature::HyperFeature(std::string_view linkTarget, int linkFlag, FeatureList* linkList)
    : target(linkTarget.substr(0, PAGE_TARGET_MAX)), flag(linkFlag), linkList_(linkList) {
    name = "HyperFeature";
    addVerb(ANY_VERB);
    // Front insertion keeps the newest link first for HTMLFile::linkRect.
    if (linkList_) linkList_->addToFront(this);
}

HyperFeature::~HyperFeature() = default;

void HyperFeature::setRect(int x, int y, int width, int height) {
    left = x;
    top = y;
    right = x + width;
    bottom = y + height;
}

void HyperFeature::highlight() {
    if (gameObject && hyperCursor) gameObject->setGameCursor(hyperCursor);
}

void HyperFeature::dispose() {
    addVerb(0);
    // The link leaves its list before the base dispose runs.
    if (linkList_) linkList_->release(this);
    linkList_ = nullptr;
    Object::dispose();
}

int HyperFeature::actOnVerb(int) { return click(); }

// The flag is set first, whatever the target. A target starting with 'H' goes online before any
// dot check. "2005.HTM" opens page 2005 and records the visit. "PUZZ…" with 'H' after the dot
// opens a tool screen. 'W' or 'S' after the dot plays sound n, streamed for 'S'. With no dot, or
// nothing after it, only the flag changes.
int HyperFeature::click() {
    if (flag && storyFlags) storyFlags->set(flag);
    if (!target.empty() && target[0] == 'H') {
        clickOnline();
        return 1;
    }
    const size_t dot = target.find('.');
    if (dot == std::string::npos || dot + 1 >= target.size()) return 1;
    const int n = pageNumber(target.c_str());
    const char kind = target[dot + 1];
    if (kind == 'H') {
        if (target.compare(0, 4, "PUZZ") == 0) {
            // The copy is taken because disposing the puzzle disposes this feature and its target.
            std::string tool = target;   // this link goes with the screen
            if (currentPuzzle) currentPuzzle->dispose();
            makeScreenByName(tool);
        } else {
            if (currentPuzzle) currentPuzzle->dispose();
            // The constructor draws the whole page before the visit is recorded.
            new HTMLPage(n);
            new VisitedPage(n);
        }
    } else if (kind == 'W' || kind == 'S') {
        clickSound(n, kind == 'S');
    }
    return 1;
}

void HyperFeature::clickOnline() {
    runOnlineCallOut(onlineLinkAddress(target));
    flushInputMessages();
}

void runOnlineCallOut(const std::string& address) {
    // Sound and music drivers are released and the system arrow shown for the length of the
    // call-out, then each is restored.
    sndReleaseDriver();
    musRelease();
    curUseSystemCursor(CUR_ARROW);
    if (auto* game = dynamic_cast<MainGame*>(gameObject)) game->onlineCallOut(address);
    curUseSpriteCursor();
    sndAcquireDriver();
    musAcquire();
}

void HyperFeature::clickSound(int number, bool fromFile) {
    // For one second after a sound link, further sound links are ignored.
    if (linkSoundBusy) return;
    // The page's announced sound is stopped so two page sounds never overlap.
    if (pageSoundAnnouncer && pageSoundAnnouncer->sound) pageSoundAnnouncer->sound->stop();
    Sound* sound = linkSound();
    if (!sound) return;
    sound->stop();
    sound->number = number;
    if (fromFile) sound->playStream(number, nullptr);
    else sound->play();
    // The delay script rides on the current screen, so it goes with that screen.
    if (ToolScreen* screen = currentPuzzle ? currentPuzzle->currentScreen.get() : nullptr)
        screen->attachScript(new SoundDelayScript);
}

// ---------------------------------------------------------------- Scroller

Scroller::Scroller(std::string_view run, int atX, int atY, int marqueeWidth, int marqueeSpeed)
    : x(atX), y(atY), width(marqueeWidth), speed(marqueeSpeed) {
    name = "scroller";
    run = run.substr(0, SCROLLER_TEXT_MAX);
    // Example: run "NEWS" with width 10 gives ten spaces then "NEWS" and end 14, so the text
    // enters from the right. Width is clamped so spaces plus run fit in SCROLLER_TEXT_MAX.
    width = std::clamp<int32_t>(width, 0, SCROLLER_TEXT_MAX - static_cast<int32_t>(run.size()));
    text.assign(static_cast<size_t>(width), ' ');
    text.append(run);
    end = static_cast<int32_t>(run.size()) + width;
    print = new Print;
    print->face = kMarqueeFace;
    print->height = 18;
    print->style = 0;
    print->colour = 0;
    print->x = x;
    print->y = y;
    attachScript(new ScrollerScript);
    if (currentPuzzle) currentPuzzle->add(this);
}

Scroller::~Scroller() {
    // The last frame is stamped into the background before the Print is freed.
    if (print) print->stamp();
    objClear(print);
}

void Scroller::step() {
    print->erase();
    // Near the tail substr returns fewer than width characters; past the text the window is empty.
    window = position < static_cast<int32_t>(text.size()) ? text.substr(static_cast<size_t>(position), width)
                                                          : std::string();
    // An empty window is drawn without a slot check; a non-empty one needs a free text slot.
    if (window.empty() || !currentHTMLFile || currentHTMLFile->textSlotFree()) print->draw(window.c_str());
}

// ---------------------------------------------------------------- HyperAnim

HyperAnim::HyperAnim() {
    name = "hyperAnim";
    interval = PAGE_ANIMATION_SPEED;
}

// Each finished loop attaches a new EndLoop, so the animation never stops.
void HyperAnim::cue() { attachCycler(new EndLoop(this, this)); }

// ---------------------------------------------------------------- remembered numbers

VisitedPage::VisitedPage(int pageNumber) : number(pageNumber) {
    name = "VisitedPage";
    if (visitedPages) visitedPages->addToFront(this);
}

void VisitedPage::dispose() {
    if (visitedPages) visitedPages->release(this);
    Object::dispose();
}

PlayedSound::PlayedSound(int soundNumber) : number(soundNumber) {
    name = "PlayedSound";
    if (playedSounds) playedSounds->addToFront(this);
}

void PlayedSound::dispose() {
    if (playedSounds) playedSounds->release(this);
    Object::dispose();
}

// ---------------------------------------------------------------- page sound and timed jump

PageSoundAnnouncer::PageSoundAnnouncer(int soundNumber, bool file) : number(soundNumber), fromFile(file) {
    name = "PageSoundAnnouncer";
    sound = new Sound;
    sound->number = soundNumber;
    if (currentPuzzle) currentPuzzle->add(this);
    attachScript(new AnnounceScript);
}

PageSoundAnnouncer::~PageSoundAnnouncer() {
    if (pageSoundAnnouncer == this) pageSoundAnnouncer = nullptr;
    objClear(sound);
}

void PageSoundAnnouncer::dispose() {
    if (currentPuzzle) currentPuzzle->release(this);
    Object::dispose();
}

PageWait::PageWait(int waitSeconds, int jumpPage) : seconds(waitSeconds), page(jumpPage) {
    name = "PageWait";
    if (currentPuzzle) currentPuzzle->add(this);
    attachScript(new PauseScript);
}

void PageWait::dispose() {
    if (currentPuzzle) currentPuzzle->release(this);
    Object::dispose();
}

void openPendingPage() {
    // The wait's page replaces the whole current puzzle; input blocked by PauseScript is unblocked
    // first.
    if (currentPuzzle) currentPuzzle->dispose();
    if (gameObject) gameObject->unblockInput();
    new HTMLPage(pageWords.waitPage);
    new VisitedPage(pageWords.waitPage);
}

// ---------------------------------------------------------------- boot

namespace {

void resetPageGlobals() {
    // The page words, link sound flag, announcer, background and current file are forgotten, not
    // disposed.
    pageWordsReset();
    linkSoundBusy = 0;
    pageSoundAnnouncer = nullptr;
    pageBackground = nullptr;
    currentHTMLFile = nullptr;
}

} // namespace

void hypertextBootObjects() {
    resetPageGlobals();
    // Any old link cursor is freed before the new one is made, so a second boot does not leave
    // two.
    objClear(hyperCursor);
    hyperCursor = new VeltCursor;
    hyperCursor->name = "hyperCursor";
    hyperCursor->view = VIEW_LINK_CURSOR;
    hyperCursor->loop = 0;
    hyperCursor->cel = 0;
    hyperCursor->type = kLinkCursorType;
}

void hypertextShutdownObjects() {
    objClear(hyperCursor);
    resetPageGlobals();
}
