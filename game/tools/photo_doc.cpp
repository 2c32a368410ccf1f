// The photo doctoring screen: the palette, the photo with its placed
// objects, the selection box and its resize handle, and the layout kept
// between visits.
#include "game/tools/photo_doc.h"

#include <vector>

#include "dvelt/gfx/advsprt.h"
#include "dvelt/gfx/cursor.h"
#include "dvelt/shell/apperror.h"
#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/game/main_game.h"
#include "game/framework/toolhost/screen_factory.h"
#include "game/framework/hypertext/pc_tools.h"
#include "game/framework/hypertext/reports.h"

// Runs the photo doctoring screen. The player picks an object from a palette tab and carries it as
// the cursor, and PhotoArea places it as a TargetObject on release. A placed object can be
// selected, dragged inside the photo, resized from the box corner, deleted or cleared. The shared
// globals tie this together: objectCursor holds a carried object, resizing is set by a BoxCorner
// press, and selectionShown is set while the box is up. PhotoArea::onEvent checks in turn for a
// drag, a resize and a placement before handing events to the target list. The layout is saved
// into a PhotoDocInfo kept in puzzleObjects, which the next tool finds and restores.
ObjectRef<PhotoDoctoringTool> photoDoctoringTool;
ObjectRef<ScreenView> palettePicture;
ObjectRef<ObjectCursor> objectCursor;
ObjectRef<BoxCorner> boxCorner;
// Set by a press on the box corner and cleared on the release handled in PhotoArea::resizeEvent,
// or when the tool goes.
int resizing = 0;
// Set when the selection box is drawn and cleared when it goes or another object is grabbed. The
// box corner ignores presses while it is 0.
int selectionShown = 0;

namespace {

constexpr int kPaletteX = 8, kPaletteY = 90;
constexpr int kStripX = 9, kStripY = 349;
// Area the pointer is kept inside while an object is carried.
constexpr int kClampX = 10, kClampY = 94, kClampW = 488, kClampH = 252;
constexpr int LOOP_CORNER = 0, LOOP_AREA = 1, LOOP_DELETE = 2, LOOP_CLEAR = 3, LOOP_PRINT = 5, LOOP_EDGE = 9;
// Smallest width and height, in pixels, the resize box may shrink to.
constexpr int kMinBox = 7;

template <typename T>
void disposeRef(ObjectRef<T>& ref) {
    // Disposes what the reference names, if anything, and always clears it.
    if (T* object = ref.get()) object->dispose();
    ref = nullptr;
}

bool carrying() { return objectCursor.get() != nullptr; }

PhotoArea* area() {
    PhotoDoctoringTool* tool = photoDoctoringTool.get();
    return tool ? tool->photoArea.get() : nullptr;
}

void movePointer(int x, int y) { curSetPosition(x, y); }

// Cel 0 is an upright edge and cel 1 a flat one. layoutBox stretches them to the box size.
ScreenView* edge(int x, int y, int cel) {
    auto* line = new ScreenView;
    line->name = "boxedge";
    line->initView(x, y, VIEW_PHOTO, LOOP_EDGE, cel);
    line->setPriority(BOX_PRIORITY);
    return line;
}

// The box's edge cel is 16 pixels long: 32 per pixel of length.
void scaleEdge(ScreenView* line, int scaleX, int scaleY) {
    if (!line || !line->sprite) return;
    sprSetScale(line->sprite, scaleX, scaleY);
}

void paint(int x, int y, int view, int loop) {
    auto* picture = new ScreenView;
    picture->initView(x, y, view, loop, 0);
    // The picture is stamped into the background and its object disposed, so only the image stays.
    picture->makeOpaque();
    picture->stamp();
    picture->dispose();
}

} // namespace

void dropCarriedObject() {
    ObjectCursor* carried = objectCursor.get();
    // The reference is cleared and pickedSlot reset even when nothing is carried.
    objectCursor = nullptr;
    if (PhotoDoctoringTool* tool = photoDoctoringTool.get()) tool->pickedSlot = nullptr;
    if (!carried) return;
    // The game's cursor must never point at a deleted one.
    if (gameObject) {
        // The game's cursor is dropped first and set to the normal cursor, and only then is the
        // carried cursor destroyed.
        if (gameObject->gameCursor == carried) gameObject->gameCursor = nullptr;
        gameObject->setGameCursor(normalCursor);
    }
    objDestroy(carried);
}

// ---------------------------------------------------------------- TargetObject

TargetList::TargetList() { name = "targetList"; }

TargetObject::TargetObject(int atX, int atY, int objectView, int objectLoop, int objectCel) {
    name = "Target Object";
    initView(atX, atY, objectView, objectLoop, objectCel);
    // Whole-number division: a 76-pixel object gets 6, not 6.74.
    unitScaleX = width > 0 ? static_cast<float>(512 / width) : 0.0f;
    unitScaleY = height > 0 ? static_cast<float>(512 / height) : 0.0f;
    // Joins the front of the tool's target list, so the newest object is the first one that list
    // sees.
    if (PhotoDoctoringTool* tool = photoDoctoringTool.get(); tool && tool->targetList)
        tool->targetList->addToFront(this);
}

void TargetObject::dispose() {
    // Leaves the target list before it is disposed, so the list never holds a disposed object.
    if (PhotoDoctoringTool* tool = photoDoctoringTool.get(); tool && tool->targetList)
        tool->targetList->release(this);
    ScreenView::dispose();
}

void TargetObject::applyScale() {
    if (!sprite) return;
    sprSetScale(sprite, scaleX, scaleY);
    copyRect();
}

int TargetObject::onEvent(EventRecord* event) {
    if (!screenControlsOn() || !event || !containsPoint(event->x, event->y)) return 0;
    PhotoArea* photo = area();
    if (eventType == EVENT_LEFT_DOWN) {
        // Offset of the pointer from the object's corner, which PhotoArea keeps while dragging.
        grabDX = event->x - left;
        grabDY = event->y - top;
        PhotoDoctoringTool* tool = photoDoctoringTool.get();
        if (tool && tool->selectedObject.get() != this) {
            tool->selectedObject = this;
            // Grabbing a different object turns selectionShown off, so the box corner can't start
            // a resize for it.
            selectionShown = 0;
        }
        dragging = 1;
        // The box is hidden during the drag and drawn again on release.
        if (photo && photo->boxShown) photo->hideBox();
        return 1;
    }
    // Release ends the drag, and the selected object gets its box again at its new place.
    if (eventType == EVENT_LEFT_UP && photo && !photo->boxShown) {
        dragging = 0;
        PhotoDoctoringTool* tool = photoDoctoringTool.get();
        if (tool && tool->selectedObject.get() == this) {
            photo->showBox(*this);
            return 1;
        }
    }
    return 0;
}

// ---------------------------------------------------------------- PhotoArea

PhotoArea::PhotoArea() {
    name = "PhotoArea";
    initView(PHOTO_AREA_X, PHOTO_AREA_Y, VIEW_PHOTO, LOOP_AREA, 0);
    boxShown = 0;
    selectionShown = 0;
}

PhotoArea::~PhotoArea() = default;

void PhotoArea::dispose() {
    hideBox();
    ScreenView::dispose();
}

void PhotoArea::showBox(TargetObject& target) {
    // Edges are inclusive: an object from x 100 to 119 is 20 wide.
    const int tx = target.left, ty = target.top, w = target.right - target.left + 1, h = target.bottom - target.top + 1;
    hideBox();
    leftEdge = edge(tx - 2, ty - 2, 0);
    rightEdge = edge(tx + w + 2, ty - 2, 0);
    topEdge = edge(tx - 2, ty - 2, 1);
    bottomEdge = edge(tx - 2, ty + h + 1, 1);
    // layoutBox sets the final places, with the box 2 pixels outside the object. For tx 100 and w
    // 20, it spans x 98 to 121, 24 wide, and the corner goes to 117.
    layoutBox(tx - 2, ty - 2, w + 4, h + 4);
    boxShown = 1;
    selectionShown = 1;
    // The corner sits just inside the object's lower right, and only it can start a resize.
    boxCorner = new BoxCorner(tx + w - 3, ty + h - 3);
}

void PhotoArea::layoutBox(int boxLeft, int boxTop, int boxW, int boxH) {
    if (ScreenView* line = leftEdge.get()) line->setPosition(boxLeft, boxTop);
    if (ScreenView* line = topEdge.get()) line->setPosition(boxLeft, boxTop);
    // The right edge goes on the box's last column and the bottom edge two rows above boxTop +
    // boxH.
    if (ScreenView* line = rightEdge.get()) line->setPosition(boxLeft + boxW - 1, boxTop);
    if (ScreenView* line = bottomEdge.get()) line->setPosition(boxLeft, boxTop + boxH - 2);
    // 512 is the normal scale and the edge cel is 16 pixels long, so 32 times the length gives
    // that many pixels. For example, boxH 40 gives 1280, which is 2.5 times 16, or 40 pixels.
    scaleEdge(leftEdge.get(), 512, 32 * boxH);
    scaleEdge(rightEdge.get(), 512, 32 * boxH);
    scaleEdge(topEdge.get(), 32 * boxW, 512);
    scaleEdge(bottomEdge.get(), 32 * boxW, 512);
}

void PhotoArea::hideBox() {
    disposeRef(leftEdge);
    disposeRef(rightEdge);
    disposeRef(topEdge);
    disposeRef(bottomEdge);
    disposeRef(boxCorner);
    selectionShown = 0;
    boxShown = 0;
}

int PhotoArea::onEvent(EventRecord* event) {
    if (!screenControlsOn() || !event) return 0;
    ObjectRun run(this);
    PhotoDoctoringTool* tool = photoDoctoringTool.get();
    TargetObject* selected = tool ? tool->selectedObject.get() : nullptr;
    const bool inside = containsPoint(event->x, event->y) != 0;
    // A drag moves the object on every event except a release inside the photo. That release ends
    // the drag and falls through, so the object itself sees the release and shows its box.
    if (selected && selected->dragging) {
        if (!(eventType == EVENT_LEFT_UP && inside)) {
            const int w = selected->right - selected->left + 1;
            const int h = selected->bottom - selected->top + 1;
            int nx = event->x - selected->grabDX;
            int ny = event->y - selected->grabDY;
            bool held = false;
            // Keeps the object inside the photo. For example, with right at 400 and w at 50, an nx
            // of 380 becomes 350, and the pointer is pulled back to match.
            if (nx < left) nx = left, held = true;
            else if (nx + w > right) nx = right - w, held = true;
            if (ny < top) ny = top, held = true;
            else if (ny + h > bottom) ny = bottom - h, held = true;
            if (held) movePointer(nx + selected->grabDX, ny + selected->grabDY);
            selected->setPosition(nx, ny);
            return 1;
        }
        selected->dragging = 0;
        selected->grabDX = selected->grabDY = 0;
    }
    if (!inside) {
        // During a resize, a pointer that leaves the photo is held back to 2 pixels inside the
        // right and bottom edges.
        if (resizing) {
            int px = event->x, py = event->y;
            if (px > right - 2) px = right - 2;
            if (py > bottom - 2) py = bottom - 2;
            if (px != event->x || py != event->y) movePointer(px, py);
        }
        return 0;
    }
    if (resizing) {
        if (selected) return resizeEvent(event, *selected);
        resizing = 0;   // nothing left to resize
        return 0;
    }
    // While an object is carried, every event inside the photo goes to placement.
    if (carrying()) return placeEvent(event);
    // A press on empty photo clears the selection. A press on an object is handed on below, where
    // the object selects itself again.
    if (eventType == EVENT_LEFT_DOWN && boxShown) {
        hideBox();
        if (tool) tool->selectedObject = nullptr;
    }
    if (tool && tool->targetList) {
        ObjectRun runList(tool->targetList);
        tool->targetList->onEvent(event);
    }
    return 0;
}

int PhotoArea::resizeEvent(EventRecord* event, TargetObject& target) {
    // The box is measured from the object's x, y, and 2 is added to cover the edge.
    const int tx = target.x, ty = target.y;
    if (eventType == EVENT_LEFT_UP) {
        resizing = 0;
        // On release, the box size becomes the scale. For example, a unitScaleX of 6 and a
        // boxWidth of 50 give a scaleX of 300. The release then falls through, so the box is laid
        // out for the final pointer too.
        target.scaleX = static_cast<int32_t>(target.unitScaleX * static_cast<float>(boxWidth));
        target.scaleY = static_cast<int32_t>(target.unitScaleY * static_cast<float>(boxHeight));
        target.applyScale();
        if (BoxCorner* corner = boxCorner.get()) corner->setPosition(tx + boxWidth, ty + boxHeight);
    }
    boxWidth = event->x - tx + 2;
    boxHeight = event->y - ty + 2;
    // A box narrower than kMinBox is held to it, the pointer is pulled to that width, and the box
    // is not laid out again on this event.
    if (boxWidth < kMinBox) {
        boxWidth = kMinBox;
        movePointer(tx + kMinBox, event->y);
    } else if (boxHeight > 6) {
        layoutBox(tx - 2, ty - 2, boxWidth, boxHeight);
        if (BoxCorner* corner = boxCorner.get()) corner->setPosition(tx + boxWidth - 6, ty + boxHeight - 6);
        return 1;
    }
    // Reached when the width was too small or the height is 6 or less. Here the height is held to
    // kMinBox.
    if (boxHeight < kMinBox) {
        boxHeight = kMinBox;
        movePointer(event->x, ty + kMinBox);
    }
    return 1;
}

int PhotoArea::placeEvent(EventRecord* event) {
    // Presses and moves over the photo are consumed while carrying, and only a release places the
    // object.
    if (eventType != EVENT_LEFT_UP) return 1;
    ObjectCursor* carried = objectCursor.get();
    if (!carried) return 1;
    // Read before dropCarriedObject destroys the cursor.
    const int objectView = carried->view, objectLoop = carried->loop, objectCel = carried->cel;
    // The object's corner is put at the pointer, and it becomes the selection with its box shown.
    auto* placed = new TargetObject(event->x, event->y, objectView, objectLoop, objectCel);
    dropCarriedObject();
    if (boxShown) hideBox();
    if (PhotoDoctoringTool* tool = photoDoctoringTool.get()) tool->selectedObject = placed;
    showBox(*placed);
    return 1;
}

// ---------------------------------------------------------------- palette

PaletteSlot::PaletteSlot(const PaletteSlotRow& row) : slot(row) {
    name = "delete";   // the host's disposeMarked takes all slots at once
    setRect(row.x, row.y, row.width, row.height);
}

int PaletteSlot::onEvent(EventRecord* event) {
    if (eventType != EVENT_LEFT_DOWN || !screenControlsOn() || carrying() || !event ||
        !containsPoint(event->x, event->y))
        return 0;
    PhotoDoctoringTool* tool = photoDoctoringTool.get();
    if (!tool) return 0;
    // A full target list refuses the pick with a notice and consumes the press.
    if (tool->targetList && tool->targetList->count() >= MAX_PLACED_OBJECTS) {
        errNotice("Photo Doctoring Tool", "Unable to add objects to the target image.");
        return 1;
    }
    // The object is as large as the slot's right minus left (bottom minus
    // top): with inclusive edges, the clamp then puts its last column on
    // the photo's last.
    auto* cursor = new ObjectCursor(slot, right - left, bottom - top, event->x, event->y);
    objectCursor = cursor;
    if (gameObject) gameObject->setGameCursor(cursor);
    // The slot is remembered until the object is dropped.
    tool->pickedSlot = this;
    return 1;
}

PaletteTab::PaletteTab(int tabIndex) : tab(tabIndex) {
    // tabIndex indexes kPaletteTabs without a range check, so it must be below PALETTE_TABS.
    const PaletteTabRow& row = kPaletteTabs[tabIndex];
    name = "palettetab";
    auto* picture = new ScreenView;
    picture->name = "tabstrip";
    picture->initView(kStripX, kStripY, VIEW_PHOTO, row.stripLoop, 0);
    // Only the first tab's strip starts raised, matching the palette the tool opens with.
    if (tabIndex == 0) picture->setPriority(BOX_PRIORITY);
    strip = picture;
    setRect(row.x, row.y, row.width, row.height);
}

int PaletteTab::onEvent(EventRecord* event) {
    if (eventType != EVENT_LEFT_UP || !screenControlsOn() || !event || !containsPoint(event->x, event->y)) return 0;
    ObjectRun run(this);
    if (ScreenView* picture = strip.get()) picture->setPriority(BOX_PRIORITY);
    // Removes the previous tab's slots, which are all named "delete", before building this tab's.
    if (currentPuzzle) currentPuzzle->disposeMarked();
    disposeRef(palettePicture);
    auto* palette = new PalettePicture(tab);
    if (currentPuzzle) {
        currentPuzzle->release(palette);   // appended, behind the other members
        currentPuzzle->add(palette);
    }
    palettePicture = palette;
    // New slots for this tab, over the new palette.
    if (PhotoDoctoringTool* tool = photoDoctoringTool.get()) tool->buildSlots(tab);
    return 1;
}

PalettePicture::PalettePicture(int tab) {
    name = "palette";
    initView(kPaletteX, kPaletteY, kPaletteTabs[tab].paletteView, 0, 0);
    makeOpaque();
}

int PalettePicture::onEvent(EventRecord* event) {
    // While carrying, the palette consumes events over it, and a release there drops the object
    // without placing it.
    if (!screenControlsOn() || !carrying() || !event || !containsPoint(event->x, event->y)) return 0;
    if (eventType == EVENT_LEFT_UP) dropCarriedObject();
    return 1;
}

PlacementClamp::PlacementClamp() {
    name = "placementclamp";
    setRect(kClampX, kClampY, kClampW, kClampH);
}

int PlacementClamp::onEvent(EventRecord* event) {
    // Sees every event while an object is carried, wherever the pointer is.
    ObjectCursor* carried = objectCursor.get();
    if (!carried || !screenControlsOn() || !event) return 0;
    int px = event->x, py = event->y;
    if (px < left) px = left;
    else if (px + carried->objectWidth > right) px = right - carried->objectWidth;
    if (py < top) py = top;
    else if (py + carried->objectHeight > bottom) py = bottom - carried->objectHeight;
    if (px != event->x || py != event->y) movePointer(px, py);
    // Always returns 0, so the objects behind it still handle the event after the pointer is
    // moved.
    return 0;
}

BoxCorner::BoxCorner(int atX, int atY) {
    name = "boxcorner";
    initView(atX, atY, VIEW_PHOTO, LOOP_CORNER, 0);
}

int BoxCorner::onEvent(EventRecord* event) {
    // Only a press while the box is up starts a resize. PhotoArea::resizeEvent does the rest.
    if (eventType != EVENT_LEFT_DOWN || !screenControlsOn() || !selectionShown || !containsEvent(event)) return 0;
    resizing = 1;
    return 1;
}

ObjectCursor::ObjectCursor(const PaletteSlotRow& row, int cursorWidth, int cursorHeight, int pointerX, int pointerY)
    : takenX(pointerX), takenY(pointerY), objectWidth(cursorWidth), objectHeight(cursorHeight) {
    name = "ObjectCursor";
    view = row.view;
    loop = row.loop;
    cel = row.cel;
    type = OBJECT_CURSOR_KIND;
}

// ---------------------------------------------------------------- buttons

PhotoDeleteButton::PhotoDeleteButton() {
    name = "deletebutton";
    initView(318, 355, VIEW_PHOTO, LOOP_DELETE, 0);
    makeOpaque();
}

void PhotoDeleteButton::action() {
    if (PhotoDoctoringTool* tool = photoDoctoringTool.get()) tool->deleteSelected();
}

PhotoClearButton::PhotoClearButton() {
    name = "clearbutton";
    initView(381, 355, VIEW_PHOTO, LOOP_CLEAR, 0);
    makeOpaque();
}

void PhotoClearButton::action() {
    if (PhotoDoctoringTool* tool = photoDoctoringTool.get()) tool->clearAll();
}

PhotoPrintButton::PhotoPrintButton() {
    name = "PhotoPrintButton";
    initView(REPORT_BUTTON_X, REPORT_BUTTON_Y, VIEW_PHOTO, LOOP_PRINT, 0);
    makeOpaque();
}

// ---------------------------------------------------------------- the record

PhotoDocInfo::PhotoDocInfo() {
    name = "photodocinfo";
    // Kept in puzzleObjects rather than in the tool, so the layout outlasts the screen.
    if (puzzleObjects) puzzleObjects->add(this);
}

void PhotoDocInfo::dispose() {
    if (puzzleObjects) puzzleObjects->release(this);
    Object::dispose();
}

// ---------------------------------------------------------------- the tool

PhotoDoctoringTool::PhotoDoctoringTool() {
    name = "PhotoDoctoringTool";
    // What an earlier tool left behind (a stale resize would act on nothing).
    photoDocResetGlobals();
    if (ReportButton* chrome = reportButton.get()) chrome->hide();
    // Marks the photo doctoring tool among the PC tools.
    pcTools[PC_PHOTO_DOCTORING] = 1;
    // Registered before anything is built. TargetObject and the slots find the tool through this
    // reference.
    photoDoctoringTool = this;
    init(PHOTO_TOOL_NUMBER);
    pageState[1] = PHOTO_HELP_PAGE;
    paint(0, 16, VIEW_PHOTO_BACKGROUND, 0);
    palettePicture = new PalettePicture(0);
    photoArea = new PhotoArea;
    buildSlots(0);
    for (int tab = 0; tab < PALETTE_TABS; ++tab) new PaletteTab(tab);
    new PhotoDeleteButton;
    new PhotoClearButton;
    new PhotoPrintButton;
    // The target list must exist before restoreLayout, because each restored object adds itself to
    // it.
    targetList = new TargetList;
    new PlacementClamp;
    // Only the first PhotoDocInfo found is restored.
    if (puzzleObjects)
        for (Node* n = puzzleObjects->firstNode(); n; n = n->next)
            if (auto* info = dynamic_cast<PhotoDocInfo*>(n->element())) {
                restoreLayout(*info);
                break;
            }
}

PhotoDoctoringTool::~PhotoDoctoringTool() {
    // A tool that goes without its dispose (the host closing) still drops a
    // carried object and ends a resize.
    if (photoDoctoringTool.get() == this || !photoDoctoringTool.get()) {
        dropCarriedObject();
        resizing = 0;
    }
    if (targetList) {
        targetList->dispose();
        objClear(targetList);
    }
}

void PhotoDoctoringTool::dispose() {
    ObjectRun run(this);
    // The carried object is dropped and a resize ended before the tool's objects go, so no cursor
    // or resize outlives the screen.
    dropCarriedObject();
    resizing = 0;
    if (puzzleObjects)
        if (ReportButton* chrome = reportButton.get()) chrome->show();
    if (targetList) {
        // Only a list with members is disposed, and the reference is cleared either way.
        if (!targetList->isEmpty()) targetList->dispose();
        objClear(targetList);
    }
    ToolScreen::dispose();
}

void PhotoDoctoringTool::saveState() {
    PhotoDocInfo* info = nullptr;
    // Reuses the PhotoDocInfo already in puzzleObjects, or makes one that adds itself.
    if (puzzleObjects)
        for (Node* n = puzzleObjects->firstNode(); n && !info; n = n->next)
            info = dynamic_cast<PhotoDocInfo*>(n->element());
    if (!info) info = new PhotoDocInfo;
    // Reset before the list is read. Without a target list, the saved layout is empty.
    info->count = 0;
    if (!targetList) return;
    // Front to back, up to kRecords objects, in x, y, view, loop, cel, scaleX, scaleY order.
    // Entries that are not TargetObjects are skipped.
    for (Node* n = targetList->firstNode(); n && info->count < PhotoDocInfo::kRecords; n = n->next) {
        auto* target = dynamic_cast<TargetObject*>(n->element());
        if (!target) continue;
        info->records[static_cast<size_t>(info->count++)] = {target->x,     target->y,      target->view,
                                                             target->loop,  target->cel,    target->scaleX,
                                                             target->scaleY};
    }
}

void PhotoDoctoringTool::restoreLayout(const PhotoDocInfo& info) {
    // Each object joins the front of the list: the records go in from the
    // last, so the list (and the stacking) keeps its order at every return.
    const int count = info.count < 0 ? 0 : (info.count > PhotoDocInfo::kRecords ? PhotoDocInfo::kRecords : info.count);
    for (int i = count - 1; i >= 0; --i) {
        const auto& r = info.records[static_cast<size_t>(i)];
        auto* target = new TargetObject(r[0], r[1], r[2], r[3], r[4]);
        // The saved scale is applied over the unit scale the constructor worked out.
        target->scaleX = r[5];
        target->scaleY = r[6];
        target->applyScale();
    }
}

void PhotoDoctoringTool::buildSlots(int tab) {
    // A tab outside the palette builds no slots.
    if (tab < 0 || tab >= PALETTE_TABS) return;
    const PaletteTabRow& row = kPaletteTabs[tab];
    for (int i = 0; i < row.slotCount; ++i) new PaletteSlot(row.slots[i]);
}

void PhotoDoctoringTool::deleteSelected() {
    TargetObject* selected = selectedObject.get();
    if (!selected) return;
    // The box goes first, so its edges and corner don't outlive the object.
    if (PhotoArea* photo = photoArea.get(); photo && photo->boxShown) photo->hideBox();
    selected->dispose();
    selectedObject = nullptr;
}

void PhotoDoctoringTool::clearAll() {
    if (PhotoArea* photo = photoArea.get(); photo && photo->boxShown) photo->hideBox();
    if (targetList) {
        targetList->dispose();
        objClear(targetList);
    }
    // A new empty list takes the old one's place, so later placements have a list to join.
    targetList = new TargetList;
    selectedObject = nullptr;
}

// ---------------------------------------------------------------- boot

namespace {

ToolScreen* makePhotoDoctoring(int) { return new PhotoDoctoringTool; }

} // namespace

void photoDocResetGlobals() {
    // Called before the tool reference is cleared, so the old tool's pickedSlot is reset as well.
    dropCarriedObject();
    photoDoctoringTool = nullptr;
    palettePicture = nullptr;
    boxCorner = nullptr;
    resizing = 0;
    selectionShown = 0;
}

void photoDocBoot() {
    // Clears what a previous run left, then registers the screen factory.
    photoDocResetGlobals();
    registerScreen(ScreenClass::PhotoDoctoring, makePhotoDoctoring);
}
