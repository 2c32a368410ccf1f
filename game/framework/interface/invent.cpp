/*
 * Keeps the player's inventory: one `invItem` per `kItems` entry, built once, with `owned` marking
 * what the player carries. `current` is the index shown in the open briefcase, -1 for none.
 * Clicking a shown item calls `hold`, which sets `held` and `current` and draws a `HeldItemView`
 * at the hold spot. Clicking that view runs the item's action: nothing, the printed photo, a
 * document page or a close-up. The arrows' `next` and `previous` and `add` change which owned item
 * is current, hiding the old one and showing the new one when the briefcase is open.
 */
#include "game/framework/interface/invent.h"

#include "dvelt/shell/apperror.h"
#include "dvelt/movie/sfx.h"
#include "game/framework/input/cursor.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/interface_services.h"
#include "game/framework/hypertext/browser.h"
#include "game/framework/interface/invinset.h"
#include "game/framework/interface/printed_photo.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/input/user.h"

Inventory* invent = nullptr;

namespace {

// View 960 holds the item pictures; view 903 is a plain picture five items use.
constexpr InventoryItemInfo kItems[MAX_INVENTORY] = {
    {"Lint", 903, 0, 4, 0, 0},
    {"YURIDOSSIER", 960, 7, 9, 7, 99046},
    {"ProcatFile", 960, 18, 5, 18, 99430},
    {"NeedlePack", 960, 19, 6, 19, 38160},
    {"PEG", 960, 20, 7, 20, 0},
    {"LOCKPICK", 960, 3, 8, 3, 963},
    {"FOLDERCITATION", 960, 13, 10, 13, 98670},
    {"FOLDERPAYMENTS", 960, 11, 11, 11, 98660},
    {"DOSSIERZHIRONEV", 960, 14, 12, 14, 0},
    {"DOSSIERSHUSTAK", 960, 15, 13, 15, 0},
    {"FOLDERORDERS", 960, 12, 14, 12, 98650},
    {"OTHELLOPICTURE", 903, 0, 15, 0, 0},
    {"VIDEOCAMERA", 960, 8, 16, 8, 968},
    {"SECURITYDIAGRAMS", 960, 17, 17, 17, 0},
    {"RIFLE", 960, 21, 18, 21, 0},
    {"GOGGLES", 903, 0, 19, 0, 0},
    {"LASERTAGGUN", 903, 0, 20, 0, 0},
    {"HANDCUFFS", 960, 26, 25, 26, 983},
    {"ORANGESWAN", 903, 0, 26, 0, 0},
    {"MUSICSWAN", 960, 9, 27, 9, 969},
    {"YINGPHOTO", 960, 0, 28, 0, 961},
    {"YINGINTERNETGUIDE", 960, 4, 29, 4, 964},
    {"YINGEBMCATALOG", 960, 28, 36, 28, 24199},
    {"YINGBEALEPOSTIT", 960, 1, 30, 1, 962},
    {"YINGBEOWULF", 960, 5, 31, 5, 965},
    {"MARIVELLDISK", 960, 6, 32, 6, 966},
    {"NUMBERTOYURI", 960, 10, 33, 10, 971},
    {"NUMBERTOBLAKE", 960, 22, 34, 22, 979},
    {"HACKERDISK", 960, 23, 35, 23, 980},
    {"PhotoDocPicture", 960, 2, 38, 2, 706},
    {"OnyxDossier", 960, 25, 39, 25, 98638},
    {"PhotoPembry", 960, 27, 40, 27, 986},
};

// The close-up area, x 0, y 16, width 512, height 384, ends at row 399, just above the raised bar
// at 400.
constexpr int kCurrentItemX = 30, kCurrentItemY = 422;
constexpr int kBarItemPriority = 490;
constexpr int kHeldViewX = 100, kHeldViewY = 426;
// The close-up of a held item covers the room below the top strip.
constexpr int kCloseUpX = 0, kCloseUpY = 16, kCloseUpWidth = 512, kCloseUpHeight = 384;
constexpr const char* kOpeningRoom = "Rm1270";

bool leftUpOn(Feature* feature, EventRecord* event) {
    return eventType == EVENT_LEFT_UP && event && feature->containsPoint(event->x, event->y);
}

bool inRoom(const char* roomName) { return currentRoom && currentRoom->name == roomName; }

} // namespace

// No range check: `itemIndex` must be 0 to `MAX_INVENTORY - 1`.
const InventoryItemInfo& inventoryItemInfo(int itemIndex) { return kItems[itemIndex]; }

// ---------------------------------------------------------------- invItem

invItem::invItem() { itemName = "invItem"; }

// With an item already held, the cursor goes back to normal and the briefcase closes. Otherwise
// this item leaves the briefcase picture and becomes the held item.
int invItem::onEvent(EventRecord* event) {
    if (!leftUpOn(this, event)) return 0;
    if (invent && invent->held) {
        if (normalCursor) normalCursor->type = VERB_NORMAL;
        if (briefcase) briefcase->close();
    } else {
        if (invent) invent->hideCurrent();
        hold();
        if (gameObject) gameObject->restoreCursor();
    }
    return 1;
}

// Only leaves the bar: the inventory still owns the item, so `Object::dispose` is not called.
void invItem::dispose() {
    if (drawn()) undraw();
    // Undrawn, it must not stay a hotspot at its old place in the bar.
    if (record) addVerb(0);
    if (interfaceBar) interfaceBar->release(this);
}

void invItem::highlight() { showCursorPicture(VIEW_ARROW_CURSOR, 0, 1); }

// A previous held view is disposed first. The held item also becomes `current`.
void invItem::hold() {
    heldItemVerb = verb;
    if (!invent) return;
    if (HeldItemView* old = invent->heldView()) old->dispose();
    auto* heldView = new HeldItemView;
    invent->setHeldView(heldView);
    heldView->show(index, closeUpLoop, action);
    invent->current = static_cast<int16_t>(index);
    invent->held = 1;
    heldView->addVerb(ANY_VERB);
}

// ---------------------------------------------------------------- HeldItemView

HeldItemView::HeldItemView() {
    x = kHeldViewX;
    y = kHeldViewY;
}

void HeldItemView::show(int itemIndex, int itemLoop, int itemAction) {
    showAt(kHeldViewX, kHeldViewY, itemIndex, itemLoop, itemAction);
}

// The view is drawn before it joins the bar. The index and action are stored afterwards.
void HeldItemView::showAt(int atX, int atY, int itemIndex, int itemLoop, int itemAction) {
    x = atX;
    y = atY;
    view = VIEW_INVENTORY_ITEMS;
    loop = itemLoop;
    cel = 0;
    draw();
    if (interfaceBar) interfaceBar->addToFront(this);
    index = itemIndex;
    action = itemAction;
}

// The inventory's pointer is cleared only when it points at this view.
void HeldItemView::dispose() {
    if (invent && invent->heldView() == this) invent->setHeldView(nullptr);
    IntrView::dispose();
}

void HeldItemView::highlight() { showCursorPicture(VIEW_ARROW_CURSOR, 0, 1); }

// Actions at or above `ITEM_ACTION_FIRST_PAGE` open a document page. Other actions besides none
// and the printed photo show a close-up in `invInset`, pausing the game movie first in the opening
// room.
int HeldItemView::onEvent(EventRecord* event) {
    if (!leftUpOn(this, event)) return 0;
    if (action == ITEM_ACTION_NONE) return 1;
    if (action == ITEM_ACTION_PRINTED_PHOTO) {
        showPrintedPhoto();
    } else if (action >= ITEM_ACTION_FIRST_PAGE) {
        openDocumentPage(action);
    } else {
        if (inRoom(kOpeningRoom)) gameMoviePause();
        if (invInset) invInset->show(action, kCloseUpX, kCloseUpY, kCloseUpWidth, kCloseUpHeight);
    }
    return 1;
}

// ---------------------------------------------------------------- Inventory

Inventory::Inventory() {
    // Every item is built, owned or not; its index is its place in `kItems`.
    name = "invent";
    for (int i = 0; i < MAX_INVENTORY; ++i) {
        const InventoryItemInfo& info = kItems[i];
        auto* item = new invItem;
        item->view = info.view;
        item->loop = info.loop;
        item->cel = 0;
        item->verb = info.verb;
        item->closeUpLoop = info.closeUpLoop;
        item->action = info.action;
        item->itemName = info.name;
        item->index = i;
        items[i] = item;
    }
}

Inventory::~Inventory() {
    for (invItem*& item : items) {
        invItem* old = item;
        item = nullptr;
        // Each item drops its sprite when the engine is already gone, and is then destroyed.
        forgetSpriteAfterEngine(old);
        objDestroy(old);
    }
    if (invent == this) invent = nullptr;
}

// Claims every event offered to the inventory object itself.
int Inventory::onEvent(EventRecord*) { return 1; }

// A bad index is logged and refused, not fatal.
bool Inventory::validIndex(int itemIndex) const {
    // A saved game is outside input: its indexes are checked, never trusted.
    if (itemIndex >= 0 && itemIndex < MAX_INVENTORY) return true;
    errInfo("index larger than MAX inventory");
    return false;
}

// Out-of-range indexes give null without logging.
invItem* Inventory::item(int itemIndex) const {
    return itemIndex >= 0 && itemIndex < MAX_INVENTORY ? items[itemIndex] : nullptr;
}

// Returns the first item with that verb, or null.
invItem* Inventory::itemWithVerb(int itemVerb) const {
    for (invItem* i : items)
        if (i && i->verb == itemVerb) return i;
    return nullptr;
}

// The added item becomes current. If the old current item was shown, the two swap in the
// briefcase.
int Inventory::add(int itemIndex) {
    if (!validIndex(itemIndex)) return 0;
    // The open briefcase must not keep showing the item that stops being
    // current: the new one takes its place.
    invItem* shown = currentItem();
    const bool wasShown = shown && shown->drawn();
    if (wasShown) hideCurrent();
    items[itemIndex]->owned = 1;
    current = static_cast<int16_t>(itemIndex);
    if (wasShown) showCurrent();
    return 1;
}

// Only the current item is undrawn, and then `current` becomes -1.
int Inventory::remove(int itemIndex) {
    if (!validIndex(itemIndex)) return 0;
    invItem* it = items[itemIndex];
    if (current == itemIndex) {
        if (it->drawn()) it->dispose();
        current = -1;
    }
    it->owned = 0;
    return 1;
}

int Inventory::has(int itemIndex) {
    if (!validIndex(itemIndex)) return 0;
    return items[itemIndex]->owned ? 1 : 0;
}

// The step sound plays only when no movie is open.
void Inventory::select(int itemIndex) {
    if (!sfxIsMovieOpen() && interfaceSound) interfaceSound->playNumberFor(SOUND_INVENTORY_STEP, nullptr);
    hideCurrent();
    current = static_cast<int16_t>(itemIndex);
    showCurrent();
}

// Searches forward and wraps. Owning 2, 5 and 9 with `current` at 9 selects 2; with `current` at
// -1 it selects 2. If no other item is owned, nothing happens and no sound plays.
void Inventory::next() {
    for (int i = current + 1; i < MAX_INVENTORY; ++i)
        if (items[i]->owned) return select(i);
    for (int i = 0; i < current; ++i)
        if (items[i]->owned) return select(i);
}

// With `current` at -1 the first loop does nothing, and the second searches every index from the
// top down.
void Inventory::previous() {
    for (int i = current - 1; i >= 0; --i)
        if (items[i]->owned) return select(i);
    for (int i = MAX_INVENTORY - 1; i > current; --i)
        if (items[i]->owned) return select(i);
}

void Inventory::showCurrent() {
    // Item 0 becomes current only when it is owned.
    if (current == -1 && items[0]->owned) current = 0;
    invItem* it = currentItem();
    // Nothing happens when the item is unowned or already drawn. Otherwise it is drawn at 30, 422
    // with priority 490.
    if (!it || !it->owned || it->drawn()) return;
    it->init(kCurrentItemX, kCurrentItemY);
    it->setPriority(kBarItemPriority);
}

void Inventory::hideCurrent() {
    invItem* it = currentItem();
    if (it && it->drawn() && it->owned) it->dispose();
}

// Returns 0 when nothing is held. Otherwise the verbs reset, the held view is disposed and both
// `held` and `heldView_` are cleared.
int Inventory::releaseHeld() {
    if (!held) return 0;
    if (normalCursor) normalCursor->type = VERB_NORMAL;
    if (currentUser) currentUser->verb = VERB_NORMAL;
    heldItemVerb = 0;
    held = 0;
    if (HeldItemView* shown = heldView()) shown->dispose();
    heldView_ = nullptr;
    return 1;
}

void makeInventory() {
    if (!invent) invent = new Inventory;
}

// `heldItemVerb` is reset along with the inventory.
void destroyInventory() {
    objClear(invent);
    heldItemVerb = 0;
}
