// Raduz's office at headquarters: the room, and the desk close by with the
// telephone, the computer and, once they have come, Ying's things to take.
#include "game/rooms/home/office_rooms.h"

#include <array>
#include <cstring>
#include <iterator>

#include "game/rooms/shared/desk_computer.h"
#include "game/framework/story/flags.h"
#include "game/framework/interface/invent.h"
#include "game/framework/game/main_game.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/hypertext/browser.h"
#include "game/framework/hypertext/pc_screen.h"
#include "game/framework/hypertext/pc_tools.h"
#include "game/framework/hypertext/phone_keypad.h"

namespace {

// Both rooms' numbers also serve as their picture numbers, and deskItems and placeDeskItems
// compare the room argument with kOffice to choose between the far view and the close-by view.
constexpr int kOffice = 24000;
constexpr int kDesk = 24100;
constexpr int kDriveSound = 175;

// ---------------------------------------------------------------- Ying's things

struct DeskItemRow {
    // The inventory index; ownedItems and deskItems use it as a bit position in a 32-bit mask, so
    // it has to stay below 32.
    int item;
    // Empty for the disk. deskItems drops the disk for kOffice, so this empty row never reaches
    // kitAddView.
    ViewRow onDesk;       // seen from the room: no clicks
    ViewRow closeBy;      // on the desk close by: a click takes it
    CloseUpTable closeUp;
};

// Declared ahead of its definition because the table below names it.
void takeDeskItem(Feature& view, int verb);

constexpr KitVerbs kTake = {VERB_NORMAL};

// In drawing order; the disk is too small to see from the room.
constexpr DeskItemRow kDeskItems[] = {
    {ITEM_YINGPHOTO,
     {.name = "YingPhotoView24100", .view = 24001, .x = 231, .y = 272, .opaque = true},
     {.name = "YingPhotoView24100", .view = 24101, .x = 267, .y = 356, .opaque = true, .verbs = kTake, .act = takeDeskItem},
     {.name = "YingPhotoInset24100", .view = 24120}},
    {ITEM_YINGBEALEPOSTIT,
     {.name = "YingPhotoView24100", .view = 24006, .x = 265, .y = 275, .opaque = true},
     {.name = "YingStickyNoteView24100", .view = 24106, .x = 346, .y = 332, .verbs = kTake, .act = takeDeskItem},
     {.name = "YingStickyNoteInset24100", .view = 24170}},
    {ITEM_YINGBEOWULF,
     {.name = "YingPhotoView24100", .view = 24008, .x = 181, .y = 268, .opaque = true},
     {.name = "BeowulfView24100", .view = 24108, .x = 180, .y = 338, .verbs = kTake, .act = takeDeskItem},
     {.name = "BeowulfInset24100", .view = 24175}},
    {ITEM_YINGEBMCATALOG,
     {.name = "YingPhotoView24100", .view = 24010, .x = 183, .y = 252, .opaque = true},
     {.name = "YingEBMCatView24100", .view = 24112, .x = 127, .y = 319, .verbs = kTake, .act = takeDeskItem},
     {.name = "YingEBMCatInset24100", .view = 24199}},
    {ITEM_MARIVELLDISK,
     {},
     {.name = "MarivellView24100", .view = 24111, .x = 83, .y = 366, .verbs = kTake, .act = takeDeskItem},
     {.name = "MarivellInset24100", .view = 24135}},
};

// Built at compile time: one pointer to each row's closeUp, in table order, so deskCloseUps can
// return a span over the tables without copying them.
constexpr auto kDeskCloseUps = [] {
    std::array<const CloseUpTable*, std::size(kDeskItems)> all{};
    for (size_t i = 0; i < all.size(); ++i) all[i] = &kDeskItems[i].closeUp;
    return all;
}();

// A linear search that returns nullptr for an item missing from the table; placeDeskItems
// dereferences the result without a check, so it relies on deskItems returning only table items.
const DeskItemRow* deskRowOf(int item) {
    for (const DeskItemRow& row : kDeskItems)
        if (row.item == item) return &row;
    return nullptr;
}

// The close-up puts the thing into the inventory and into the hand; the view
// on the desk goes.
void takeDeskItem(Feature& view, int) {
    // The first row whose close-by name equals the clicked view's name is the one taken; only
    // close-by rows carry the take verb and this action.
    for (const DeskItemRow& row : kDeskItems) {
        if (view.name != row.closeBy.name) continue;
        kitOpenCloseUp(row.closeUp);
        // With no inventory the close-up still opens and the view still goes, but nothing is added
        // or held.
        if (invent) {
            invent->add(row.item);
            if (invItem* item = invent->item(row.item)) item->hold();
        }
        // Disposed last, after its name has been used for the match; the return stops the search
        // after one row.
        view.dispose();
        return;
    }
}

// Bit i is set when item i is in the inventory. For example, items 3 and 5 owned gives 8 + 32 =
// 40. With no inventory the result is 0, so every delivered thing shows.
uint32_t ownedItems() {
    uint32_t owned = 0;
    for (int i = 0; invent && i < MAX_INVENTORY; ++i)
        if (invent->has(i)) owned |= 1u << i;
    return owned;
}

// The whole filtering is done by deskItems; this only turns each item into the far or close-by
// view for the room.
void placeDeskItems(int room) {
    for (int item : deskItems(room, flagTest(FLAG_YING_DELIVERED) != 0, ownedItems())) {
        const DeskItemRow* row = deskRowOf(item);
        kitAddView(room == kOffice ? row->onDesk : row->closeBy);
    }
}

// ---------------------------------------------------------------- the computer

// The note: the drive's sound with the controls off, then the computer screen.
class YingBealeScript24100 : public Script {
public:
    YingBealeScript24100() { name = "YingBealeScript24100"; }
    // If the script goes before state 1 runs, the destructor still stops the sound that state 0
    // started.
    ~YingBealeScript24100() override {
        if (Sound* s = sound_.get()) s->dispose();
    }
    // State 0 starts the drive sound, blocks input and waits 60 ticks. State 1 undoes the block,
    // drops the sound, sets the note flag, opens the screen and disposes the script.
    void enterState(int) override {
        if (state == 0) {
            sound_ = new Sound;
            sound_->playNumberFor(kDriveSound, nullptr);
            if (gameObject) gameObject->blockInput();
            ticks = 60;
            return;
        }
        if (state != 1) return;
        if (gameObject) gameObject->unblockInput();
        if (Sound* s = sound_.get()) s->dispose();
        // Cleared so that the destructor, which runs after dispose, does not dispose the same
        // sound a second time.
        sound_ = nullptr;
        flagSet(FLAG_NOTE_READ);
        new PCScreen(kDesk);
        dispose();
    }

private:
    ObjectRef<Sound> sound_;
};

// The held item is released first, so the item used on the computer goes back before its script
// runs.
void attachToRoom(Script* script) {
    if (invent) invent->releaseHeld();
    currentRoom->attachScript(script);
}

// A script already running on the room counts as busy, and computerAction then turns every act
// except Pass into Taken.
int useComputer(Feature&, int verb) {
    const bool busy = currentRoom && currentRoom->script;
    switch (computerAction(heldItemVerb, verb, busy)) {
    case ComputerAct::Pass: return 0;
    case ComputerAct::Taken: return 1;
    case ComputerAct::Launch: attachToRoom(new launchMarivell); return 1;
    case ComputerAct::Catalogue: attachToRoom(new EBMCatScript24100); return 1;
    case ComputerAct::Note: attachToRoom(new YingBealeScript24100); return 1;
    case ComputerAct::Screen:
        // The home-page tool is switched on before the screen opens, so the screen has it when it
        // starts.
        pcTools[PC_HOME_PAGE] = 1;
        new PCScreen(kDesk);
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------- the desk

constexpr Step kFolderSoundSteps[] = {step::sound(26010), step::dispose()};
// Plays sound 26010 and then disposes itself; openWallBox attaches it to the room and opens the
// document page straight away.
constexpr ScriptTable kFolderSoundScript{"FolderSndScript24100", kFolderSoundSteps};

void openWallBox(Feature&, int) {
    if (currentRoom) currentRoom->attachScript(new StepScript(kFolderSoundScript));
    openDocumentPage(98630);
}

void openKeypad(Feature&, int) {
    if (gameObject) gameObject->switchRoom(new PhoneKeyPad(PHONE_LANGLEY));
}

// Leaving the desk through the south exit puts back whatever item is in the hand.
void putBackTheHeldItem() {
    if (invent) invent->releaseHeld();
}

constexpr CloseUpTable kWallChart{.name = "WallChartInset24100", .view = 24125};

constexpr ExitRow kOfficeExits[] = {{.name = "SouthExit24000", .to = "Rm1000"}};
constexpr FeatureRow kOfficeFeatures[] = {
    {.name = "Desk", .rect = {120, 208, 250, 100}, .cursor = KitCursor::North2, .still = true, .to = "Rm24100"},
};

constexpr ExitRow kDeskExits[] = {
    {.name = "SouthExit24100", .rect = {100, 395, 300, 50}, .to = "Rm24000",
     .act = putBackTheHeldItem},
};
constexpr const char* kWallBoxName = "WallBox24100";
constexpr FeatureRow kDeskFeatures[] = {
    {.name = "Computer24100", .rect = {403, 220, 80, 165},
     .verbs = {VERB_NORMAL, VERB_MARIVELL_DISK, VERB_HACKER_DISK, VERB_CATALOGUE, VERB_NOTE}, .answer = useComputer},
    {.name = "WallChart24100", .rect = {120, 30, 223, 165}, .closeUp = &kWallChart},
    {.name = kWallBoxName, .rect = {10, 132, 80, 80}, .act = openWallBox},
    {.name = "Phone24100", .rect = {25, 325, 80, 35}, .verbs = {VERB_NORMAL, VERB_BLAKE_NUMBER}, .act = openKeypad},
};

// The wall box is listed as a later feature; the static_assert keeps index 2 pointing at it if the
// rows are reordered.
constexpr LaterRow kLater24100[] = {{.feature = &kDeskFeatures[2], .when = "after the full briefing"}};
static_assert(kDeskFeatures[2].name == kWallBoxName);

// The seen flag is set once, but Ying's things are placed again on every entry, after the controls
// come on.
void officeSeen() {
    if (!flagTest(FLAG_OFFICE_SEEN)) flagSet(FLAG_OFFICE_SEEN);
    placeDeskItems(kOffice);
}
constexpr EntryStep kEntry24000[] = {KitStep::Picture,    KitStep::RoomInit,   KitStep::Build, KitStep::Ambience,
                                     KitStep::BarEntered, KitStep::ControlsOn, officeSeen};

class Rm24100 : public KitRoom {
public:
    Rm24100() : KitRoom(kRm24100Table) {}

protected:
    // The wall box is there only once flag 136 is set.
    void build() override {
        // The exits go in first, then the features. strcmp compares the names by content, and only
        // the wall box waits for FLAG_FULL_BRIEFING_GIVEN.
        for (const ExitRow& row : kDeskExits) kitAddExit(row);
        for (const FeatureRow& row : kDeskFeatures)
            if (std::strcmp(row.name, kWallBoxName) != 0 || flagTest(FLAG_FULL_BRIEFING_GIVEN)) kitAddFeature(row);
        placeDeskItems(kDesk);
    }
};

} // namespace

// The held item's verb wins over the click. Examples: a held catalogue in a busy room gives Taken,
// the hacker disk always gives Taken, and a plain click with nothing held in an idle room gives
// Screen. Any other click gives Pass.
ComputerAct computerAction(int heldVerb, int verb, bool roomBusy) {
    auto oneAtATime = [roomBusy](ComputerAct act) { return roomBusy ? ComputerAct::Taken : act; };
    switch (heldVerb) {
    case VERB_MARIVELL_DISK: return oneAtATime(ComputerAct::Launch);
    case VERB_HACKER_DISK: return ComputerAct::Taken;
    case VERB_CATALOGUE: return oneAtATime(ComputerAct::Catalogue);
    case VERB_NOTE: return oneAtATime(ComputerAct::Note);
    default: break;
    }
    return verb == VERB_NORMAL ? oneAtATime(ComputerAct::Screen) : ComputerAct::Pass;
}

// With the things delivered and nothing owned, the office gets four items (no disk) and the desk
// gets all five; each owned item is skipped. Before delivery both lists are empty.
std::vector<int> deskItems(int room, bool delivered, uint32_t ownedItems) {
    std::vector<int> shown;
    if (!delivered) return shown;
    for (const DeskItemRow& row : kDeskItems) {
        if (room == kOffice && row.item == ITEM_MARIVELLDISK) continue;
        if (ownedItems & (1u << row.item)) continue;
        shown.push_back(row.item);
    }
    return shown;
}

std::span<const CloseUpTable* const> deskCloseUps() { return kDeskCloseUps; }

const RoomTable kRm24000Table{.name = "Rm24000", .picture = kOffice, .ambience = kOffice,
                              .exits = kOfficeExits, .features = kOfficeFeatures, .steps = kEntry24000};
const RoomTable kRm24100Table{.name = "Rm24100", .picture = kDesk, .ambience = kOffice,
                              .exits = kDeskExits, .features = kDeskFeatures, .later = kLater24100};

// The office needs no build of its own, so a plain KitRoom runs its table, while the desk needs
// Rm24100 for its conditional wall box and close-by items.
Room* makeRm24000() { return new KitRoom(kRm24000Table); }
Room* makeRm24100() { return new Rm24100; }
