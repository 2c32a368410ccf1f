// The developer rooms: the story-point buttons as one table, the connector
// rooms to the Badman puzzle entry, and the travel menu.
#include "game/rooms/home/dev_rooms.h"

#include <cstring>

#include "dvelt/shell/apperror.h"
#include "game/framework/conversations/dialog.h"
#include "game/framework/story/flags.h"
#include "game/framework/interface/invent.h"
#include "game/framework/game/main_game.h"
#include "game/framework/views/print.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/game/services.h"
#include "game/framework/hypertext/mail.h"

namespace {

// The one picture every room in this file draws; the buttons, exits and travel menu sit over it.
constexpr int kPicture = 1;
// Rm41100::build writes this into MapRegion, and kMoscowMapMovie into MapVariant, each time that
// room is built.
constexpr int kMoscowRegion = 4;
constexpr int kMoscowMapMovie = 1;

// ---------------------------------------------------------------- the story points

constexpr std::array<StoryButton, 17> kButtons = {{
    {.name = "CapturedYing", .room = 41100, .x = 50, .y = 50,
     .setFlags = {FLAG_YING_STORY, FLAG_BULLPEN_OPEN},
     .items = {ITEM_LOCKPICK},
     .box = "Captured Ying, lock set, saw 646.avi."},
    {.name = "CompletedKAT", .room = 41100, .x = 50, .y = 75,
     .setFlags = {FLAG_PEG_GIVEN, FLAG_SUSPECT_IDENTIFIED, FLAG_PEG_THIEF_VIDEO_READ, FLAG_IMAGE_MAIL_READ},
     .mailPage = 98002,
     .box = "Completed KAT and saw 139.avi/98130.htm."},
    {.name = "CompletedPhotoDoc", .room = 41100, .x = 50, .y = 100,
     .setFlags = {FLAG_PHOTO_PRINTED_GOOD},
     .box = "Completed PhotoDoc."},
    {.name = "TalkedtoMax", .room = 41100, .x = 250, .y = 50,
     .setFlags = {FLAG_SPOKEN, FLAG_EMBASSY_TALK_DONE, FLAG_YING_TAKEN, FLAG_YURI_NUMBER},
     .items = {ITEM_NUMBERTOYURI},
     .box = "Talked to Max about BS and Yuri."},
    {.name = "TalkedtoBlake", .room = 41100, .x = 250, .y = 75,
     .setFlags = {FLAG_BLAKE_TALK_OVER},
     .box = "Talked to Blake."},
    {.name = "TalkedtoBirdsong", .room = 41100, .x = 250, .y = 100,
     .setFlags = {FLAG_EMBASSY_TALK_DONE, FLAG_APARTMENT_TALKED, FLAG_APARTMENT_VISITED},
     .box = "Talked to Birdsong."},
    {.name = "TalkedtoYuri", .room = 41100, .x = 250, .y = 125,
     .setFlags = {FLAG_LUBYANKA_FIRST_TALK, FLAG_YURI_CALLED},
     .box = "Talked to Yuri."},
    {.name = "BSDisappears", .room = 41100, .x = 250, .y = 150,
     .setFlags = {FLAG_BIRDSONG_MAIL_READ},
     .box = "Max reports BS disappearance."},
    {.name = "DoneSoundAnalysis", .room = 41100, .x = 250, .y = 175,
     .setFlags = {FLAG_MAP_REPORTED},
     .box = "Completed Sound Analysis."},
    {.name = "VisitedVilinuis", .room = 41100, .x = 250, .y = 200,
     .setFlags = {FLAG_VILNIUS_SEEN, FLAG_LANGE_ARMED, FLAG_CAMERA_TAKEN},
     .items = {ITEM_VIDEOCAMERA, ITEM_MUSICSWAN},
     .box = "Visited Vilinius Center."},
    {.name = "BrokenYing", .room = 41100, .x = 250, .y = 225,
     .setFlags = {FLAG_YING_TALKED, FLAG_YING_TALK_STORY, FLAG_YING_TALK_STORY_2},
     .box = "Broken Ying."},
    {.name = "TurnedProcat", .room = 41100, .x = 250, .y = 250,
     .setFlags = {FLAG_SECOND_OFFICE_CALL_TAKEN, FLAG_ALLEY_SCENE_BLOCK, FLAG_SECOND_OFFICE_CALL_2,
                  FLAG_SECOND_OFFICE_CALL, FLAG_LENA_CALL_B, FLAG_MAX_SCENE_DONE, FLAG_SUITE_TRIP},
     .box = "Turned Procat."},
    {.name = "RestartRussia", .room = 41100, .x = 250, .y = 275,
     .clearFlags = {FLAG_YING_STORY, FLAG_BULLPEN_OPEN, FLAG_PEG_GIVEN, FLAG_SUSPECT_IDENTIFIED,
                    FLAG_PEG_THIEF_VIDEO_READ, FLAG_IMAGE_MAIL_READ, FLAG_PRINTED_PHOTO, FLAG_PHOTO_PRINTED_GOOD,
                    FLAG_SPOKEN, FLAG_EMBASSY_TALK_DONE, FLAG_YING_TAKEN, FLAG_YURI_NUMBER, FLAG_BLAKE_TALK_OVER,
                    FLAG_APARTMENT_TALKED, FLAG_APARTMENT_VISITED, FLAG_LUBYANKA_FIRST_TALK, FLAG_YURI_CALLED,
                    FLAG_BIRDSONG_MAIL_READ, FLAG_MAP_REPORTED, FLAG_VILNIUS_SEEN, FLAG_LANGE_ARMED,
                    FLAG_CAMERA_TAKEN, FLAG_YING_TALKED, FLAG_YING_TALK_STORY, FLAG_INTERROGATION_UNDER_WAY,
                    FLAG_INTERROGATION_BEGUN, FLAG_SECOND_OFFICE_CALL_TAKEN, FLAG_ALLEY_SCENE_BLOCK,
                    FLAG_SECOND_OFFICE_CALL_2, FLAG_SECOND_OFFICE_CALL, FLAG_LENA_CALL_B, FLAG_MAX_SCENE_DONE,
                    FLAG_SUITE_TRIP, FLAG_CAPTAIN_SCENE, FLAG_HEADQUARTERS_SCENE, FLAG_EMBASSY_FIRST_SCENE,
                    FLAG_HAT_DONE, FLAG_CAMERA_DUE, FLAG_CARROT, FLAG_STICK, FLAG_KNEECAPS_IDENTIFIED,
                    FLAG_FOOTAGE_VIEWED, FLAG_SECOND_MESSAGE_HEARD_A, FLAG_LENA_CALLED, FLAG_FIRST_OFFICE_CALL_TAKEN},
     .items = {ITEM_LOCKPICK}, .box = "Reset key flags in Russia."},
    {.name = "VideoCamera", .room = 41100, .x = 250, .y = 300,
     .setFlags = {FLAG_CAMERA_DUE, FLAG_CARROT},
     .box = "Put video camera on desk."},
    {.name = "ID Kneecaps", .room = 41100, .x = 250, .y = 325,
     .setFlags = {FLAG_KNEECAPS_IDENTIFIED, FLAG_FOOTAGE_VIEWED, FLAG_CARROT},
     .box = "Kneecaps apt available."},
    {.name = "MakeBSaptAvailable", .room = 41200, .x = 250, .y = 50,
     .setFlags = {FLAG_MAP_BIRDSONG},
     .box = "Make BS apt available in travelink."},
    {.name = "MakeYasevnoAvailable", .room = 41200, .x = 250, .y = 75,
     .setFlags = {FLAG_YURI_HEARD},
     .box = "Make Yasevno available in travelink."},
}};
// Index of the first button of room 41200: rows 0 to 14 belong to 41100, and rows 15 and 16 belong
// to 41200. The split in the room tables reads position, not the .room field, so every 41100
// button must stay ahead of the 41200 ones.
constexpr size_t kFirstOf41200 = 15;

// The act of every button row: it finds the button whose name equals the clicked feature's name
// and presses it. The names in kButtons are distinct, so at most one matches. A feature that
// matches none does nothing, and the int argument is not read.
void pressButton(Feature& feature, int) {
    for (const StoryButton& b : kButtons)
        if (feature.name == b.name) return pressStoryButton(b);
}

// The buttons as the kit's rows: labelled features of 50 by 25.
constexpr std::array<FeatureRow, kButtons.size()> buttonRows() {
    // Value-initialised, so every field a row does not set keeps its default; the function is
    // constexpr, so the whole table is made at compile time.
    std::array<FeatureRow, kButtons.size()> rows{};
    // Row i mirrors button i, keeping the order the split at kFirstOf41200 relies on. Example:
    // CompletedKAT (index 1) becomes a labelled feature at {50, 75, 50, 25}.
    for (size_t i = 0; i < kButtons.size(); ++i)
        rows[i] = FeatureRow{.name = kButtons[i].name, .rect = {kButtons[i].x, kButtons[i].y, 50, 25}, .label = true,
                             .act = pressButton};
    return rows;
}
// Built once from kButtons; both story rooms take slices of this array.
constexpr std::array<FeatureRow, kButtons.size()> kButtonRows = buttonRows();

// ---------------------------------------------------------------- the rooms

constexpr KitRect kNorthBand{0, 0, 512, 48};

// South leaves for the world map; a click in the 48-pixel band across the top goes on to the
// second story room.
constexpr ExitRow kExits41100[] = {
    {.name = "SouthExit41100", .base = ExitBase::South, .to = "Rm1000"},
    {.name = "NorthExit41100", .rect = kNorthBand, .cursor = KitCursor::North, .to = "Rm41200"},
};
constexpr ExitRow kExits41200[] = {{.name = "SouthExit41200", .base = ExitBase::South, .to = "Rm41100"}};
// The connectors lead from Rm37000 through 41300 and 41400 to the monitor that opens Rm41500, the
// van screen that starts the pursuit puzzle.
constexpr ExitRow kExits41300[] = {
    {.name = "SouthExit41300", .base = ExitBase::South, .to = "Rm37000"},
    {.name = "NorthExit41300", .rect = {200, 220, 117, 111}, .cursor = KitCursor::North, .to = "Rm41400"},
};
constexpr ExitRow kExits41400[] = {{.name = "SouthExit41400", .base = ExitBase::South, .to = "Rm41300"}};
constexpr FeatureRow kFeatures41400[] = {{.name = "Monitor41400", .rect = {118, 32, 95, 151}, .to = "Rm41500"}};

// Entering the story points puts the game in Moscow.
class Rm41100 : public KitRoom {
public:
    Rm41100() : KitRoom(kRm41100Table) {}

protected:
    // Runs the kit's build first, then sets the visited flag and three book flags, points the map
    // at Moscow and adds the catalog item. Every build repeats all of this. With no inventory, the
    // item is skipped.
    void build() override {
        KitRoom::build();
        flagSet(FLAG_VISITED_RAZER);
        MapVariant = kMoscowMapMovie;
        MapRegion = kMoscowRegion;
        flagSet(FLAG_BOOK_CROAK);
        flagSet(FLAG_BOOK_RABID);
        flagSet(FLAG_BOOK_KHAN);
        if (invent) invent->add(ITEM_YINGEBMCATALOG);
    }
};

// ---------------------------------------------------------------- the travel menu

constexpr TravelChoice kTravel[] = {
    {"The Beginning", "Rm1270"},  {"My Office", "Rm24000"},     {"Yuri's Office", "Rm48000"},
    {"Hotel Schumpfen", "Rm69000"}, {"Max's Office", "Rm36000"}, {"StakeOut", "Rm50000"},
    {"Birdsong's Pad", "Rm56000"}, {"Kneecap's Pad", "Rm37200"}, {"Langley", "Rm24000"},
    {"World Map", "Rm1000"},
};
// The title's colour, which is also each choice's highlight colour.
constexpr uint32_t kTitleColour = 0xE6E6E6;
constexpr uint32_t kChoiceColour = 0xB97D3F;

// The menu's objects; the room's destructor disposes them.
ObjectRef<Print> travelTitle;
// Kept at namespace scope so ~Room1 can reach them; only Room1::init fills them, and the
// destructor nulls them again.
ObjectRef<Dialog> travelDialog;
ObjectRef<Conversation> travelTalk;

// A choice leaves at once; it is not marked used.
class TravelItem : public DItem {
public:
    // Each choice is its own Print carrying the label in kChoiceColour. room_ keeps a pointer into
    // kTravel, whose strings live for the whole program.
    explicit TravelItem(const TravelChoice& choice) : room_(choice.room) {
        print = new Print;
        print->colour = kChoiceColour;
        print->highlightColour = kTitleColour;
        print->text = choice.label;
        print->hasText = true;
    }
    // Switches at once to the choice's room; nothing records the choice.
    void select() override { kitSwitchRoom(room_); }

private:
    const char* room_;
};

class Room1 : public KitRoom {
public:
    Room1() : KitRoom(kRoom1Table) {}
    // Disposes whichever of the three objects still exist, then nulls every reference so a later
    // Room1 never disposes a stale object.
    ~Room1() override {
        if (Print* title = travelTitle.get()) title->dispose();
        if (Dialog* menu = travelDialog.get()) menu->dispose();   // the choices go, mode 0
        if (Conversation* talk = travelTalk.get()) talk->dispose();
        travelTitle = nullptr;
        travelDialog = nullptr;
        travelTalk = nullptr;
    }
    // Order matters. The picture is shown before Room::init, input is unblocked, and then the
    // title is drawn at (180, 90). The dialog gets one TravelItem per kTravel row, in table order,
    // before reset places it at (215, 135). The conversation becomes currentConversation and only
    // then starts, with the dialog as its first.
    void init() override {
        showPicture();
        Room::init();
        if (gameObject) gameObject->unblockInput();
        auto* title = new Print;
        title->x = 180;
        title->y = 90;
        title->height = 28;
        title->colour = kTitleColour;
        title->draw("Where to Raduz?");
        travelTitle = title;
        auto* menu = new Dialog;
        for (const TravelChoice& choice : kTravel) menu->addLinkedItem(new TravelItem(choice), nullptr);
        menu->reset(215, 135);
        travelDialog = menu;
        auto* talk = new Conversation;
        currentConversation = talk;
        travelTalk = talk;
        talk->first = menu;
        talk->start(nullptr);
    }
};

} // namespace

// Read-only views of the static tables, for code outside this file.
std::span<const StoryButton> storyButtons() { return kButtons; }
std::span<const TravelChoice> travelChoices() { return kTravel; }

// Each list stops at its first 0; a list that fills all 48 slots runs to the array's end. Flags
// are set before others are cleared, so a flag in both lists ends cleared. Example: CapturedYing
// sets FLAG_YING_STORY and FLAG_BULLPEN_OPEN, adds the lockpick, skips the mail (page 0) and shows
// its box.
void pressStoryButton(const StoryButton& button) {
    for (int16_t flag : button.setFlags) {
        if (flag == 0) break;
        flagSet(flag);
    }
    for (int16_t flag : button.clearFlags) {
        if (flag == 0) break;
        flagClear(flag);
    }
    for (int8_t item : button.items) {
        if (item == 0) break;
        // Without an inventory the items are skipped, but the flags still change.
        if (invent) invent->add(item);
    }
    if (button.mailPage && mailInbox) removeTextMail(mailInbox, button.mailPage);
    // The box text goes through "%s", so a percent sign in it is printed rather than read as a
    // format.
    errInfo("%s", button.box);
}

// Takes the first 15 button rows; Rm41200 gets the remaining two.
const RoomTable kRm41100Table{.name = "Rm41100", .picture = kPicture, .exits = kExits41100,
                              .features = std::span(kButtonRows).first(kFirstOf41200)};
const RoomTable kRm41200Table{.name = "Rm41200", .picture = kPicture, .exits = kExits41200,
                              .features = std::span(kButtonRows).subspan(kFirstOf41200)};
const RoomTable kRm41300Table{.name = "Rm41300", .picture = kPicture, .exits = kExits41300};
const RoomTable kRm41400Table{.name = "Rm41400", .picture = kPicture, .exits = kExits41400, .features = kFeatures41400};
const RoomTable kRoom1Table{.name = "Room1", .picture = kPicture};

// Only Rm41100 and Room1 need subclasses; the other three rooms are plain KitRooms built from
// their tables.
Room* makeRm41100() { return new Rm41100; }
Room* makeRm41200() { return new KitRoom(kRm41200Table); }
Room* makeRm41300() { return new KitRoom(kRm41300Table); }
Room* makeRm41400() { return new KitRoom(kRm41400Table); }
Room* makeRoom1() { return new Room1; }
