#include "game/framework/story/flags.h"

#include <cstring>

#include "dvelt/shell/apperror.h"
#include "dvelt/shell/dirvelt.h"
#include "game/framework/hypertext/mail.h"

Flag* storyFlags = nullptr;

namespace {

// Milestones that move the progress counter, in the order they are matched.
// A flag listed k times counts each of its first k settings.
constexpr int32_t kTrackedFlags[TRACKED_FLAG_COUNT] = {
    FLAG_YING_SOLVED,
    FLAG_TELECONFERENCE_DUE,
    FLAG_WEAPON_MAIL_READ,
    FLAG_MESSAGE_HEARD,
    FLAG_SECOND_MESSAGE_HEARD_B,
    FLAG_MAP_REPORTED,
    TRACK_NEVER,
    FLAG_LENA_CALL_E,
    FLAG_BOOM_SENT,
    FLAG_TELECONFERENCE_MAIL_READ,
    FLAG_STAKEOUT_OPENING_SEEN,
    FLAG_CAMERA_CHIP_TAKEN,
    FLAG_PROGRESS_590,
    FLAG_PEG_FOUND,
    FLAG_IMAGE_MAIL_READ,
    FLAG_YING_TALKED,
    FLAG_IMMINENT_BOOM_READ,
    FLAG_RED_LINE_MAIL_READ,
    FLAG_ONYX_REPORTED,
    FLAG_ONYX_DESTINATION_FOUND,
    FLAG_FIRST_MAIL_READ,
    FLAG_FIRST_MAIL_READ,
    FLAG_FIRST_MAIL_READ,
    FLAG_SUSPECT_IDENTIFIED,
    FLAG_PEG_GIVEN,
    FLAG_CHAPTER_REPORTED,
    FLAG_HOUSE_SCENE_SEEN,
    FLAG_CAPTAIN_SCENE,
    FLAG_YING_TALKED,
    FLAG_YING_TALKED,
    FLAG_REZE_CALL_DONE,
    FLAG_BLAKE_CALLED,
    FLAG_BLAKE_TALK_OVER,
    FLAG_EMBASSY_FIRST_SCENE,
    FLAG_HEADQUARTERS_SCENE,
    TRACK_NEVER,
    FLAG_APARTMENT_TALKED,
    FLAG_YURI_CALLED,
    FLAG_LUBYANKA_FIRST_TALK,
    FLAG_ENVELOPES_TAKEN,
    FLAG_ASAI_MAIL_READ,
    FLAG_VILNIUS_SEEN,
    FLAG_ALLEY_SCENE_BLOCK,
    FLAG_ALLEY_TALK_DONE_MAP,
    FLAG_ONYX_CUT_SCENE,
    FLAG_ONYX_DOSSIER_HANDED,
    FLAG_KNEECAPS_IDENTIFIED,
    FLAG_PURSUIT_CAUGHT,
    FLAG_HOTEL_TALK_BEGUN,
    FLAG_PLOT_FOILED,
    TRACK_NEVER,
};

// {arming flag or marker, delay in progress steps}, by event number.
constexpr PlotEvent kPlotEvents[PLOT_EVENT_COUNT] = {
    /* 0 */ {.trigger = FLAG_CHAPTER_REPORTED, .due = 1},
    /* 1 */ {.trigger = FLAG_YING_TALKED, .due = 1},
    /* 2 */ {.trigger = FLAG_YING_TALKED, .due = 1},
    /* 3 */ {.trigger = FLAG_APARTMENT_TALKED, .due = 3},
    /* 4 */ {.trigger = FLAG_LUBYANKA_FIRST_TALK, .due = 1},
    /* 5 */ {.trigger = FLAG_MESSAGE_HEARD, .due = 2},
    /* 6 */ {.trigger = PLOT_NEVER, .due = 2},
    /* 7 */ {.trigger = PLOT_BY_RULE, .due = 2},
    /* 8 */ {.trigger = FLAG_VILNIUS_SEEN, .due = 0},
    /* 9 */ {.trigger = PLOT_BY_RULE, .due = 3},
    /* 10 */ {.trigger = PLOT_BY_RULE, .due = 0},
    /* 11 */ {.trigger = FLAG_CARROT, .due = 3},
    /* 12 */ {.trigger = PLOT_BY_RULE, .due = 1},
    /* 13 */ {.trigger = FLAG_SUSPECT_IDENTIFIED, .due = 0},
    /* 14 */ {.trigger = FLAG_SUSPECT_IDENTIFIED, .due = 0},
    /* 15 */ {.trigger = FLAG_YING_SOLVED, .due = 0},
    /* 16 */ {.trigger = FLAG_BOOM_SENT, .due = 0},
    /* 17 */ {.trigger = PLOT_BY_RULE, .due = 0},
    /* 18 */ {.trigger = FLAG_BOOM_SENT, .due = 0},
    /* 19 */ {.trigger = FLAG_ONYX_DOSSIER_HANDED, .due = 0},
    /* 20 */ {.trigger = PLOT_NEVER, .due = 0},
    /* 21 */ {.trigger = PLOT_NEVER, .due = 0},
};

// "Flag a set while flag b is still clear": the player has started a task
// and not finished it.
constexpr int kOpenTaskFlags[][2] = {
    {FLAG_FULL_BRIEFING_GIVEN, FLAG_SUSPECT_IDENTIFIED},
    {FLAG_MEETING_MAIL_READ, FLAG_PEG_GIVEN},
    {FLAG_PEG_GIVEN, FLAG_CHAPTER_REPORTED},
    {FLAG_REPORT_IMMEDIATELY_READ, FLAG_HOUSE_SCENE_SEEN},
    {FLAG_YING_STORY, FLAG_CAPTAIN_SCENE},
    {FLAG_TELECONFERENCE_DUE, FLAG_REZE_CALL_DONE},
    {FLAG_BLAKE_CALL_ALLOWED, FLAG_BLAKE_CALLED},
    {FLAG_BLAKE_CALL_DONE, FLAG_BLAKE_TALK_OVER},
    {FLAG_PEG_GIVEN, FLAG_EMBASSY_FIRST_SCENE},
    {FLAG_SUSPECT_IDENTIFIED, FLAG_HEADQUARTERS_SCENE},
    {FLAG_EMBASSY_FIRST_SCENE, FLAG_APARTMENT_TALKED},
    {FLAG_HEADQUARTERS_SCENE, FLAG_YURI_CALLED},
    {FLAG_YURI_CALLED, FLAG_LUBYANKA_FIRST_TALK},
    {FLAG_YING_TALKED, FLAG_ENVELOPES_TAKEN},
    {FLAG_SECOND_MESSAGE_HEARD_A, FLAG_VILNIUS_SEEN},
    {FLAG_ALLEY_SCENE_BLOCK, FLAG_ALLEY_TALK_DONE_MAP},
    {FLAG_LANGE_ARMED, FLAG_ONYX_REPORTED},
    {FLAG_ONYX_CUT_SCENE, FLAG_ONYX_DOSSIER_HANDED},
    {FLAG_CAMERA_CHIP_TAKEN, FLAG_KNEECAPS_IDENTIFIED},
    {FLAG_ONYX_DOSSIER_HANDED, FLAG_ONYX_DESTINATION_FOUND},
    {FLAG_HEIDELBERG_ON_MAP, FLAG_HOTEL_TALK_BEGUN},
};

// Counts as progress every time it is set, not once.
constexpr int kProgressEveryTime = FLAG_SECOND_OFFICE_CALL_MISSED;

// A mail the plot clock sends. The text mail goes at once; video and voice
// mails take the delayed form with no delay. `readFlag` is set when the
// player reads the mail (0: none).
struct PlotMail {
    const char* subject = nullptr;   // nullptr: no mail
    MailKind kind = MAIL_VIDEO;
    const char* movie = nullptr;     // video
    int32_t number = 0;              // text: its page; voice: its sound
    int32_t portrait = 0;            // voice: the sender's picture
    int readFlag = 0;
    const char* attachment = nullptr;   // video: the title of the report it carries...
    int32_t attachmentPage = 0;         // ...and the report's page
};

// What an event does when it fires: a flag, then its mails, then a second
// flag, in that order (each set may fire further events nested).
struct PlotAction {
    int firstFlag = 0;
    PlotMail mails[2] = {};
    int afterFlag = 0;
    bool counted = true;   // false: no action, and the event does not count as fired
};

// By event number. Events with an empty row fire and count, but do nothing.
constexpr PlotAction kPlotActions[PLOT_EVENT_COUNT] = {
    /* 0 */ {.firstFlag = FLAG_YING_GOT_AWAY_DUE},
    /* 1 */ {},
    /* 2 */
    {.mails = {{.subject = "Dangerous new weapon: Vavurode, Dodazi J.",
                .movie = "25014.avi",
                .readFlag = FLAG_WEAPON_MAIL_READ,
                .attachment = "Zoduv Report",
                .attachmentPage = 99610}}},
    /* 3 */ {.firstFlag = FLAG_NEW_MESSAGE_B},
    /* 4 */ {.firstFlag = FLAG_LUBYANKA_EVENT_DONE},
    /* 5 */
    {.mails = {{.subject = "Birdsong blew the cage: Rezoza, Vavezi M.",
                .movie = "53001.avi",
                .readFlag = FLAG_BIRDSONG_MAIL_READ,
                .attachment = "Zoduv Report",
                .attachmentPage = 2001}},
     .afterFlag = FLAG_BIRDSONG_CAGE_SENT},
    /* 6 */ {},
    /* 7 */ {.firstFlag = FLAG_ALLEY_OPEN},
    /* 8 */ {.firstFlag = FLAG_HACKER_DISK_DUE},
    /* 9 */ {.firstFlag = FLAG_TELECONFERENCE_MAIL_DUE},
    /* 10 */
    {.mails = {{.subject = "On to the stakeout: Rezoza, Vavezi M.",
                .movie = "35202.avi",
                .readFlag = FLAG_STAKEOUT_MAIL_READ}}},
    /* 11 */ {.firstFlag = FLAG_CAMERA_DUE},
    /* 12 */ {},
    /* 13 */
    {.mails = {{.subject = "Identify assassination weapon: Reze, Zuduz M.",
                .kind = MAIL_VOICE,
                .number = 98002,
                .portrait = 408,
                .readFlag = FLAG_WEAPON_VOICE_MAIL_READ}}},
    /* 14 */ {},
    /* 15 */ {},
    /* 16 */ {},
    /* 17 */
    {.mails = {{.subject = "Red line communication: Oval Office",
                .movie = "35014.avi",
                .readFlag = FLAG_RED_LINE_MAIL_READ}}},
    /* 18 */ {},
    /* 19 */
    {.firstFlag = FLAG_BREAK_WE_NEEDED_SENT,
     .mails = {{.subject = "The break we needed: Reze, Zuduz M.", .kind = MAIL_TEXT, .number = 98331},
               {.subject = "Follow that lead: Vavurode, Dodazi J.", .movie = "356.avi"}}},
    /* 20 */ {.counted = false},
    /* 21 */ {.counted = false},
};

void sendPlotMail(const PlotMail& mail) {
    if (!mail.subject) return;
    switch (mail.kind) {
    case MAIL_TEXT: TextMail::send(mail.subject, mail.number); break;
    case MAIL_VOICE: VoiceMail::sendLater(mail.subject, mail.number, mail.portrait, mail.readFlag, 0); break;
    case MAIL_VIDEO:
        if (mail.attachment)
            VideoMail::sendLaterWithAttachment(mail.subject, mail.movie, mail.readFlag, 0,
                                               MailAttachment::make(mail.attachment, mail.attachmentPage));
        else
            VideoMail::sendLater(mail.subject, mail.movie, mail.readFlag, 0);
        break;
    }
}

bool validFlag(int n) { return n >= 0 && n < FLAG_COUNT; }

// A flag number outside the store means the story state came from a bad save
// (or a bug); the game tells the player and asks to quit, but lets the
// current tick finish.
void badFlag(const char* boxFormat) {
    errInfo(boxFormat, FLAG_SIZE);
    appRequestQuit();
}

} // namespace

Flag::Flag() {
    name = "Flag";
    reset();
}

void Flag::reset() {
    std::memset(words, 0, sizeof words);
    std::memcpy(trackedFlags, kTrackedFlags, sizeof trackedFlags);
    std::memcpy(plotEvents, kPlotEvents, sizeof plotEvents);
    progressCount = 0;
    progressThreshold = 0;
    newProgress = eventFired = eventPending = openTask = 0;
}

bool Flag::bit(int n) const { return (words[n / 32] >> (n % 32)) & 1u; }

int Flag::set(int n) {
    newProgress = 0;
    eventFired = 0;
    if (validFlag(n)) {
        words[n / 32] |= 1u << (n % 32);
    } else {
        errInfo("Corrupted save game, please try another.");
        appRequestQuit();
    }
    trackProgress(n);
    runPlotClock(n);
    return 1;
}

void Flag::clear(int n) {
    if (!validFlag(n)) {
        badFlag("Exceed FLAG_SIZE=%d");
        return;
    }
    words[n / 32] &= ~(1u << (n % 32));
}

int Flag::test(int n) {
    if (!validFlag(n)) {
        badFlag("Exceed FLAG_SIZE=%d");
        return 0;
    }
    return bit(n) ? 1 : 0;
}

void Flag::trackProgress(int n) {
    // Only real flag numbers can match: the table's markers (9995, 9996) are
    // not flags, and a bad number must not count as a milestone.
    if (!validFlag(n)) return;
    for (int32_t& entry : trackedFlags) {
        if (entry == n) {
            entry = TRACK_COUNTED;
            progressCount += 1;
            newProgress = 1;
            return;
        }
    }
    if (n == kProgressEveryTime) {
        newProgress = 1;
        progressCount += 1;
    }
}

bool Flag::ruleHolds(int event) {
    auto on = [this](int f) { return bit(f); };
    switch (event) {
    case 7: return on(FLAG_VILNIUS_SEEN) && (!on(FLAG_ALLEY_SCENE_BLOCK) || on(FLAG_ALLEY_TALK_DONE_MAP));
    case 9: return on(FLAG_MAP_REPORTED) && on(FLAG_YING_TALKED);
    case 10:
        return progressCount >= progressThreshold && on(FLAG_STICK) && on(FLAG_HEADQUARTERS_SCENE) &&
               on(FLAG_CAPTAIN_SCENE) &&
               (on(FLAG_ALLEY_TALK_DONE_MAP) || on(FLAG_SHOOTOUT_REENTERED) || on(FLAG_SECOND_OFFICE_CALL_MISSED)) &&
               !on(FLAG_SUITE_TRIP);
    case 17: return on(FLAG_ONYX_DESTINATION_FOUND) && !on(FLAG_SUITE_TRIP);
    default: return false;   // event 12 has a rule that never holds
    }
}

void Flag::arm(int event) {
    plotEvents[event].trigger = PLOT_PENDING;
    plotEvents[event].due += static_cast<int32_t>(progressCount);
}

bool Flag::computeOpenTask() {
    for (int i = 0; i < PLOT_EVENT_COUNT; ++i)
        if (plotEvents[i].trigger == PLOT_FIRED && trackedFlags[i] != TRACK_COUNTED) return true;
    for (const auto& pair : kOpenTaskFlags)
        if (bit(pair[0]) && !bit(pair[1])) return true;
    auto on = [this](int f) { return bit(f); };
    if (on(FLAG_CAPTAIN_SCENE) && on(FLAG_BULLPEN_OPEN) && !on(FLAG_YING_TALKED)) return true;
    if (on(FLAG_YING_TALKED) && on(FLAG_ONYX_DESTINATION_FOUND) && !on(FLAG_SHOOTOUT_REENTERED) &&
        !on(FLAG_SECOND_OFFICE_CALL_MISSED) && !on(FLAG_ALLEY_SCENE_BLOCK))
        return true;
    if (on(FLAG_LANGE_ARMED) && on(FLAG_ALLEY_TALK_DONE_MAP) && !on(FLAG_ONYX_CUT_SCENE)) return true;
    if (on(FLAG_KNEECAPS_IDENTIFIED) && on(FLAG_FOOTAGE_VIEWED) && !on(FLAG_PURSUIT_CAUGHT)) return true;
    return false;
}

void Flag::runPlotClock(int n) {
    // 1. Arming. Markers are never flag numbers, so a bad number arms nothing
    // by itself (otherwise setting "flag 9998" would push every pending event
    // further out and "9997" would re-arm fired ones).
    for (int i = 0; i < PLOT_EVENT_COUNT; ++i) {
        PlotEvent& e = plotEvents[i];
        if (validFlag(n) && e.trigger == n) arm(i);
        else if (e.trigger == PLOT_BY_RULE && ruleHolds(i)) arm(i);
    }

    // 2.-4.
    eventFired = 0;
    eventPending = 0;
    openTask = computeOpenTask() ? 1 : 0;
    bool anyPending = false;
    for (const PlotEvent& e : plotEvents)
        if (e.trigger == PLOT_PENDING) anyPending = true;
    if (!openTask && anyPending) eventPending = 1;

    // 5. Firing. With no open task the counter is moved on until the next
    // pending event fires. Counting up one step at a time fires nothing
    // between two due counts, so the counter jumps straight to the nearest
    // due count ahead. A pending event whose due count already lies behind
    // the counter (a damaged table or save) can never fire; with nothing
    // ahead the loop ends. Each round fires at least one event, so a table
    // of 22 events ends the loop within 22 rounds.
    for (;;) {
        for (int i = 0; i < PLOT_EVENT_COUNT; ++i) {
            PlotEvent& e = plotEvents[i];
            if (e.trigger == PLOT_PENDING && static_cast<uint32_t>(e.due) == progressCount) {
                e.trigger = PLOT_FIRED;
                fireEvent(i);
            }
        }
        if (!newProgress) return;
        if (eventFired || !eventPending) return;
        bool ahead = false;
        uint32_t nextDue = 0;
        for (const PlotEvent& e : plotEvents) {
            uint32_t due = static_cast<uint32_t>(e.due);
            if (e.trigger != PLOT_PENDING || due <= progressCount) continue;
            if (!ahead || due < nextDue) nextDue = due;
            ahead = true;
        }
        if (!ahead) return;
        progressCount = nextDue;
    }
}

void Flag::fireEvent(int event) {
    const PlotAction& action = kPlotActions[event];
    if (!action.counted) return;
    if (action.firstFlag) set(action.firstFlag);
    for (const PlotMail& mail : action.mails) sendPlotMail(mail);
    if (action.afterFlag) set(action.afterFlag);
    // Set after the action: a nested set clears eventFired on its way in.
    eventFired = 1;
}
