/*
 * Decides the embassy office from story flags: what a desk entry shows and newly places, which
 * action a computer click takes, and which folder page is shown. deskOnEntry starts from what is
 * already on the desk and adds arrivals only on a map entry. The three folder functions share one
 * page number, 1 for the closed folder up to 6, with 0 after turning back from 1.
 */
#include "game/rooms/field/embassy_office_logic.h"

#include "game/rooms/shared/desk_computer.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/story/story_flags.h"

DeskEntry deskOnEntry(const DeskFlags& f, bool fromMap) {
    DeskEntry e{.swan = f.swanOnDesk, .envelope = f.envelopesOnDesk, .camera = f.cameraOnDesk};
    if (fromMap) {
        if (f.hackerDiskDue && f.yingTalked && !f.langeArmed) e.swan = e.swanArrives = true;
        if (f.spoken && f.quarterShownPlain && f.suspectIdentified && f.pegThiefVideoRead && !f.envelopesTaken)
            e.envelope = e.envelopeArrives = true;
        if (f.stakeoutOpeningSeen && !f.cameraChipTaken && !f.cameraTaken) e.camera = e.cameraArrives = true;
        if (f.carrot && f.cameraDue && !f.cameraTaken) {
            e.cameraMail = !f.cameraMailSent;
            e.camera = e.cameraArrives = true;
        }
    }
    // Not tied to fromMap, so any entry can send it.
    e.textMail = f.spoken && f.quarterShownPlain && f.suspectIdentified && f.pegThiefVideoRead && !f.soundHackMailSent;
    return e;
}

EmbassyComputer embassyComputerAction(int heldVerb, int verb) {
    switch (heldVerb) {
    case VERB_VIDEO_CAMERA: return EmbassyComputer::KneeViewer;
    case VERB_HACKER_DISK: return EmbassyComputer::Swan;
    case VERB_CATALOGUE: return EmbassyComputer::Catalogue;
    case VERB_MARIVELL_DISK: return EmbassyComputer::Marivell;
    default: break;
    }
    return verb == VERB_NORMAL ? EmbassyComputer::Screen : EmbassyComputer::Pass;
}

bool offersSoundAnalysis(bool f160, bool f161) { return f160 && !f161; }

int folderShown(const FolderFlags& f) {
    // A closed folder wins over every page flag; among open pages the lowest set flag wins.
    if (!f.open) return 1;
    if (f.page2) return 2;
    if (f.page3) return 3;
    if (f.page4) return 4;
    if (f.page5) return 5;
    if (f.page6) return 6;
    return 1;
}

int folderPageFlag(int page) {
    constexpr int kFlags[] = {FLAG_FOLDER_COVER,  FLAG_FOLDER_PAGE_2, FLAG_FOLDER_PAGE_3,
                              FLAG_FOLDER_PAGE_4, FLAG_FOLDER_PAGE_5, FLAG_FOLDER_PAGE_6};
    return page >= 1 && page <= 6 ? kFlags[page - 1] : -1;
}

int turnFolder(int page, bool forward) {
    if (forward) return page >= 6 ? 6 : page + 1;
    // Not clamped: turning back from page 1 gives 0.
    return page - 1;
}
