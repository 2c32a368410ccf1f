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
    149, 13,  103, 344, 338, 161, TRACK_NEVER, 354, 603, 444, 172, 383, 590,
    140, 505, 186, 605, 441, 201, 168,  133, 133, 133, 5,   141, 184,
    145, 151, 186, 186, 592, 154, 155,  137, 158, TRACK_NEVER, 384, 339, 159,
    208, 602, 163, 437, 166, 169, 170,  42,  175, 40,  176, TRACK_NEVER,
};

// {arming flag or marker, delay in progress steps}, by event number.
constexpr PlotEvent kPlotEvents[PLOT_EVENT_COUNT] = {
    {184, 1},  {186, 1},  {186, 1},  {384, 3},  {159, 1},  {344, 2},
    {PLOT_NEVER, 2}, {PLOT_BY_RULE, 2}, {163, 0},  {PLOT_BY_RULE, 3}, {PLOT_BY_RULE, 0}, {353, 3},
    {PLOT_BY_RULE, 1}, {5, 0},    {5, 0},    {149, 0},  {603, 0},  {PLOT_BY_RULE, 0},
    {603, 0},  {170, 0},  {PLOT_NEVER, 0}, {PLOT_NEVER, 0},
};

// "Flag a set while flag b is still clear": the player has started a task
// and not finished it.
constexpr int kOpenTaskPairs[][2] = {
    {136, 5},   {142, 141}, {141, 184}, {144, 145}, {150, 151}, {13, 592},  {117, 154},
    {640, 155}, {141, 137}, {5, 158},   {137, 384}, {158, 339}, {339, 159}, {186, 208},
    {162, 163}, {437, 166}, {346, 201}, {169, 170}, {383, 42},  {170, 168}, {44, 40},
};

constexpr int kProgressEveryTimeFlag = 464;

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
    int setFirst = 0;
    PlotMail mails[2] = {};
    int setAfter = 0;
    bool counted = true;   // false: no action, and the event does not count as fired
};

// By event number. Events with an empty row fire and count, but do nothing.
constexpr PlotAction kPlotActions[PLOT_EVENT_COUNT] = {
    /* 0 */ {.setFirst = 593},
    /* 1 */ {},
    /* 2 */
    {.mails = {{.subject = "Dangerous new weapon: Vavurode, Dodazi J.",
                .movie = "25014.avi",
                .readFlag = FLAG_WEAPON_MAIL_READ,
                .attachment = "Zoduv Report",
                .attachmentPage = 99610}}},
    /* 3 */ {.setFirst = 594},
    /* 4 */ {.setFirst = 597},
    /* 5 */
    {.mails = {{.subject = "Birdsong blew the cage: Rezoza, Vavezi M.",
                .movie = "53001.avi",
                .readFlag = FLAG_BIRDSONG_MAIL_READ,
                .attachment = "Zoduv Report",
                .attachmentPage = 2001}},
     .setAfter = 334},
    /* 6 */ {},
    /* 7 */ {.setFirst = 595},
    /* 8 */ {.setFirst = 604},
    /* 9 */ {.setFirst = 598},
    /* 10 */
    {.mails = {{.subject = "On to the stakeout: Rezoza, Vavezi M.",
                .movie = "35202.avi",
                .readFlag = FLAG_STAKEOUT_MAIL_READ}}},
    /* 11 */ {.setFirst = 599},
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
    {.setFirst = 537,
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
    if (n == kProgressEveryTimeFlag) {
        newProgress = 1;
        progressCount += 1;
    }
}

bool Flag::ruleHolds(int event) {
    auto on = [this](int f) { return bit(f); };
    switch (event) {
    case 7: return on(163) && (!on(437) || on(166));
    case 9: return on(161) && on(186);
    case 10:
        return progressCount >= progressThreshold && on(352) && on(158) && on(151) &&
               (on(166) || on(756) || on(464)) && !on(319);
    case 17: return on(168) && !on(319);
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
    for (const auto& pair : kOpenTaskPairs)
        if (bit(pair[0]) && !bit(pair[1])) return true;
    auto on = [this](int f) { return bit(f); };
    if (on(151) && on(424) && !on(186)) return true;
    if (on(186) && on(168) && !on(756) && !on(464) && !on(437)) return true;
    if (on(346) && on(166) && !on(169)) return true;
    if (on(42) && on(307) && !on(175)) return true;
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
    if (action.setFirst) set(action.setFirst);
    for (const PlotMail& mail : action.mails) sendPlotMail(mail);
    if (action.setAfter) set(action.setAfter);
    // Set after the action: a nested set clears eventFired on its way in.
    eventFired = 1;
}
