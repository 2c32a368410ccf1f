/*
 * Gathers the helicopter and end-game decisions into plain functions. heliStateNow reads the story
 * flags and heliExitAllowed into a HeliState snapshot, and the small predicates read only that
 * snapshot to choose the room contents, exits, countdown restart and clicks. The download is a
 * table of stages whose flags downloadStage folds back into a number from 0 to 4, which
 * throwMailPage maps to a page. autosavePlan chooses the message and file for each room, and
 * refineryEnd walks the refinery talk to see whether the plot gets foiled.
 */
#include "game/rooms/field/heli_logic.h"

#include "game/framework/story/flags.h"
#include "game/framework/rooms/kit_conversation.h"
#include "game/rooms/field/red_square.h"

// Only exactly 1 counts as allowed in heliStateNow, so any other value, not just 0, closes both
// exits.
int32_t heliExitAllowed = 1;

namespace {

// The status bar after Ok: 30 ticks on the empty bar, then the stages with
// the items they bring, the controls back at the third.
constexpr DownloadStage kStages[] = {
    {.view = 90020, .wait = StepEnd::Ticks, .count = 30},
    {.view = 90021, .setFlags = {FLAG_HELI_STAGE_1, FLAG_HELI_ITEM_1, FLAG_HELI_ITEM_2}, .wait = StepEnd::Seconds,
     .count = 1},
    {.view = 90022, .unblock = true, .wait = StepEnd::Seconds, .count = 1},
    {.view = 90023, .setFlags = {FLAG_HELI_STAGE_2, FLAG_HELI_ITEM_3, FLAG_HELI_ITEM_4, FLAG_HELI_ITEM_5},
     .clearFlag = FLAG_HELI_STAGE_1, .wait = StepEnd::Seconds, .count = 2},
    {.view = 90024, .wait = StepEnd::Seconds, .count = 1},
    {.view = 90025, .setFlags = {FLAG_HELI_STAGE_3, FLAG_HELI_ITEM_6}, .clearFlag = FLAG_HELI_STAGE_2,
     .wait = StepEnd::Seconds, .count = 3},
    {.view = 90026, .wait = StepEnd::Seconds, .count = 4},
    {.view = 90027, .setFlags = {FLAG_HELI_STAGE_4, FLAG_HELI_ITEM_7}, .clearFlag = FLAG_HELI_STAGE_3,
     .wait = StepEnd::Seconds, .count = 3},
    {.view = 90028, .wait = StepEnd::Seconds, .count = 6},
    {},   // the bar stays full
};

} // namespace

// The highest stage flag that is set wins, whatever the lower ones say; for example, f45 and f47
// set with f46 clear gives 3.
int downloadStage(bool f45, bool f46, bool f47, bool f48) {
    if (f48) return 4;
    if (f47) return 3;
    if (f46) return 2;
    return f45 ? 1 : 0;
}

// The flags are read at call time, so the result is a snapshot and has to be taken again after any
// flag changes.
HeliState heliStateNow(bool countdownRuns) {
    HeliState s;
    s.downloadStarted = flagOn(FLAG_DOWNLOAD_STARTED);
    s.inHand = flagOn(FLAG_POWERBOOK_IN_HAND);
    s.thrown = flagOn(FLAG_POWERBOOK_THROWN);
    s.backpackOpen = flagOn(FLAG_BACKPACK_OPEN);
    s.powerBookOpen = flagOn(FLAG_POWERBOOK_OPEN);
    s.entered = flagOn(FLAG_HELI_ENTERED);
    s.exitHeld = flagOn(FLAG_FRONT_EXIT_HELD);
    s.stage = downloadStage(flagOn(FLAG_HELI_STAGE_1), flagOn(FLAG_HELI_STAGE_2), flagOn(FLAG_HELI_STAGE_3),
                            flagOn(FLAG_HELI_STAGE_4));
    s.exitAllowed = heliExitAllowed == 1;
    s.countdown = countdownRuns;
    return s;
}

// Rm90000 skips the save on a restore and when the previous room was the back seat, Rm90001.
// Rm91000 skips it only on a restore. Rm1070 always returns its file, but with a null message when
// restoring. Every other room gets an empty plan.
AutosavePlan autosavePlan(const std::string& room, bool restoring, const std::string& previousRoomName) {
    if (room == "Rm90000") {
        if (restoring || previousRoomName == "Rm90001") return {};
        return {"Autosaving in Chopper", "Chopper.sgm"};
    }
    if (room == "Rm91000") {
        if (restoring) return {};
        return {"Autosaving in Red Square", "Target Harmonica.sgm"};
    }
    if (room == "Rm1070") return {restoring ? nullptr : "Autosaving in Tunisia", "Tunisia.sgm"};
    return {};
}

// The PowerBook appears in the backpack only when it is not in hand and the backpack is open. For
// example, inHand, thrown and backpackOpen all set give just EmptyBackpack in Rm90001.
std::vector<std::string> heliContents(const std::string& room, const HeliState& s) {
    std::vector<std::string> made;
    const bool inHand = s.inHand && !s.thrown;
    if (room == "Rm90000") {
        if (inHand) made.emplace_back("PowerBookInv");
    } else if (room == "Rm90001") {
        made.emplace_back(s.backpackOpen ? "EmptyBackpack" : "Backpack90001");
        if (inHand) {
            made.emplace_back("PowerBookInv");
        } else if (!s.inHand && s.backpackOpen) {
            if (s.powerBookOpen) {
                made.emplace_back("PowerBook90001");
                made.emplace_back("StartScreen");
            } else {
                made.emplace_back("ClosedPowerBook");
            }
        }
    }
    return made;
}

bool heliStartsEngine(const HeliState& s) { return !s.entered; }
bool heliBarAvailable(const HeliState& s) { return s.thrown; }
// The front exit also needs the held flag clear, while the back exit depends only on exitAllowed.
bool frontExitOpen(const HeliState& s) { return !s.exitHeld && s.exitAllowed; }
bool backExitOpen(const HeliState& s) { return s.exitAllowed; }

bool countdownRestarts(const HeliState& s, bool restoring) {
    // The countdown restarts only on a restore with the PowerBook open and not thrown, and only if
    // no countdown is already running.
    return restoring && s.powerBookOpen && !s.thrown && !s.countdown;
}

bool throwCursorShows(const HeliState& s) { return s.inHand && !s.thrown; }
// Only verb 1 throws, and only while the PowerBook is in hand and not yet thrown.
bool throwTaken(const HeliState& s, int verb) { return throwCursorShows(s) && verb == 1; }

PowerBookClick powerBookClick(const HeliState& s, int verb) {
    // Once the download has started, any verb takes the PowerBook in hand; before that, only verb
    // 1 opens the screen.
    if (s.downloadStarted) return PowerBookClick::TakeInHand;
    return verb == 1 ? PowerBookClick::OpenScreen : PowerBookClick::Nothing;
}

int throwMailPage(int stage) {
    switch (stage) {
    case 4: return 98320;
    case 3: return 98323;
    case 2: return 98322;
    case 1: return 98321;
    // Stage 0, or any value outside 1 to 4, gives 0.
    default: return 0;
    }
}

std::span<const DownloadStage> downloadStages() { return kStages; }

int fullDownloadTicks() {
    int total = 0;
    // Seconds stages count 60 ticks each, and Ticks stages count as they are. The rows with counts
    // give 30 + (1+1+2+1+3+4+3+6)×60 = 1290, plus whatever the closing empty row's defaults add.
    for (const DownloadStage& stage : kStages) total += stage.wait == StepEnd::Seconds ? stage.count * 60 : stage.count;
    return total;
}

// Starts at the first dialog and follows at most 8 steps, so a loop in the table cannot hang. On
// each dialog it takes the first row shown there that passes the firstAnswerLinked filter. On the
// first dialog any such row will do; after that, only the row whose line equals d1Line. The walk
// stops when no row fits or a row has no next dialog, and lastDialog keeps the last dialog
// reached.
RefineryEnd refineryEnd(bool firstAnswerLinked, int d1Line) {
    const ConversationTable& talk = kRefineryTalk;
    RefineryEnd end;
    int dialog = talk.firstDialog;
    for (int guard = 0; guard < 8; ++guard) {
        end.lastDialog = dialog;
        const ChoiceRow* taken = nullptr;
        for (const ChoiceRow& row : talk.choices) {
            bool shown = false;
            for (int8_t d : row.on) {
                // A row's on list ends at its first negative entry, and the entries after it are
                // never read.
                if (d < 0) break;
                shown = shown || d == dialog;
            }
            if (!shown) continue;
            if (row.made == ChoiceMade::WhileFlagSet && !firstAnswerLinked) continue;
            if (row.made == ChoiceMade::WhileFlagClear && firstAnswerLinked) continue;
            // The first dialog has one line; on the others the player's line.
            if (dialog == talk.firstDialog || row.line == d1Line) {
                taken = &row;
                break;
            }
        }
        if (!taken) return end;
        // plotFoiled is set once any taken row sets the foil flag, and later steps never clear it.
        if (taken->setFlag == FLAG_PLOT_FOILED) end.plotFoiled = true;
        if (taken->next == NO_DIALOG) return end;
        dialog = taken->next;
    }
    return end;
}
