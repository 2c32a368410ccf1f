/*
 * Defines the framework's globals, the Game object that builds and clears the shared lists, the
 * Room base, and the engine entries that drive them. Most entries wrap the object they call in an
 * ObjectRun and end with objFlushDeferred, so whatever was put off during the call is handled
 * before control goes back to the engine. gameTick advances gameClock by the tick difference,
 * hands the event to currentUser outside normal mode, then runs Game::doit. Game::doit steps the
 * cursor, the permanent objects, the mail alert, the room lists (normal mode only), the bar and
 * the puzzle, then empties deathList and delivers cues. Input events go only to currentUser, with
 * eventType set first.
 */
#include "game/framework/game/game.h"

#include "dvelt/shell/dirvelt.h"
#include "dvelt/shell/apperror.h"
#include "dvelt/movie/sfx.h"
#include "game/framework/input/cursor.h"
#include "game/framework/conversations/dialog.h"
#include "game/framework/views/feature.h"
#include "game/framework/story/flags.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/interface/printed_photo.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/objects/list.h"
#include "game/framework/hypertext/mail.h"
#include "game/framework/hypertext/pc_tools.h"
#include "game/framework/views/print.h"
#include "game/framework/objects/script.h"
#include "game/framework/story/story_state.h"
#include "game/framework/sound/sound.h"
#include "game/framework/input/user.h"
#include "game/framework/views/view.h"

Game* gameObject = nullptr;
Room* currentRoom = nullptr;
HotspotRecord* currentHotspot = nullptr;
int32_t eventType = EVENT_NONE;
int32_t mouseX = 0, mouseY = 0;
int32_t inputMode = MODE_NORMAL;
int16_t restoring = 0;
int32_t quitRequested = 0;
Print* roomNamePrint = nullptr;
int32_t endingUnderway = 0;

FeatureList* features = nullptr;
HotspotList* hotspots = nullptr;
CastList* cast = nullptr;

namespace {

uint32_t previousTick = 0;   // engine tick of the previous pass
ObjectRef<Object> runnerOfTheEnding;

// The rooms whose alert rules differ: the PDA-mail room shows the alert even
// with the bar up; the mail-centre room shows it whether or not mail is new.
constexpr const char* kRoomAlertWithBar = "Rm1270";
constexpr const char* kRoomAlertAlways = "Rm91000";

// False while storyFlags is null, so the flag checks in switchRoom need no guard of their own.
bool storyFlag(int n) { return storyFlags && storyFlags->test(n); }

// An exact name match against the room on screen; false when there is no room.
bool inRoom(const char* roomName) { return currentRoom && currentRoom->name == roomName; }

// Runs one object's doit as a step of the tick; the object counts as running
// for the call, so whatever it triggers cannot delete it under its feet.
void runDoit(Object* object) {
    if (!object) return;
    ObjectRun run(object);
    object->doit();
}

// The bar and controls conditions under which the new-mail alert may come up.
bool alertMayShow(const Game& game) {
    // The alert stays away in the tool-screen and conversation modes, while the controls are off,
    // once it is already shown, and until switchRoom allows it again; a disabled bar blocks it
    // unless barOverride is set.
    return inputMode != MODE_TOOL_SCREEN && inputMode != MODE_CONVERSATION && interfaceBar &&
           currentUser && currentUser->controls && !interfaceBar->alertShown &&
           interfaceBar->alertAllowed && (interfaceBar->enabled || game.barOverride);
}

void dispatchInput(int32_t type, EventRecord* event) {
    // eventType is set before the user's onEvent so the user can tell which event it has; with no
    // currentUser the event is dropped, but the deferred work is still flushed.
    eventType = type;
    if (currentUser) {
        ObjectRun run(currentUser);
        currentUser->onEvent(event);
    }
    objFlushDeferred();
}

} // namespace

// Only plain values and the story, photo and PC-tool state are reset; gameObject, the lists and
// roomNamePrint are left as they are.
void gameResetGlobals() {
    currentRoom = nullptr;
    currentHotspot = nullptr;
    eventType = EVENT_NONE;
    gameClock = 0;
    mouseX = mouseY = 0;
    inputMode = MODE_NORMAL;
    restoring = 0;
    quitting = 0;
    quitRequested = 0;
    previousTick = 0;
    endingUnderway = 0;
    runnerOfTheEnding = nullptr;
    resetStoryState();
    replacePrintedPhoto(nullptr);
    resetPcTools();
}

// ---------------------------------------------------------------- Game

Game::Game() {
    name = "Game";
    // Constructing a Game installs it as gameObject and points every shared list global at a new,
    // empty list.
    gameObject = this;
    features = new FeatureList;
    hotspots = new HotspotList;
    cast = new CastList;
    sounds = new SoundList;
    timers = new TimerList;
    permanentList = new List;
    permanentList->name = "permanentList";
    roomNamePrint = new Print;
    mailBootLists();
}

Game::~Game() {
    // The pointer is cleared only if it still names this object, so destroying a Game that has
    // been replaced leaves the newer one installed.
    if (gameObject == this) gameObject = nullptr;
    clearScene();
}

void Game::clearScene() {
    if (Room* room = currentRoom) {
        // currentRoom is nulled before the room is destroyed, so nothing reached from its teardown
        // finds it still current.
        currentRoom = nullptr;
        room->leaveLists();
        objDestroy(room);
    }
    // A talk the room did not end goes with the scene: by now the story
    // flags a room reads to end its talk are gone.
    if (Conversation* talk = currentConversation) {
        currentConversation = nullptr;
        objDestroy(talk);
    }
    // The room goes first, so its leaveLists has emptied features and cast before these lists are
    // cleared.
    objClear(cast);
    objClear(features);
    objClear(interfaceBar);
    objClear(sounds);
    objClear(hotspots);
    objClear(timers);
    objClear(permanentList);
    mailShutdownLists();
    // With a null cursor, setGameCursor only clears the pointer: it returns before touching the
    // user's verb or calling apply.
    if (gameCursor) setGameCursor(nullptr);
    objClear(roomNamePrint);
}

void Game::doit() {
    ObjectRun run(this);
    Object::doit();
    // The cursor and the permanent objects run in every input mode, before the alert check.
    runDoit(gameCursor);
    runDoit(permanentList);

    // The new-mail alert. isEmpty is asked every tick: it also announces a
    // newly due mail.
    bool alertRoomWithBar = inRoom(kRoomAlertWithBar);
    if (mailInbox && !mailInbox->isEmpty()) {
        // An open bar keeps the alert away except in the PDA-mail room, and an open movie holds it
        // back in every other room; for example, with the bar shown in another room, considered is
        // false and nothing happens.
        bool considered = !(interfaceBar && interfaceBar->barShown) || alertRoomWithBar;
        bool heldByMovie = !alertRoomWithBar && sfxIsMovieOpen();
        if (considered && !heldByMovie && alertMayShow(*this)) interfaceBar->showPDAProp();
    }
    // The mail-centre room asks for the alert on every tick whatever the inbox holds; the
    // alertShown test in alertMayShow stops it from being shown again.
    if (inRoom(kRoomAlertAlways) && alertMayShow(*this)) interfaceBar->showPDAProp();

    // Hotspots, timers, cast and room run only in normal mode, so any other mode freezes the
    // scene; hotspots also wait while the controls are off.
    if (inputMode == MODE_NORMAL) {
        if (currentUser && currentUser->controls) runDoit(hotspots);
        runDoit(timers);
        runDoit(cast);
        runDoit(currentRoom);
    }
    runDoit(interfaceBar);
    runDoit(currentPuzzle);

    // Disposal and cues come last, so objects killed or cued by this tick's doits are handled
    // within the same tick.
    if (deathList && !deathList->isEmpty()) deathList->dispose();
    if (cueList) cueList->deliver();
    objFlushDeferred();
}

void Game::start() {}

void setEndingRunner(Object* runner) { runnerOfTheEnding = runner; }
Object* endingRunner() { return runnerOfTheEnding.get(); }

bool roomChangeRefused() {
    // Refused only while an ending is under way with no restore or quit pending, and the ending's
    // runner is absent or not inside a step; for example, a change made while the runner is
    // mid-step passes.
    if (!endingUnderway || restoring || quitRequested) return false;
    const Object* runner = runnerOfTheEnding.get();
    return !(runner && runner->isRunning());
}

void Game::switchRoom(Room* room) {
    ObjectRun run(this);
    if (roomChangeRefused()) {
        objDestroy(room);   // built, never entered
        return;
    }
    // The ending's own way into a death room keeps it under way there; a
    // restore or a quit ends it.
    if (restoring || quitRequested) {
        endingUnderway = 0;
        runnerOfTheEnding = nullptr;
    }
    if (Room* old = currentRoom) {
        if (interfaceBar) {
            // A shown alert is taken down and alertAllowed cleared, so it cannot come back before
            // the new room is set up; the end of this method allows it again.
            if (interfaceBar->alertShown) {
                interfaceBar->alertShown = 0;
                interfaceBar->alertAllowed = 0;
                interfaceBar->removeAlert();
            }
            interfaceBar->hideBar();
        }
        // After a quit, previousRoomName keeps the room left before.
        if (!quitRequested) previousRoomName = old->name;
        // The shown flag means the old room's name is still on screen, so it is erased with the
        // old room.
        if (storyFlag(FLAG_ROOM_NAME_SHOWN) && roomNamePrint) roomNamePrint->erase();
        // The room lists are emptied now even when the room itself must wait
        // (a room replaced from its own script is deleted after the tick).
        currentRoom = nullptr;
        old->leaveLists();
        objDestroy(old);
    }
    currentRoom = room;
    currentHotspot = nullptr;
    if (storyFlag(FLAG_SHOW_ROOM_NAME)) {
        storyFlags->set(FLAG_ROOM_NAME_SHOWN);
        if (roomNamePrint) {
            roomNamePrint->x = 0;
            roomNamePrint->y = 0;
        }
    }
    // A null room is accepted and leaves the scene empty.
    if (room) {
        ObjectRun runRoom(room);
        room->init();
    }
    // restoring is cleared only after the new room's init, so ticks stay stopped through a restore
    // until the room is built.
    restoring = 0;
    if (interfaceBar) interfaceBar->alertAllowed = 1;
    // The name comes from currentRoom, not from room, so if init switched rooms again, the latest
    // room's name is drawn.
    if (storyFlag(FLAG_ROOM_NAME_SHOWN) && roomNamePrint && currentRoom)
        roomNamePrint->draw(currentRoom->name.c_str());
}

void Game::blockInput() {
    if (currentUser) currentUser->setControls(0);
}

void Game::unblockInput() {
    if (currentUser) currentUser->setControls(1);
}

void Game::setGameCursor(Cursor* cursor) {
    gameCursor = cursor;
    if (!cursor) return;
    if (currentUser) currentUser->verb = cursor->type;
    cursor->apply();
}

void Game::setSetting(int value) {
    // Only the low 16 bits are tested: -1 becomes 65535 and is ignored, 200 is ignored, and 64 is
    // stored.
    if (static_cast<uint16_t>(value) < 128) setting = static_cast<int16_t>(value);
}

void Game::restoreCursor() { currentHotspot = nullptr; }

void Game::closeWindow() {
    // Nothing happens once a quit is under way or when the player declines; both flags are set
    // before appRequestQuit, so a second close request returns at once.
    if (quitRequested || quitting || !appConfirmQuit()) return;
    quitRequested = 1;
    quitting = 1;
    appRequestQuit();
}

// ---------------------------------------------------------------- Room

Room::Room() {
    name = "Room";
    // The background plane is copied when the room is built, so a Room made before the game object
    // keeps -1.
    if (gameObject) background = gameObject->background;
}

Room::~Room() {
    // leaveLists is guarded by listsLeft_, so a room already emptied by switchRoom or clearScene
    // does nothing more here.
    leaveLists();
    roomWord = -1;
}

void Room::leaveLists() {
    if (listsLeft_) return;
    listsLeft_ = true;
    if (features && !features->isEmpty()) features->dispose();
    if (cast && !cast->isEmpty()) cast->dispose();
    // Hotspots are released rather than disposed, unlike features and cast.
    if (hotspots && !hotspots->isEmpty()) hotspots->releaseAll();
}

void Room::init() { currentHotspot = nullptr; }

void Room::changePic(int picture) {
    drawPic(picture);
    currentHotspot = nullptr;
}

void Room::pointAt(int, int) {}

// ---------------------------------------------------------------- engine entries

void startGame() {
    if (gameObject) {
        ObjectRun run(gameObject);
        gameObject->start();
    }
    objFlushDeferred();
}

void gameTick(EventRecord* event) {
    // Ticks are event time in sixteenths: time 160 after time 128 gives ticks 10 and 8, so
    // gameClock grows by 2.
    uint32_t tick = event->time >> 4;
    // While restoring, nothing runs, but previousTick still follows the engine, so the first tick
    // after a restore adds one tick's elapsed time, not the whole pause.
    if (!restoring) {
        eventType = EVENT_NONE;
        uint32_t elapsed = tick - previousTick;
        mouseX = event->x;
        mouseY = event->y;
        gameClock += elapsed;
        // Outside normal mode the user gets every tick's event as well as the clicks, with
        // eventType left at EVENT_NONE.
        if (inputMode != MODE_NORMAL && currentUser) {
            ObjectRun run(currentUser);
            currentUser->onEvent(event);
        }
        if (gameObject) {
            ObjectRun run(gameObject);
            gameObject->doit();
        }
    }
    previousTick = tick;
    objFlushDeferred();
}

void onRightButtonDown(EventRecord* event) { dispatchInput(EVENT_RIGHT_DOWN, event); }
void onRightButtonUp(EventRecord* event) { dispatchInput(EVENT_RIGHT_UP, event); }
void onMiddleButtonUp(EventRecord* event) { dispatchInput(EVENT_MIDDLE_UP, event); }
void onLeftButtonDown(EventRecord* event) { dispatchInput(EVENT_LEFT_DOWN, event); }
void onLeftButtonUp(EventRecord* event) { dispatchInput(EVENT_LEFT_UP, event); }
void onKeyDown(EventRecord* event) { dispatchInput(EVENT_KEY_DOWN, event); }

void onCloseWindow() {
    if (gameObject) {
        ObjectRun run(gameObject);
        gameObject->closeWindow();
    }
    objFlushDeferred();
}

int promptForDisc(int disc) {
    errInfo("Please insert disc %d, allow\na few seconds to verify\nand click OK or press enter.", disc);
    return 1;
}
