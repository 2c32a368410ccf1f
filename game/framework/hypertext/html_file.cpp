/*
 * Turns what the page reader finds into live objects. Each printed run becomes a HyperPrint kept
 * in runs, each link a HyperFeature put at the front of links, and pictures, rules, sounds, waits
 * and mails become screen objects or queued messages. Most builders do nothing without a current
 * puzzle, because the objects join its screen. linkRect sizes the newest link, so the reader must
 * call it after link. dispose stamps or erases the printed runs and then dropLists frees the three
 * lists.
 */
#include "game/framework/hypertext/html_file.h"

#include "dvelt/gfx/wintext.h"
#include "dvelt/shell/apperror.h"
#include "game/framework/views/cycle.h"
#include "game/framework/views/feature.h"
#include "game/framework/story/flags.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/objects/list.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/toolhost/widgets.h"
#include "game/framework/hypertext/email_send.h"
#include "game/framework/hypertext/hyper_objects.h"
#include "game/framework/hypertext/mail.h"

HTMLFile* currentHTMLFile = nullptr;

namespace {

// Where a picture landed; one that could not be drawn takes no room.
PageRect rectOf(const View& view, int x, int y) {
    return view.drawn() ? PageRect{view.left, view.top, view.right, view.bottom} : PageRect{x, y, x, y};
}

} // namespace

HTMLFile::HTMLFile() {
    name = "HTMLFile";
    pageWords.pendingLinkFlag = 0;
    pageWords.nextRunX = pageWords.nextRunY = 0;
    pageWords.scrollWidth = pageWords.scrollSpeed = 0;
    reader.penX = pageWords.pageMargin;
    reader.penY = pageWords.pageTop;
    typedLetters = new List;
    links = new FeatureList;
    runs = new List;
}

HTMLFile::~HTMLFile() {
    // Without this the global would keep pointing at a destroyed file.
    if (currentHTMLFile == this) currentHTMLFile = nullptr;
    dropLists();
}

void HTMLFile::dropLists() {
    // The links first: a link's own dispose looks for this list.
    objClear(links);
    objClear(runs);
    objClear(typedLetters);
}

void HTMLFile::dispose() {
    if (links) links->dispose();
    if (runs) {
        // The screen the text is shown on, else the one on display.
        ToolScreen* shown = screen ? screen.get() : currentPuzzle ? currentPuzzle->currentScreen.get() : nullptr;
        // screen is a weak reference; when it and the current puzzle are both gone, shown is null
        // and every run is erased rather than stamped.
        const bool keep = shown && shown->historyEntry && storyFlags && storyFlags->test(FLAG_PAGE_TEXT_KEPT);
        for (Node* n = runs->firstNode(); n; n = n->next)
            if (auto* run = dynamic_cast<Print*>(n->element())) keep ? run->stamp() : run->erase();
        runs->dispose();
    }
    dropLists();
}

// The latch is per file, so per page: three runs with no slot free give three false results but
// only one log line.
bool HTMLFile::textSlotFree() {
    if (txtFreeSlot() >= 0) return true;
    if (!textsRanOut_) errDebug("page text skipped: every text slot is in use");
    textsRanOut_ = true;
    return false;
}

RunSize HTMLFile::drawRun(std::string_view text, const RunStyle& style) {
    // A skipped run reports a value-initialised size, so the reader gets no width from it.
    if (!textSlotFree()) return {};
    auto* run = new HyperPrint(text, style, textPriority);
    runs->add(run);
    return run->size;
}

void HTMLFile::scroller(std::string_view text, int x, int y, int width, int speed) {
    // The Scroller adds itself to the current puzzle, so nothing here keeps it.
    if (currentPuzzle) new Scroller(text, x, y, width, speed);
}

void HTMLFile::background(int view) {
    if (!currentPuzzle) return;
    if (ScreenView* old = pageBackground.get()) {
        // The global is cleared before the old picture is disposed, so it never names a disposed
        // view.
        pageBackground = nullptr;
        old->dispose();
    }
    auto* picture = new ScreenView;
    picture->name = "backgrnd";
    picture->initView(PAGE_BACKGROUND_X, PAGE_BACKGROUND_Y, view, 0, 0);
    picture->makeOpaque();
    picture->stamp();
    pageBackground = picture;
}

PageRect HTMLFile::picture(int view, int x, int y, bool keepTransparent, bool looping) {
    if (!currentPuzzle) return {x, y, x, y};
    // A looping picture restarts itself: HyperAnim::cue attaches a fresh EndLoop each time a loop
    // ends.
    if (looping) {
        auto* animation = new HyperAnim;
        animation->initView(x, y, view, 0, 0);
        if (!keepTransparent) animation->makeOpaque();
        animation->attachCycler(new EndLoop(animation, animation));
        return rectOf(*animation, x, y);
    }
    auto* still = new ScreenView;
    still->name = "hyperbutton";
    still->initView(x, y, view, 0, 0);
    if (!keepTransparent) still->makeOpaque();
    PageRect rect = rectOf(*still, x, y);
    still->stamp();
    return rect;
}

PageRect HTMLFile::rule(int x, int y) {
    if (!currentPuzzle) return {x, y, x, y};
    auto* line = new ScreenView;
    line->name = "hyperrule";
    line->initView(x, y, VIEW_PAGE_RULE, 0, 0);
    PageRect rect = rectOf(*line, x, y);
    line->stamp();
    return rect;
}

void HTMLFile::pageSound(int sound, bool fromFile, bool repeat) {
    if (!currentPuzzle || pageListHolds(playedSounds, sound)) return;
    pageSoundAnnouncer = new PageSoundAnnouncer(sound, fromFile);
    if (!repeat) new PlayedSound(sound);
}

void HTMLFile::link(std::string_view target, int flag) { new HyperFeature(target, flag, links); }

void HTMLFile::linkRect(const PageRect& rect) {
    // HyperFeature's constructor puts each link at the front of the list, so the first node is the
    // link made last. With no links, nothing is sized.
    Node* newest = links ? links->firstNode() : nullptr;
    if (auto* feature = newest ? dynamic_cast<Feature*>(newest->element()) : nullptr) {
        feature->left = rect.left;
        feature->top = rect.top;
        feature->right = rect.right;
        feature->bottom = rect.bottom;
    }
}

void HTMLFile::hint(std::string_view text, int x, int y, int width, int height) {
    // The temporary string lives until the end of this statement, which covers the HintFeature
    // constructor's use of its C string.
    if (currentPuzzle) new HintFeature(x, y, width, height, std::string(text).c_str());
}

// visitedPages holds a VisitedPage for each page opened by a link or a timed jump.
bool HTMLFile::visited(int page) { return pageListHolds(visitedPages, page); }

void HTMLFile::setFlag(int flag) {
    if (storyFlags) storyFlags->set(flag);
}

void HTMLFile::clearFlag(int flag) {
    if (storyFlags) storyFlags->clear(flag);
}

bool HTMLFile::testFlag(int flag) { return storyFlags && storyFlags->test(flag); }

void HTMLFile::setPageState(int word, int32_t value) { pageState[word] = value; }

void HTMLFile::timedJump(int seconds, int page) {
    // The page holding the wait leaves the history: the page it jumps to
    // takes its place.
    if (screenHistory && screenHistory->back()) screenHistory->truncate();
    // The history is cut only when it has a back entry.
    if (seconds > 0) {
        if (currentPuzzle) new PageWait(seconds, page);
        return;
    }
    // A wait of no time would block input for good: the jump is due at once.
    pageWords.waitPage = page;
    pageState[3] = 1;
}

void HTMLFile::textMail(std::string_view subject, int page, int flag) {
    // A text mail is queued with no delay.
    TextMail::sendLater(std::string(subject), page, flag, 0);
}

void HTMLFile::videoMail(std::string_view subject, std::string_view movie, int flag, int delaySeconds) {
    VideoMail::sendLater(std::string(subject), std::string(movie), flag, delaySeconds);
}

void HTMLFile::choices(const std::vector<std::string>& entries, int kind) {
    // Without an open report form the list is dropped.
    if (EmailSend* form = emailSend.get()) form->showChoices(entries, kind);
}
