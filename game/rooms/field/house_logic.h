#pragma once
// The decisions of Blake's house and the London door as plain functions over
// the few facts they read, so that every case is checked without a room.
#include <cstdint>
#include <optional>
#include <vector>

struct ConversationTable;

// ---------------------------------------------------------------- the house

// What the player looked at last: the three telling close-ups, or none.
enum CloseUpSeen : int32_t { SEEN_POWERBOOK = 0, SEEN_CD = 1, SEEN_BOOK = 2, SEEN_NOTHING = 3 };

// The close-up tracker's two words.
struct CloseUpTracker {
    int32_t closeUpCount = 0;
    int32_t lastCloseUp = SEEN_NOTHING;
};

// A telling close-up opened. Counted only while Blake is away (`searching`);
// true when it is the second one counted: Blake is to come back now.
bool noteCloseUp(CloseUpTracker& tracker, int code, bool searching);

// Blake's wait is over: with a tool screen or a conversation up he does not
// come but waits the whole time again.
enum class BlakeWaitEnd { WaitAgain, Return };
BlakeWaitEnd blakeWaitEnds(int inputMode);

// The segment of "80010.avi" in which Blake catches the player at what was
// seen last; none when nothing was.
struct FrameRange {
    int first = 0, last = 0;
    bool operator==(const FrameRange&) const = default;
};
std::optional<FrameRange> openingRange(int lastCloseUp);

// The conversation over its table: which choices (row indexes, in display
// order) a Dialog offers with `used` (bit n: row n) used up, what taking one
// uses up and where it leads, and whether a Dialog shown arms the watchdog.
std::vector<int> shownChoices(const ConversationTable& talk, int dialog, uint32_t used);
// Marks the choice and those it excludes used; returns the next Dialog.
int take(const ConversationTable& talk, int choice, uint32_t& used);
bool armsWatchdog(const ConversationTable& talk, int dialog, uint32_t used);

// The prompt object's cue alternates: the prompt starts, then its end gives
// the controls back.
enum class PromptCue { Play, Over };
PromptCue promptCue(bool& promptIdle);

// ---------------------------------------------------------------- the London door

// The room file's four words.
struct DoorWords {
    bool bellRinging = false;   // the bell sound plays
    bool helloRunning = false;  // an answer plays (from its first step to its end)
    bool doorAnswered = false;  // this visit's first answer has played: the east exit exists
    bool helloRepeated = false; // the repeated answer's first sound has played this run
};

// While the bell rings or an answer plays, the door room's exits are dead.
bool doorBusy(const DoorWords& words);

enum class DoorAnswer { None, First, Repeat };
struct BellOutcome {
    bool ring = false;          // a new bell script
    DoorAnswer answer = DoorAnswer::None;
    bool eastExitNow = false;   // the first answer makes the east exit at once
};
// A click on the bell; `talkOver` is flag 155.
BellOutcome ringBell(const DoorWords& words, bool talkOver);

// The repeated answer: 1093 the first time in the run, then 1094.
int repeatedAnswerSound(bool helloRepeated);
