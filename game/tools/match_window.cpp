// The face tool's search and result window: matching the composite against
// the suspect records, the search animation, the window's docking, opening
// and dragging, and the result buttons.
#include <algorithm>

#include "dvelt/gfx/advsprt.h"
#include "dvelt/shell/advlist.h"
#include "game/framework/views/cycle.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/html_page.h"
#include "game/tools/match.h"
#include "game/tools/window_drag.h"

// Runs the face tool's search window: matchingRecords compares the composite's feature cels with
// each suspect record, and MatchTool::runMatch turns the matches into a list of result pictures
// and pages. The player steps through that list with the prev, next and page buttons, which all
// hang off the one IdWindow held in currentIdWindow. Opening the window from its dock plays an
// Explode script that grows clones of a hidden thumbnail. When that script was started by the
// search button, it ends by starting an IdAnim, and the match runs when the animation cues. The
// title bar, the drag box and the drag area together move the window and every part placed
// relative to its open corner.
ObjectRef<IdWindow> currentIdWindow;

namespace {

// Exists only while a drag is under way; IdTitleBar::onEvent makes it and
// IdWindowDragArea::onEvent disposes it when the drag ends.
ObjectRef<IdDragBox> dragBox;
// Set by the IdWindowDragArea constructor, so a title bar can raise the area to the front of the
// puzzle when a drag starts.
ObjectRef<IdWindowDragArea> dragArea;

constexpr int kThumbnailScale = 32;   // of 512: one sixteenth
constexpr int kThumbnailX = 86, kThumbnailY = 352;
constexpr int kCloneScale = 1024;     // double size

// Does nothing when there is no current user. Controls go off while the search or the opening
// runs, and IdAnim::cue or the end of Explode turns them back on.
void setControls(int on) {
    if (currentUser) currentUser->setControls(on);
}


// Stops whatever the tool sound is playing, so a new cue replaces the old one instead of
// overlapping it.
void playOnToolSound(int sound) {
    MatchTool* tool = matchTool.get();
    if (!tool || !tool->toolSound) return;
    tool->toolSound->stop();
    tool->toolSound->playNumberFor(sound, nullptr);
}

// The tag check keeps a sprite that has already gone from being removed a second time. The pointer
// is cleared in every case, so a second call does nothing.
void removeSprite(Sprite*& sprite, SpriteTag tag) {
    if (sprite && spriteAlive(sprite, tag)) sprRemove(sprite);
    sprite = nullptr;
}

// The places of the window's parts, from openX, openY.
struct PartPlace {
    int loop, cel, dx, dy, priority;
};
// Each row gives a part's offset from the window's open corner (openX, openY), so moveIdWindow can
// re-place every part by adding the new corner.
constexpr PartPlace kDock{LOOP_DOCK, 1, 119, 4, 512};
constexpr PartPlace kStatus{LOOP_STATUS, 0, 22, 127, 530};
constexpr PartPlace kPicture{0, 0, 7, 25, 555};
constexpr PartPlace kPrev{LOOP_PREV, 0, 7, 173, 512};
constexpr PartPlace kNext{LOOP_NEXT, 0, 40, 173, 512};
constexpr PartPlace kPage{LOOP_PAGE, 0, 74, 173, 512};
// The search animation uses the same offset as the result picture, so it plays over the area where
// a result will appear.
constexpr int kAnimDx = 7, kAnimDy = 25, kAnimPriority = 525;
// Cycle speed 3, as every prop: a cel once more than 3 ticks have passed.
constexpr int kAnimSpeed = 3;
constexpr int kTitleDx = 4, kTitleDy = 4, kTitleWidth = 108, kTitleHeight = 17;
// A fixed screen place. The undock icon is not among the parts that moveIdWindow re-places.
constexpr int kUndockX = 396, kUndockY = 351;

} // namespace

// ---------------------------------------------------------------- matching

std::array<bool, SUSPECT_RECORDS> matchingRecords(const MatchTool& tool, int hostTool) {
    // One flag per record. A record is true when its feature lists, its feature set byte and the
    // host tool's rules all admit it.
    std::array<bool, SUSPECT_RECORDS> found{};
    // The order in which the feature lists are stored in each record. Each list is a run of cels
    // closed by LIST_END.
    static constexpr FeaturePart kListParts[] = {FeaturePart::Face, FeaturePart::Eyes, FeaturePart::Nose,
                                                 FeaturePart::Mouth, FeaturePart::Hair, FeaturePart::Beard};
    for (int j = 0; j < SUSPECT_RECORDS; ++j) {
        const SuspectRecord& record = suspectRecords[j];
        // Read position in record.bytes. It keeps advancing across all six lists even after a part
        // has failed, so each part always reads its own list.
        int at = 0;
        bool fits = true;
        for (FeaturePart part : kListParts) {
            const FeatureView* view = tool.feature(part);
            // A part with no view is looked up as cel -1.
            const int cel = view ? view->cel : -1;
            bool listed = false;
            // Scans the whole list, not just up to the first hit, so that at ends on the end mark.
            // For example, with bytes {3, 5, END, 2, END, ...} and a face cel of 5, the face is
            // listed, at stops on the END at 2, and the step below moves it to 3 for the eyes.
            while (at < SUSPECT_RECORD_BYTES && record.bytes[at] != LIST_END) {
                if (record.bytes[at] == cel) listed = true;
                ++at;
            }
            // A list that runs to SUSPECT_RECORD_BYTES with no end mark leaves at past the last
            // byte, and the check below then rejects the record.
            ++at;   // past the end mark
            if (!listed) fits = false;
        }
        // After the six lists, the next byte must equal featureSetChoice. A record whose lists
        // fill every byte has no such byte and never matches.
        if (!fits || at >= SUSPECT_RECORD_BYTES || record.bytes[at] != featureSetChoice) continue;
        // Record 14 can match only when searchSwitch is 1, and every other record only when it is
        // 0.
        if (searchSwitch != (j == 14 ? 1 : 0)) continue;
        // Under host tool 32, only record 0 can match.
        if (hostTool == 32 && j != 0) continue;
        if (hostTool == 39) {
            // Under host tool 39, a subject view of 99912 admits only record 10, and any other
            // subject view admits only records 11 to 14.
            const bool admitted = tool.subjectView == 99912 ? j == 10 : (j >= 11 && j <= 14);
            if (!admitted) continue;
        }
        found[j] = true;
    }
    return found;
}

void MatchTool::runMatch() {
    // Appends to the result arrays from resultCount onward. IdAnim::cue zeroes resultCount before
    // calling this, so each search starts a fresh list.
    const std::array<bool, SUSPECT_RECORDS> found = matchingRecords(*this, currentToolNumber());
    for (int j = 0; j < SUSPECT_RECORDS; ++j) {
        if (!found[j]) continue;
        resultViews[resultCount] = suspectRecords[j].picture;
        resultPages[resultCount] = suspectRecords[j].page;
        // Marks the record as having been hit, on top of adding it to this search's results.
        matchHits[j] = 1;
        ++resultCount;
    }
    if (resultCount > 0) {
        // A search always starts on the first match, which is what showResultButtons reads to pick
        // the picture and to hide prev.
        currentResult = 0;
        showResultButtons();
    }
}

void MatchTool::showResultButtons() {
    IdWindow* window = currentIdWindow.get();
    // Returns without building anything when the window is gone or there are no results, so it
    // never indexes an empty list.
    if (!window || resultCount <= 0) return;
    auto* picture = new ResultPicture(resultViews[currentResult]);
    picture->placeAt(window->openX, window->openY);
    // The picture is held both by the tool and by the window: the window's reference is what
    // moveIdWindow, docking and the prev/next buttons use.
    resultPicture = picture;
    window->resultPicture = picture;
    auto* page = new ResultPageButton;
    page->placeAt(window->openX, window->openY);
    window->pageButton = page;
    // With a single result, no prev or next buttons are made at all. With more, prev starts hidden
    // because currentResult is 0.
    if (resultCount > 1) {
        auto* next = new ResultNextButton;
        next->placeAt(window->openX, window->openY);
        window->nextButton = next;
        auto* prev = new ResultPrevButton;
        prev->placeAt(window->openX, window->openY);
        window->prevButton = prev;
        if (currentResult == 0) prev->hide();
        if (currentResult >= resultCount - 1) next->hide();
    }
}

void MatchTool::clearResults() {
    IdWindow* window = currentIdWindow.get();
    if (!window) return;
    // Disposes each result part and clears its reference, so later null checks see no stale
    // object. resultCount is left as it is; IdAnim::cue resets it.
    if (ResultPicture* picture = window->resultPicture.get()) picture->dispose();
    window->resultPicture = nullptr;
    resultPicture = nullptr;
    for (View* button : std::initializer_list<View*>{window->pageButton.get(), window->nextButton.get(),
                                                     window->prevButton.get()})
        if (button) button->dispose();
    window->pageButton = nullptr;
    window->nextButton = nullptr;
    window->prevButton = nullptr;
}

// ---------------------------------------------------------------- the search

SearchButton::SearchButton() {
    // A fixed screen button. It is not a window part and does not move with the window.
    name = "SearchButton";
    initView(420, 347, MATCH_VIEW, LOOP_SEARCH, 0);
    makeOpaque();
}

void SearchButton::action() {
    ObjectRun run(this);
    MatchTool* tool = matchTool.get();
    IdWindow* window = currentIdWindow.get();
    if (!tool || !window) return;
    // Controls stay off until the search ends in IdAnim::cue.
    setControls(0);
    // Old results are cleared before a new search, so their buttons never stay on screen beside
    // new results.
    if (tool->resultCount > 0) tool->clearResults();
    // A docked window first opens. The Explode is given true, so it starts the search itself once
    // the window has opened, and this action returns without searching.
    if (window->docked) {
        window->docked = 0;
        if (IdUndockButton* icon = window->undockIcon.get()) icon->dispose();
        window->undockIcon = nullptr;
        tool->attachScript(new Explode(WINDOW_DOCK_X, WINDOW_DOCK_Y, window->openX, window->openY, true));
        return;
    }
    startMatchSearch();
}

void startMatchSearch() {
    IdWindow* window = currentIdWindow.get();
    if (!window) return;
    // Its own constructor registers it with the window and starts it. Its lifetime ends through
    // its own dispose in cue.
    new IdAnim(window->openX + kAnimDx, window->openY + kAnimDy);
}

IdAnim::IdAnim(int atX, int atY) {
    name = "idanim";
    IdWindow* window = currentIdWindow.get();
    if (window) {
        // The window keeps a reference to the running animation, and the destructor clears it.
        window->anim = this;
        // Hides any earlier "nothing" status so it doesn't show through the animation.
        if (IdStatusView* status = window->statusView.get()) status->hide();
    }
    setControls(0);
    playOnToolSound(SOUND_SEARCHING);
    if (flagOn(FLAG_TOOLS_SKIP_ANIMATION)) {
        // With the skip flag, cue runs inside this constructor, before the view is set up. That is
        // why cue only hides and purges the sprite when the flag is off.
        cue();   // never drawn: the search runs at once
        return;
    }
    initView(atX, atY, MATCH_ANIM_VIEW, 0, 0);
    makeOpaque();
    setPriority(kAnimPriority);
    // Together with the EndLoop cycler, which is given this object as the one to cue, the
    // animation plays its loop at this speed before cue runs the match.
    interval = kAnimSpeed;
    attachCycler(new EndLoop(this, this));
}

IdAnim::~IdAnim() {
    // Clears the window's reference only if it still names this animation, so a newer animation's
    // entry is not wiped.
    if (IdWindow* window = currentIdWindow.get(); window && window->anim.get() == this) window->anim = nullptr;
}

void IdAnim::cue() {
    ObjectRun run(this);
    // Guards against a second cue once disposal has begun, so the match and the sounds run once
    // per animation.
    if (isDoomed() || inDeathList()) return;
    MatchTool* tool = matchTool.get();
    IdWindow* window = currentIdWindow.get();
    if (tool) {
        // Must come before runMatch, which appends at resultCount.
        tool->resultCount = 0;
        if (tool->toolSound) tool->toolSound->stop();
    }
    if (!flagOn(FLAG_TOOLS_SKIP_ANIMATION)) {
        hide();
        // Purges the hidden animation sprite before the results are drawn in the same place.
        sprPurgeRemoved();
    }
    if (tool) tool->runMatch();
    IdStatusView* status = window ? window->statusView.get() : nullptr;
    // Any match hides the status and plays the found sound. No match shows the STATUS_NOTHING cel
    // and plays the nothing sound.
    if (tool && tool->resultCount > 0) {
        if (status) status->hide();
        playOnToolSound(SOUND_FOUND);
    } else {
        if (status) {
            status->setCel(STATUS_NOTHING);
            status->show();
        }
        playOnToolSound(SOUND_NOTHING);
    }
    setControls(1);
    dispose();
}

// ---------------------------------------------------------------- the window

IdWindowPart::IdWindowPart(const char* objectName, int partLoop, int partCel, int offsetX, int offsetY,
                           int partPriority)
    : dx(offsetX), dy(offsetY) {
    name = objectName;
    // Offsets are added to the window's open corner. With no window they are used as screen
    // coordinates as they stand.
    int atX = offsetX, atY = offsetY;
    if (IdWindow* window = currentIdWindow.get()) {
        atX += window->openX;
        atY += window->openY;
    }
    initView(atX, atY, MATCH_VIEW, partLoop, partCel);
    makeOpaque();
    setPriority(partPriority);
}

// Keeps the part at the same offset from a moved window. For example, the status part at (22, 127)
// with the window at (125, 125) goes to (147, 252).
void IdWindowPart::placeAt(int windowX, int windowY) { setPosition(windowX + dx, windowY + dy); }

IdWindow::IdWindow(int atX, int atY) {
    name = "idWindow";
    // Registered first, so the parts made below can read the window, for instance IdStatusView
    // through IdWindowPart's constructor.
    currentIdWindow = this;
    // Starts on cel 1, the cel IdDockButton::action also sets, with an undock icon beside it.
    // Explode's last step switches to cel 0.
    initView(0, 0, MATCH_VIEW, LOOP_WINDOW, 1);
    auto* icon = new IdUndockButton;
    undockIcon = icon;
    auto* status = new IdStatusView;
    status->hide();
    statusView = status;
    setPriority(500);
    Rect whole;
    // The whole window, 166 by 170 pixels, is copied into a hidden thumbnail at 32/512 scale at
    // the thumbnail place. Explode grows its clones from it.
    rectSet(&whole, 0, 0, 166, 170);
    thumbnail = windowHiddenThumbnail(sprite, whole, kThumbnailX, kThumbnailY, kThumbnailScale, thumbnailTag_);
    setPosition(atX, atY);
    makeOpaque();
    // The open corner is set after setPosition, so it is where the window will open, not where
    // this constructor placed it.
    openX = 125;
    openY = 125;
}

IdWindow::~IdWindow() {
    // Removes the thumbnail only if its tag still matches, and clears currentIdWindow only if it
    // still names this window.
    removeSprite(thumbnail, thumbnailTag_);
    if (currentIdWindow.get() == this) currentIdWindow = nullptr;
}

int IdWindow::onEvent(EventRecord* event) {
    // Clicks on the window never reach the option areas beneath it.
    return screenControlsOn() && containsEvent(event) ? 1 : 0;
}

void moveIdWindow(int x, int y) {
    IdWindow* window = currentIdWindow.get();
    if (!window) return;
    window->openX = x;
    window->openY = y;
    // The open corner and the window move together. The parts are then re-placed from the same
    // corner.
    window->setPosition(x, y);
    for (IdWindowPart* part : std::initializer_list<IdWindowPart*>{
             window->dockButton.get(), window->statusView.get(), window->resultPicture.get(),
             window->pageButton.get(), window->nextButton.get(), window->prevButton.get()})
        if (part) part->placeAt(x, y);
    // The title bar is a fixed rectangle made for one position, so it is replaced rather than
    // moved.
    if (IdTitleBar* old = window->titleBar.get()) old->dispose();
    window->titleBar = new IdTitleBar(x, y);
}

IdDockButton::IdDockButton()
    : IdWindowPart("IdDockButton", kDock.loop, kDock.cel, kDock.dx, kDock.dy, kDock.priority) {}

void IdDockButton::action() {
    ObjectRun run(this);
    IdWindow* window = currentIdWindow.get();
    if (window) {
        // Parts are hidden, not disposed, so the results survive docking. An undock runs Explode
        // with search off, which shows them again.
        window->docked = 1;
        window->setCel(1);
        window->setPosition(WINDOW_DOCK_X, WINDOW_DOCK_Y);
        for (View* part : std::initializer_list<View*>{window->statusView.get(), window->resultPicture.get(),
                                                       window->pageButton.get(), window->nextButton.get(),
                                                       window->prevButton.get()})
            if (part) part->hide();
        if (IdTitleBar* bar = window->titleBar.get()) bar->dispose();
        window->titleBar = nullptr;
        window->undockIcon = new IdUndockButton;
        // This button disposes itself below. Explode's last state makes a new one when the window
        // opens again.
        window->dockButton = nullptr;
    }
    dispose();
}

IdUndockButton::IdUndockButton() {
    name = "IdUndockButton";
    initView(kUndockX, kUndockY, MATCH_VIEW, LOOP_UNDOCK, 0);
    makeOpaque();
    setPriority(512);
}

void IdUndockButton::action() {
    ObjectRun run(this);
    IdWindow* window = currentIdWindow.get();
    MatchTool* tool = matchTool.get();
    if (window && tool) {
        window->docked = 0;
        // The icon disposes itself below, so the window's reference is cleared first.
        window->undockIcon = nullptr;
        // Opens without a search: Explode's last state shows the kept results and turns controls
        // back on.
        tool->attachScript(new Explode(WINDOW_DOCK_X, WINDOW_DOCK_Y, window->openX, window->openY, false));
    }
    dispose();
}

IdStatusView::IdStatusView()
    : IdWindowPart("IdStatusView", kStatus.loop, kStatus.cel, kStatus.dx, kStatus.dy, kStatus.priority) {}

ResultPicture::ResultPicture(int suspectView)
    : IdWindowPart("ResultPicture", kPicture.loop, kPicture.cel, kPicture.dx, kPicture.dy, kPicture.priority) {
    showResult(suspectView);
}

void ResultPicture::showResult(int suspectView) {
    view = suspectView;
    loop = 0;
    cel = 0;
    // Bit 1 of flags marks a hidden view. It is read before draw and applied again after, so a
    // result changed while hidden (such as docked) stays hidden.
    const bool hidden = (flags & 1u) != 0;
    draw();
    makeOpaque();
    setPriority(kPicture.priority);
    if (hidden) hide();
}

ResultPrevButton::ResultPrevButton()
    : IdWindowPart("ResultPrevButton", kPrev.loop, kPrev.cel, kPrev.dx, kPrev.dy, kPrev.priority) {}

void ResultPrevButton::action() {
    MatchTool* tool = matchTool.get();
    IdWindow* window = currentIdWindow.get();
    if (!tool || !window) return;
    // Steps back only when not already on the first result. The button hides itself on reaching 0,
    // and next shows again because the list now has a later entry.
    if (tool->currentResult > 0) {
        --tool->currentResult;
        if (ResultPicture* picture = window->resultPicture.get())
            picture->showResult(tool->resultViews[tool->currentResult]);
    }
    if (tool->currentResult == 0) hide();
    if (ResultNextButton* next = window->nextButton.get()) next->show();
}

ResultNextButton::ResultNextButton()
    : IdWindowPart("ResultNextButton", kNext.loop, kNext.cel, kNext.dx, kNext.dy, kNext.priority) {}

void ResultNextButton::action() {
    MatchTool* tool = matchTool.get();
    IdWindow* window = currentIdWindow.get();
    if (!tool || !window) return;
    // The mirror of ResultPrevButton::action: it steps forward, hides itself on the last result,
    // and shows prev again.
    if (tool->currentResult < tool->resultCount - 1) {
        ++tool->currentResult;
        if (ResultPicture* picture = window->resultPicture.get())
            picture->showResult(tool->resultViews[tool->currentResult]);
    }
    if (tool->currentResult >= tool->resultCount - 1) hide();
    if (ResultPrevButton* prev = window->prevButton.get()) prev->show();
}

ResultPageButton::ResultPageButton()
    : IdWindowPart("ResultPageButton", kPage.loop, kPage.cel, kPage.dx, kPage.dy, kPage.priority) {}

void ResultPageButton::action() {
    ObjectRun run(this);
    MatchTool* tool = matchTool.get();
    if (!tool || !currentPuzzle) return;
    // Read before the host clears the screen (this button with it).
    const int page = tool->resultPages[std::clamp<int32_t>(tool->currentResult, 0, SUSPECT_RECORDS - 1)];
    // Saved before the host screen is disposed, so the tool's state outlives the page that
    // replaces it.
    tool->saveState();
    currentPuzzle->dispose();
    new HTMLPage(page);
}

// ---------------------------------------------------------------- dragging

IdTitleBar::IdTitleBar(int windowX, int windowY) {
    name = "IdTitleBar";
    // Covers a 108 by 17 strip 4 pixels in from the window's open corner. It only reacts to left
    // presses.
    setRect(windowX + kTitleDx, windowY + kTitleDy, kTitleWidth, kTitleHeight);
}

int IdTitleBar::onEvent(EventRecord* event) {
    if (!screenControlsOn() || eventType != EVENT_LEFT_DOWN || !containsPoint(event->x, event->y)) return 0;
    MatchTool* tool = matchTool.get();
    IdWindow* window = currentIdWindow.get();
    if (!tool || !window) return 0;
    tool->draggingWindow = 1;
    // Grab offset of the pointer from the open corner, so the window keeps the same point under
    // the pointer while it is dragged.
    tool->grabOffsetX = event->x - window->openX;
    tool->grabOffsetY = event->y - window->openY;
    // A drag box left over from an earlier drag is disposed, so at most one is shown.
    if (IdDragBox* old = dragBox.get()) old->dispose();
    dragBox = new IdDragBox(window->openX, window->openY);
    // While dragging the area sees every event first, also those over the
    // window or outside the area.
    if (IdWindowDragArea* area = dragArea.get(); area && currentPuzzle) {
        currentPuzzle->release(area);
        currentPuzzle->addToFront(area);
    }
    return 1;
}

IdDragBox::IdDragBox(int atX, int atY) {
    name = "iddragBox";
    initView(atX, atY, MATCH_VIEW, LOOP_DRAG_BOX, 0);
    setPriority(600);
}

IdWindowDragArea::IdWindowDragArea() {
    name = "IdWindowDragArea";
    // Covers the play area, x from 0 and y from 60, 512 by 320. While a drag runs it is at the
    // front of the puzzle.
    setRect(0, 60, 512, 320);
    dragArea = this;
}

int IdWindowDragArea::onEvent(EventRecord* event) {
    MatchTool* tool = matchTool.get();
    // Until a drag starts, it lets every event pass.
    if (!screenControlsOn() || !tool || !tool->draggingWindow) return 0;
    IdDragBox* box = dragBox.get();
    int x = 0, y = 0;
    // The drag ends when windowDragFollow returns true or there is no drag box. The window then
    // moves to the x, y it produced, and the box is dropped.
    if (windowDragFollow(*this, *event, tool->grabOffsetX, tool->grabOffsetY, box, x, y) || !box) {
        tool->draggingWindow = 0;
        moveIdWindow(x, y);
        if (box) box->dispose();
        dragBox = nullptr;
    }
    // Consumes every event during a drag, so nothing beneath reacts to it.
    return 1;
}

// ---------------------------------------------------------------- opening

Explode::Explode(int from_x, int from_y, int to_x, int to_y, bool withSearch)
    : fromX(from_x), fromY(from_y), toX(to_x), toY(to_y), stepX((to_x - from_x) / 8), stepY((from_y - to_y) / 8),
      search(withSearch) {
    // Each step is an eighth of the travel, truncated. stepY is taken from -y, and cloneNext
    // subtracts it. For example, from (0, 160) to (80, 80): stepX 10 and stepY 10 put the clones
    // at x 10, 20, 40 and 80 as the step doubles.
    name = "Explode";
    // Controls stay off until state 4 turns them on, or, for a search, until IdAnim::cue does.
    setControls(0);
}

Explode::~Explode() { removeClone(); }

void Explode::removeClone() { removeSprite(clone, cloneTag_); }

// Each clone is made from the previous one, and the first from the window's hidden thumbnail. If
// the source is gone, no clone is made, and the next state tries the thumbnail again.
void Explode::cloneNext() {
    IdWindow* window = currentIdWindow.get();
    Sprite* source = clone;
    SpriteTag sourceTag = cloneTag_;
    if (!source && window) {
        source = window->thumbnail;
        sourceTag = window->thumbnailTag();
    }
    Sprite* next = nullptr;
    if (source && spriteAlive(source, sourceTag) && source->image)
        next = windowClone(source, fromX + stepX, fromY - stepY, kCloneScale);
    removeClone();
    clone = next;
    cloneTag_ = spriteTag(next);
    // Doubling gives offsets of 1/8, 2/8, 4/8 and 8/8 of the travel across states 0 to 3.
    stepX *= 2;
    stepY *= 2;
}

void Explode::enterState(int) {
    IdWindow* window = currentIdWindow.get();
    switch (state) {
    case 0:
    case 1:
    case 2:
    case 3:
        cloneNext();
        // State 3, the full-size clone, waits 5 ticks instead of 3 before the window itself
        // appears.
        ticks = state == 3 ? 5 : 3;
        break;
    case 4: {
        if (window) {
            // The window is opened: a new dock button, the open cel, and every part re-placed by
            // moveIdWindow at the open corner.
            window->dockButton = new IdDockButton;
            window->setCel(0);
            moveIdWindow(window->openX, window->openY);
            if (IdStatusView* status = window->statusView.get()) status->show();
        }
        removeClone();
        if (window && window->thumbnail && spriteAlive(window->thumbnail, window->thumbnailTag()))
            sprHide(window->thumbnail);
        if (search) {
            if (window)
                if (IdStatusView* status = window->statusView.get()) status->setCel(STATUS_OPENING);
            // For a search, the status shows the opening cel, and the default state disposes this
            // script and starts the search.
            ticks = 8;
            break;
        }
        if (window) {
            MatchTool* tool = matchTool.get();
            const int current = tool ? tool->currentResult : 0;
            const int count = tool ? tool->resultCount : 0;
            if (ResultPicture* picture = window->resultPicture.get()) picture->show();
            if (ResultPageButton* page = window->pageButton.get()) page->show();
            // Prev and next show again only where the current result has an earlier or a later
            // entry.
            if (ResultPrevButton* prev = window->prevButton.get(); prev && current > 0) prev->show();
            if (ResultNextButton* next = window->nextButton.get(); next && current < count - 1) next->show();
        }
        setControls(1);
        dispose();
        break;
    }
    default:
        dispose();
        startMatchSearch();
        break;
    }
}
