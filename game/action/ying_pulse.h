#pragma once
// The interrogation of Ying as plain rules over its words: the pulse raised
// by a question, the special answer clips, the answer table in rotation,
// the once-a-second pulse rule, the intensity dial and which case the
// screen's cue runs. The screen (ying_interrogation.h) plays, draws and
// builds; what it shows comes from here. Chance comes from the generator
// passed in (the game's own in play).
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace action {

using YingRandom = int (*)();

struct FrameRange {
    int first = 0, last = 0;
    friend bool operator==(const FrameRange&, const FrameRange&) = default;
};

inline constexpr const char* YING_MOVIE = "25012.avi";
inline constexpr FrameRange YING_OPENING{1815, 2021};
inline constexpr FrameRange YING_IDLE{2040, 2118};
inline constexpr FrameRange YING_BREAKDOWN{390, 630};

inline constexpr uint32_t START_PULSE = 60;
inline constexpr uint32_t TALK_RESTING_PULSE = 70;
inline constexpr uint32_t BREAKING_PULSE = 214;      // at or above: breaking point
inline constexpr uint32_t HIGH_PULSE = 194;          // above: counts toward a breakdown
inline constexpr uint32_t MONITOR_FAST_PULSE = 110;  // above: the fast trace
inline constexpr int SECONDS_TO_TALK = 20;           // more than this many above the highest asked
inline constexpr int HIGH_SECONDS = 6;               // the seventh high second draws
inline constexpr int CALM_SECONDS = 4;               // the fifth calm second drops the pulse
inline constexpr uint32_t CALM_DROP = 2;

inline constexpr int YING_INTENSITIES = 3;
inline constexpr int YING_SPECIAL_CLIPS = 13;
inline constexpr int DIAL_FIRST_CEL = 2, DIAL_LAST_CEL = 17;
inline constexpr int DIAL_CELS_PER_INTENSITY = 6;
inline constexpr int DIAL_REPEAT_TICKS = 4;          // a step needs more ticks than this since the last

// The questions, counted from 1 as the talk's first question is (0: none).
enum YingQuestion : int { NO_QUESTION = 0, QUESTION_PEG = 1, QUESTION_RUZEZ = 2, QUESTION_EMPLOYER = 3 };
inline constexpr int YING_QUESTIONS = 3;

struct YingQuestionRow {
    const char* text;
    uint32_t value;
    int x, y, w, h;               // the label's rectangle
    int buttonX, buttonY;
};
inline constexpr YingQuestionRow kYingQuestions[YING_QUESTIONS] = {
    {"Tell me about the PEG theft.", 160, 123, 412, 280, 15, 88, 404},
    {"What is your relationship to Ruzuva Ruzez?", 145, 123, 433, 280, 15, 88, 425},
    {"Who do you work for?", 185, 123, 455, 280, 15, 88, 447},
};

// The screen's words and the interrogation's file-level state. A new
// interrogation starts from a fresh one; the rotation is kept apart.
struct YingWords {
    uint32_t pulse = START_PULSE;
    uint32_t increment = 0;         // the last raise
    bool questionAsked = false;     // from the click until its answer starts
    bool breakingPoint = false;
    bool finished = false;          // the breakdown clip plays
    bool readyToTalk = false;
    bool talking = false;
    bool answerPlayed = false;      // an answer clip plays
    int intensity = 0;              // 0-2
    uint32_t highestAsked = 0;
    int lastQuestion = NO_QUESTION;
    int firstQuestionOfTalk = NO_QUESTION;
    uint32_t restingPulse = START_PULSE;
    bool conversationRunning = false;
    std::array<bool, YING_SPECIAL_CLIPS> specialSpent{};
    // The pulse timer's counters.
    int highSeconds = 0, aboveSeconds = 0, calmSeconds = 0;
};

// Where each intensity's answers have got to. It runs on over every
// interrogation of one program run: reset at boot, never saved.
struct YingRotation {
    std::array<int, YING_INTENSITIES> position{};
};
extern YingRotation yingRotation;
void yingRotationReset();

// The answer clips of each intensity, used in rotation.
std::span<const FrameRange> yingAnswers(int intensity);

// increment = (intensity + 1) x (r mod 8) + 3, added to the pulse.
void raisePulse(YingWords& words, int r);

// The first special rule whose clip is unspent and applies (marked spent);
// none when no rule gives one.
std::optional<FrameRange> specialAnswer(YingWords& words);
// The special clip of rule `rule` (0-12), for tests and tables.
FrameRange specialClip(int rule);

// Asking: the highest value and the last question, then the raise.
void askQuestion(YingWords& words, int question, int r);

// What the screen's cue does, first match.
enum class YingCue : uint8_t {
    Finished,      // the breakdown clip has ended: 484 and close
    Talking,       // the idle loop while the talk is set up
    Breakdown,     // a question at the breaking point: the breakdown clip
    Answer,        // a question: its answer clip
    AnswerEnded,   // an answer has ended: second raise, maybe the talk
    Idle,          // the idle loop, controls on
};
YingCue yingCueCase(const YingWords& words);

// The question case: the clip to play (a special one, else the intensity's
// next in rotation; the position advances either way); the answer is then
// playing and the question taken.
FrameRange answerClip(YingWords& words, YingRotation& rotation);
// The breakdown case: finished from now on.
FrameRange breakdownClip(YingWords& words);
// The end of an answer: the raise again. True when the talk begins now (the
// first question of the talk is the last asked).
bool answerEnded(YingWords& words);

// One second of the pulse timer. The three rules run in order on the pulse
// as it stands; true when the pulse changed (the display is rebuilt).
bool pulseSecond(YingWords& words, bool controlsOn, YingRandom random);

// The dial's next cel for a press of `step` (+1 or -1) at tick `now`; -1
// when nothing moves (off the dial's cels, or too soon after that button's
// last step, kept in `lastStepTick`).
int dialStep(int dialCel, int step, uint32_t now, uint32_t& lastStepTick);
inline int intensityOfCel(int cel) { return cel / DIAL_CELS_PER_INTENSITY; }

// The heart monitor's loop for a pulse: 1 fast, 2 slow.
inline int monitorLoop(uint32_t pulse) { return pulse > MONITOR_FAST_PULSE ? 1 : 2; }

} // namespace action
