#include "game/framework/hypertext/urgent_meeting.h"

#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/objects/timer.h"
#include "game/framework/hypertext/mail.h"

namespace {

constexpr int kReminderSeconds = 300;
constexpr int kReminderMailDelay = 20;
constexpr const char* kOfficeRoom = "Rm18000";

// The reminder goes with its timer, however the timer goes (a restore
// disposing every timer, the game's end); cued, the timer has already let go
// of it.
class UrgentMeetingTimer : public Timer {
public:
    ~UrgentMeetingTimer() override {
        if (Object* reminder = client.get()) reminder->dispose();
    }
};

ObjectRef<Timer> armedTimer;

} // namespace

UrgentMeetingReminder::UrgentMeetingReminder() { name = "UrgentMeetingReminder"; }

void UrgentMeetingReminder::cue() {
    ObjectRun run(this);
    if (!currentRoom || currentRoom->name != kOfficeRoom)
        VideoMail::sendLater("Where are you: Vizuzoda, Vover R.", "557.avi", 0, kReminderMailDelay);
    armedTimer = nullptr;
    dispose();
}

int checkUrgentMeeting() {
    if (!flagTest(FLAG_SUSPECT_IDENTIFIED) || !flagTest(FLAG_PEG_FOUND) || flagTest(FLAG_MEETING_CALLED)) return 0;
    VideoMail::sendLater("Urgent meeting with DCI: Vavurode, Dodazi J.", "113.avi", FLAG_MEETING_MAIL_READ, 0);
    TextMail::sendLater("Interesting image: Ziduzu, Rurova A.", 98130, FLAG_IMAGE_MAIL_READ, 0);
    flagSet(FLAG_MEETING_CALLED);
    // One reminder at a time: an armed one keeps its time.
    if (!armedTimer) {
        auto* timer = new UrgentMeetingTimer;
        armedTimer = timer;
        timer->setSeconds(kReminderSeconds, new UrgentMeetingReminder);
    }
    flagSet(FLAG_URGENT_MEETING_DUE);
    return 1;
}

Timer* urgentMeetingTimer() { return armedTimer.get(); }

void cancelUrgentMeetingReminder() {
    if (Timer* timer = armedTimer.get()) timer->cue();
    armedTimer = nullptr;
}
