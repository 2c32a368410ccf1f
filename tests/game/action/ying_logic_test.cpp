// The interrogation's rules on their own: raises, the special answers, the
// answer rotation, the once-a-second pulse rule, the dial and the cue's
// cases, with a scripted generator where chance matters.
#include <gtest/gtest.h>

#include <vector>

#include "game/action/ying_pulse.h"

namespace {

using namespace action;

// A generator that gives the listed numbers in turn and counts its draws.
std::vector<int> gDraws;
size_t gDrawn = 0;
int scripted() {
    const int r = gDraws.empty() ? 0 : gDraws[gDrawn % gDraws.size()];
    ++gDrawn;
    return r;
}
void script(std::vector<int> draws) {
    gDraws = std::move(draws);
    gDrawn = 0;
}

TEST(YingLogic, AQuestionRaisesThePulseByIntensity) {
    struct Case {
        int intensity, r;
        uint32_t increment;
    };
    const Case cases[] = {{0, 0, 3}, {0, 7, 10}, {1, 15, 17}, {1, 8, 3}, {2, 7, 24}, {2, 3, 12}};
    for (const Case& c : cases) {
        YingWords w;
        w.intensity = c.intensity;
        askQuestion(w, QUESTION_PEG, c.r);
        EXPECT_EQ(w.increment, c.increment) << c.intensity << " " << c.r;
        EXPECT_EQ(w.pulse, START_PULSE + c.increment);
        EXPECT_TRUE(w.questionAsked);
        EXPECT_EQ(w.highestAsked, 160u);
        // The answer's end raises it by the same amount again.
        YingRotation rotation;
        answerClip(w, rotation);
        EXPECT_EQ(yingCueCase(w), YingCue::AnswerEnded);
        EXPECT_FALSE(answerEnded(w));
        EXPECT_EQ(w.pulse, START_PULSE + 2 * c.increment);
    }
    YingWords w;
    askQuestion(w, QUESTION_EMPLOYER, 0);
    askQuestion(w, QUESTION_RUZEZ, 0);
    EXPECT_EQ(w.highestAsked, 185u);   // the highest stays
    EXPECT_EQ(w.lastQuestion, QUESTION_RUZEZ);
}

TEST(YingLogic, ThePulseRuleRunsItsThreeRulesEachSecond) {
    // At the breaking point nothing counts toward talking.
    YingWords w;
    w.pulse = 214;
    w.highestAsked = 160;
    script({0});
    for (int s = 0; s < 30; ++s) pulseSecond(w, false, scripted);
    EXPECT_TRUE(w.breakingPoint);
    EXPECT_FALSE(w.readyToTalk);
    EXPECT_EQ(w.aboveSeconds, 0);

    // 195-213: the seventh high second draws once; 3 modulo 5 breaks.
    for (int r : {8, 7}) {
        YingWords h;
        h.pulse = 200;
        h.highestAsked = 160;
        script({r});
        for (int s = 0; s < 6; ++s) pulseSecond(h, false, scripted);
        EXPECT_EQ(gDrawn, 0u);
        EXPECT_FALSE(h.breakingPoint);
        pulseSecond(h, false, scripted);
        EXPECT_EQ(gDrawn, 1u);
        EXPECT_EQ(h.breakingPoint, r % 5 == 3);
        EXPECT_EQ(h.highSeconds, 0);
        // Above the highest value it counts toward the talk all the same.
        EXPECT_EQ(h.aboveSeconds, 7);
    }

    // With no question asked the highest value is 0: nothing counts.
    YingWords idle;
    idle.pulse = 150;
    for (int s = 0; s < 40; ++s) pulseSecond(idle, false, scripted);
    EXPECT_FALSE(idle.readyToTalk);
    EXPECT_EQ(idle.pulse, 150u);   // controls off: no calming down

    // 21 seconds above the highest value, scattered, make Ying ready.
    YingWords talk;
    talk.highestAsked = 160;
    for (int s = 0; s < 21; ++s) {
        talk.pulse = 170;
        EXPECT_FALSE(talk.readyToTalk) << s;
        pulseSecond(talk, false, scripted);
        talk.pulse = 150;   // a second below in between does not reset
        pulseSecond(talk, false, scripted);
    }
    EXPECT_TRUE(talk.readyToTalk);
    EXPECT_EQ(talk.aboveSeconds, 0);

    // Calming down: -2 at every fifth second above the resting pulse, only
    // with the controls on.
    YingWords calm;
    calm.pulse = 100;
    std::vector<bool> changed;
    for (int s = 0; s < 10; ++s) changed.push_back(pulseSecond(calm, true, scripted));
    EXPECT_EQ(changed, (std::vector<bool>{false, false, false, false, true, false, false, false, false, true}));
    EXPECT_EQ(calm.pulse, 96u);
    calm.pulse = START_PULSE;
    for (int s = 0; s < 10; ++s) EXPECT_FALSE(pulseSecond(calm, true, scripted));
}

TEST(YingLogic, SpecialAnswersGoInOrderAndOnceEach) {
    struct Case {
        uint32_t pulse, highest;
        int question;
        std::vector<int> rules;   // the rules that answer, in turn, before the rotation
    };
    const Case cases[] = {
        {150, 145, QUESTION_RUZEZ, {0, 9, 10, 11}},
        {130, 145, QUESTION_RUZEZ, {1, 10, 11}},
        {200, 185, QUESTION_EMPLOYER, {2, 3, 4, 5, 6, 7, 9, 11}},
        {170, 185, QUESTION_EMPLOYER, {2, 3, 4, 5, 6, 7, 9, 11}},
        {150, 185, QUESTION_EMPLOYER, {3, 9, 11}},   // 3 needs the clip of 2 spent
        {150, 160, QUESTION_PEG, {8, 9, 11}},
        {70, 160, QUESTION_PEG, {12}},
        {100, 160, QUESTION_PEG, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pulse) + " q" + std::to_string(c.question));
        YingWords w;
        w.pulse = c.pulse;
        w.highestAsked = c.highest;
        w.lastQuestion = c.question;
        if (c.question == QUESTION_EMPLOYER && c.pulse == 150) w.specialSpent[2] = true;
        for (int rule : c.rules) {
            const std::optional<FrameRange> clip = specialAnswer(w);
            ASSERT_TRUE(clip.has_value()) << rule;
            EXPECT_EQ(*clip, specialClip(rule)) << rule;
        }
        EXPECT_FALSE(specialAnswer(w).has_value());
    }
}

TEST(YingLogic, TheAnswersRotateAndWrapOverInterrogations) {
    YingRotation rotation;
    std::vector<FrameRange> played;
    YingWords first;
    first.intensity = 0;
    for (int n = 0; n < 3; ++n) {
        first.pulse = 100;   // no special rule applies
        askQuestion(first, QUESTION_PEG, 0);
        first.pulse = 100;
        played.push_back(answerClip(first, rotation));
    }
    // A second interrogation carries on from where the first stopped, and a
    // special clip moves the position on as well.
    YingWords second;
    second.pulse = 70;
    askQuestion(second, QUESTION_PEG, 0);
    second.pulse = 70;
    EXPECT_EQ(answerClip(second, rotation), specialClip(12));
    second.pulse = 100;
    askQuestion(second, QUESTION_PEG, 0);
    second.pulse = 100;
    played.push_back(answerClip(second, rotation));
    const std::span<const FrameRange> calm = yingAnswers(0);
    EXPECT_EQ(played, (std::vector<FrameRange>{calm[0], calm[1], calm[2], calm[0]}));
    EXPECT_EQ(rotation.position[0], 1);
    EXPECT_EQ(rotation.position[1], 0);
    EXPECT_EQ(yingAnswers(1).size(), 8u);
    EXPECT_EQ(yingAnswers(2).size(), 8u);
}

TEST(YingLogic, TheDialStaysOnItsCelsAndRepeatsEveryFiveTicks) {
    uint32_t last = 0;
    EXPECT_EQ(dialStep(2, -1, 100, last), -1);
    EXPECT_EQ(dialStep(17, +1, 100, last), -1);
    EXPECT_EQ(last, 0u);
    EXPECT_EQ(dialStep(2, +1, 100, last), 3);
    EXPECT_EQ(dialStep(3, +1, 104, last), -1);   // 4 ticks: too soon
    EXPECT_EQ(dialStep(3, +1, 105, last), 4);
    EXPECT_EQ(last, 105u);
    struct Cel {
        int cel, intensity;
    };
    for (Cel c : {Cel{2, 0}, Cel{5, 0}, Cel{6, 1}, Cel{11, 1}, Cel{12, 2}, Cel{17, 2}})
        EXPECT_EQ(intensityOfCel(c.cel), c.intensity) << c.cel;
    EXPECT_EQ(monitorLoop(111), 1);
    EXPECT_EQ(monitorLoop(110), 2);
}

TEST(YingLogic, TheCueTakesTheFirstCaseThatHolds) {
    YingWords w;
    EXPECT_EQ(yingCueCase(w), YingCue::Idle);
    w.answerPlayed = true;
    EXPECT_EQ(yingCueCase(w), YingCue::AnswerEnded);
    w.questionAsked = true;
    EXPECT_EQ(yingCueCase(w), YingCue::Answer);
    w.breakingPoint = true;
    EXPECT_EQ(yingCueCase(w), YingCue::Breakdown);
    EXPECT_EQ(breakdownClip(w), YING_BREAKDOWN);
    EXPECT_EQ(yingCueCase(w), YingCue::Finished);
    YingWords t;
    t.talking = true;
    t.questionAsked = true;
    EXPECT_EQ(yingCueCase(t), YingCue::Talking);
    // Ready to talk: the end of the next answer begins it.
    YingWords r;
    r.readyToTalk = true;
    askQuestion(r, QUESTION_RUZEZ, 0);
    YingRotation rotation;
    answerClip(r, rotation);
    EXPECT_TRUE(answerEnded(r));
    EXPECT_TRUE(r.talking);
    EXPECT_EQ(r.firstQuestionOfTalk, QUESTION_RUZEZ);
}

} // namespace
