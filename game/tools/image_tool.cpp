// The image-analysis tool: pictures and their zoom steps, the controls, the
// overlay panel and the record that keeps the photographs between screens.
#include "game/tools/image_tool.h"

#include "dvelt/gfx/advsprt.h"
#include "dvelt/gfx/cursor.h"
#include "dvelt/res/advres.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/objects/list.h"
#include "game/framework/game/main_game.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/input/user.h"

// Set by the ImageTool constructor and cleared by its dispose. Buttons and the scan reach the tool
// through it.
ObjectRef<ImageTool> currentImageTool;
// Indexed by slot 0 to 2 and filled by addPhotograph. Empty entries are skipped by saveState and
// the panel.
std::array<ObjectRef<PicButt>, 3> pictureButtons;
// Above 1, buildControls adds the overlay button. It also limits the panel's thumbnails.
int16_t pictureCount = 0;
ObjectRef<Picture> currentPicture;
// At most one combined picture. It is destroyed when replaced, or when makeCurrent shows another
// picture.
ObjectRef<Picture> combinedPicture;
std::array<PictureNumbers, 3> combinedSets{};
// Set by a scan and cleared by each zoom, so a scan runs once per zoom state.
int32_t imageScanned = 0;
// Set when zooming out drops overlays. The next scan purges the clue art resource and clears it.
int32_t overlayArtDirty = 0;
ObjectRef<ScanButton> scanButton;
ObjectRef<CombinePopup> combinePopup;
ObjectRef<ReportButton> imageReportButton;
ObjectRef<ImageCursor> imageCursor;
ObjectRef<ImageInfo> imageInfo;
// One bit per clue index, set by the scan and saved in the record.
uint32_t foundClues = 0;

namespace {

// Scales passed to sprSetCloneOption for halving, doubling and copying.
constexpr int kHalf = 256, kDouble = 1024, kFull = kSpriteScaleOne;
// Inclusive top, left, bottom, right: 800 by 564 pixels, matching kPartWidth and kPartHeight.
constexpr ImageWindow kWholePart{0, 0, 563, 799};
constexpr int kWindowWidth = 400, kWindowHeight = 282;
constexpr int kPartWidth = 800, kPartHeight = 564;

bool controlsOn() { return currentUser && currentUser->controls; }

// The part of the overview under a point, with its rectangle.
struct PartChoice {
    int quadrant;
    ImageWindow window;
};

// The middle rectangle is tested first. For example, (150, 150) gives quadrant 5, (100, 50) gives
// 1 and (300, 200) gives 4. Windows are top, left, bottom, right.
PartChoice partAt(int x, int y) {
    if (x > 130 && x < 249 && y > 100 && y < 200) return {5, {110, 130, 200, 249}};
    if (y < 140) return x < 200 ? PartChoice{1, {0, 0, 139, 199}} : PartChoice{2, {0, 200, 139, 399}};
    return x < 200 ? PartChoice{3, {140, 0, 279, 199}} : PartChoice{4, {140, 200, 279, 399}};
}

// A window of 400 by 282 around a point of the doubled picture, kept inside it.
ImageWindow windowAround(int x, int y) {
    // Inclusive bounds cx-199..cx+200 and cy-140..cy+141 give exactly 400 by 282. For example,
    // x=50, y=60 gives cx=100 and cy=120; both starts go negative and are clamped to 0..399 and
    // 0..281. x=390, y=270 clamps to 400..799 and 282..563.
    const int cx = 2 * x, cy = 2 * y;
    ImageWindow w;
    w.left = cx - 199;
    w.right = cx + 200;
    if (w.left < 0) {
        w.left = 0;
        w.right = kWindowWidth - 1;
    } else if (w.right > kPartWidth - 1) {
        w.left = kPartWidth - kWindowWidth;
        w.right = kPartWidth - 1;
    }
    w.top = cy - 140;
    w.bottom = cy + 141;
    if (w.top < 0) {
        w.top = 0;
        w.bottom = kWindowHeight - 1;
    } else if (w.bottom > kPartHeight - 1) {
        w.top = kPartHeight - kWindowHeight;
        w.bottom = kPartHeight - 1;
    }
    return w;
}

// Scanning is enabled only at the deepest level.
void setScanButtonFor(const Picture* picture) {
    if (ScanButton* scan = scanButton.get())
        scan->setCel(picture && picture->level == IMAGE_MAX_LEVEL ? BUTTON_UP : BUTTON_DISABLED);
}

// One zoom step on the shown sprite: doubled, then the window cut from it at
// full scale in the image area. False, the sprite as it was, when it cannot
// be doubled (no picture).
bool zoomStep(View& shown, const ImageWindow& window) {
    // Doubles the whole part, then cuts the window from the doubled sprite at full scale into the
    // image area.
    Sprite* doubled = cloneViewSprite(shown, 0, 0, kWholePart, kDouble);
    if (!doubled) return false;
    // The doubled sprite must become the view's sprite, because the next clone reads from
    // view.sprite.
    replaceViewSprite(shown, doubled);
    replaceViewSprite(shown, cloneViewSprite(shown, IMAGE_AREA_X, IMAGE_AREA_Y, window, kFull));
    return true;
}

void dropImageCursor() {
    if (ImageCursor* cursor = imageCursor.get()) {
        if (gameObject && normalCursor) gameObject->setGameCursor(normalCursor);
        objDestroy(cursor);
    }
}

} // namespace

// ---------------------------------------------------------------- sprites

Sprite* cloneViewSprite(View& view, int x, int y, const ImageWindow& source, int scale) {
    // Null when the view has no sprite. replaceViewSprite then leaves the view unchanged.
    if (!view.sprite) return nullptr;
    Rect area;
    rectSet(&area, source.left, source.top, source.right, source.bottom);
    sprSetCloneOption(0, scale);
    sprSetCloneOption(1, scale);
    return sprClone(view.sprite, x, y, &area);
}

// The view takes the clone, the old sprite is removed, and the view's bounds are copied from the
// clone's rectangle.
void replaceViewSprite(View& view, Sprite* clone) {
    if (!clone) return;
    Sprite* old = view.sprite;
    view.takeSprite(clone);
    if (old) {
        if (old->flags & SPR_HIDDEN) sprShow(old);   // hidden sprites are purged only once shown
        sprRemove(old);
    }
    view.left = clone->rect.left;
    view.top = clone->rect.top;
    view.right = clone->rect.right;
    view.bottom = clone->rect.bottom;
    view.width = clone->rect.width;
    view.height = clone->rect.height;
}

// ---------------------------------------------------------------- Picture

Picture::Picture(const PictureNumbers& pictureNumbers) : numbers(pictureNumbers) {
    // Added to the host so it is kept with the screen.
    name = "Picture";
    if (currentPuzzle) currentPuzzle->add(this);
}

// Destroys the shown view and every overlay it owns.
Picture::~Picture() {
    if (ScreenView* shown = view.get()) objDestroy(shown);
    for (auto& overlay : overlays)
        if (ScreenView* o = overlay.get()) objDestroy(o);
}

// Without halve, the sprite stays as loaded. With it, the view is hidden, then replaced by a
// half-scale copy of the whole part; showPart shows it.
void Picture::show(int n, int pictureLoop, int pictureCel, bool halve) {
    auto* shown = new ScreenView;
    shown->initView(IMAGE_AREA_X, IMAGE_AREA_Y, n, pictureLoop, pictureCel);
    shown->makeOpaque();
    view = shown;
    if (!halve) return;
    shown->hide();
    replaceViewSprite(*shown, cloneViewSprite(*shown, IMAGE_AREA_X, IMAGE_AREA_Y, kWholePart, kHalf));
}

void Picture::disposeView() {
    if (ScreenView* shown = view.get()) objDestroy(shown);
    view = nullptr;
}

// overlayCount goes back to 0, so zoomOut no longer treats the picture as scanned.
void Picture::disposeOverlays() {
    for (auto& overlay : overlays)
        if (ScreenView* o = overlay.get()) objDestroy(o);
    overlayCount = 0;
}

// Loads the part photograph halved, then replays zoom steps windows[1] to windows[upToLevel-1].
// Level 3, for example, replays windows[1] and windows[2]. windows[0] is only the part's
// rectangle.
void Picture::showPart(int upToLevel) {
    show(numbers[static_cast<size_t>(quadrant)], 0, 0, true);
    ScreenView* shown = view.get();
    for (int w = 1; shown && w < upToLevel; ++w) zoomStep(*shown, windows[static_cast<size_t>(w)]);
    if (shown) shown->show();
}

// Built from scratch each time: the overview unhalved at level 0, otherwise the part with its zoom
// steps replayed.
void Picture::rebuild() {
    disposeView();
    if (level == 0) show(numbers[0], 0, 0, false);
    else showPart(level);
    sprPurgeRemoved();
}

// At level 0 the click picks a part. At deeper levels it centres a doubled window on the click,
// given relative to the image area.
bool Picture::zoomIn(int x, int y) {
    if (level >= IMAGE_MAX_LEVEL) return false;
    if (level == 0) {
        const PartChoice part = partAt(x, y);
        quadrant = part.quadrant;
        disposeView();
        sprPurgeRemoved();
        showPart(1);
        level = 1;
        windows[0] = part.window;
        return true;
    }
    ScreenView* shown = view.get();
    const ImageWindow w = windowAround(x, y);
    if (!shown || !zoomStep(*shown, w)) return false;   // a missing photograph stays as it is
    // Recorded so showPart and the saved record can replay this step.
    windows[static_cast<size_t>(level)] = w;
    ++level;
    sprPurgeRemoved();
    return true;
}

// Leaving the deepest level drops the scan's overlays and marks their art to be purged. The
// picture is then rebuilt one level up.
bool Picture::zoomOut() {
    if (level == 0) return false;
    if (level == IMAGE_MAX_LEVEL && overlayCount > 0) {
        disposeOverlays();
        overlayArtDirty = 1;
    }
    --level;
    rebuild();
    return true;
}

// ---------------------------------------------------------------- cursor and area

ImageCursor::ImageCursor() {
    name = "ImageCursor";
    view = IMAGE_VIEW;
    loop = LOOP_IMAGE_CURSOR;
    cel = 0;
    // Becomes both the global image cursor and the game cursor.
    imageCursor = this;
    if (gameObject) gameObject->setGameCursor(this);
}

ImageCursor::~ImageCursor() {
    // Restores the normal cursor only if this is still the game cursor.
    if (gameObject && gameObject->gameCursor == this) gameObject->gameCursor = normalCursor;
}

ImageArea::ImageArea() {
    name = "ImageArea";
    setRect(IMAGE_AREA_X, IMAGE_AREA_Y, IMAGE_AREA_WIDTH, IMAGE_AREA_HEIGHT);
}

// Off the area, or with controls off, the cursor is dropped and 0 is returned so others may take
// the event. On it, the cursor is created once the tool is ready. A left-down zooms in, and 1 is
// returned either way.
int ImageArea::onEvent(EventRecord* event) {
    ObjectRun run(this);
    ImageTool* tool = currentImageTool.get();
    const bool on = event && event->x >= left && event->x <= right && event->y >= top && event->y <= bottom;
    if (!on || !controlsOn()) {
        dropImageCursor();
        return 0;
    }
    const bool ready = tool && tool->ready;
    if (ready && !imageCursor.get()) new ImageCursor;
    if (eventType != EVENT_LEFT_DOWN || !ready) return 1;
    Picture* picture = currentPicture.get();
    if (!picture || !picture->zoomIn(event->x - IMAGE_AREA_X, event->y - IMAGE_AREA_Y)) return 1;
    // A new zoom state may be scanned again.
    imageScanned = 0;
    tool->playEffect(SOUND_ZOOM_IN);
    setScanButtonFor(picture);
    flushInputMessages();
    return 1;
}

// ---------------------------------------------------------------- buttons

PicButt::PicButt(int buttonView, int buttonLoop, int buttonY, Picture* ownPicture) : picture(ownPicture) {
    name = "PicButt";
    initView(PICTURE_BUTTON_X, buttonY, buttonView, buttonLoop, 0);
}

void PicButt::action() {
    ObjectRun run(this);
    // Does nothing when the button's picture is already current.
    if (ImageTool* tool = currentImageTool.get())
        if (Picture* own = picture.get(); own && own != currentPicture.get()) tool->makeCurrent(own);
}

ScanButton::ScanButton() {
    name = "ScanButton";
    scanButton = this;
    const Picture* picture = currentPicture.get();
    // Cel 0 at the deepest level, otherwise cel 2.
    initView(432, 298, IMAGE_VIEW, LOOP_SCAN, picture && picture->level == IMAGE_MAX_LEVEL ? 0 : 2);
}

void ScanButton::action() {
    ObjectRun run(this);
    startImageScan();
}

ZoomOutButton::ZoomOutButton() {
    name = "ZoomOutButton";
    initView(431, 249, IMAGE_VIEW, LOOP_ZOOM_OUT, 0);
}

void ZoomOutButton::action() {
    ObjectRun run(this);
    Picture* picture = currentPicture.get();
    ImageTool* tool = currentImageTool.get();
    // Ignored at level 0, so no sound plays and imageScanned stays set.
    if (!picture || !tool || picture->level == 0) return;
    imageScanned = 0;
    picture->zoomOut();
    setScanButtonFor(picture);
    tool->playEffect(SOUND_ZOOM_OUT);
    flushInputMessages();
}

OverlayButton::OverlayButton() {
    name = "OverlayButton";
    initView(432, 349, IMAGE_VIEW, LOOP_OVERLAY, 0);
}

void OverlayButton::action() {
    ObjectRun run(this);
    // Only one panel at a time.
    if (!combinePopup.get()) new CombinePopup;
}

// ---------------------------------------------------------------- ImageTool

ImageTool::ImageTool() {
    name = "ImageTool";
    currentImageTool = this;
    for (auto& button : pictureButtons) button = nullptr;
    imageScanned = 0;
    // Loads the scan sound before any scan needs it.
    resGet(SOUND_SCAN, RES_SOUND);
    overlayArtDirty = 0;
    narration = new Sound;
    effects = new Sound;
    // The backdrop is stamped, then its object is disposed at once.
    auto* backdrop = new ScreenView;
    backdrop->initView(0, 16, IMAGE_BACKDROP_VIEW, 0, 0);
    backdrop->makeOpaque();
    backdrop->stamp();
    backdrop->dispose();
    combinedPicture = nullptr;
    currentPicture = nullptr;
    imageReportButton = nullptr;
    // Choices and found clues are kept when a saved record exists, so returning from the face tool
    // keeps the form's state.
    if (!hasPuzzleObject("imageinfo")) {
        clearReportChoices();
        foundClues = 0;
    }
}

ImageTool::~ImageTool() {
    objClear(narration);
    objClear(effects);
    if (currentImageTool.get() == this || !currentImageTool.get()) {
        if (ImageCursor* cursor = imageCursor.get()) objDestroy(cursor);
    }
}

// Each sound's client is cleared before its dispose. The own report button goes, and the chrome
// one is shown again, only while puzzleObjects exists.
void ImageTool::dispose() {
    ObjectRun run(this);
    for (Sound** sound : {&narration, &effects}) {
        if (*sound) {
            (*sound)->client = nullptr;
            (*sound)->dispose();
        }
        *sound = nullptr;
    }
    if (puzzleObjects) {
        if (ReportButton* own = imageReportButton.get()) own->dispose();
        imageReportButton = nullptr;
        if (ReportButton* chrome = reportButton.get()) chrome->show();
    }
    dropImageCursor();
    if (CombinePopup* panel = combinePopup.get()) panel->dispose();
    curUseSpriteCursor();
    if (currentImageTool.get() == this) currentImageTool = nullptr;
    ToolScreen::dispose();
}

// ready lets ImageArea show its cursor and zoom. Until then, clicks on the area do nothing.
void ImageTool::buildControls() {
    new ScanButton;
    new ZoomOutButton;
    new ImageArea;
    if (pictureCount > 1) new OverlayButton;
    ready = 1;
}

// A slot outside 0 to 2 still creates the picture and button, but leaves pictureButtons unchanged.
PicButt* ImageTool::addPhotograph(int slot, int buttonView, int buttonLoop, int buttonY,
                                  const PictureNumbers& pictureNumbers) {
    auto* picture = new Picture(pictureNumbers);
    auto* button = new PicButt(buttonView, buttonLoop, buttonY, picture);
    if (slot >= 0 && slot < 3) pictureButtons[static_cast<size_t>(slot)] = button;
    return button;
}

// Switching to another picture destroys any combined picture, so only one exists at a time.
void ImageTool::makeCurrent(Picture* picture) {
    if (Picture* shown = currentPicture.get()) shown->disposeView();
    currentPicture = picture;
    picture->rebuild();
    if (Picture* combined = combinedPicture.get(); combined && combined != picture) {
        combinedPicture = nullptr;
        objDestroy(combined);
    }
    setScanButtonFor(picture);
}

// Stops only a playing narration, and only while the chrome button's bit 0 is set.
void ImageTool::stopNarration() {
    ReportButton* chrome = reportButton.get();
    if (chrome && (chrome->flags & 1u) && narration && narration->isPlaying()) narration->stop();
}

void ImageTool::playEffect(int number) {
    if (!effects) return;
    if (effects->isPlaying()) effects->stop();
    effects->playNumberFor(number, nullptr);
}

// Reuses the record or creates one. Slots 0 to 2 come from the buttons and slot 3 from the
// combined picture. Each present slot copies its clues over the last; only windows below the level
// are copied.
void ImageTool::saveState() {
    ImageInfo* record = imageInfo.get();
    if (!record) record = new ImageInfo;
    record->pictureCount = pictureCount;
    record->combinedPresent = 0;
    for (size_t slot = 0; slot < 3; ++slot) {
        PicButt* button = pictureButtons[slot].get();
        Picture* picture = button ? button->picture.get() : nullptr;
        ImageInfo::Slot& s = record->slots[slot];
        if (!button || !picture) {
            s = {};
            continue;
        }
        s.view = button->view;
        s.loop = button->loop;
        s.x = button->x;
        s.y = button->y;
        s.present = 1;
        s.level = picture->level;
        s.quadrant = picture->quadrant;
        s.numbers = picture->numbers;
        s.windows = {};
        for (int w = 0; w < picture->level; ++w) s.windows[static_cast<size_t>(w)] = picture->windows[static_cast<size_t>(w)];
        record->clueCount = picture->clueCount;
        record->clues = picture->clues;
        if (picture == currentPicture.get()) record->currentSlot = static_cast<int32_t>(slot);
    }
    ImageInfo::Slot& combined = record->slots[3];
    combined = {};
    if (Picture* overlay = combinedPicture.get()) {
        record->combinedPresent = 1;
        combined.view = overlay->numbers[0];
        combined.level = overlay->level;
        combined.quadrant = overlay->quadrant;
        combined.numbers = overlay->numbers;
        for (int w = 0; w < overlay->level; ++w)
            combined.windows[static_cast<size_t>(w)] = overlay->windows[static_cast<size_t>(w)];
    }
    record->foundClues = foundClues;
}

// Rebuilds each present slot. A combined picture becomes current ahead of the slot named by
// currentSlot, and only the current picture is rebuilt.
void ImageTool::restoreFromRecord() {
    ImageInfo* record = imageInfo.get();
    if (!record) return;
    pictureCount = static_cast<int16_t>(record->pictureCount);
    foundClues = record->foundClues;
    Picture* current = nullptr;
    for (size_t slot = 0; slot < 3; ++slot) {
        const ImageInfo::Slot& s = record->slots[slot];
        if (!s.present) continue;
        PicButt* button = addPhotograph(static_cast<int>(slot), s.view, s.loop, s.y, s.numbers);
        Picture* picture = button->picture.get();
        picture->clueCount = record->clueCount;
        picture->clues = record->clues;
        picture->level = s.level;
        picture->quadrant = s.quadrant;
        picture->windows = s.windows;
        if (static_cast<int32_t>(slot) == record->currentSlot) current = picture;
    }
    if (record->combinedPresent) {
        const ImageInfo::Slot& s = record->slots[3];
        auto* overlay = new Picture(s.numbers);
        overlay->level = s.level;
        overlay->quadrant = s.quadrant;
        overlay->windows = s.windows;
        combinedPicture = overlay;
        current = overlay;
    }
    if (current) {
        currentPicture = current;
        current->rebuild();
    }
}

// ---------------------------------------------------------------- overlay panel

CombinePopup::CombinePopup() {
    name = "CombinePopup";
    combinePopup = this;
    view = IMAGE_VIEW;
    loop = LOOP_PANEL;
    cel = 0;
    init(120, 130);
    makeOpaque();
    (new CombineButton)->init(7, 190);
    (new CombineCloseButton)->init(88, 190);
    // The y of each slot's thumbnail. Its check box sits 28 to the left and 10 lower.
    static constexpr int kThumbY[3] = {42, 88, 134};
    for (int slot = 0; slot < pictureCount && slot < 3; ++slot) {
        PicButt* button = pictureButtons[static_cast<size_t>(slot)].get();
        if (!button) continue;
        auto* thumbnail = new PopupView;
        thumbnail->view = button->view;
        thumbnail->loop = button->loop;
        thumbnail->cel = 0;
        thumbnail->init(76, kThumbY[slot]);
        (new CheckBox(slot + 1))->init(76 - 28, kThumbY[slot] + 10);
    }
    if (ImageTool* tool = currentImageTool.get(); tool && tool->narration) {
        if (tool->narration->isPlaying()) tool->narration->stop();
        tool->narration->playNumberFor(SOUND_PANEL_OPENS, nullptr);
    }
}

CombinePopup::~CombinePopup() = default;

CheckBox::CheckBox(int boxNumber) : number(boxNumber) {
    name = "CheckBox";
    view = IMAGE_VIEW;
    loop = LOOP_CHECK_BOX;
    cel = 0;
}

// At most two boxes can be ticked. A third click on an unticked box is taken but changes nothing.
int CheckBox::onEvent(EventRecord* event) {
    if (!containsEvent(event)) return 0;
    if (!(eventType & EVENT_LEFT_UP) || !controlsOn()) return 1;
    CombinePopup* panel = combinePopup.get();
    if (!panel) return 1;
    if (cel == 0) {
        if (panel->ticked >= 2) return 1;
        setCel(1);
        ++panel->ticked;
    } else {
        setCel(0);
        --panel->ticked;
    }
    return 1;
}

CombineButton::CombineButton() {
    name = "CombineButton";
    view = IMAGE_VIEW;
    loop = LOOP_COMBINE;
    cel = 0;
}

// Builds a mask from the ticked boxes. Boxes 1 and 3 give 0b101, which is set 1. Any mask other
// than two boxes plays the none sound, and the panel stays open.
void CombineButton::action() {
    ObjectRun run(this);
    ImageTool* tool = currentImageTool.get();
    CombinePopup* panel = combinePopup.get();
    if (!tool || !panel) return;
    int boxes = 0;
    if (List* children = popupChildren.get())
        for (Node* n = children->firstNode(); n; n = n->next)
            if (auto* box = dynamic_cast<CheckBox*>(n->element()); box && box->cel == 1) boxes |= 1 << (box->number - 1);
    int set = -1, sound = SOUND_COMBINE_NONE;

    if (boxes == 0b011) set = 0, sound = SOUND_COMBINE_12;
    if (boxes == 0b101) set = 1, sound = SOUND_COMBINE_13;
    if (boxes == 0b110) set = 2, sound = SOUND_COMBINE_23;
    if (tool->narration) {
        if (tool->narration->isPlaying()) tool->narration->stop();
        tool->narration->playNumberFor(sound, nullptr);
    }
    if (set < 0) return;   // the panel stays for another choice
    if (Picture* shown = currentPicture.get()) shown->disposeView();
    if (Picture* previous = combinedPicture.get()) {
        combinedPicture = nullptr;
        objDestroy(previous);
    }
    auto* overlay = new Picture(combinedSets[static_cast<size_t>(set)]);
    combinedPicture = overlay;
    currentPicture = overlay;
    overlay->rebuild();
    setScanButtonFor(overlay);
    panel->dispose();
}

CombineCloseButton::CombineCloseButton() {
    name = "CombineCloseButton";
    view = IMAGE_VIEW;
    loop = LOOP_CLOSE;
    cel = 0;
}

void CombineCloseButton::action() {
    if (CombinePopup* panel = combinePopup.get()) panel->dispose();
}

// ---------------------------------------------------------------- the record

ImageInfo::ImageInfo() {
    // This name is what the ImageTool constructor looks for with hasPuzzleObject.
    name = "imageinfo";
    imageInfo = this;
    // Held in puzzleObjects so the record outlives the screen.
    if (puzzleObjects) puzzleObjects->add(this);
}

ImageInfo::~ImageInfo() = default;

// Released from puzzleObjects before disposing.
void ImageInfo::dispose() {
    if (puzzleObjects) puzzleObjects->release(this);
    Object::dispose();
}

// Clears every global so a new boot starts with no references.
void imageToolResetGlobals() {
    currentImageTool = nullptr;
    for (auto& button : pictureButtons) button = nullptr;
    pictureCount = 0;
    currentPicture = nullptr;
    combinedPicture = nullptr;
    combinedSets = {};
    imageScanned = 0;
    overlayArtDirty = 0;
    scanButton = nullptr;
    combinePopup = nullptr;
    imageReportButton = nullptr;
    imageCursor = nullptr;
    imageInfo = nullptr;
    foundClues = 0;
}
