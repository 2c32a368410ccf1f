#pragma once
// The game's own Game: start-up (install folder, the two settings files, the
// optional online component, the start menu), the first stop of every input
// event (key filter, permanent objects, the gun, the owner of the input mode,
// the system dialog), and the room change with input blocked.
#include <cstdint>
#include <string>

#include "game/framework/game/game.h"

class Cursor;

class MainGame : public Game {
public:
    MainGame();   // name "Verlow"

    int onEvent(EventRecord* event) override;
    void start() override;
    void switchRoom(Room* room) override;
    void blockInput() override;
    void unblockInput() override;
    void restoreCursor() override;
    // Where the system dialog could save, Yes goes on as the dialog's Quit
    // does (the quit room asks whether to save first); elsewhere (the
    // lessons, the street runs, a movie, a tool) it quits at once.
    void closeWindow() override;
    // Whether right-button-up or Esc opens the system dialog now.
    bool systemDialogAllowed() const;

    // Reads "quorvane.ini" and the sound settings file; at start and after
    // every restore.
    void readSettings();
    // Hands a page address to the networking layer, which has the sound
    // devices meanwhile. Always 1.
    int onlineCallOut(const std::string& address);

private:
    // The system dialog's Quit after the player confirmed it.
    void quitThroughQuitRoom();
};

// At exit: unlocks views 904 and 960 and sounds 40002, 103 and 136.
void releaseHeldResources();

// The game object as a MainGame; null before boot or when a test runs
// another Game.
MainGame* mainGame();

extern Cursor* normalCursor;          // the cursor the game returns to
extern std::string installDir;        // with its trailing separator; empty: the data folder
extern int16_t soundOption;           // 0 ambient tracks as digital sound, 1 as music
extern int32_t systemMenuAllowed;     // rooms clear it to refuse the system dialog

// The install folder from QUORVANE_INSTALL_DIR: 1 when set (installDir is
// then its folder, with a trailing separator), 0 when not (installDir empty).
int installPathFromSettings();
// The folder part of a setting's value: a folder is kept (a separator is
// added), an executable's path loses its file name. Never reads before the
// start of the text.
std::string installFolderOf(const std::string& value);

// Drops every pending key and mouse message, keys first. Movies call it
// after they start, so clicks given during the start do not land.
void flushInputMessages();

// Names of the rooms whose cursor rules differ.
constexpr const char* ROOM_OPENING = "Rm1270";
constexpr const char* ROOM_WORLD_MAP = "Rm1000";
constexpr const char* ROOM_TARGET = "Rm91000";
