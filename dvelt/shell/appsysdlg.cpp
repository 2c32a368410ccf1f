// The system dialog (save, restore, volume, quit) and the shell services
// the game calls: starting programs and the system information record.
#include <algorithm>

#include "dvelt/shell/appshell.h"
#include "dvelt/gfx/cursor.h"
#include "dvelt/res/winio.h"
#include "dvelt/shell/appbox.h"
#include "dvelt/shell/dirvelt.h"
#include "dvelt/shell/dirvelt_state.h"
#include "dvelt/shell/engine.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/events.h"
#include "platform/machine.h"
#include "platform/processes.h"

namespace {

constexpr const char* kSavedGameExtension = "sgm";
constexpr const char* kQuitCaption = "Raduz...";
constexpr const char* kQuitQuestion = "Do you really want to quit?";
constexpr int kArrowCursor = 10;

SystemInfo gSystemInfo;

bool isDialogButton(int button) {
    switch (button) {
    case platform::SYSDLG_CANCEL:
    case platform::SYSDLG_SAVE:
    case platform::SYSDLG_RESTORE:
    case platform::SYSDLG_VOLUME:
    case platform::SYSDLG_QUIT:
        return true;
    default:
        return false;
    }
}

// At the pointer, pushed left and up so that it ends inside the play
// area's right and bottom edges; it keeps its size.
platform::SystemDialogRequest placeDialog() {
    platform::SystemDialogRequest request;
    int right = appPlayAreaOriginX() + APP_PLAY_WIDTH;
    int bottom = appPlayAreaOriginY() + APP_PLAY_HEIGHT;
    request.x = std::min(appPointerX(), right - APP_SYSDLG_WIDTH);
    request.y = std::min(appPointerY(), bottom - APP_SYSDLG_HEIGHT);
    request.saveEnabled = appShell.saveAllowed != 0;
    request.restoreEnabled = appShell.restoreAllowed != 0;
    return request;
}

// Takes and handles at most one pending message. A quit message is put back
// so the main loop still ends on it; so is the window manager's close, whose
// quit question must not run inside the game's own handling of this dialog.
void dispatchOneMessage() {
    platform::Events* events = engPlatform().events;
    platform::Message msg;
    if (!events || !events->poll(msg)) return;
    if (msg.kind == platform::MsgKind::Quit || msg.kind == platform::MsgKind::WindowClose) {
        events->post(msg);
        return;
    }
    appWindowProc(msg);
}

int confirmQuit() {
    platform::Dialogs* dialogs = appDialogs();
    if (!dialogs) return -1;
    platform::BoxAnswer answer = dialogs->messageBox(kQuitCaption, kQuitQuestion,
                                                     platform::BoxIcon::Question,
                                                     platform::BoxButtons::YesNo);
    return answer == platform::BoxAnswer::Yes ? platform::SYSDLG_QUIT : -1;
}

} // namespace

int appSystemDialog() {
    bool spriteWasShown = curState.shown != 0;
    curUseSystemCursor(kArrowCursor);

    if (platform::Dialogs* dialogs = appDialogs()) {
        int pressed = dialogs->systemDialog(placeDialog());
        // Closing the dialog any other way leaves the last choice in place.
        if (isDialogButton(pressed)) appShell.lastChoice = pressed;
    }

    dispatchOneMessage();

    int result = appShell.lastChoice;
    switch (appShell.lastChoice) {
    case platform::SYSDLG_SAVE:
        ioSaveDialog(kSavedGameExtension);
        break;
    case platform::SYSDLG_RESTORE:
        ioRestoreDialog(kSavedGameExtension);
        break;
    case platform::SYSDLG_VOLUME:
        appAdjustVolume();
        break;
    case platform::SYSDLG_QUIT:
        result = confirmQuit();
        break;
    default:
        break;
    }
    appShell.lastResult = result;

    if (spriteWasShown) curUseSpriteCursor();
    return result;
}

int appConfirmQuit() {
    bool spriteWasShown = curState.shown != 0;
    curUseSystemCursor(kArrowCursor);
    int yes = confirmQuit() == platform::SYSDLG_QUIT ? 1 : 0;
    if (spriteWasShown) curUseSpriteCursor();
    return yes;
}

int appRunProgram(const std::string& absolutePath, const std::vector<std::string>& args,
                  const std::string& workingFolder) {
    platform::Processes* processes = engPlatform().processes;
    if (!processes || absolutePath.empty() || absolutePath[0] != '/') return 0;
    return processes->start(absolutePath, args, workingFolder) ? 1 : 0;
}

SystemInfo* appSystemInfo(int code) {
    if (code == APP_SYSINFO_REFRESH) {
        platform::Platform& p = engPlatform();
        gSystemInfo.slowProcessor = p.machine && p.machine->slowProcessor() ? 1 : 0;
        gSystemInfo.reserved1 = 0;
        gSystemInfo.reserved2 = 0;
        gSystemInfo.screenHeight = static_cast<uint16_t>(p.display ? p.display->height() : 0);
        gSystemInfo.screenWidth = static_cast<uint16_t>(p.display ? p.display->width() : 0);
        gSystemInfo.reserved3 = 0;
    }
    return &gSystemInfo;
}
