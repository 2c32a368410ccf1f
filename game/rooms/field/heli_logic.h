#pragma once
// The helicopter's decisions as plain functions over what the rooms read:
// the story flags, the exit word and whether a countdown runs. The rooms
// ask these; the tests read them without a game.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/framework/rooms/step_script.h"
#include "game/framework/story/story_flags.h"

// The download's stages are FLAG_HELI_STAGE_1 to _4: at most one set by the download.

// The two south exits take clicks only while it is 1; the throw holds them
// until its sounds have played. 1 at boot, not saved.
extern int32_t heliExitAllowed;

struct HeliState {
    bool downloadStarted = false;   // 625
    bool inHand = false;            // 626
    bool thrown = false;            // 627
    bool backpackOpen = false;      // 628
    bool powerBookOpen = false;     // 629
    bool entered = false;           // 639
    bool exitHeld = false;          // 661
    int stage = 0;                  // the first of 48, 47, 46, 45 set: 4..1; none 0
    bool exitAllowed = true;        // heliExitAllowed
    bool countdown = false;         // a countdown runs
};

// The state as the game has it now (a countdown: `countdownRuns`).
HeliState heliStateNow(bool countdownRuns);
// The download stage by flags: 4 for 48, 3 for 47, 2 for 46, 1 for 45 (the
// first set of that order wins), 0 for none.
int downloadStage(bool f45, bool f46, bool f47, bool f48);

// ---------------------------------------------------------------- autosave

// What a room entered writes: the box (null: none) and the file (null: no
// save). The helicopter's front room saves unless entered from the back;
// Red Square never during a restore; Tunisia always, its box only when not
// restoring.
struct AutosavePlan {
    const char* box = nullptr;
    const char* file = nullptr;
};
AutosavePlan autosavePlan(const std::string& room, bool restoring, const std::string& previousRoomName);

// ---------------------------------------------------------------- rooms

// The objects a room lays out by the flags, in the order they are made.
std::vector<std::string> heliContents(const std::string& room, const HeliState& s);
// The front room starts the engine sound that holds its exit (first entry).
bool heliStartsEngine(const HeliState& s);
// The bar and the system menu are the player's again once the PowerBook is out.
bool heliBarAvailable(const HeliState& s);
bool frontExitOpen(const HeliState& s);
bool backExitOpen(const HeliState& s);
// A restored helicopter room with the PowerBook open and not thrown, and no
// countdown running, starts one, full length.
bool countdownRestarts(const HeliState& s, bool restoring);

// ---------------------------------------------------------------- the PowerBook

// The west exit and the window: the PowerBook goes out of the helicopter.
bool throwTaken(const HeliState& s, int verb);
// Over the west exit and the window the PowerBook cursor shows.
bool throwCursorShows(const HeliState& s);
enum class PowerBookClick : uint8_t { Nothing, OpenScreen, TakeInHand };
// Before Ok the open PowerBook opens the download screen; after Ok any verb
// takes it in hand.
PowerBookClick powerBookClick(const HeliState& s, int verb);
// The throw's mail page by the download stage (0: no mail).
int throwMailPage(int stage);
inline constexpr const char* THROW_MAIL_SUBJECT = "INTELINK ERROR: Data Exception";

// ---------------------------------------------------------------- the download

// One stage of the status bar: the view it shows, the flags it sets and
// clears, whether input comes back, and how long it stands.
struct DownloadStage {
    int view = 0;                     // 0: the bar stays as it is
    std::array<int16_t, 4> setFlags = {};  // ended by 0
    int clearFlag = 0;
    bool unblock = false;
    StepEnd wait = StepEnd::Outside;  // Ticks or Seconds; Outside: the last stage
    int count = 0;
};
std::span<const DownloadStage> downloadStages();
// The ticks from Ok's status bar to the end of its last stage (seconds as
// 60 ticks): a countdown must be longer for the whole download to fit.
int fullDownloadTicks();

// ---------------------------------------------------------------- the refinery

// Where the refinery's talk ends for the answers given: the last dialog and
// whether the plot was foiled (176). `d1Line` is the line taken on the
// second dialog (ignored when the first answer does not lead there).
struct RefineryEnd {
    int lastDialog = 0;
    bool plotFoiled = false;
};
RefineryEnd refineryEnd(bool firstAnswerLinked, int d1Line);
