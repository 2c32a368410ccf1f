// The trajectory tool's camera window: its parts, flipping the picture
// series, dragging it over the model, docking it to an icon and growing it
// back, and sending its picture to the face-composite tool.
#include "dvelt/gfx/advsprt.h"
#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/game/main_game.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/hypertext/html_page.h"
#include "game/tools/kat.h"
#include "game/tools/match.h"
#include "game/tools/window_drag.h"

namespace {

// The window body takes priority 500 and its parts 512. The identify button and the drag box take
// 550, which puts every part at a higher priority than the body.
constexpr int kWindowPriority = 500;
constexpr int kPartPriority = 512;
constexpr int kIdentifyPriority = 550;
// dock() moves the window picture to the docked place. The undock animation starts from the
// thumbnail place, where the shrunken copy is drawn.
constexpr int kDockedX = 12, kDockedY = 352;
constexpr int kThumbnailX = 12, kThumbnailY = 343;
constexpr int kThumbnailScale = 32;   // one sixteenth
constexpr int kGrowScale = 1024;      // double size
// The bounds are inclusive: WindowDragArea adds one to each difference, which gives a rectangle
// 512 wide and 320 high starting at (0, 60).
constexpr int kAreaLeft = 0, kAreaTop = 60, kAreaRight = 511, kAreaBottom = 379;

// Offsets of each part from windowX, windowY. The constructor and placeParts both use the same
// table, so a moved window keeps its layout.
struct PartPlace {
    int dx, dy;
};
constexpr PartPlace kNextPlace{5, 143};
constexpr PartPlace kPrevPlace{57, 143};
constexpr PartPlace kIdentifyPlace{81, 143};
constexpr PartPlace kPicturePlace{4, 22};
constexpr PartPlace kCounterPlace{27, 143};
constexpr PartPlace kTitlePlace{3, 4};
constexpr PartPlace kDockPlace{145, 5};

// A part that is null is skipped, so callers can pass any ObjectRef without checking it first.
void placePart(View* part, int windowX, int windowY, PartPlace place) {
    if (part) part->setPosition(windowX + place.dx, windowY + place.dy);
}

// Sprites of the host's plane made here (the thumbnail, the growing clones)
// go with the plane when the host closes first.
void removeSprite(Sprite*& s, SpriteTag tag) {
    // The tag check keeps a sprite that its plane already took with it from being removed twice.
    // The pointer is cleared in every case, so a second call does nothing.
    if (s && spriteAlive(s, tag)) sprRemove(s);
    s = nullptr;
}

// Any flip sound still running is stopped first, so each flip starts its sound afresh instead of
// being queued behind the last one.
void playFlip(int sound) {
    KatTool* tool = katTool.get();
    if (!tool || !tool->flipSound) return;
    tool->flipSound->stop();
    tool->flipSound->playNumberFor(sound, nullptr);
}

} // namespace

// ---------------------------------------------------------------- parts

CameraView::CameraView(int atX, int atY, int series, int position) {
    name = "cameraView";
    initView(atX, atY, KAT_PICTURE_VIEWS[series], 0, position);
    setPriority(kPartPriority);
    makeOpaque();
}

void CameraView::showSeries(int series) {
    // The hidden bit is read before the view changes and applied again after the redraw and the
    // priority reset. A picture that showParts(false) hid therefore stays hidden.
    const bool hidden = (flags & 1u) != 0;
    view = KAT_PICTURE_VIEWS[series];
    draw();
    setPriority(kPartPriority);
    makeOpaque();
    if (hidden) hide();
}

SeriesButton::SeriesButton(int buttonLoop, int step) : step_(step) {
    name = step > 0 ? "SeriesNextButton" : "SeriesPrevButton";
    view = KAT_VIEW;
    loop = buttonLoop;
}

// Presses are ignored while the window is docked. A step past either end is dropped, for example
// series 0 with the previous button gives -1. Queued input is flushed on that path and after a
// flip, so held or repeated clicks do not run on.
void SeriesButton::action() {
    CameraWindow* window = cameraWindow.get();
    if (!window || window->docked) return;
    const int series = window->pictureSeries + step_;
    if (series < 0 || series >= KAT_SERIES) {
        flushInputMessages();
        return;
    }
    // The stored series, the picture, the tool's highlight and the counter glass are all moved to
    // the same new series before the sound plays.
    window->pictureSeries = series;
    if (CameraView* picture = window->picture.get()) picture->showSeries(series);
    if (KatTool* tool = katTool.get()) tool->updateHighlight();
    if (MagGlass* counter = window->seriesGlass.get()) counter->flipTo(series);
    playFlip(step_ > 0 ? KAT_FLIP_UP_SOUND : KAT_FLIP_DOWN_SOUND);
    flushInputMessages();
}

IdentifyButton::IdentifyButton() { name = "IdentifyButton"; }

void IdentifyButton::action() {
    CameraWindow* window = cameraWindow.get();
    IntrPuzz* host = currentPuzzle;
    if (!window || window->docked || !host) return;
    // The shown screen saves its state before the host is disposed, since the host takes its
    // screens with it.
    if (ToolScreen* shown = host->currentScreen.get()) shown->saveState();
    host->dispose();   // this button goes with the screen, once its action has returned
    KatInfo* info = katInfo.get();
    // Only the first press shows the introduction page and sets the flag; that press does not open
    // the face tool. Every later press goes straight to MatchTool32::fromKat.
    if (info && info->faceToolIntroduced) {
        MatchTool32::fromKat();
        return;
    }
    if (info) info->faceToolIntroduced = 1;
    new HTMLPage(KAT_FIRST_IDENTIFY_PAGE);
}

DockButton::DockButton(int atX, int atY) {
    name = "DockButton";
    initView(atX, atY, KAT_VIEW, KAT_LOOP_DOCK, BUTTON_UP);
    setPriority(kPartPriority);
    makeOpaque();
}

void DockButton::action() {
    // The button removes itself after docking. openAgain builds a fresh one at the window's
    // current place.
    if (CameraWindow* window = cameraWindow.get()) window->dock();
    dispose();
}

UndockButton::UndockButton() {
    name = "UndockButton";
    // The button sits at a fixed screen place, not relative to windowX, windowY, because it
    // belongs to the docked picture.
    initView(157, 357, KAT_VIEW, KAT_LOOP_UNDOCK, BUTTON_UP);
    setPriority(kPartPriority);
    makeOpaque();
}

void UndockButton::action() {
    if (CameraWindow* window = cameraWindow.get()) window->undock();
    dispose();
}

DragBox::DragBox(int atX, int atY) {
    name = "dragBox";
    initView(atX, atY, KAT_VIEW, KAT_LOOP_DRAG_BOX, 0);
    // The outline follows the pointer during a drag. Its priority matches the identify button's
    // literal 550.
    setPriority(550);
}

// ---------------------------------------------------------------- dragging

WindowTitleBar::WindowTitleBar(int atX, int atY) {
    name = "WindowTitleBar";
    // The hotspot is 144 by 24 at the title offset. moveWindow makes a new one instead of moving
    // this one.
    setRect(atX, atY, 144, 24);
}

// Only a left press inside the bar starts a drag. It stores where the window was grabbed: a press
// at (100, 80) on a window at (60, 70) gives offsets (40, 10), so that point of the window stays
// under the pointer. An old drag box is disposed before the new one is made, and returning 1
// claims the press.
int WindowTitleBar::onEvent(EventRecord* event) {
    KatTool* tool = katTool.get();
    CameraWindow* window = cameraWindow.get();
    if (!event || !tool || !window || !screenControlsOn() || eventType != EVENT_LEFT_DOWN) return 0;
    if (!containsPoint(event->x, event->y)) return 0;
    tool->draggingWindow = 1;
    tool->grabOffsetX = event->x - window->windowX;
    tool->grabOffsetY = event->y - window->windowY;
    if (DragBox* old = dragBox.get()) old->dispose();
    dragBox = new DragBox(window->windowX, window->windowY);
    return 1;
}

WindowDragArea::WindowDragArea() {
    name = "WindowDragArea";
    setRect(kAreaLeft, kAreaTop, kAreaRight - kAreaLeft + 1, kAreaBottom - kAreaTop + 1);
}

// Sees every event while a drag runs, inside its rectangle or not: a
// release outside has to end the drag.
int WindowDragArea::onEvent(EventRecord* event) {
    KatTool* tool = katTool.get();
    if (!event || !tool || !screenControlsOn() || !tool->draggingWindow) return 0;
    DragBox* box = dragBox.get();
    int x = 0, y = 0;
    // windowDragFollow returns true when the drag ends and fills x, y with the final place. Only
    // then is the window moved and the box removed. Returning 1 for every event during a drag
    // keeps other objects from acting on it.
    if (windowDragFollow(*this, *event, tool->grabOffsetX, tool->grabOffsetY, box, x, y)) {
        tool->draggingWindow = 0;
        if (CameraWindow* window = cameraWindow.get()) window->moveWindow(x, y);
        if (box) box->dispose();
    }
    return 1;
}

// ---------------------------------------------------------------- the window

CameraWindow::CameraWindow(int atX, int atY, int series, int position) {
    name = "cameraWindow";
    // The global is set before any part is built. Buttons and the drag code reach the window only
    // through cameraWindow.
    cameraWindow = this;
    windowX = atX;
    windowY = atY;
    pictureSeries = series;
    docked = 0;
    initView(0, 0, KAT_VIEW, KAT_LOOP_WINDOW, 1);
    // SeriesButton's constructor sets only view and loop. initView then places each series button
    // at its offset with the button-up cel.
    auto button = [&](int buttonLoop, int step, PartPlace place) {
        auto* b = new SeriesButton(buttonLoop, step);
        b->initView(atX + place.dx, atY + place.dy, KAT_VIEW, buttonLoop, BUTTON_UP);
        b->setPriority(kPartPriority);
        b->makeOpaque();
        return b;
    };
    nextButton = button(KAT_LOOP_ZOOM_IN, 1, kNextPlace);
    prevButton = button(KAT_LOOP_ZOOM_OUT, -1, kPrevPlace);
    auto* identify = new IdentifyButton;
    identify->initView(atX + kIdentifyPlace.dx, atY + kIdentifyPlace.dy, KAT_VIEW, KAT_LOOP_IDENTIFY, BUTTON_UP);
    identify->setPriority(kIdentifyPriority);
    identify->makeOpaque();
    identifyButton = identify;
    picture = new CameraView(atX + kPicturePlace.dx, atY + kPicturePlace.dy, series, position);
    auto* counter = new MagGlass(atX + kCounterPlace.dx, atY + kCounterPlace.dy, series);
    counter->makeOpaque();
    seriesGlass = counter;
    titleBar = new WindowTitleBar(atX + kTitlePlace.dx, atY + kTitlePlace.dy);
    dockButton = new DockButton(atX + kDockPlace.dx, atY + kDockPlace.dy);
    setPriority(kWindowPriority);
    Rect area;
    rectSet(&area, 3, 1, 166, 170);
    // The thumbnail is taken from the window sprite while the window view still stands at (0, 0),
    // before setPosition moves it. thumbnailTag lets removeSprite and the undock animation tell
    // whether that sprite still lives.
    thumbnail = windowHiddenThumbnail(sprite, area, kThumbnailX, kThumbnailY, kThumbnailScale, thumbnailTag);
    setPosition(atX, atY);
    setCel(0);
}

CameraWindow::~CameraWindow() { removeSprite(thumbnail, thumbnailTag); }

// While the window is open, every event inside it is claimed, so nothing under it reacts. A
// pending crosshair is dropped and the model's hint is hidden. A left release also abandons the
// model's stroke, so a stroke that ends over the window is not finished. A docked window returns 0
// and lets events through.
int CameraWindow::onEvent(EventRecord* event) {
    if (!event || !sprite || !containsPoint(event->x, event->y) || !screenControlsOn() || docked) return 0;
    if (crossHairCursor) {
        katDropCrossHair();
        if (KatTool* tool = katTool.get())
            if (Model3D* model = tool->model.get()) model->hideHint();
    }
    if (eventType == EVENT_LEFT_UP) {
        if (KatTool* tool = katTool.get())
            if (Model3D* model = tool->model.get()) model->abandonStroke();
    }
    return 1;
}

// The title bar is left out here because moveWindow rebuilds it.
void CameraWindow::placeParts() {
    placePart(nextButton.get(), windowX, windowY, kNextPlace);
    placePart(prevButton.get(), windowX, windowY, kPrevPlace);
    placePart(identifyButton.get(), windowX, windowY, kIdentifyPlace);
    placePart(picture.get(), windowX, windowY, kPicturePlace);
    placePart(seriesGlass.get(), windowX, windowY, kCounterPlace);
    placePart(dockButton.get(), windowX, windowY, kDockPlace);
}

void CameraWindow::moveWindow(int newX, int newY) {
    windowX = newX;
    windowY = newY;
    setPosition(newX, newY);
    placeParts();
    // A title bar gets its rectangle only through setRect in its constructor, so moving it means
    // disposing it and building a new one.
    if (WindowTitleBar* old = titleBar.get()) old->dispose();
    titleBar = new WindowTitleBar(windowX + kTitlePlace.dx, windowY + kTitlePlace.dy);
}

void CameraWindow::showParts(bool shown) {
    // The dock button and the title bar are not in this list: dock() disposes both, and openAgain
    // and moveWindow rebuild them.
    View* parts[] = {identifyButton.get(), nextButton.get(), prevButton.get(), picture.get(), seriesGlass.get()};
    for (View* part : parts) {
        if (!part) continue;
        if (shown) part->show();
        else part->hide();
    }
}

// setCel(1) draws the docked face. The window's own parts are hidden, and an UndockButton is made
// that disposes itself when pressed.
void CameraWindow::dock() {
    docked = 1;
    setCel(1);
    showParts(false);
    if (WindowTitleBar* bar = titleBar.get()) bar->dispose();
    titleBar = nullptr;
    // Only the picture moves: windowX, windowY keep the open place.
    if (sprite) {
        View::setPosition(kDockedX, kDockedY);
        x = kDockedX;
        y = kDockedY;
    }
    new UndockButton;
}

void CameraWindow::undock() {
    // docked is cleared at once. The parts come back only when the animation's last state calls
    // openAgain.
    docked = 0;
    attachScript(new CameraWindowExplode(kThumbnailX, kThumbnailY, windowX, windowY));
}

void CameraWindow::openAgain() {
    dockButton = new DockButton(windowX + kDockPlace.dx, windowY + kDockPlace.dy);
    setCel(0);
    // moveWindow puts the window back at the open place kept through docking, re-places the parts
    // and builds the title bar again.
    moveWindow(windowX, windowY);
    showParts(true);
    if (thumbnail) sprHide(thumbnail);
}

void CameraWindow::showCameraPosition(int position) {
    if (CameraView* shown = picture.get()) shown->setCel(position);
}

// ---------------------------------------------------------------- the undock animation

CameraWindowExplode::CameraWindowExplode(int fromX, int fromY, int toX, int toY)
    : fromX_(fromX), fromY_(fromY), stepX_((toX - fromX) / 8), stepY_((fromY - toY) / 8) {
    name = "Explode";
}

CameraWindowExplode::~CameraWindowExplode() { removeSprite(current_, tag_); }

// The first clone is grown from the thumbnail and each later one from the previous clone, each at
// kGrowScale of its source. The offset step doubles after each clone, so four clones land at 1, 2,
// 4 and 8 eighths of the way. From (12, 343) to (60, 70), the steps are 6 and 34, giving x 18, 24,
// 36, 60 and y 309, 275, 207, 71; truncation leaves the last y one short. A missing or dead source
// yields a null clone.
void CameraWindowExplode::growClone() {
    CameraWindow* window = cameraWindow.get();
    Sprite* source = current_ ? current_ : (window ? window->thumbnail : nullptr);
    const SpriteTag sourceTag = current_ ? tag_ : (window ? window->thumbnailTag : SpriteTag{});
    Sprite* grown = nullptr;
    if (source && spriteAlive(source, sourceTag) && source->image)
        grown = windowClone(source, fromX_ + stepX_, fromY_ - stepY_, kGrowScale);
    stepX_ *= 2;
    stepY_ *= 2;
    // The previous clone is removed only after the new clone was grown from it.
    removeSprite(current_, tag_);
    current_ = grown;
    tag_ = spriteTag(grown);
}

void CameraWindowExplode::enterState(int) {
    // States 0 to 2 each grow a clone and wait 3 ticks. State 3 grows the last one and waits 5.
    // The next state removes that clone, reopens the window and ends the script.
    switch (state) {
    case 0: case 1: case 2:
        growClone();
        ticks = 3;
        break;
    case 3:
        growClone();
        ticks = 5;
        break;
    default:
        removeSprite(current_, tag_);
        if (CameraWindow* window = cameraWindow.get()) window->openAgain();
        dispose();
        break;
    }
}
