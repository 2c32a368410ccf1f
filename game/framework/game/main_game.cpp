/*
 * Runs this game's Game object. start() finds the install folder, reads the two settings files
 * under it, may run an online session, and enters the first room. onEvent() is the first stop for
 * every input event: the key filter, then permanent objects and the gun, then the owner of the
 * current input mode, and in normal mode right-button-up or Escape opens the system dialog, whose
 * answer saves, restores or quits. Room changes and quits go through blockInput(), so the wait
 * cursor shows until unblockInput() or restoreCursor() chooses the game cursor again. installDir,
 * normalCursor, soundOption and systemMenuAllowed are globals shared with other code.
 */
#include "game/framework/game/main_game.h"

#include <vector>

#include "dvelt/gfx/cursor.h"
#include "dvelt/shell/dirvelt.h"
#include "dvelt/shell/engine.h"
#include "dvelt/res/advres.h"
#include "dvelt/res/winio.h"
#include "dvelt/sound/winmush.h"
#include "dvelt/sound/winsndh.h"
#include "game/framework/sound/ambient.h"
#include "game/framework/game/boot.h"
#include "game/framework/input/cursor.h"
#include "game/framework/conversations/dialog.h"
#include "game/framework/story/flags.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/interface/inset.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/interface/invinset.h"
#include "game/framework/input/key_filter.h"
#include "game/framework/objects/list.h"
#include "game/framework/movie/movie.h"
#include "game/framework/game/ovelink.h"
#include "game/framework/objects/random.h"
#include "game/framework/saves/room_factory.h"
#include "game/framework/saves/save_game.h"
#include "game/framework/game/services.h"
#include "game/framework/game/settings_files.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/input/user.h"
#include "platform/events.h"
#include "platform/settings.h"

Cursor* normalCursor = nullptr;
std::string installDir;
int16_t soundOption = 0;
// Starts at 1, so the system dialog is allowed until a room clears it.
int32_t systemMenuAllowed = 1;

namespace {

constexpr int kWaitCursor = CUR_WAIT;
constexpr int kGunCursorView = 906;
constexpr int kGunCursorPriority = 99;
constexpr const char* kProductSettingsFile = "quorvane.ini";
constexpr const char* kSoundSettingsFile = "kivsound";
constexpr const char* kOnlineAccount = "quorvane";
constexpr const char* kOnlineRemoteFolder = "\\home\\quorvane\\";
constexpr const char* kOnlineLocalFolder = "resource\\";
constexpr int kOnlineLimit = 75000;
// The PDA and interface pictures kept loaded from start-up on.
constexpr int kKeptViews[] = {904, 909};
// What the game holds until exit: views and sounds.
constexpr int kViewsHeldToExit[] = {904, 960};
constexpr int kSoundsHeldToExit[] = {40002, 103, 136};
// A settings file larger than this is not a settings file; reading stops there.
constexpr int32_t kSettingsFileLimit = 64 * 1024;

// The whole of a small file through the engine's file layer; false when it
// cannot be opened.
bool readSmallFile(const std::string& path, std::vector<uint8_t>& bytes) {
    // Reads 1 KiB chunks until a read returns 0 or less; an empty file still returns true with no
    // bytes, which the parsers read as all defaults.
    bytes.clear();
    int file = ioOpen(path.c_str(), IO_READ);
    if (file == kIoNoFile) return false;
    uint8_t chunk[1024];
    for (;;) {
        int32_t n = ioRead(file, chunk, sizeof chunk);
        if (n <= 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
        // Checked after each append, so reading ends at the first chunk that brings the total to
        // 64 KiB or more.
        if (static_cast<int32_t>(bytes.size()) >= kSettingsFileLimit) break;
    }
    ioClose(file);
    return true;
}

bool inRoom(const char* roomName) { return currentRoom && currentRoom->name == roomName; }

// A null target counts as not handled (0), so callers can pass an optional global without checking
// it; the ObjectRun is held on the target for the call.
int offer(Object* target, EventRecord* event) {
    if (!target) return 0;
    ObjectRun run(target);
    return target->onEvent(event);
}

// The opening shared by every session: window, mode 1, both limits at 75000, begin, then the login
// with the configured login word; callers add their own calls and end with ovelinkEnd().
void onlineBeginSession() {
    ovelinkSetWindow();
    ovelinkSetMode(1);
    ovelinkSetLimits(kOnlineLimit, kOnlineLimit);
    ovelinkBegin();
    ovelinkSetLogin(kOnlineAccount, onlineLogin(), "");
}

} // namespace

// Null when gameObject is null or is another Game subclass, because the dynamic_cast fails.
MainGame* mainGame() { return dynamic_cast<MainGame*>(gameObject); }

std::string installFolderOf(const std::string& value) {
    if (value.empty()) return {};
    auto isSeparator = [](char c) { return c == '/' || c == '\\'; };
    std::string lower;
    // ASCII-only lowering, so ".EXE" and ".exe" both mark an executable.
    for (char c : value) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    bool executable = lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".exe") == 0;
    if (executable) {
        size_t cut = value.find_last_of("/\\");
        return cut == std::string::npos ? std::string() : value.substr(0, cut + 1);
    }
    // Any other value is a folder: /opt/q becomes /opt/q/, and /opt/q/ is kept as it is; value is
    // non-empty here, so back() is valid.
    return isSeparator(value.back()) ? value : value + "/";
}

int installPathFromSettings() {
    platform::Platform& p = engPlatform();
    std::string value = p.settings ? p.settings->getOr("QUORVANE_INSTALL_DIR", "") : std::string();
    installDir = installFolderOf(value);
    // Reports whether the setting was set, not whether a folder came from it: a bare run.exe
    // returns 1 with installDir empty.
    return value.empty() ? 0 : 1;
}

void flushInputMessages() {
    platform::Platform& p = engPlatform();
    if (!p.events) return;
    // Key-down messages go first, then the whole mouse range from MouseMove to MouseLast.
    p.events->discardRange(platform::MsgKind::KeyDown, platform::MsgKind::KeyDown);
    p.events->discardRange(platform::MsgKind::MouseMove, platform::MsgKind::MouseLast);
}

// ---------------------------------------------------------------- MainGame

MainGame::MainGame() { name = "Verlow"; }

void MainGame::start() {
    ObjectRun run(this);
    platform::Platform& p = engPlatform();
    if (p.settings && p.clock) gameSeedRandomFromSettings(*p.settings, *p.clock);

    // Must come before readSettings(), which builds its file paths on installDir.
    installPathFromSettings();
    if (currentUser) currentUser->setControls(0);
    if (arrowCursor) normalCursor = arrowCursor;
    if (!interfaceBar) interfaceBar = new Interface;
    previousRoomName = "None!";
    for (int view : kKeptViews) {
        if (!resExists(view, RES_VIEW)) continue;   // data without the interface, as tests run
        resGet(view, RES_VIEW);
        resLock(view, RES_VIEW);
    }
    if (storyFlags) storyFlags->set(FLAG_GAME_STARTED);
    // The refreshed record is kept for the engine's own use; the sound
    // option lives in its own word.
    appSystemInfo(APP_SYSINFO_REFRESH);
    readSettings();

    // readSettings() just above may set FLAG_ONLINE from the product file, so this test has to
    // come after it.
    if (storyFlags && storyFlags->test(FLAG_ONLINE)) {
        onlineBeginSession();
        ovelinkSetSite(onlineHost(), kOnlineRemoteFolder, kOnlineLocalFolder, 1, 1, 1);
        ovelinkEnd();
    }

    // Entered last, through this class's switchRoom(), so input is blocked while the first room
    // comes up.
    switchRoom(gameMakeFirstRoom());
}

void MainGame::readSettings() {
    std::vector<uint8_t> bytes;
    // Paths are installDir plus the file name, relative when installDir is empty. This code only
    // sets the two flags and never clears them, so a missing file leaves them as they were.
    if (readSmallFile(installDir + kProductSettingsFile, bytes)) {
        ProductSettings s = parseProductSettings(bytes.data(), bytes.size());
        if (s.firstLine && storyFlags) storyFlags->set(FLAG_INI_FIRST_LINE);
        if (s.online && storyFlags) storyFlags->set(FLAG_ONLINE);
    }
    std::string text;
    // bytes is reused, and readSmallFile() clears it first. A missing sound file leaves text
    // empty, which reads as the default "0", so soundOption becomes 0.
    if (readSmallFile(installDir + kSoundSettingsFile, bytes)) text.assign(bytes.begin(), bytes.end());
    soundOption = static_cast<int16_t>(soundOptionFromProfile(text));
}

int MainGame::onEvent(EventRecord* event) {
    ObjectRun run(this);
    // When the key filter handles the event, no other object sees it.
    if (offer(keyFilter, event)) return 1;

    // Permanent objects and the gun see everything; their answers do not count.
    offer(permanentList, event);
    offer(currentGun, event);

    // In the four modal modes only the mode's owner gets the event, and it always counts as
    // handled, even with no owner, so nothing behind the mode reacts.
    switch (inputMode) {
    case MODE_CONVERSATION:
        offer(currentConversation, event);
        return 1;
    case MODE_TOOL_SCREEN:
        offer(currentPuzzle, event);
        return 1;
    case MODE_INSET:
        // The interface bar gets the event first; the inset sees it only when the bar returns 0.
        if (!offer(interfaceBar, event)) offer(currentInset, event);
        return 1;
    case MODE_INVENTORY_CLOSEUP:
        offer(invInset && invInset->isOpen() ? invInset : nullptr, event);
        return 1;
    default: break;
    }

    // eventType is the global type of the current event; a null event rules out Escape.
    bool escape = eventType == EVENT_KEY_DOWN && event && event->keyCode == KEY_ESCAPE;
    if (eventType != EVENT_RIGHT_UP && !escape) return 0;

    // When the dialog is not allowed the trigger is still swallowed, so it does nothing else.
    if (!systemDialogAllowed()) return 1;

    // Dialog results: 20 asks for a name and saves, 30 asks for a file and restores, 60 quits
    // through the quit room; an empty name cancels either file step.
    switch (appSystemDialog()) {
    case 20: {
        std::string saveName = ioSaveName();
        if (!saveName.empty()) SaveGame::save(saveName);
        break;
    }
    case 30: {
        std::string restoreName = ioRestoreName();
        if (restoreName.empty()) break;
        // A missing or bad file shows its box and changes nothing.
        restoreGameFrom(restoreName);
        break;
    }
    case 60:
        quitThroughQuitRoom();
        break;
    default: break;   // Cancel, Adjust Volume, a declined quit
    }
    return 1;
}

bool MainGame::systemDialogAllowed() const {
    // All of these must hold: the bar exists and is enabled, the opening room is not current, no
    // room has cleared systemMenuAllowed, controls are on, and the mode is normal.
    return interfaceBar && interfaceBar->enabled && !inRoom(ROOM_OPENING) && systemMenuAllowed &&
           currentUser && currentUser->controls && inputMode == MODE_NORMAL;
}

void MainGame::quitThroughQuitRoom() {
    // Set first, so closeWindow() ignores every later close request.
    quitRequested = 1;
    if (inputMode == MODE_TOOL_SCREEN && currentPuzzle) currentPuzzle->close();
    stopEverythingForQuit();
    switchRoom(new QuitRoom);
}

void MainGame::closeWindow() {
    if (quitRequested || quitting) return;
    // Taken before the confirmation box shows, from the state the game was in when the close came.
    const bool couldSave = systemDialogAllowed() && appSaveEnabled();
    if (!appConfirmQuit()) return;
    if (couldSave) {
        quitThroughQuitRoom();
        return;
    }
    // Whatever runs now (a lesson, a street run, a movie, a tool) is left
    // as it stands; the shutdown takes it down in order.
    quitRequested = 1;
    stopEverythingForQuit();
    // Set after the stop; from then on restoreCursor() returns at once.
    quitting = 1;
    appRequestQuit();
}

void MainGame::switchRoom(Room* room) {
    ObjectRun run(this);
    // Blocking comes before the base change, so the wait cursor shows while the room changes.
    blockInput();
    Game::switchRoom(room);
}

void MainGame::blockInput() {
    Game::blockInput();
    curUseSystemCursor(kWaitCursor);
}

void MainGame::unblockInput() {
    if (endingUnderway) return;   // the wait cursor stays too
    Game::unblockInput();
    if (normalCursor) setGameCursor(normalCursor);
    // The gun sight sits under the shooting sequences' own sprites.
    if (normalCursor && curState.view == kGunCursorView) curSetPriority(kGunCursorPriority);
}

void MainGame::restoreCursor() {
    if (quitting) return;
    Game::restoreCursor();
    // Order matters: the target and opening rooms always get the wait cursor; elsewhere a changed
    // game cursor goes back to normalCursor first, and the world map shows the wait cursor only
    // when the cursor is already normal.
    if (inRoom(ROOM_TARGET) || inRoom(ROOM_OPENING)) {
        curUseSystemCursor(kWaitCursor);
    } else if (normalCursor != gameCursor) {
        setGameCursor(normalCursor);
    } else if (inRoom(ROOM_WORLD_MAP)) {
        curUseSystemCursor(kWaitCursor);
    } else if (normalCursor) {
        normalCursor->showNormalImage();
    }
}

int MainGame::onlineCallOut(const std::string& address) {
    // Without a configured host nothing stops and no page opens; the result is 1 either way.
    if (ovelinkIsAvailable() != 1) return 1;
    // The browser gets the sound devices; what stops here is not started again.
    stopAmbientAndSounds();
    // Sound is released before music, and after ovelinkEnd() music is taken back before sound.
    sndReleaseDriver();
    if (gameMusic) gameMusic->stop();
    musRelease();
    onlineBeginSession();
    ovelinkOpenPage(address, 1);
    ovelinkEnd();
    musAcquire();
    sndAcquireDriver();
    return 1;
}

void releaseHeldResources() {
    for (int view : kViewsHeldToExit) resUnlock(view, RES_VIEW);
    for (int sound : kSoundsHeldToExit) resUnlock(sound, RES_SOUND);
}
