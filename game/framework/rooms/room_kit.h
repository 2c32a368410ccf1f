#pragma once
// The room kit: what about a hundred room files share, so that a room reads
// as data plus its few scripts.
//
// A room's fixed content lives in constexpr tables with designated
// initialisers; a KitRoom builds it in table order (list order decides who
// takes a click) and does the standard start and end of init, so no room can
// forget the picture, the bar or handing the controls back:
//
//   constexpr ExitRow kExits[] = {{.name = "SouthExit7000", .base = ExitBase::South}};
//   constexpr FeatureRow kFeatures[] = {
//       {.name = "Safe7000", .rect = {100, 80, 60, 40}, .act = openSafe},
//   };
//   constexpr ViewRow kViews[] = {{.name = "Fan7000", .view = 7001, .x = 300, .y = 40,
//                                  .cycle = Cycling::Forward}};
//   constexpr RoomTable kRm7000{.name = "Rm7000", .picture = 7000, .ambience = 7000,
//                               .exits = kExits, .features = kFeatures, .views = kViews};
//   Room* makeRm7000() { return new KitRoom(kRm7000); }
//
// Every object keeps its row's name string. Exits name their destination by
// room name; the room registry builds it (a stand-in while the room is not
// built yet).
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "game/framework/views/feature.h"
#include "game/framework/game/game.h"
#include "game/framework/interface/inset.h"
#include "game/framework/rooms/kit_conversation.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/views/view.h"

class Cursor;
class Script;

// x, y, width, height; the feature covers left x, top y, right x+w-1, bottom y+h-1.
struct KitRect {
    int x = 0, y = 0, w = 0, h = 0;
};
// The standard exit bands.
inline constexpr KitRect SOUTH_EXIT_RECT{0, 360, 512, 50};
inline constexpr KitRect WEST_EXIT_RECT{0, 0, 32, 360};
inline constexpr KitRect EAST_EXIT_RECT{480, 0, 32, 360};
// The close-up picture over the whole movie area.
inline constexpr KitRect CLOSE_UP_RECT{0, 16, 512, 384};

// The cursor a lit exit or door shows; Normal keeps the normal cursor and
// shows its hotspot image (the plain feature's highlight).
// North2 is the second north cursor (a desk seen from its room).
enum class KitCursor : uint8_t { Normal, South, North, East, West, NorthEast, NorthWest, SouthEast, SouthWest, North2 };
Cursor* kitCursor(KitCursor which);   // null for Normal or before the cursors exist

// Verbs a row answers to: the plain verb, the gun, item verbs; ended by 0.
using KitVerbs = std::array<int16_t, 6>;

// ---------------------------------------------------------------- exits

// ExitFeature answers at once; SouthExit only after the pointer has rested
// in it for more than 10 ticks.
enum class ExitBase : uint8_t { Exit, South };

struct ExitRow {
    const char* name;                 // "SouthExit7000", "NorthExit36000"
    ExitBase base = ExitBase::Exit;
    KitRect rect = SOUTH_EXIT_RECT;
    KitCursor cursor = KitCursor::South;
    bool still = false;               // the cursor shows without playing
    const char* to = "Rm1000";        // the room it leads to; null: act alone
    void (*act)() = nullptr;          // runs before the switch (an ambience stopped)
    // Decides at the click where the exit leads (and may note it in a flag);
    // null: `to`.
    const char* (*leadsTo)() = nullptr;
    // While this says so (a door busy with a sound) the exit shows no cursor,
    // and a click on it is taken and does nothing.
    bool (*closed)() = nullptr;
    // In place of act and `to`: does the exit's work at the click and says
    // whether the click is taken (0 leaves it to what lies below). Its
    // cursor shows whatever it will say.
    int (*answer)() = nullptr;
};

// ---------------------------------------------------------------- features

// What a feature, view or close-up feature does when it is clicked with a
// verb it answers to (the held item, if any, is in heldItemVerb).
using KitAction = void (*)(Feature& feature, int verb);
// Like KitAction, for a row that decides itself whether the click is taken
// (0 passes it on to what lies below).
using KitAnswer = int (*)(Feature& feature, int verb);

// The lock pick's verb; every lock of the game opens on it alone.
inline constexpr int VERB_LOCKPICK = 8;
inline constexpr bool kitPicksLock(int heldVerb) { return heldVerb == VERB_LOCKPICK; }

struct CloseUpTable;

struct FeatureRow {
    const char* name;
    KitRect rect;
    KitVerbs verbs = {VERB_NORMAL};
    bool label = false;                   // a TextFeature: shows its own name
    KitCursor cursor = KitCursor::Normal; // a door lights up with a direction cursor
    bool still = false;                   // that cursor shows without playing
    const char* to = nullptr;             // a door: the room it leads to
    const CloseUpTable* closeUp = nullptr;   // opens this close-up
    KitAction act = nullptr;              // anything else
    KitAnswer answer = nullptr;           // in place of act: its result says whether the click is taken
    // While this says no, the feature does not light up and passes clicks on
    // (a place that only counts in one part of a scene); null: always live.
    bool (*live)() = nullptr;
    // A cursor of the room file's own that becomes the game cursor over the
    // feature, without playing (null while it cannot be had); in place of
    // `cursor`.
    Cursor* (*ownCursor)() = nullptr;
};

// ---------------------------------------------------------------- views

// None: a plain view; Forward: a prop cycling on; ByScript: a prop whose
// room's script gives it its cyclers.
enum class Cycling : uint8_t { None, Forward, ByScript };

struct ViewRow {
    const char* name;
    int view = 0;
    int loop = 0, cel = 0;
    int x = 0, y = 0;
    int priority = -1;                  // -1: the view's own (5)
    bool opaque = false;
    Cycling cycle = Cycling::None;      // a Prop when it cycles
    int cycleSpeed = 10;                // ticks per cel
    // None: the view does not light up, and takes no clicks unless it has
    // an act, which then takes every click (a view standing in front).
    KitVerbs verbs = {};
    KitAction act = nullptr;
    bool quiet = false;                 // the pointer over it changes no cursor
};

// ---------------------------------------------------------------- close-ups

struct InsetFeatureRow {
    const char* name;
    KitRect rect;
    KitAction act = nullptr;
};

struct CloseUpTable {
    const char* name;                   // "SafeInset7000"
    int view = 0;                       // the close-up picture
    KitRect rect = CLOSE_UP_RECT;
    std::span<const InsetFeatureRow> features = {};
    bool takesPlainClick = false;       // a plain click on the picture goes no further
    // Told once the close-up is up (a room counting what the player looked
    // at), with the table's code.
    void (*opened)(int code) = nullptr;
    int code = -1;
    // A click on the picture that no feature took (one close-up turning into
    // another); takes the click.
    void (*onClick)(Inset& closeUp) = nullptr;
    // Told once as the close-up closes, before it goes.
    void (*closed)() = nullptr;
    // Told after the player has closed it by an edge exit (a close-up that
    // leads back to the one it was opened from); a close by code is not told.
    void (*leftByEdge)() = nullptr;
};

// ---------------------------------------------------------------- rooms

inline constexpr int PICTURE_BLACK = -1;       // a black play area (movie rooms)
inline constexpr int PICTURE_KEEP = -2;        // no picture drawn: the last one stays
inline constexpr int NO_AMBIENCE = 0;          // the ambience is left as it is
inline constexpr int STOP_AMBIENCE = -1;       // stopRoomMusic
inline constexpr int AMBIENCE_BY_OPTION = 2;   // playRoomMusic's mode 2

// Which of the room's feature rows go into `features` first.
enum class KitOrder : uint8_t { ExitsFirst, FeaturesFirst };

// A frame range of a movie that the room replays from its cue, with itself
// as the movie's client, until a script stops the movie or the room is left.
struct MovieLoop {
    const char* file = nullptr;
    int first = 0, last = 0;
};

// An exit or feature a room shows only at times: a row its code adds after
// the build (its table's or one of its own), with when it comes. A room lists
// them in its table's `later`, so what is drawn from the table (the demo's
// room pictures) tells them from what is there from the start.
struct LaterRow {
    const ExitRow* exit = nullptr;        // one of the two
    const FeatureRow* feature = nullptr;
    const char* when = "";                // "once Razer has come"
};

// The steps of a room's entry. A table that lists none takes the standard
// order (Picture, RoomInit, Build, Ambience, BarEntered, ControlsOn, Entry);
// a room whose entry runs in another order, leaves steps out or adds lines of
// its own lists them all, its own lines as functions in their place, so the
// order reads in one row.
enum class KitStep : uint8_t {
    Picture,      // the table's picture, unless PICTURE_KEEP
    RoomInit,     // Room::init
    Build,        // the table's rows, in its order
    Exits,        // the exit rows alone
    Features,     // the feature rows alone
    Views,        // the view rows alone
    Ambience,     // the table's ambience
    BarEntered,   // the bar told of the room
    BarOn,        // the bar shown and working
    BarOff,       // the bar out of the way (a scene, a screen of its own)
    ControlsOn,   // the input handed back
    WaitCursor,   // the system's wait cursor while what follows loads
    Entry,        // the entry script attached (attaching cues it: its first step runs at once)
    Scene,        // the table's scene, if it names one now: its script attached, no later step runs
    Own,          // a line of the room's own
};

class KitRoom;

// A step of the kit's, or a line of the room's own (with the room, or
// without when it needs none).
struct EntryStep {
    constexpr EntryStep(KitStep kitStep) : step(kitStep) {}
    constexpr EntryStep(void (*ownStep)(KitRoom& room)) : step(KitStep::Own), own(ownStep) {}
    constexpr EntryStep(void (*ownStep)()) : step(KitStep::Own), ownAlone(ownStep) {}
    KitStep step;
    void (*own)(KitRoom& room) = nullptr;
    void (*ownAlone)() = nullptr;
};

struct RoomTable {
    const char* name;                   // "Rm7000"
    int picture = PICTURE_KEEP;
    int ambience = NO_AMBIENCE;         // sound or song number, or STOP_AMBIENCE
    int ambienceMode = AMBIENCE_BY_OPTION;
    std::span<const ExitRow> exits = {};
    std::span<const FeatureRow> features = {};
    std::span<const ViewRow> views = {};
    KitOrder order = KitOrder::ExitsFirst;
    const ScriptTable* entry = nullptr;        // attached at the end of init
    std::span<const ScriptTable> scripts = {};   // the room's other scripts
    MovieLoop loop = {};
    // A conversation that may still be up when the room is left: the room
    // disposes it then, while its live flag is set.
    const ConversationTable* conversation = nullptr;
    // The entry leaves the controls off: a movie or a talk runs first, and a
    // script of the room, or the room that follows, hands them back.
    bool controlsStayOff = false;
    // The entry's steps in their order; empty: the standard order.
    std::span<const EntryStep> steps = {};
    // Exits and features the room adds only later (a row of the table listed
    // here is not there from the start); the build never reads it.
    std::span<const LaterRow> later = {};
    // At the Scene step: the script of a scene that plays on this entry
    // (it may ready what the scene needs first), or null for the plain
    // entry, whose steps follow.
    const ScriptTable* (*scene)() = nullptr;
};

// A room built from its table. init runs the table's entry steps: by
// default the picture, Room::init, the exits, features and views, the
// ambience, the bar's roomEntered, the controls on (unless the table keeps
// them off), then the entry script (attaching cues it, so its first step runs
// at once). A room that only adds lines before or after them overrides init
// around KitRoom::init. cue plays the table's movie loop once more.
class KitRoom : public Room {
public:
    explicit KitRoom(const RoomTable& table);
    // A loop still playing stops without cueing anybody (the next room's
    // movie must open its own file); a live conversation is disposed.
    ~KitRoom() override;
    void init() override;
    void cue() override;

    const RoomTable& table() const { return table_; }

protected:
    void showPicture();                 // drawPic unless PICTURE_KEEP
    virtual void build();               // the table's rows, in its order
    void startAmbience();
    virtual Script* makeEntryScript();
    // Runs these steps in order; a Scene step that attaches its scene ends them.
    void runSteps(std::span<const EntryStep> steps);

private:
    // Runs one step; false when no later step is to run.
    bool runStep(const EntryStep& step);
    const RoomTable& table_;
};

// The pieces of build, for rooms that place extra rows or build in their own
// order. Each object joins the room's lists; the room's destructor disposes it.
Feature* kitAddExit(const ExitRow& row);
Feature* kitAddFeature(const FeatureRow& row);
View* kitAddView(const ViewRow& row);
Inset* kitOpenCloseUp(const CloseUpTable& table, Object* caller = nullptr);
// One more feature on the open close-up, after those it has.
Feature* kitAddInsetFeature(const InsetFeatureRow& row);

// A view kept in memory while a room needs it (icons a script shows later
// must not be purged meanwhile). hold loads and locks it; release unlocks it
// once, so a room with more than one way out may release on each.
class KitHeldView {
public:
    explicit constexpr KitHeldView(int view) : view_(view) {}
    void hold();
    void release();

private:
    int view_;
    bool held_ = false;
};

// The alert sound plays that sound, unless it is playing it already (a
// second click on what sounds it does not start it again).
void kitPlayAlert(int sound);

// The pointer rests where a way has just closed or opened (an exit's
// `closed` changed): the cursor goes back to normal and the hotspot under
// the pointer lights again as it now stands.
void kitRelight();

// Builds the room of that name and switches to it (controls off first). A
// name no room is registered under gets a stand-in of that name. While an
// ending is under way (game_over.h) nothing is built and nothing changes.
void kitSwitchRoom(const char* roomName);

// A room not built yet: its name, a placeholder picture (its number), and a
// south exit to the world map.
Room* makeStandInRoom(const std::string& roomName);
// The picture number in a room name ("Rm36600" -> 36600); -1 when none.
int roomNumberOf(const std::string& roomName);
