// The Director's office: the room has no picture and takes no input; it
// plays the briefing its flags call for and goes back to the map. The
// medal and the bad ending leave the player here with only the bar and the
// system dialog.
#include "game/rooms/home/briefing_rooms.h"

#include "dvelt/shell/apperror.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/hypertext/mail.h"
#include "game/framework/hypertext/urgent_meeting.h"

namespace {

constexpr int kFullBriefingVoiceMail = 981;
constexpr const char* kReminderMovie = "557.avi";
constexpr const char* kPegMovie = "18001.avi";

// The room has no way out of its own: the controls come back so that the
// system dialog (restore, quit) and the bar can be reached at all.
void endSequenceBox(StepScript&) {
    errInfo("Go to end sequence.");
    if (gameObject) gameObject->unblockInput();
}
void fullBriefingGiven(StepScript&) {
    flagSet(FLAG_VISITED_RAZER);
    flagSet(FLAG_RAZER_BRIEFED);
}

constexpr Step kFullSteps[] = {
    step::movie("18000.avi", MOVIE_DOUBLE_CLOSE),
    {.setFlag = FLAG_FULL_BRIEFING_GIVEN, .run = fullBriefingGiven, .end = StepEnd::SwitchRoom, .file = "Rm1000"},
};
// Without 157 the briefing is one segment and its second step goes on at once.
constexpr Step kPegWhole = step::range(kPegMovie, 0, 811, MOVIE_DOUBLE_CLOSE);
constexpr Step kPegNoSecond = step::cueSelf();
constexpr Step kPegSteps[] = {
    step::ifFlag(FLAG_APARTMENT_VISITED, step::range(kPegMovie, 0, 665, MOVIE_DOUBLE_KEEP_OPEN), kPegWhole),
    step::ifFlag(FLAG_APARTMENT_VISITED, step::range(kPegMovie, 825, 919, MOVIE_DOUBLE_CLOSE), kPegNoSecond),
    {.setFlag = FLAG_PEG_GIVEN, .end = StepEnd::SwitchRoom, .file = "Rm1000"},
};
constexpr Step kGoAwaySteps[] = {step::wait(1), step::switchRoom("Rm1000")};
// Full size; the box, then nothing more: no exit of the room's own.
constexpr Step kMedalSteps[] = {step::movie("18013.avi", MOVIE_DOUBLE_CLOSE, 1),
                                {.run = endSequenceBox, .end = StepEnd::Dispose}};
constexpr Step kBadSteps[] = {step::movie("18011.avi", MOVIE_DOUBLE_CLOSE, 1),
                              {.run = endSequenceBox, .end = StepEnd::Dispose}};

// In the order of Briefing.
constexpr ScriptTable kBriefings[] = {
    {"FullBriefScript18000", kFullSteps}, {"PEGBriefScript18000", kPegSteps},
    {"GoAwayScript18000", kGoAwaySteps},  {"MedalScript18000", kMedalSteps},
    {"BadScript18000", kBadSteps},
};

void put(int flag, bool value, bool was) {
    if (value == was) return;
    if (value) flagSet(flag);
    else flagClear(flag);
}

BriefingFlags readFlags() {
    return {.suspectFound = flagOn(FLAG_SUSPECT_IDENTIFIED), .fullPending = flagOn(FLAG_FULL_BRIEFING_DUE),
            .fullGiven = flagOn(FLAG_FULL_BRIEFING_GIVEN), .pegFound = flagOn(FLAG_PEG_FOUND),
            .pegGiven = flagOn(FLAG_PEG_GIVEN), .seenDirector = flagOn(FLAG_DACHA_SURVIVED),
            .visitedRazer = flagOn(FLAG_VISITED_RAZER),
            .meetingPending = flagOn(FLAG_URGENT_MEETING_DUE), .medal = flagOn(FLAG_BEST_ENDING),
            .repairFull = flagOn(FLAG_REPAIR_FULL), .repairPeg = flagOn(FLAG_REPAIR_PEG),
            .pegRepaired = flagOn(FLAG_OFFICE_SEEN)};
}
// Only what changed is written: a set flag may move the plot clock.
void writeFlags(const BriefingFlags& now, const BriefingFlags& was) {
    put(FLAG_SUSPECT_IDENTIFIED, now.suspectFound, was.suspectFound);
    put(FLAG_PEG_FOUND, now.pegFound, was.pegFound);
    put(FLAG_PEG_GIVEN, now.pegGiven, was.pegGiven);
    put(FLAG_FULL_BRIEFING_DUE, now.fullPending, was.fullPending);
    put(FLAG_FULL_BRIEFING_GIVEN, now.fullGiven, was.fullGiven);
    put(FLAG_VISITED_RAZER, now.visitedRazer, was.visitedRazer);
    put(FLAG_OFFICE_SEEN, now.pegRepaired, was.pegRepaired);
    put(FLAG_REPAIR_FULL, now.repairFull, was.repairFull);
    put(FLAG_REPAIR_PEG, now.repairPeg, was.repairPeg);
    put(FLAG_URGENT_MEETING_DUE, now.meetingPending, was.meetingPending);
}

class Rm18000 : public KitRoom {
public:
    Rm18000() : KitRoom(kRm18000Table) {}
    // No picture, no features, and the controls stay off: the script has
    // the room.
    void init() override {
        Room::init();
        const BriefingFlags was = readFlags();
        BriefingFlags now = was;
        const Briefing briefing = enterDirectorsOffice(now);
        writeFlags(now, was);
        if (briefing == Briefing::Full) {
            removeVoiceMail(mailInbox, kFullBriefingVoiceMail);
        } else if (briefing == Briefing::Peg) {
            cancelUrgentMeetingReminder();
            removeVideoMail(mailInbox, kReminderMovie);
        }
        attachScript(new StepScript(kBriefings[static_cast<int>(briefing)]));
    }
};

} // namespace

Briefing enterDirectorsOffice(BriefingFlags& f) {
    if (f.repairFull) {
        f.fullPending = true;
        f.fullGiven = false;
        f.repairFull = false;
    }
    if (f.repairPeg) {
        f.suspectFound = f.pegFound = true;
        f.pegGiven = false;
        f.fullPending = f.fullGiven = f.visitedRazer = true;
        f.pegRepaired = true;
        f.repairPeg = false;
    }
    f.meetingPending = false;
    if (f.fullPending && !f.fullGiven) return Briefing::Full;
    if (f.suspectFound && f.pegFound && !f.pegGiven) return Briefing::Peg;
    if (!f.seenDirector) return Briefing::GoAway;
    if (f.medal) return Briefing::Medal;
    return Briefing::Bad;
}

const RoomTable kRm18000Table{.name = "Rm18000", .picture = PICTURE_KEEP, .scripts = kBriefings};

Room* makeRm18000() { return new Rm18000; }
