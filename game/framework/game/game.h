#pragma once
// The game object, rooms, the framework's globals and the entries through
// which the engine calls the game (start, tick, six input events, the
// insert-disc prompt).
#include <cstdint>
#include <string>

#include "dvelt/gfx/advback.h"
#include "dvelt/shell/gameentry.h"
#include "game/framework/objects/countdown.h"
#include "game/framework/objects/list.h"
#include "game/framework/objects/object.h"
#include "game/framework/objects/script.h"
#include "game/framework/sound/sound.h"
#include "game/framework/story/story_flags.h"

class Cursor;
class HotspotRecord;
class FeatureList;
class HotspotList;
class CastList;
class Print;
class Room;

// Event type codes; the three button-up codes are tested together with
// EVENT_BUTTON_UP_MASK.
enum EventType : int32_t {
    EVENT_NONE = 0,
    EVENT_RIGHT_UP = 1,
    EVENT_RIGHT_DOWN = 2,
    EVENT_LEFT_UP = 4,
    EVENT_LEFT_DOWN = 8,
    EVENT_MIDDLE_UP = 16,
    EVENT_KEY_DOWN = 128,
};
constexpr int32_t EVENT_BUTTON_UP_MASK = 0x15;

// Input modes: who gets input and whether the room plays.
enum InputMode : int32_t {
    MODE_NORMAL = 0,
    MODE_CONVERSATION = 1,
    MODE_INSET = 4,
    MODE_INVENTORY_CLOSEUP = 6,
    MODE_TOOL_SCREEN = 10,
};

class Game;

// ---------------------------------------------------------------- globals
// The game clock, `quitting` and the `timers` and `sounds` lists live with
// what runs on them (countdown.h, list.h, script.h, sound.h), included above.
extern Game* gameObject;             // the one game object
extern Room* currentRoom;            // the room on screen, owned by the game object
extern HotspotRecord* currentHotspot;
extern int32_t eventType;            // EventType of the event being dispatched
extern int32_t mouseX, mouseY;       // pointer of the last tick, play-area coordinates
extern int32_t inputMode;            // InputMode
extern int16_t restoring;            // ticks do not run while set
extern int32_t quitRequested;        // Quit chosen in the system dialog
extern Print* roomNamePrint;         // shows the room's name (flags 608/609), owned by the game
extern int32_t endingUnderway;       // a capture, death or game over has begun (game_over.h)

// What runs the ending under way (the script whose step began it), or null.
// While an ending is under way only its own room changes go through: those
// its runner makes from inside one of its steps (a death room on the way),
// and the game-over room or the room after it, which end it. A restore or a
// quit is always let through (and ends it).
void setEndingRunner(Object* runner);
Object* endingRunner();
bool roomChangeRefused();

// The lists the game object builds and owns.
extern FeatureList* features;
extern HotspotList* hotspots;
extern CastList* cast;

class Game : public Object {
public:
    Game();
    ~Game() override;

    void doit() override;   // the per-tick order

    // Destroys the current room and the game's lists with what they hold
    // (the cast, features, the bar, sounds, hotspots, timers, the permanent
    // objects), so the parts they use can go next. The destructor does it
    // too; a second call finds nothing left.
    void clearScene();

    virtual void start();
    // Replaces the current room. The old room goes at once, unless this call
    // comes from inside one of its own operations (its script switching
    // room): then it is unhooked now and deleted when the tick is over.
    virtual void switchRoom(Room* room);
    virtual void blockInput();
    virtual void unblockInput();
    virtual void setGameCursor(Cursor* cursor);
    virtual void setSetting(int value);
    virtual void restoreCursor();
    // The window manager asks the window to close: the quit question, in any
    // mode; Yes quits.
    virtual void closeWindow();

    Cursor* gameCursor = nullptr;
    int16_t setting = 127;
    int16_t background = -1;            // engine plane of the room picture, -1 none
    std::string previousRoomName;       // the room left by the last change; saved
    int16_t barOverride = 0;            // room scripts let the player use the bar while disabled
    // The same word under the names rooms use for its two purposes: the PDA and
    // the mail alert work while the bar is disabled; the bar may interrupt a movie.
    int16_t& pdaPrompt = barOverride;
    int16_t& barInMovie = barOverride;
};

class Room : public Object {
public:
    Room();
    ~Room() override;

    virtual void init();                    // clears currentHotspot; rooms build themselves here
    virtual void changePic(int picture);
    virtual void drawPic(int picture);
    virtual void scrollX(int d);
    virtual void scrollY(int d);
    void pointAt(int x, int y);             // does nothing; a few features call it

    // Empties the room lists (features, cast; hotspots released). The
    // destructor does it; a room replaced while it runs has it done at once.
    void leaveLists();

    ShortRect view{0, 0, 479, 511};        // top, left, bottom, right (inclusive)
    int16_t background = -1;
    int32_t roomWord = -1;                  // for the room's own use
    int32_t showMode = 0;                   // 0 or 8, handed to the engine's show-plane call

private:
    bool listsLeft_ = false;
};

// ---------------------------------------------------------------- engine entries
void startGame();
void gameTick(EventRecord* event);
void onRightButtonDown(EventRecord* event);
void onRightButtonUp(EventRecord* event);
void onMiddleButtonUp(EventRecord* event);
void onLeftButtonDown(EventRecord* event);
void onLeftButtonUp(EventRecord* event);
void onKeyDown(EventRecord* event);
void onCloseWindow();
// Shows the insert-disc box for a disc counted from 1; returns 1 once the
// player has dismissed it (the engine then checks the drive again).
int promptForDisc(int disc);

// Puts the globals of this unit back to their start values (boot and tests).
void gameResetGlobals();
