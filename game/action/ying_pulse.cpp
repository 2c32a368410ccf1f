#include "game/action/ying_pulse.h"

namespace action {

YingRotation yingRotation;

void yingRotationReset() { yingRotation = {}; }

namespace {

constexpr FrameRange kCalm[] = {{990, 1045}, {1410, 1445}, {4770, 4830}, {4770, 4830}};
constexpr FrameRange kFirm[] = {{150, 190},   {255, 269},   {1215, 1263}, {3120, 3144},
                                {4950, 5051}, {2340, 2392}, {4845, 4890}, {315, 370}};
constexpr FrameRange kHard[] = {{855, 917},   {1680, 1717}, {1725, 1807}, {2130, 2172},
                                {2190, 2243}, {4320, 4426}, {4440, 4498}, {4905, 4937}};

// One special answer: when it applies (p the pulse, h the highest value
// asked, q the last question; unsigned, as the words are) and its clip.
struct SpecialRule {
    bool (*applies)(uint32_t p, uint32_t h, int q, const YingWords& words);
    FrameRange clip;
};

// Tried in order; the first unspent one that applies wins.
constexpr SpecialRule kSpecials[YING_SPECIAL_CLIPS] = {
    {[](uint32_t p, uint32_t h, int q, const YingWords&) { return q == QUESTION_RUZEZ && p > h - 10; }, {3855, 3928}},
    {[](uint32_t p, uint32_t h, int q, const YingWords&) { return q == QUESTION_RUZEZ && h - 20 < p && p <= h - 10; },
     {2415, 2481}},
    {[](uint32_t p, uint32_t h, int q, const YingWords&) { return q == QUESTION_EMPLOYER && p > h - 20; },
     {3015, 3101}},
    // The follow-up of the clip above, whatever the pulse.
    {[](uint32_t, uint32_t, int q, const YingWords& w) { return q == QUESTION_EMPLOYER && w.specialSpent[2]; },
     {4245, 4312}},
    {[](uint32_t p, uint32_t, int q, const YingWords&) { return p > 165 && q == QUESTION_EMPLOYER; }, {1350, 1395}},
    {[](uint32_t p, uint32_t, int, const YingWords&) { return p > 160; }, {660, 836}},
    {[](uint32_t p, uint32_t, int q, const YingWords&) { return p > 155 && q == QUESTION_EMPLOYER; }, {285, 306}},
    {[](uint32_t p, uint32_t, int, const YingWords&) { return p > 155; }, {105, 143}},
    {[](uint32_t p, uint32_t, int q, const YingWords&) { return p > 145 && q == QUESTION_PEG; }, {1515, 1607}},
    {[](uint32_t p, uint32_t, int, const YingWords&) { return p > 135; }, {195, 246}},
    {[](uint32_t p, uint32_t, int q, const YingWords&) { return p > 125 && q == QUESTION_RUZEZ; }, {1065, 1133}},
    {[](uint32_t p, uint32_t, int, const YingWords&) { return p > 125; }, {1620, 1674}},
    {[](uint32_t p, uint32_t, int, const YingWords&) { return p > 64 && p < 74; }, {0, 83}},
};

int clampIntensity(int intensity) { return intensity < 0 ? 0 : intensity >= YING_INTENSITIES ? YING_INTENSITIES - 1 : intensity; }

} // namespace

std::span<const FrameRange> yingAnswers(int intensity) {
    switch (clampIntensity(intensity)) {
    case 0: return kCalm;
    case 1: return kFirm;
    default: return kHard;
    }
}

void raisePulse(YingWords& words, int r) {
    words.increment = static_cast<uint32_t>((clampIntensity(words.intensity) + 1) * (r % 8) + 3);
    words.pulse += words.increment;
}

FrameRange specialClip(int rule) { return rule >= 0 && rule < YING_SPECIAL_CLIPS ? kSpecials[rule].clip : FrameRange{}; }

std::optional<FrameRange> specialAnswer(YingWords& words) {
    for (int rule = 0; rule < YING_SPECIAL_CLIPS; ++rule) {
        const SpecialRule& row = kSpecials[rule];
        if (words.specialSpent[static_cast<size_t>(rule)]) continue;
        if (!row.applies(words.pulse, words.highestAsked, words.lastQuestion, words)) continue;
        words.specialSpent[static_cast<size_t>(rule)] = true;
        return row.clip;
    }
    return std::nullopt;
}

void askQuestion(YingWords& words, int question, int r) {
    if (question < QUESTION_PEG || question > QUESTION_EMPLOYER) return;
    const uint32_t value = kYingQuestions[question - 1].value;
    if (value > words.highestAsked) words.highestAsked = value;
    words.lastQuestion = question;
    raisePulse(words, r);
    words.questionAsked = true;
}

YingCue yingCueCase(const YingWords& words) {
    if (words.finished) return YingCue::Finished;
    if (words.talking) return YingCue::Talking;
    if (words.questionAsked && words.breakingPoint) return YingCue::Breakdown;
    if (words.questionAsked) return YingCue::Answer;
    if (words.answerPlayed) return YingCue::AnswerEnded;
    return YingCue::Idle;
}

FrameRange answerClip(YingWords& words, YingRotation& rotation) {
    const int intensity = clampIntensity(words.intensity);
    const std::span<const FrameRange> answers = yingAnswers(intensity);
    int& position = rotation.position[static_cast<size_t>(intensity)];
    if (position < 0 || position >= static_cast<int>(answers.size())) position = 0;
    const std::optional<FrameRange> special = specialAnswer(words);
    const FrameRange clip = special ? *special : answers[static_cast<size_t>(position)];
    ++position;
    words.answerPlayed = true;
    words.questionAsked = false;
    return clip;
}

FrameRange breakdownClip(YingWords& words) {
    words.finished = true;
    return YING_BREAKDOWN;
}

bool answerEnded(YingWords& words) {
    words.answerPlayed = false;
    words.pulse += words.increment;
    if (!words.readyToTalk) return false;
    words.firstQuestionOfTalk = words.lastQuestion;
    words.talking = true;
    return true;
}

// The three rules are independent: each runs every second on the pulse as
// it stands, and only the first one chains ("otherwise"). Chaining them all
// would make the talk impossible above 194 (any question puts the highest
// value asked at 145 or more, so a pulse there is always above it) and the
// pulse could never fall back above the highest value, though it falls back
// slowly on its own and the seconds above it need not be consecutive.
// Counters go back to 0 only where a rule fires; the generator is drawn only
// at the seventh high second.
bool pulseSecond(YingWords& words, bool controlsOn, YingRandom random) {
    if (words.pulse >= BREAKING_PULSE) {
        words.breakingPoint = true;
    } else if (words.highestAsked > 0 && words.pulse > words.highestAsked) {
        if (++words.aboveSeconds > SECONDS_TO_TALK) {
            words.readyToTalk = true;
            words.aboveSeconds = 0;
        }
    }
    if (words.pulse > HIGH_PULSE) {
        if (words.highSeconds < HIGH_SECONDS) {
            ++words.highSeconds;
        } else {
            words.highSeconds = 0;
            if (random && random() % 5 == 3) words.breakingPoint = true;
        }
    }
    if (words.pulse > words.restingPulse && controlsOn) {
        if (words.calmSeconds < CALM_SECONDS) {
            ++words.calmSeconds;
        } else {
            words.calmSeconds = 0;
            words.pulse -= CALM_DROP;
            return true;
        }
    }
    return false;
}

int dialStep(int dialCel, int step, uint32_t now, uint32_t& lastStepTick) {
    const int cel = dialCel + step;
    if (cel < DIAL_FIRST_CEL || cel > DIAL_LAST_CEL) return -1;
    if (now - lastStepTick <= static_cast<uint32_t>(DIAL_REPEAT_TICKS)) return -1;
    lastStepTick = now;
    return cel;
}

} // namespace action
