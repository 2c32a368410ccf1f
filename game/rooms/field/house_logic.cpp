/*
 * Decides the house and London door cases as free functions over plain values: each result comes
 * from the arguments alone, and noteCloseUp, take and promptCue write their state back through a
 * reference.
 */
#include "game/rooms/field/house_logic.h"

#include "game/framework/game/game.h"
#include "game/framework/rooms/kit_conversation.h"

// Only a searching call counts. With the count at 1, a searching call makes it 2 and returns true;
// a third returns false, so the return is signalled once.
bool noteCloseUp(CloseUpTracker& tracker, int code, bool searching) {
    if (!searching) return false;
    ++tracker.closeUpCount;
    tracker.lastCloseUp = code;
    return tracker.closeUpCount == 2;
}

BlakeWaitEnd blakeWaitEnds(int mode) {
    return mode == MODE_TOOL_SCREEN || mode == MODE_CONVERSATION ? BlakeWaitEnd::WaitAgain : BlakeWaitEnd::Return;
}

std::optional<FrameRange> openingRange(int lastCloseUp) {
    switch (lastCloseUp) {
    case SEEN_POWERBOOK: return FrameRange{720, 974};
    case SEEN_CD: return FrameRange{2910, 3242};
    case SEEN_BOOK: return FrameRange{2580, 2899};
    default: return std::nullopt;
    }
}

// Rows from index 32 on are never offered, since used has only 32 bits. A row's on list ends at
// its first negative entry. With kHotelChoices, Dialog H3 and used 0 give rows 2 and 3.
std::vector<int> shownChoices(const ConversationTable& talk, int dialog, uint32_t used) {
    std::vector<int> shown;
    for (size_t i = 0; i < talk.choices.size() && i < 32; ++i) {
        if (used & (1u << i)) continue;
        for (int8_t on : talk.choices[i].on) {
            if (on < 0) break;
            if (on == dialog) {
                shown.push_back(static_cast<int>(i));
                break;
            }
        }
    }
    return shown;
}

// An out-of-range choice returns NO_DIALOG and leaves used as it was. The alsoUses list ends at
// its first negative entry, and entries from 32 on are skipped.
int take(const ConversationTable& talk, int choice, uint32_t& used) {
    if (choice < 0 || choice >= static_cast<int>(talk.choices.size()) || choice >= 32) return NO_DIALOG;
    const ChoiceRow& row = talk.choices[static_cast<size_t>(choice)];
    used |= 1u << choice;
    for (int8_t other : row.alsoUses) {
        if (other < 0) break;
        if (other < 32) used |= 1u << other;
    }
    return row.next;
}

bool armsWatchdog(const ConversationTable& talk, int dialog, uint32_t used) {
    return !shownChoices(talk, dialog, used).empty();
}

// Each call flips promptIdle, so from true the calls go Play, Over, Play, Over.
PromptCue promptCue(bool& promptIdle) {
    if (promptIdle) {
        promptIdle = false;
        return PromptCue::Play;
    }
    promptIdle = true;
    return PromptCue::Over;
}

bool doorBusy(const DoorWords& w) { return w.bellRinging || w.helloRunning; }

BellOutcome ringBell(const DoorWords& w, bool talkOver) {
    BellOutcome out;
    out.ring = !w.bellRinging;
    if (w.helloRunning || talkOver) return out;
    out.answer = w.doorAnswered ? DoorAnswer::Repeat : DoorAnswer::First;
    out.eastExitNow = !w.doorAnswered;
    return out;
}

int repeatedAnswerSound(bool helloRepeated) { return helloRepeated ? 1094 : 1093; }
