#pragma once
// The decisions of Raduz's embassy office as plain functions over the flags
// they read, so every case is checked without building a room.

// ---------------------------------------------------------------- the wide view

// What the story has put on the desk, and what an entry adds: a map entry
// (the player came from the world map) may bring the swan, the envelopes and
// the camera, and the camera's mail once; the text mail comes on any entry.
struct DeskFlags {
    bool suspectIdentified = false, pegThiefVideoRead = false, stakeoutOpeningSeen = false, cameraTaken = false;
    bool yingTalked = false, envelopesTaken = false, quarterShownPlain = false, langeArmed = false, carrot = false;
    bool spoken = false, cameraChipTaken = false, cameraMailSent = false, swanOnDesk = false, envelopesOnDesk = false;
    bool cameraOnDesk = false, soundHackMailSent = false, cameraDue = false, hackerDiskDue = false;
};
struct DeskEntry {
    bool swan = false, envelope = false, camera = false;   // the views on the desk
    bool swanArrives = false, envelopeArrives = false, cameraArrives = false;   // their *_ON_DESK flags set now
    bool cameraMail = false;   // CAMERA_MAIL_SENT set and the mail sent
    bool textMail = false;     // SOUND_HACK_MAIL_SENT set and the mail sent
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
// blank left page with them). FOLDER_OPEN and the FOLDER_ flags of the
// cover and the pages say which.
struct FolderFlags {
    bool cover = false, page2 = false, page3 = false, page4 = false, page5 = false, open = false, page6 = false;
};
// The page the folder opens on. Flags that disagree open on the first page
// the turning code would read; open with no page set is the closed folder.
int folderShown(const FolderFlags& f);
// The flag a page shows (FOLDER_COVER for the closed folder).
int folderPageFlag(int page);
// A turn: the page shown next; 0 leaves the folder (back from the closed
// folder). Forward from page six stays.
int turnFolder(int page, bool forward);
