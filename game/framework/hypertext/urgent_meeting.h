#pragma once
// The story check after a solved puzzle: once both key findings are in (flags
// 5 and 140), the Director calls an urgent meeting by mail, and a reminder
// follows if the player has not come to his office within five minutes.
#include "game/framework/objects/object.h"

class Timer;

// 1 when it called the meeting now: the two mails are sent, flags 263 and 225
// are set and the reminder is armed. 0 (and nothing done) otherwise.
int checkUrgentMeeting();

// Cued by its timer 300 seconds after the call: unless the player is in the
// Director's office by then, the "where are you" video mail. It forgets the
// pointer and goes.
class UrgentMeetingReminder : public Object {
public:
    UrgentMeetingReminder();
    void cue() override;
};

// The armed reminder's timer; null when none. Weak: a restore, disposing
// every timer, forgets the reminder with it, uncued.
Timer* urgentMeetingTimer();

// The Director's office cancels an armed reminder: its timer is cued at once
// (in that room the reminder sends nothing). Nothing when none is armed.
void cancelUrgentMeetingReminder();
