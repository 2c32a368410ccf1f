/*
 * Holds the tool-screen host and the globals it shares with the browser and tools. The constructor
 * saves the input mode, the ambient sound and the music or map song, and disables the bar. init
 * then creates the history and the three lists, opens the host's plane, installs its own hover
 * list and becomes currentPuzzle. On each tick the members run, then puzzleObjects. An event goes
 * first to a pending page jump, then to an open popup, then to hover tracking and puzzleObjects,
 * and last to the members. close gives everything back, cues the client, restarts sound, runs the
 * story rules and queues the host's deletion; the destructor releases what a host that never
 * closed still owns.
 */
#include "game/framework/toolhost/intrpuzz.h"

#include <cstring>

#include "dvelt/gfx/cursor.h"
#include "dvelt/shell/apperror.h"
#include "dvelt/shell/dirvelt.h"
#include "dvelt/sound/winmush.h"
#include "game/framework/sound/ambient.h"
#include "game/framework/input/cursor.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/toolhost/heli_handover.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/toolhost/popup.h"
#include "game/framework/objects/script.h"
#include "game/framework/game/services.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/input/user.h"
#include "game/framework/toolhost/widgets.h"
#include "game/framework/hypertext/browser.h"
#include "game/framework/hypertext/hyper_objects.h"
#include "game/framework/hypertext/mail.h"

IntrPuzz* currentPuzzle = nullptr;
ScreenHistory* screenHistory = nullptr;
HostList* puzzleObjects = nullptr;
List* playedSounds = nullptr;
List* visitedPages = nullptr;
HotspotList* puzzleHotspots = nullptr;
HotspotList* savedHotspots = nullptr;
int32_t pageState[PAGE_STATE_WORDS] = {};
int32_t webState[WEB_STATE_WORDS] = {};
ObjectRef<IntrPuzzButton> comlinkButton;
ObjectRef<IntrPuzzButton> webHomeButton;

namespace {

// The world map plays its own song through the engine; the host restarts
// it the same way when it closes.
constexpr const char* kMapRoom = "Rm1000";
// These volume and tempo values are handed to musPlay both when the map song is restarted and
// nowhere else.
constexpr int kMapSongVolume = 50;
constexpr int kMapSongTempo = 100;
// Passed to musPlay as its loop count.
constexpr int32_t kSongLoopsEndless = -1;

constexpr const char* kTeleconferenceSubject = "Teleconference: Reze, Zuduz M.";
constexpr const char* kTeleconferenceMovie = "100.avi";
// The delay in seconds that sendLater is given for the teleconference mail.
constexpr int kTeleconferenceDelaySeconds = 20;

constexpr const char* kOpeningRoom = "Rm1270";
constexpr const char* kOpeningMovie = "1271.avi";
// The frame range set on the opening movie before it is played again in the opening room.
constexpr int kOpeningLoopFirst = 60, kOpeningLoopLast = 185;

constexpr const char* kBaseRooms[] = {"Rm90000", "Rm90001"};
constexpr const char* kHeliRoom = "Rm93020";

// Gives false when there is no current room.
bool inRoom(const char* roomName) { return currentRoom && currentRoom->name == roomName; }
bool controlsOn() { return currentUser && currentUser->controls; }

// Empties one of the host's lists and deletes it; the global is cleared first.
template <class T>
void destroyHostList(T*& global) {
    // The global is nulled before the list is emptied, so anything its disposal reaches already
    // sees no list.
    T* list = global;
    global = nullptr;
    if (!list) return;
    if (!list->isEmpty()) list->dispose();
    objDestroy(list);
}

bool planeOpen(int index) {
    const Plane* p = backPlane(index);
    return p && !p->free;
}

// Puts the room's hover list back and deletes the host's (its records
// belong to the features that made them).
void restoreHotspots() {
    // Does nothing unless init swapped the lists. The host's list is emptied with releaseAll
    // rather than by disposing its records, and it is destroyed only when it is not the list that
    // was just put back.
    if (!savedHotspots) return;
    HotspotList* own = puzzleHotspots;
    hotspots = savedHotspots;
    savedHotspots = nullptr;
    puzzleHotspots = nullptr;
    if (own && own != hotspots) {
        own->releaseAll();
        objDestroy(own);
    }
}

// Acts only while a popup has the host's routing, and only when a panel exists.
void closeOpenPopup() {
    if (currentPuzzle && currentPuzzle->routing == ROUTE_POPUP)
        if (PopupPanel* panel = currentPopup.get()) panel->dispose();
}

} // namespace

// ---------------------------------------------------------------- HostList

HostList::HostList() { name = "List"; }

void HostList::doit() {
    // The walk visits every member, because the callback returns 0. The list's own doit runs
    // afterwards only if the walk did not doom the list.
    walkUntil([](Object* member) {
        member->doit();
        return 0;
    });
    if (!isDoomed()) Object::doit();
}

// ---------------------------------------------------------------- IntrPuzz

IntrPuzz::IntrPuzz() {
    name = "InterPuzz";
    isBar_ = false;
    savedMode = inputMode;
    inputMode = MODE_TOOL_SCREEN;
    routing = 0;
    // A new host starts with forward and back both unavailable.
    webState[5] = 0;
    webState[6] = 0;
    if (ambientSound && ambientSound->isPlaying()) {
        // Whether the sound was streamed is recorded so that giveBackSound restarts it the same
        // way.
        savedSound = ambientSound->number;
        savedSoundStreamed = ambientSound->source == SOUND_FROM_STREAM;
        ambientSound->stop();
    }
    if (gameMusic && gameMusic->isPlaying()) {
        savedMusic = gameMusic->number;
        gameMusic->stop();
    }
    // On the map the song runs through an engine handle, and that track replaces any number saved
    // from gameMusic. A handle of -1 marks the song as stopped.
    if (inRoom(kMapRoom) && mapSong.handle != -1 && mapSong.track) {
        savedMusic = mapSong.track;
        musStop(mapSong.handle);
        mapSong.handle = -1;
    }
    if (interfaceBar) {
        interfaceBar->disable();
        interfaceBar->removeAlert();
    }
}

IntrPuzz::~IntrPuzz() {
    // Reached when the host was deleted without close, for example by toolHostShutdown.
    if (!closed_) releaseOwned();
    if (currentPuzzle == this) currentPuzzle = nullptr;
}

void IntrPuzz::releaseOwned() {
    // closed_ is set first, so a close arriving later returns at once.
    closed_ = true;
    closeOpenPopup();
    destroyHostList(puzzleObjects);
    destroyHostList(screenHistory);
    destroyHostList(playedSounds);
    destroyHostList(visitedPages);
    List::dispose();
    restoreHotspots();
    if (planeOpen(plane)) backClosePlane(plane);
    plane = -1;
    // The game's background is restored only when init ran and this host is still current;
    // otherwise savedBackground_ was never taken.
    if (initialised_ && gameObject && currentPuzzle == this) gameObject->background = savedBackground_;
}

void IntrPuzz::init(int picture) {
    // The area is inclusive, which makes it 480 by 512 pixels.
    area = ShortRect{0, 0, 479, 511};
    planeMode = 0;
    plane = -1;
    screenHistory = new ScreenHistory;
    puzzleObjects = new HostList;
    playedSounds = new List;
    visitedPages = new List;
    // currentPuzzle is set before drawPic, so drawPic already points the game's background at the
    // new plane.
    currentPuzzle = this;
    initialised_ = true;
    // This is read before drawPic runs; afterwards the background already names the host's plane.
    savedBackground_ = gameObject ? gameObject->background : -1;
    drawPic(picture);
    if (gameObject) gameObject->background = plane;
    puzzleHotspots = new HotspotList;
    savedHotspots = hotspots;
    // restoreHotspots reverses this swap when the host goes.
    hotspots = puzzleHotspots;
}

void IntrPuzz::drawPic(int picture) {
    // Pending deaths are flushed only when the death list is not in the middle of a walk.
    if (deathList && !deathList->isEmpty() && deathList->busy() == LIST_IDLE) deathList->dispose();
    // The previous plane is closed before a new one opens, so redrawing reuses its slot.
    if (planeOpen(plane)) backClosePlane(plane);
    plane = -1;
    // The engine has two planes; with both in use there is none to open.
    if (backFindFree() < 0) {
        errInfo("Fatal: cannot make a valid buffer, IntrPuzz::drawPic");
        appRequestQuit();
        return;
    }
    // The engine's plane number is narrowed to the field's 16 bits.
    plane = static_cast<int16_t>(backOpenPlane(picture, area));
    backShowPlane(planeMode, plane);
    if (gameObject && currentPuzzle == this) gameObject->background = plane;
}

void IntrPuzz::dispose() {
    ObjectRun run(this);
    // currentScreen is cleared before the screen is disposed, so nothing that disposal reaches
    // sees the dying screen as current.
    if (ToolScreen* screen = currentScreen.get()) {
        currentScreen = nullptr;
        screen->dispose();
    }
    if (!isEmpty()) List::dispose();
    // The records are released only when the installed hover list is the host's own.
    if (hotspots && hotspots == puzzleHotspots && !hotspots->isEmpty()) hotspots->releaseAll();
    // Marks back as available.
    webState[6] = 1;
    if (IntrPuzzButton* home = webHomeButton.get()) home->setCel(0);
}

void IntrPuzz::close() {
    if (closed_) return;   // a second caller in the same tick finds it closed
    ObjectRun run(this);
    closed_ = true;
    // Input goes back to the mode saved by the constructor before anything else is torn down.
    inputMode = savedMode;

    closeOpenPopup();
    destroyHostList(puzzleObjects);
    // The button references are cleared after puzzleObjects, which holds the frame buttons, has
    // been destroyed.
    comlinkButton = nullptr;
    webHomeButton = nullptr;
    destroyHostList(screenHistory);
    destroyHostList(playedSounds);
    destroyHostList(visitedPages);

    // Clears the screen and members after the history and lists are already gone.
    dispose();
    restoreHotspots();
    if (deathList && !deathList->isEmpty() && deathList->busy() == LIST_IDLE) deathList->dispose();

    if (planeOpen(plane)) backClosePlane(plane);
    plane = -1;
    if (gameObject) {
        gameObject->background = savedBackground_;
        // The room's plane is shown again only if it is still open.
        if (planeOpen(savedBackground_)) backShowPlane(planeMode, savedBackground_);
    }
    if (currentPuzzle == this) currentPuzzle = nullptr;

    if (Object* who = client.get()) {
        // The reference is cleared before the cue, so a cue that reaches close again finds no
        // client to cue.
        client = nullptr;
        ObjectRun runClient(who);
        who->cue();
    }
    // Sound comes back after the client has been cued.
    giveBackSound();
    runStoryRules();
    // Deleted once whatever called close has returned.
    objDestroy(this);
}

void IntrPuzz::giveBackSound() {
    if (savedSound && ambientSound) {
        // The sound is restarted the way it was playing when it was saved.
        if (savedSoundStreamed) ambientSound->playStream(savedSound, nullptr);
        else ambientSound->playNumberFor(savedSound, nullptr);
    }
    if (!savedMusic) return;
    // The choice depends on the room at close time. A map song saved in Rm1000 goes to gameMusic
    // if the host closes elsewhere, and a gameMusic number goes to musPlay if it closes on the
    // map.
    if (inRoom(kMapRoom)) {
        mapSong.handle = musPlay(savedMusic, kMapSongVolume, 0, kMapSongTempo, 0, kSongLoopsEndless, nullptr);
        mapSong.track = savedMusic;
    } else if (gameMusic) {
        gameMusic->playNumber(savedMusic);
    }
}

void IntrPuzz::runStoryRules() {
    // The SENT flag makes the teleconference mail go only once.
    if (flagOn(FLAG_TELECONFERENCE_DUE) && !flagOn(FLAG_TELECONFERENCE_SENT)) {
        storyFlags->set(FLAG_TELECONFERENCE_SENT);
        VideoMail::sendLater(kTeleconferenceSubject, kTeleconferenceMovie, 0, kTeleconferenceDelaySeconds);
    }
    // This is checked on every close; setting the flag again has no further effect.
    if (flagOn(FLAG_YALTA_CLUE)) storyFlags->set(FLAG_DACHA_OFFERED);
    if (interfaceBar) interfaceBar->enable();
    const bool barOverride = gameObject && gameObject->barOverride;
    if (barOverride) {
        // The map takes clicks again at once: its own arrow, not a wait.
        curUseSystemCursor(inRoom(kMapRoom) ? CUR_ARROW : CUR_WAIT);
        if (currentUser) currentUser->setControls(1);
        // The opening movie loops again only until the first mail has been read.
        if (!flagOn(FLAG_FIRST_MAIL_READ) && inRoom(kOpeningRoom) && gameMovie) {
            gameMovie->setRange(kOpeningLoopFirst, kOpeningLoopLast);
            gameMovie->play(kOpeningMovie, currentRoom, 0, 0, 0);
        }
    }
    if (normalCursor) normalCursor->cel = 0;
    // The lit arrow was the tool screen's. Where the room's sprite cursor is
    // up again it shows what is under the pointer now: the plain arrow, and
    // the hover tracking lights it again over a live spot. A system cursor
    // put up meanwhile (a wait, the map's arrow) stays until its owner ends it.
    if (!barOverride && !endingUnderway && !curState.systemForced && gameObject) gameObject->restoreCursor();
    // Any of three flag combinations counts as the target being found; the first stage of the
    // helicopter needs no other flag.
    const bool targetFound = (flagOn(FLAG_TARGET_CONFIRMED) && flagOn(FLAG_TARGET_FOUND)) ||
                             (flagOn(FLAG_HELI_STAGE_2) && flagOn(FLAG_TARGET_FOUND)) ||
                             flagOn(FLAG_HELI_STAGE_1);
    if (targetFound && (inRoom(kBaseRooms[0]) || inRoom(kBaseRooms[1])))
        currentRoom->attachScript(makeGoToScript());
    // The flag is cleared even when the host closes outside the helicopter room, so the transfer
    // script never starts later.
    if (flagOn(FLAG_HELI_TRANSFER)) {
        storyFlags->clear(FLAG_HELI_TRANSFER);
        if (inRoom(kHeliRoom))
            currentRoom->attachScript(makeToHeliTransfer());
    }
}

void IntrPuzz::doit() {
    ObjectRun run(this);
    walkUntil([](Object* member) {
        member->doit();
        return 0;
    });
    // puzzleObjects runs after the members, under its own ObjectRun.
    if (HostList* kept = puzzleObjects) {
        ObjectRun runKept(kept);
        kept->doit();
    }
    // The script step is skipped if a member doomed the host.
    if (!isDoomed()) Object::doit();
}

int IntrPuzz::onEvent(EventRecord* event) {
    ObjectRun run(this);
    // A due page jump takes the whole event.
    if (pageState[3]) {
        openPendingPage();
        pageState[3] = 0;
        return 1;
    }
    // While a popup is open every event is consumed, even when no child list exists.
    if (routing == ROUTE_POPUP) {
        if (List* popup = popupChildren.get()) {
            ObjectRun runPopup(popup);
            popup->onEvent(event);
        }
        return 1;
    }
    // isEmpty also announces newly due mail with its sound.
    if (mailInbox && !mailInbox->isEmpty())
        if (IntrPuzzButton* comlink = comlinkButton.get(); comlink && !(comlink->flags & 1u))
            webFlashComlink();
    // Hover tracking and puzzleObjects are skipped while the services report the tool screen busy.
    // Hover tracking also needs the user's controls.
    if (!gameServices.toolScreenBusy()) {
        if (HotspotList* hover = hotspots; hover && controlsOn()) {
            ObjectRun runHover(hover);
            hover->doit();
        }
        if (HostList* kept = puzzleObjects) {
            ObjectRun runKept(kept);
            if (kept->onEvent(event)) return 1;
        }
    }
    // A host that was closed or doomed during this event offers it to no member.
    if (isDoomed() || closed_) return 0;
    return List::onEvent(event) ? 1 : 0;
}

void IntrPuzz::disposeMarked() {
    ObjectRun run(this);
    walkUntil([](Object* member) {
        // Members are matched by object name. Each one is disposed while the walk goes on.
        if (member->name == "delete") member->dispose();
        return 0;
    });
}

// ---------------------------------------------------------------- globals

int hasPuzzleObject(const char* objectName) {
    // Returns 0 for a missing list or name; otherwise it is a linear scan that stops at the first
    // match.
    if (!puzzleObjects || !objectName) return 0;
    for (Node* n = puzzleObjects->firstNode(); n; n = n->next)
        if (Object* e = n->element(); e && e->name == objectName) return 1;
    return 0;
}

// The pointers are nulled, not deleted.
void toolHostResetGlobals() {
    currentPuzzle = nullptr;
    screenHistory = nullptr;
    puzzleObjects = nullptr;
    playedSounds = nullptr;
    visitedPages = nullptr;
    puzzleHotspots = nullptr;
    savedHotspots = nullptr;
    currentTargetWatch = nullptr;
    std::memset(pageState, 0, sizeof pageState);
    std::memset(webState, 0, sizeof webState);
    // The report code starts at -1 and the help button starts on DEFAULT_HELP_PAGE.
    pageState[0] = -1;
    pageState[1] = DEFAULT_HELP_PAGE;
    comlinkButton = nullptr;
    webHomeButton = nullptr;
    popupResetGlobals();
}

void toolHostShutdown() {
    // Destroying the host without close runs its destructor's releaseOwned, so the client is not
    // cued and the story rules do not run.
    if (IntrPuzz* host = currentPuzzle) objDestroy(host);
    currentPuzzle = nullptr;
}
