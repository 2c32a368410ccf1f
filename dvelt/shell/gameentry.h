#pragma once
// The engine's single input record and the entries through which the engine
// calls the game. The engine knows nothing of game classes: the game hands
// these entries over at boot (appSetGameEntries), so an engine test can run
// with a small fake game.
#include <cstdint>

struct EventRecord {
    uint32_t modifiers = 0;   // 0 none, 1 shift, 2 control (shift wins); written on key presses only
    uint32_t time = 0;        // appClock, written once per pass before gameTick
    uint32_t keyCode = 0;     // Windows virtual-key code of the last key press
    int16_t x = 0;            // pointer relative to the play area's top-left corner
    int16_t y = 0;
};

struct GameEntries {
    void (*startGame)() = nullptr;
    void (*gameTick)(EventRecord* event) = nullptr;
    void (*onLeftButtonDown)(EventRecord* event) = nullptr;
    void (*onLeftButtonUp)(EventRecord* event) = nullptr;
    void (*onRightButtonDown)(EventRecord* event) = nullptr;
    void (*onRightButtonUp)(EventRecord* event) = nullptr;
    void (*onMiddleButtonUp)(EventRecord* event) = nullptr;
    void (*onKeyDown)(EventRecord* event) = nullptr;
    // Asks the player to insert a disc; returns non-zero when the player retried.
    int (*promptForDisc)(int disc) = nullptr;
    // The window manager asks the window to close. Without it the shell asks
    // the quit question itself and quits on Yes.
    void (*onCloseWindow)() = nullptr;
};

void appSetGameEntries(const GameEntries& entries);
const GameEntries& appGameEntries();
