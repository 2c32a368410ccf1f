// The rest of Raduz's embassy office: the phone seen close (no exit leads
// there; only a saved game does), and the file on the cabinet: closed, open,
// its folder whose pages turn, and the corner where the hacker's disk lies.
// The file's rooms ring with the office while a call waits.
#include "dvelt/res/advres.h"
#include "game/framework/sound/ambient.h"
#include "game/framework/story/flags.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/interface/invent.h"
#include "game/framework/game/main_game.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/hypertext/phone_keypad.h"
#include "game/framework/hypertext/yuri_call.h"
#include "game/rooms/field/embassy_office_logic.h"
#include "game/rooms/field/field_rooms.h"
#include "game/rooms/field/ringing_room.h"

namespace {

// Inventory number under which the disk is added and then held when taken from the file's corner.
constexpr int ITEM_HACKER_DISK = 28;


// ---------------------------------------------------------------- the phone close by

void takeThePhone(Feature&, int) { gameObject->switchRoom(new PhoneKeyPad(PHONE_EMBASSY)); }

// The phone close-up has a single way out, south to the desk room.
constexpr ExitRow kExits35300[] = {{.name = "SouthExit35300", .base = ExitBase::South, .to = "Rm35100"}};
// A click on this area switches straight to the embassy keypad. Unlike the desk's phone, it does
// not stop a ringing call first.
constexpr FeatureRow kLight35300[] = {{.name = "Light35300", .rect = {270, 125, 187, 187}, .act = takeThePhone}};

// ---------------------------------------------------------------- the file

// Opening or closing the file: whatever the alert sound plays stops, and the
// file's own sound plays (its flag marks the moment it starts).
void fileSound(int flag, int sound) {
    // With no alert sound object, nothing at all happens here: no stop, no flag and no sound.
    if (!alertSound) return;
    alertSound->stop();
    // The flag is set just before play() and cleared just after, so it is on only while play()
    // runs. Code reached from inside play() can tell which of the two file sounds is starting.
    flagSet(flag);
    alertSound->number = sound;
    alertSound->play();
    flagClear(flag);
}
void openTheFile(Feature&, int) {
    // Input is blocked, then 35170 (the picture the Rm35500 table names) is loaded before the
    // switch to that room.
    gameObject->blockInput();
    resGet(35170, RES_PIC);
    fileSound(FLAG_FILE_OPENING_SOUND, 35121);
    kitSwitchRoom("Rm35500");
}
void closeTheFile(Feature&, int) {
    // The mirror of opening: 35160 is the picture of Rm35400, the closed-file room this switches
    // to.
    gameObject->blockInput();
    resGet(35160, RES_PIC);
    fileSound(FLAG_FILE_CLOSING_SOUND, 35012);
    kitSwitchRoom("Rm35400");
}

// The closed file leaves south to the wide office, or through the east strip to the desk.
constexpr ExitRow kExits35400[] = {
    {.name = "SouthExit35400", .base = ExitBase::South, .to = "Rm35000"},
    {.name = "EastExit35400", .base = ExitBase::South, .rect = EAST_EXIT_RECT, .cursor = KitCursor::East,
     .to = "Rm35100"},
};
constexpr FeatureRow kClosedFile[] = {{.name = "ClosedFile35400", .rect = {66, 144, 371, 196}, .act = openTheFile}};
// In the open file, the handle closes it. The hacker corner and the folder each lead to their own
// close-up room.
constexpr FeatureRow kOpenFile[] = {
    {.name = "FileHandle35500", .rect = {87, 238, 290, 161}, .act = closeTheFile},
    {.name = "Hacker35500", .rect = {174, 196, 123, 225}, .to = "Rm35701"},
    {.name = "Folder35500", .rect = {185, 166, 114, 25}, .to = "Rm35600"},
};

// ---------------------------------------------------------------- the folder

constexpr ViewRow kBlankPage{.name = "BlankPage35600", .view = 35610, .x = 24, .y = 25, .opaque = true};
// showPage indexes this table with page - 1, so pages 1 to 6 map onto these six rows in order.
// Each is drawn at the same right-hand spot, so only one is meant to be up at a time.
constexpr ViewRow kPages[] = {
    {.name = "PageOne35600", .view = 35620, .x = 261, .y = 25, .opaque = true},
    {.name = "PageTwo35600", .view = 35630, .x = 261, .y = 25, .opaque = true},
    {.name = "PageThree35600", .view = 35640, .x = 261, .y = 25, .opaque = true},
    {.name = "PageFour35600", .view = 35650, .x = 261, .y = 25, .opaque = true},
    {.name = "PageFive35600", .view = 35660, .x = 261, .y = 25, .opaque = true},
    {.name = "PageFive35600", .view = 35670, .x = 261, .y = 25, .opaque = true},   // page six, as named
};

// What the folder shows; the flags say which page, these say whether its
// views are there.
ObjectRef<View> blankPage, rightPage;

// Packs the seven folder flags into the struct that folderShown reads to tell which page is up.
FolderFlags folderFlagsNow() {
    return {.cover = flagOn(FLAG_FOLDER_COVER),
            .page2 = flagOn(FLAG_FOLDER_PAGE_2),
            .page3 = flagOn(FLAG_FOLDER_PAGE_3),
            .page4 = flagOn(FLAG_FOLDER_PAGE_4),
            .page5 = flagOn(FLAG_FOLDER_PAGE_5),
            .open = flagOn(FLAG_FOLDER_OPEN),
            .page6 = flagOn(FLAG_FOLDER_PAGE_6)};
}

// A page's views; each sets its flag as it comes.
void showPage(int page) {
    // The blank left page is added only for pages 2 and up, and only when none is held yet.
    // FLAG_FOLDER_OPEN is set along with it.
    if (page >= 2 && !blankPage.get()) {
        blankPage = kitAddView(kBlankPage);
        flagSet(FLAG_FOLDER_OPEN);
    }
    // The reference is simply overwritten. The view it replaces must already have been disposed,
    // which turnTo does before calling here.
    rightPage = kitAddView(kPages[page - 1]);
    flagSet(folderPageFlag(page));
    // FLAG_PAGE_SIX_READ is only ever set here. Turning away clears page six's own flag but leaves
    // this one on.
    if (page == 6) flagSet(FLAG_PAGE_SIX_READ);
}

void turnSound(StepScript&) { kitPlayAlert(36023); }
// A one-step script that only plays the page-turn sound. turnTo attaches a new copy for every
// turn.
constexpr Step kTurnPageSteps[] = {step::call(turnSound)};
constexpr ScriptTable kTurnPage{"TurnPageScript35600", kTurnPageSteps};

void turnTo(int from, int to) {
    // Example, page 3 to 2: page three's view goes, page three's flag is cleared, and showPage(2)
    // finds the blank page still held, so it adds only page two and sets its flag.
    if (View* right = rightPage.get()) right->dispose();
    if (to == 1) {
        if (View* blank = blankPage.get()) blank->dispose();
        // Going back to page 1 drops the blank page and clears the open flag. Because showPage(1)
        // never adds a blank page, the left side stays empty.
        blankPage = nullptr;
        flagClear(FLAG_FOLDER_OPEN);
    }
    currentRoom->attachScript(new StepScript(kTurnPage));
    // The old page's flag is cleared before showPage sets the new one, so only the page now shown
    // keeps its flag.
    flagClear(folderPageFlag(from));
    showPage(to);
}

void pageForward(Feature&, int) {
    // When turnFolder returns the same page (nowhere further to go), nothing is disposed and no
    // sound plays.
    const int page = folderShown(folderFlagsNow());
    const int next = turnFolder(page, true);
    if (next != page) turnTo(page, next);
}
void pageBack(Feature&, int) {
    const int page = folderShown(folderFlagsNow());
    const int next = turnFolder(page, false);
    // Zero means turning back past the first page. The folder is left for the open-file room
    // instead of turning.
    if (next == 0) kitSwitchRoom("Rm35500");
    else turnTo(page, next);
}

constexpr ExitRow kExits35600[] = {
    {.name = "SouthExit35600", .base = ExitBase::South, .rect = {80, 360, 345, 50}, .to = "Rm35500"},
};
// The left and right lower corners turn back and forward.
constexpr FeatureRow kFolderPages[] = {
    {.name = "LeftPage35600", .rect = {19, 335, 60, 65}, .act = pageBack},
    {.name = "RightPage35600", .rect = {455, 335, 56, 69}, .act = pageForward},
};

// ---------------------------------------------------------------- the hacker's disk

void takeTheDisk(Feature& view, int) {
    // Rm35701::build checks this flag, so the disk view is never added again once taken.
    flagSet(FLAG_HACKER_DISK_TAKEN);
    kitPlayAlert(50011);
    invent->add(ITEM_HACKER_DISK);
    // The disk becomes the held item at once, provided the inventory returns an entry for it.
    if (invItem* disk = invent->item(ITEM_HACKER_DISK)) disk->hold();
    kitOpenCloseUp(kDiskInset35701);
    // The clicked view disposes itself last, after the close-up has opened.
    view.dispose();
}

constexpr ExitRow kExits35701[] = {{.name = "SouthExit35701", .base = ExitBase::South, .to = "Rm35500"}};
constexpr ViewRow kDisk[] = {
    {.name = "GogDisk35701", .view = 35720, .x = 82, .y = 94, .opaque = true, .verbs = {VERB_NORMAL},
     .act = takeTheDisk},
};

// ---------------------------------------------------------------- rooms

// A room of the file: its picture, its call sound, then its rows.
constexpr EntryStep kFileEntry[] = {KitStep::Picture, KitStep::RoomInit,   RingingRoom::callSoundStep,
                                    KitStep::Build,   KitStep::BarEntered, KitStep::ControlsOn};

class Rm35600 : public RingingRoom {
public:
    Rm35600() : RingingRoom(kRm35600Table) {}

protected:
    // The folder opens on the page its flags name; only that page's flags
    // stay set.
    void build() override {
        RingingRoom::build();
        // The page is read from the flags before they are cleared. showPage then sets back only
        // the flags of that page, plus the open flag for pages 2 to 6.
        const int page = folderShown(folderFlagsNow());
        for (int p = 1; p <= 6; ++p) flagClear(folderPageFlag(p));
        flagClear(FLAG_FOLDER_OPEN);
        // Cleared so that showPage adds the blank page afresh on this entry rather than keeping a
        // reference from an earlier one.
        blankPage = nullptr;
        showPage(page);
    }
};

class Rm35701 : public RingingRoom {
public:
    Rm35701() : RingingRoom(kRm35701Table) {}

protected:
    void build() override {
        // Builds its rows itself instead of calling RingingRoom::build: only the exit, and the
        // disk when it is due, its talk has happened and it is not yet taken.
        for (const ExitRow& row : kExits35701) kitAddExit(row);
        if (flagOn(FLAG_HACKER_DISK_DUE) && flagOn(FLAG_YING_TALKED) && !flagOn(FLAG_HACKER_DISK_TAKEN))
            kitAddView(kDisk[0]);
    }
};

} // namespace

// The close-up that takeTheDisk opens.
const CloseUpTable kDiskInset35701{.name = "DiskInset35701", .view = 980, .rect = {0, 15, 512, 385}};
// The phone close-up carries the kYuriConversation table and no entry steps of its own.
const RoomTable kRm35300Table{.name = "Rm35300", .picture = 35195, .exits = kExits35300, .features = kLight35300,
                              .conversation = &kYuriConversation};
const RoomTable kRm35400Table{.name = "Rm35400", .picture = 35160, .exits = kExits35400, .features = kClosedFile,
                              .steps = kFileEntry};
const RoomTable kRm35500Table{.name = "Rm35500", .picture = 35170, .features = kOpenFile, .steps = kFileEntry};
// The folder room lists kTurnPage among its scripts, with a count of 1.
const RoomTable kRm35600Table{.name = "Rm35600", .picture = 35600, .exits = kExits35600, .features = kFolderPages,
                              .scripts = {&kTurnPage, 1}, .steps = kFileEntry};
const RoomTable kRm35701Table{.name = "Rm35701", .picture = 35700, .exits = kExits35701, .views = kDisk,
                              .steps = kFileEntry};

// The phone close-up is a plain KitRoom, so it does not ring. The file rooms below are
// RingingRooms.
Room* makeRm35300() { return new KitRoom(kRm35300Table); }
Room* makeRm35400() { return new RingingRoom(kRm35400Table); }
Room* makeRm35500() { return new RingingRoom(kRm35500Table); }
Room* makeRm35600() { return new Rm35600; }
Room* makeRm35701() { return new Rm35701; }
