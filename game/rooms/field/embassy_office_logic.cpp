#include "game/rooms/field/embassy_office_logic.h"

#include "game/rooms/shared/desk_computer.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/story/story_flags.h"

DeskEntry deskOnEntry(const DeskFlags& f, bool fromMap) {
    DeskEntry e{.swan = f.f514, .envelope = f.f515, .camera = f.f516};
    if (fromMap) {
        if (f.f604 && f.f186 && !f.f346) e.swan = e.swanArrives = true;
        if (f.f357 && f.f333 && f.f5 && f.f143 && !f.f208) e.envelope = e.envelopeArrives = true;
        if (f.f172 && !f.f383 && !f.f173) e.camera = e.cameraArrives = true;
        if (f.f353 && f.f599 && !f.f173) {
            e.cameraMail = !f.f454;
            e.camera = e.cameraArrives = true;
        }
    }
    e.textMail = f.f357 && f.f333 && f.f5 && f.f143 && !f.f524;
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
    if (!f.f472) return 1;
    if (f.f468) return 2;
    if (f.f469) return 3;
    if (f.f470) return 4;
    if (f.f471) return 5;
    if (f.f479) return 6;
    return 1;
}

int folderPageFlag(int page) {
    constexpr int kFlags[] = {FLAG_FOLDER_COVER,  FLAG_FOLDER_PAGE_2, FLAG_FOLDER_PAGE_3,
                              FLAG_FOLDER_PAGE_4, FLAG_FOLDER_PAGE_5, FLAG_FOLDER_PAGE_6};
    return page >= 1 && page <= 6 ? kFlags[page - 1] : -1;
}

int turnFolder(int page, bool forward) {
    if (forward) return page >= 6 ? 6 : page + 1;
    return page - 1;
}
