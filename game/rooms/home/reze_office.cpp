// Reze's office: the room with its photographs and wall map, and the desk
// close by with a travel letter and the folders.
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/hypertext/browser.h"
#include "game/rooms/home/contact_rooms.h"

namespace {

constexpr int kOffice = 26000;
constexpr int kDesk = 26100;
constexpr int kFolderSound = 26010;
constexpr int kFolderPage = 98635;

// ---------------------------------------------------------------- the photographs

void lookAtZavizuriv(Feature&, int);
void backToThePhotos();

constexpr InsetFeatureRow kPhotoFeatures[] = {
    {.name = "ZavizurivIFeature26000", .rect = {218, 176, 72, 88}, .act = lookAtZavizuriv},
};
constexpr CloseUpTable kPhotos{.name = "PhotosInset26000", .view = 26020, .features = kPhotoFeatures};
constexpr CloseUpTable kMap{.name = "MapInset26000", .view = 26040};
constexpr CloseUpTable kTravelLetter{.name = "TravelLetterInset26100", .view = 26120};

void lookAtZavizuriv(Feature&, int) {
    if (Inset* photos = currentInset) photos->dispose();
    kitOpenCloseUp(kZavizurivInset26000);
}
void backToThePhotos() { kitOpenCloseUp(kPhotos); }

// ---------------------------------------------------------------- the folders

// The folder's sound is the script's own: a second click replaces the script
// and a room left deletes it, and either way the sound stops without cueing
// anybody. Once it has ended the script stays, idle.
void soundOver(StepScript& s) { s.freeSound(); }
constexpr Step kFolderSoundSteps[] = {step::sound(kFolderSound), step::call(soundOver)};
constexpr ScriptTable kFolderSoundScript{"FolderSndScript26100", kFolderSoundSteps};

void openFolders(Feature&, int) {
    if (currentRoom) currentRoom->attachScript(new StepScript(kFolderSoundScript));
    openDocumentPage(kFolderPage);
}

// ---------------------------------------------------------------- the rooms

constexpr ExitRow kOfficeExits[] = {{.name = "SouthExit26000", .to = "Rm1000"}};
constexpr FeatureRow kOfficeFeatures[] = {
    {.name = "Desk26000", .rect = {166, 216, 200, 115}, .to = "Rm26100"},
    {.name = "Photos26000", .rect = {401, 80, 60, 75}, .closeUp = &kPhotos},
    {.name = "Map26000", .rect = {246, 75, 130, 95}, .closeUp = &kMap},
};

constexpr ExitRow kDeskExits[] = {{.name = "SouthExit26100", .to = "Rm26000"}};
constexpr FeatureRow kDeskFeatures[] = {
    {.name = "TravelLetter26100", .rect = {2, 75, 130, 75}, .closeUp = &kTravelLetter},
    {.name = "Folders26100", .rect = {220, 255, 108, 75}, .act = openFolders},
};

} // namespace

// Left by the player, it gives the photographs back; a close by code (a
// game over, a restore) leaves no close-up behind.
const CloseUpTable kZavizurivInset26000{.name = "ZavizurivInset26000", .view = 26060, .leftByEdge = backToThePhotos};
const RoomTable kRm26000Table{.name = "Rm26000", .picture = kOffice, .ambience = kOffice,
                              .exits = kOfficeExits, .features = kOfficeFeatures};
const RoomTable kRm26100Table{.name = "Rm26100", .picture = kDesk, .ambience = kOffice,
                              .exits = kDeskExits, .features = kDeskFeatures, .scripts = {&kFolderSoundScript, 1}};

Room* makeRm26000() { return new KitRoom(kRm26000Table); }
Room* makeRm26100() { return new KitRoom(kRm26100Table); }
