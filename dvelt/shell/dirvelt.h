#pragma once
// The application shell: program entry, the window procedure over the
// platform's messages, the message loop, the system dialog and the few
// services the game calls on the shell. The window is the platform Display.
#include <cstdint>
#include <string>
#include <vector>

#include "dvelt/shell/gameentry.h"
#include "dvelt/shell/playarea.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/platform.h"

constexpr int APP_SPRITE_CAPACITY = 356;

// The system dialog's size on screen: 50 by 71 dialog units at the standard
// 8 by 16 system font (a unit is a quarter of the font width, an eighth of
// its height).
constexpr int APP_SYSDLG_WIDTH = 100;
constexpr int APP_SYSDLG_HEIGHT = 142;

// appSystemInfo(APP_SYSINFO_REFRESH) refreshes the record before returning it.
constexpr int APP_SYSINFO_REFRESH = 288;

struct SystemInfo {
    uint16_t slowProcessor = 0;   // 1 when the processor is below a 486
    uint16_t reserved1 = 0;
    uint16_t reserved2 = 0;
    uint16_t screenHeight = 0;
    uint16_t screenWidth = 0;
    uint16_t unused = 0;
    uint32_t reserved3 = 0;
};

// The engine's single input record; every game entry gets its address.
extern EventRecord appEvent;

// Program entry steps up to startGame. 0 = running, else the exit value.
int appBoot(platform::Platform& p);
// One message-loop pass; false once the quit message was taken.
bool appPass();
// Composes the current plane now and waits out one pass, for a game loop
// that shows its steps without returning to the message loop.
void appComposeAndPace();
// Shuts the engine down; returns the quit message's exit value.
int appFinish();
// appBoot, passes paced by the platform clock until quit, appFinish.
int appMain(platform::Platform& p);

// The window procedure: handles one message taken from the queue.
int appWindowProc(const platform::Message& msg);

void appRequestQuit();
// 20 Save, 30 Restore, 50 Adjust Volume, 60 Quit (confirmed), 2 Cancel,
// -1 when the player declined the quit question.
int appSystemDialog();
void appEnableSave(int flag);
int appSaveEnabled();
// The quit question ("Do you really want to quit?"), with the arrow as the
// pointer while it is up: 1 when the player answered Yes.
int appConfirmQuit();
// Starts a program by absolute path without a shell, in `workingFolder`
// (empty: ours); 1 on success, else 0.
int appRunProgram(const std::string& absolutePath, const std::vector<std::string>& args,
                  const std::string& workingFolder = {});
SystemInfo* appSystemInfo(int code);

// The player's volume, kept in the settings folder: read and applied to the
// mixer at engine start; the system dialog's "Adjust Volume" opens the
// volume panel (or starts QUORVANE_VOLUME_CONTROL's program, when set).
void appLoadVolume();
void appAdjustVolume();
platform::VolumeLevels appVolume();

// Shell state a test or the harness may read.
int appIsActive();
int appQuitRequested();
uint32_t appPassCount();
