#pragma once
// The decisions of Raduz's embassy office as plain functions over the flags
// they read, so every case is checked without building a room.

// ---------------------------------------------------------------- the wide view

// What the story has put on the desk, and what an entry adds: a map entry
// (the player came from the world map) may bring the swan, the envelopes and
// the camera, and the camera's mail once; the text mail comes on any entry.
struct DeskFlags {
    bool f5 = false, f143 = false, f172 = false, f173 = false, f186 = false, f208 = false, f333 = false;
    bool f346 = false, f353 = false, f357 = false, f383 = false, f454 = false, f514 = false, f515 = false;
    bool f516 = false, f524 = false, f599 = false, f604 = false;
};
struct DeskEntry {
    bool swan = false, envelope = false, camera = false;   // the views on the desk
    bool swanArrives = false, envelopeArrives = false, cameraArrives = false;   // 514, 515, 516 set now
    bool cameraMail = false;   // flag 454 set and the camera mail sent
    bool textMail = false;     // flag 524 set and the text mail sent
};
DeskEntry deskOnEntry(const DeskFlags& f, bool fromMap);

// ---------------------------------------------------------------- the computer

// The embassy computer by the held item's verb, then the click's verb. It
// runs its scripts without asking whether the room runs one already.
enum class EmbassyComputer { Pass, KneeViewer, Swan, Catalogue, Marivell, Screen };
inline constexpr int VERB_VIDEO_CAMERA = 16;
EmbassyComputer embassyComputerAction(int heldVerb, int verb);
// The computer screen's sound-analysis button is offered once flag 160 is
// set and 161 clear.
bool offersSoundAnalysis(bool f160, bool f161);

// ---------------------------------------------------------------- the folder

// The folder's right-hand page: 1 the closed folder, 2-6 the pages (the
// blank left page with them). Flags 467-472 and 479 say which.
struct FolderFlags {
    bool f467 = false, f468 = false, f469 = false, f470 = false, f471 = false, f472 = false, f479 = false;
};
// The page the folder opens on. Flags that disagree open on the first page
// the turning code would read; open with no page set is the closed folder.
int folderShown(const FolderFlags& f);
// The flag a page shows (467 for the closed folder).
int folderPageFlag(int page);
// A turn: the page shown next; 0 leaves the folder (back from the closed
// folder). Forward from page six stays.
int turnFolder(int page, bool forward);
