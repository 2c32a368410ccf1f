// Rurova's place: three views of one flat with a photograph, two telephones,
// two cameras and a folder. The telephones open the network browser on one
// page; the folder's tabs open document pages.
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/toolhost/screen_objects.h"
#include "game/framework/hypertext/browser.h"
#include "game/framework/hypertext/html_page.h"
#include "game/rooms/home/contact_rooms.h"

namespace {

constexpr int kFlat = 27000;
constexpr int kWest = 27100;
constexpr int kEast = 27200;
constexpr int kPhonePage = 98800;
constexpr int kCorrespondencePage = 98634;
constexpr int kBSPage = 98630;   // the page of the Langley office's wall box

// The browser on the phone's page, with no mail button and the home button
// shown disabled; the close-up stays open under it.
void openPhonePage(Feature&, int) {
    new Web;
    new HTMLPage(kPhonePage);
    if (IntrPuzzButton* mail = comlinkButton.get()) mail->hide();
    if (IntrPuzzButton* home = webHomeButton.get()) home->setCel(BUTTON_DISABLED);
}
void openCorrespondence(Feature&, int) { openDocumentPage(kCorrespondencePage); }
void openBSFile(Feature&, int) { openDocumentPage(kBSPage); }

constexpr KitRect kPhoneRect{218, 98, 166, 116};
constexpr InsetFeatureRow kPhone27000[] = {{.name = "PhoneIFeature27000", .rect = kPhoneRect, .act = openPhonePage}};
constexpr InsetFeatureRow kPhone27100[] = {{.name = "PhoneIFeature27100", .rect = kPhoneRect, .act = openPhonePage}};
constexpr InsetFeatureRow kFolderTabs[] = {
    {.name = "CorrTabIFeature27100", .rect = {105, 66, 132, 25}, .act = openCorrespondence},
    {.name = "BSTabIFeature27100", .rect = {260, 66, 125, 25}, .act = openBSFile},
};

// The photograph, phone and camera close-ups take a plain click on their
// picture and do nothing with it; the folder keeps the close-up's defaults.
constexpr CloseUpTable kPhoto{.name = "PhotoInset27000", .view = 27020, .takesPlainClick = true};
constexpr CloseUpTable kPhoneInset27000{.name = "PhoneInset27000", .view = 27140, .features = kPhone27000,
                                        .takesPlainClick = true};
constexpr CloseUpTable kPhoneInset27100{.name = "PhoneInset27100", .view = 27140, .features = kPhone27100,
                                        .takesPlainClick = true};
constexpr CloseUpTable kCamera27000{.name = "CameraInset27000", .view = 27160, .takesPlainClick = true};
constexpr CloseUpTable kCamera27100{.name = "CameraInset27100", .view = 27160, .takesPlainClick = true};
constexpr CloseUpTable kFolder{.name = "FolderInset27100", .view = 27120, .features = kFolderTabs};

constexpr ExitRow kFlatExits[] = {
    {.name = "SouthExit27000", .to = "Rm1000"},
    {.name = "EastExit27000", .rect = EAST_EXIT_RECT, .cursor = KitCursor::East, .to = "Rm27200"},
    {.name = "WestExit27000", .rect = {0, 90, 32, 270}, .cursor = KitCursor::West, .to = "Rm27100"},
};
constexpr FeatureRow kFlatFeatures[] = {
    {.name = "Photo27000", .rect = {259, 55, 50, 45}, .closeUp = &kPhoto},
    {.name = "Phone5000", .rect = {6, 210, 70, 75}, .closeUp = &kPhoneInset27000},
    {.name = "Camera27000", .rect = {6, 15, 55, 75}, .closeUp = &kCamera27000},
};

constexpr ExitRow kWestExits[] = {
    {.name = "SouthExit27100", .to = "Rm1000"},
    {.name = "EastExit27100", .rect = EAST_EXIT_RECT, .cursor = KitCursor::East, .to = "Rm27000"},
};
constexpr FeatureRow kWestFeatures[] = {
    {.name = "Phone27100", .rect = {251, 215, 95, 60}, .closeUp = &kPhoneInset27100},
    {.name = "Camera27100", .rect = {281, 45, 50, 50}, .closeUp = &kCamera27100},
    {.name = "Folder27100", .rect = {146, 220, 70, 35}, .closeUp = &kFolder},
};

constexpr ExitRow kEastExits[] = {
    {.name = "SouthExit27200", .to = "Rm1000"},
    {.name = "WestExit27200", .rect = WEST_EXIT_RECT, .cursor = KitCursor::West, .to = "Rm27000"},
};

} // namespace

const RoomTable kRm27000Table{.name = "Rm27000", .picture = kFlat, .ambience = kFlat, .exits = kFlatExits,
                              .features = kFlatFeatures};
const RoomTable kRm27100Table{.name = "Rm27100", .picture = kWest, .ambience = kFlat, .exits = kWestExits,
                              .features = kWestFeatures};
const RoomTable kRm27200Table{.name = "Rm27200", .picture = kEast, .ambience = kFlat, .exits = kEastExits};

Room* makeRm27000() { return new KitRoom(kRm27000Table); }
Room* makeRm27100() { return new KitRoom(kRm27100Table); }
Room* makeRm27200() { return new KitRoom(kRm27200Table); }
