#pragma once
// The inventory: the fixed set of 32 story items the player can own, one
// object per item, alive for the whole game in `invent`. Of the owned items
// one is current (shown in the open briefcase) and at most one is held: taken
// out of the briefcase, drawn beside it, its verb in `heldItemVerb`, so that
// hotspots listing that verb react to it.
#include <cstdint>
#include <string>

#include "game/framework/interface/intrface.h"
#include "game/framework/objects/object.h"

constexpr int MAX_INVENTORY = 32;
constexpr int VIEW_INVENTORY_ITEMS = 960;   // item pictures; the held view always uses it
constexpr int VIEW_PLAIN_ITEM = 903;
// What a click on the held item opens, besides close-up views and pages.
constexpr int ITEM_ACTION_NONE = 0;
constexpr int ITEM_ACTION_PRINTED_PHOTO = 706;
constexpr int ITEM_ACTION_FIRST_PAGE = 50000;   // from here on: a document page

// Item indexes the rooms name.
enum InventoryItem : int {
    ITEM_LINT = 0, ITEM_YURIDOSSIER, ITEM_PROCATFILE, ITEM_NEEDLEPACK, ITEM_PEG, ITEM_LOCKPICK,
    ITEM_FOLDERCITATION, ITEM_FOLDERPAYMENTS, ITEM_DOSSIERZHIRONEV, ITEM_DOSSIERSHUSTAK, ITEM_FOLDERORDERS,
    ITEM_OTHELLOPICTURE, ITEM_VIDEOCAMERA, ITEM_SECURITYDIAGRAMS, ITEM_RIFLE, ITEM_GOGGLES,
    ITEM_LASERTAGGUN, ITEM_HANDCUFFS, ITEM_ORANGESWAN, ITEM_MUSICSWAN, ITEM_YINGPHOTO,
    ITEM_YINGINTERNETGUIDE, ITEM_YINGEBMCATALOG, ITEM_YINGBEALEPOSTIT, ITEM_YINGBEOWULF, ITEM_MARIVELLDISK,
    ITEM_NUMBERTOYURI, ITEM_NUMBERTOBLAKE, ITEM_HACKERDISK, ITEM_PHOTODOCPICTURE, ITEM_ONYXDOSSIER,
    ITEM_PHOTOPEMBRY,
};

// One story item; shown in the bar while it is the current item of the open
// briefcase.
class invItem : public IntrView {
public:
    invItem();
    int onEvent(EventRecord* event) override;   // a click takes it into the hand
    // Its picture goes and it leaves the bar; the object stays in `invent`.
    void dispose() override;
    void highlight() override;
    // Puts the item into the player's hand.
    void hold();

    int32_t verb = 0;
    int32_t closeUpLoop = 0;   // loop of view 960 for the held view and the item cursor
    int32_t owned = 0;
    int32_t index = 0;
    int32_t action = ITEM_ACTION_NONE;
    std::string itemName;
};

// The held item, drawn beside the open briefcase; a click opens what the
// item shows (a close-up, a document page, the printed photo).
class HeldItemView : public IntrView {
public:
    HeldItemView();
    int onEvent(EventRecord* event) override;
    void dispose() override;   // the inventory forgets it first
    void highlight() override;
    using View::show;
    void show(int itemIndex, int itemLoop, int itemAction);
    void showAt(int atX, int atY, int itemIndex, int itemLoop, int itemAction);

    int32_t index = 0;
    int32_t action = ITEM_ACTION_NONE;
};

class Inventory : public Object {
public:
    Inventory();    // the 32 items, in index order
    ~Inventory() override;
    int onEvent(EventRecord* event) override;   // 1: takes anything offered

    // Indexes outside 0..31 get "index larger than MAX inventory" and 0.
    int add(int itemIndex);      // owned, and current
    int remove(int itemIndex);
    int has(int itemIndex);
    void next();
    void previous();
    void showCurrent();
    void hideCurrent();
    int releaseHeld();           // 1 when something was held

    invItem* item(int itemIndex) const;   // null outside 0..31
    invItem* itemWithVerb(int itemVerb) const;   // the first, from index 0
    invItem* currentItem() const { return item(current); }
    HeldItemView* heldView() const { return heldView_.get(); }
    void setHeldView(HeldItemView* view) { heldView_ = view; }

    invItem* items[MAX_INVENTORY] = {};
    int16_t held = 0;
    int16_t current = -1;

private:
    bool validIndex(int itemIndex) const;
    void select(int itemIndex);   // the step sound, then the new current item shown
    ObjectRef<HeldItemView> heldView_;
};

extern Inventory* invent;

// The item table: what each class of the 32 sets.
struct InventoryItemInfo {
    const char* name;
    int view, loop, verb, closeUpLoop, action;
};
const InventoryItemInfo& inventoryItemInfo(int itemIndex);   // itemIndex 0..31

void makeInventory();
void destroyInventory();
