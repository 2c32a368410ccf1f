// The interrogation's host: the panel, the question loop, the pulse timer,
// the heart monitor, the dial, the talk and the exits.
#include "game/action/ying_interrogation.h"

#include <string>

#include "dvelt/gfx/cursor.h"
#include "dvelt/res/advres.h"
#include "game/framework/views/cycle.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/interface/intrface.h"
#include "game/framework/rooms/kit_conversation.h"
#include "game/framework/movie/movie.h"
#include "game/framework/views/print.h"
#include "game/framework/objects/random.h"
#include "game/framework/game/services.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/toolhost/tool_screen.h"
#include "game/framework/input/user.h"

namespace action {

// The buttons and exit reach the host only through this pointer. It is set by the constructor and
// cleared by the destructor, only if it still names that host, and by yingBoot.
YingInterrogation* currentInterrogation = nullptr;

// ---------------------------------------------------------------- members

class PulseTimer : public Object {
public:
    // Ticks once a second by making a fresh IntrPuzzTimer on each cue. The screen is held by
    // ObjectRef, so a host that has gone away ends the chain.
    explicit PulseTimer(YingInterrogation* owner) : screen(owner) {
        name = "PulseTimer";
        start();
    }
    ~PulseTimer() override { stop(); }
    void cue() override {
        // Clearing the ref first keeps stop() from disposing the spent timer again.
        timer = nullptr;   // it disposes itself after cueing
        YingInterrogation* s = screen.get();
        if (!s || s->closed()) return;
        s->pulseSecond();
        // Once the words are finished or the host is closed, no new timer is made and the ticking
        // stops.
        if (!s->words.finished && !s->closed()) start();
    }
    void start() {
        auto* t = new IntrPuzzTimer;
        timer = t;
        t->setSeconds(1, this);
    }
    void stop() {
        if (IntrPuzzTimer* t = timer.get()) {
            timer = nullptr;
            // The client is detached before dispose, so the disposed timer has nothing to cue.
            t->client = nullptr;
            t->dispose();
        }
    }
    ObjectRef<IntrPuzzTimer> timer;
    ObjectRef<YingInterrogation> screen;
};

namespace {

constexpr int kPanelLoop = 0, kMonitorLoop = 2, kDialLoop = 4, kUpLoop = 5, kDownLoop = 6, kButtonLoop = 7,
              kFrameLoop = 8, kExitLoop = 10;
constexpr int kButtonPriority = 555, kFramePriority = 20;
// This extends the question button's hit box this many pixels past its right edge.
constexpr int kQuestionHitWider = 280;
constexpr int kMonitorSpeed = 4;
constexpr uint32_t kPulseColour = 65280;
constexpr int kPulseX = 26, kPulseY = 417, kPulseHeight = 17;
constexpr int kArrowCursor = 10;

bool controlsOn() { return currentUser && currentUser->controls; }
void setControls(int on) {
    if (currentUser) currentUser->setControls(on);
}
// Edges are inclusive on all four sides, and a view with flag bit 0 set never counts as hit.
bool inside(const View& v, const EventRecord* event, int widerRight = 0) {
    return event && event->x >= v.left && event->x <= v.right + widerRight && event->y >= v.top &&
           event->y <= v.bottom && !(v.flags & 1u);
}

// The default priority of -1 leaves whatever initView set.
ScreenView* placeView(ScreenView* v, const char* objectName, int x, int y, int loop, int cel, int priority = -1) {
    v->name = objectName;
    v->initView(x, y, VIEW_INTERROGATION, loop, cel);
    if (priority >= 0) v->setPriority(priority);
    v->makeOpaque();
    return v;
}

class IntensityButton : public ScreenView {
public:
    explicit IntensityButton(int stepBy) : step_(stepBy) {}
    int onEvent(EventRecord* event) override {
        // With the controls off, a pressed button springs back up and lets every event through.
        if (!controlsOn()) {
            if (cel == BUTTON_PRESSED) setCel(BUTTON_UP);
            return 0;
        }
        // beginTalk sets the disabled cel, so the buttons go dead for the talk.
        if (!inside(*this, event) || cel == BUTTON_DISABLED) return 0;
        if (eventType == EVENT_LEFT_DOWN && cel == BUTTON_UP) {
            setCel(BUTTON_PRESSED);
            step();
            return 1;
        }
        if (eventType == EVENT_LEFT_UP && cel == BUTTON_PRESSED) {
            setCel(BUTTON_UP);
            return 1;
        }
        // Any further event inside while the button is held steps again, and dialStep's tick gap
        // sets the repeat rate.
        if (cel == BUTTON_PRESSED) step();   // held: repeats
        return 0;
    }

private:
    void step() {
        YingInterrogation* s = currentInterrogation;
        View* d = s ? s->dial.get() : nullptr;
        if (!d) return;
        // dialStep returns -1 past either end of the dial's cels or within DIAL_REPEAT_TICKS of
        // this button's last step. Each button keeps its own lastStepTick_.
        const int next = dialStep(d->cel, step_, gameClock, lastStepTick_);
        if (next < 0) return;
        d->setCel(next);
        // The dial's cel is the source, and the intensity is derived from it on every step.
        s->stepIntensity(next);
    }
    int step_;
    uint32_t lastStepTick_ = 0;
};

class QuestionButton : public ScreenView {
public:
    QuestionButton(InterrogationQuestion* asked) : question(asked) {}
    int onEvent(EventRecord* event) override {
        if (!controlsOn() || !event) return 0;
        InterrogationQuestion* q = question.get();
        const bool over = inside(*this, event, kQuestionHitWider);
        // The label is re-highlighted only when the hover state flips, not on every event.
        if (over != hovered_) {
            hovered_ = over;
            if (q && q->label) q->label->highlight(over ? 1 : 0);
        }
        if (!over) return 0;
        if (eventType == EVENT_LEFT_DOWN && cel == BUTTON_UP) {
            setCel(BUTTON_PRESSED);
            return 1;
        }
        if (eventType == EVENT_LEFT_UP && cel == BUTTON_PRESSED) {
            setCel(BUTTON_UP);
            // A question is asked on release over a pressed button; pressing alone only changes
            // the cel.
            if (q && currentInterrogation) currentInterrogation->ask(q->number);
            return 1;
        }
        return 0;
    }
    ObjectRef<InterrogationQuestion> question;

private:
    bool hovered_ = false;
};

class InterrogationExit : public ScreenButton {
public:
    InterrogationExit() { name = "InterrogationExit"; }
    void action() override {
        if (YingInterrogation* s = currentInterrogation) s->leave();
    }
};

// This gives null when the script's client is not an interrogation host, and every script step
// then does nothing.
YingInterrogation* screenOf(StepScript& s) { return dynamic_cast<YingInterrogation*>(s.client.get()); }

// ---------------------------------------------------------------- scripts

void tortureOpens(StepScript&) { setControls(0); }
void tortureBuilds(StepScript& s) {
    if (YingInterrogation* y = screenOf(s)) y->buildPanel();
}

// The opening movie plays with the controls off, and the panel is built only after it ends.
constexpr Step kBeginTorture[] = {
    {.run = tortureOpens, .end = StepEnd::Movie, .file = YING_MOVIE, .first = YING_OPENING.first,
     .last = YING_OPENING.last, .mode = MOVIE_DOUBLE_KEEP_OPEN},
    {.run = tortureBuilds, .end = StepEnd::Dispose},
};

void talkWaits(StepScript& s) {
    if (YingInterrogation* y = screenOf(s)) y->beginTalk(&s);
}
void talkStarts(StepScript& s) {
    if (YingInterrogation* y = screenOf(s)) y->startTalk(&s);
}
void talkEnds(StepScript& s) {
    if (YingInterrogation* y = screenOf(s)) y->endTalk();
}

// talkWaits hands the script itself to the movie as client, so the idle clip's end advances this
// script rather than the host's question loop.
constexpr Step kBeginQuestion[] = {step::call(talkWaits), step::call(talkStarts), step::call(talkEnds)};

constexpr ScriptTable kTortureScript{"BeginTorture", kBeginTorture};
constexpr ScriptTable kQuestionScript{"BeginQuestion", kBeginQuestion};

// ---------------------------------------------------------------- the talk

// Taking a choice puts the first untaken choice of each group of three on
// the Dialog it leads to; the groups in the order first, second, third for
// the first group's choices, first, third, second for the others. The
// choice itself counts as untaken here.
void choiceTaken(DItem& choice) {
    // Without a parent Dialog, the conversation on screen is used instead.
    Dialog* on = choice.parent.get();
    auto* talk = dynamic_cast<KitTalk*>(on ? on->conversation.get() : currentConversation);
    if (!talk) return;
    // Adding a choice on show to the next Dialog makes that Dialog its
    // parent, and select would then hide the wrong one: the Dialog on
    // screen is hidden here first.
    if (Dialog* shown = talk->current.get()) shown->hide();
    const int taken = talk->indexOf(&choice);
    if (taken < 0) return;
    // Taking choice 1 with choice 0 already used adds 1 itself from group 0, then the first unused
    // of 3 to 5 and of 6 to 8, all to Dialog 2. At most one choice per group is added.
    constexpr int kFirstOrder[] = {0, 1, 2}, kLaterOrder[] = {0, 2, 1};
    for (int group : taken <= 2 ? kFirstOrder : kLaterOrder)
        for (int c = group * 3; c < group * 3 + 3; ++c)
            if (!talk->used(c)) {
                // The target Dialog is taken+1, the same number as the choice row's next.
                talk->add(c, taken + 1);
                break;
            }
}

// This is indexed by Dialog number with row 0 left empty, so choice n leads to row n+1.
constexpr DialogRow kTalkDialogs[] = {
    {},
    {.first = 3945, .last = 4132, .choices = {1, NO_CHOICE}},
    {.first = 2490, .last = 2572, .choices = {2, NO_CHOICE}},
    {.first = 2595, .last = 2730, .choices = {4, NO_CHOICE}},
    {.first = 3480, .last = 3592, .choices = {4, NO_CHOICE}},
    {.first = 3165, .last = 3283, .choices = {5, NO_CHOICE}},
    {.first = 2895, .last = 2937, .choices = {6, NO_CHOICE}},
    {.first = 4575, .last = 4756, .choices = {7, NO_CHOICE}},
    {.first = 3315, .last = 3454, .choices = {8, NO_CHOICE}},
    {.first = 3615, .last = 3682, .choices = {0, NO_CHOICE}},
};

constexpr ChoiceRow choiceRow(int n) { return {.line = n, .next = n + 1, .select = choiceTaken}; }
constexpr ChoiceRow kTalkChoices[] = {choiceRow(0), choiceRow(1), choiceRow(2), choiceRow(3), choiceRow(4),
                                      choiceRow(5), choiceRow(6), choiceRow(7), choiceRow(8)};

// The first Dialog by the question asked last: a choice already spent, then
// the choices shown.
struct TalkOpening {
    int spent;
    int shown[3];
};
// The table is indexed by question number minus 1, and a spent value of -1 marks no choice used.
constexpr TalkOpening kTalkOpenings[YING_QUESTIONS] = {{3, {4, 0, 6}}, {0, {1, 3, 6}}, {-1, {6, 0, 3}}};

constexpr ConversationTable kYingTalk{.movie = YING_MOVIE, .messages = YING_MESSAGES, .dialogs = kTalkDialogs,
                                      .choices = kTalkChoices, .dialogName = "Dialog", .choiceName = "YingChoice"};

} // namespace

// ---------------------------------------------------------------- the screen

YingInterrogation::YingInterrogation(bool givesControlsBack) : givesControlsBack_(givesControlsBack) {
    name = "YingInterrogation";
    currentInterrogation = this;
    init(PICTURE_INTERROGATION);
    // The wait cursor stays until buildPanel switches to the arrow.
    curUseSystemCursor(CUR_WAIT);
    // viewLocked_ records whether the lock was taken, so the destructor unlocks only a resource it
    // locked.
    if (resGet(VIEW_INTERROGATION, RES_VIEW)) {
        resLock(VIEW_INTERROGATION, RES_VIEW);
        viewLocked_ = true;
    }
    attachScript(new StepScript(kTortureScript));
}

YingInterrogation::~YingInterrogation() {
    if (currentInterrogation == this) currentInterrogation = nullptr;
    // A host dropped without closing (a restore) still holds its talk.
    if (Conversation* c = talk.get()) {
        talk = nullptr;
        c->caller = nullptr;
        objDestroy(c);
    }
    objDestroy(timer);
    timer = nullptr;
    objDestroy(pulseDisplay);
    pulseDisplay = nullptr;
    if (viewLocked_) resUnlock(VIEW_INTERROGATION, RES_VIEW);
    // Another host already up keeps its own mode.
    if (!currentPuzzle || currentPuzzle == this) inputMode = MODE_NORMAL;
}

int YingInterrogation::onEvent(EventRecord* event) {
    ObjectRun run(this);
    if (closed()) return 0;
    // The talk sees the event first. It may end the talk and close the host, so the host's own
    // handling is checked again after it.
    if (words.conversationRunning && currentConversation) {
        Conversation* c = currentConversation;
        ObjectRun runTalk(c);
        c->onEvent(event);
    }
    if (!closed()) IntrPuzz::onEvent(event);
    return 0;
}

void YingInterrogation::play(FrameRange range, Object* movieClient) {
    if (!gameMovie) return;
    gameMovie->setRange(range.first, range.last);
    gameMovie->play(YING_MOVIE, movieClient, 0, MOVIE_DOUBLE_KEEP_OPEN, 0);
}

void YingInterrogation::stopMovie() {
    if (!gameMovie) return;
    // The client is detached before stopping, so the stopped movie has no client to cue.
    gameMovie->client = nullptr;
    gameMovie->stop();
}

void YingInterrogation::disposeMonitor() {
    // The ref is cleared before dispose, so the later exits that call this again find nothing to
    // dispose.
    if (HeartMonitor* m = monitor.get()) {
        monitor = nullptr;
        m->dispose();
    }
}

void YingInterrogation::disposeTalk() {
    // This is cleared first, so onEvent stops forwarding events to a talk being torn down.
    words.conversationRunning = false;
    if (Conversation* c = talk.get()) {
        talk = nullptr;
        c->caller = nullptr;
        if (Dialog* shown = c->current.get()) shown->hide();
        c->dispose();
    }
}

void YingInterrogation::buildPanel() {
    placeView(new ScreenView, "MonitorPanel", 0, 399, kPanelLoop, 0);
    upButton = placeView(new IntensityButton(+1), "IntensityButton", 471, 441, kUpLoop, 0, kButtonPriority);
    downButton = placeView(new IntensityButton(-1), "IntensityButton", 440, 441, kDownLoop, 0, kButtonPriority);
    dial = placeView(new ScreenView, "IntensityDial", 440, 414, kDialLoop, DIAL_FIRST_CEL, kButtonPriority);
    monitor = new HeartMonitor;
    for (int q = 0; q < YING_QUESTIONS; ++q) {
        const YingQuestionRow& row = kYingQuestions[q];
        auto* question = new InterrogationQuestion(q + 1);
        question->setRect(row.x, row.y, row.w, row.h);
        questions[q] = question;
        questionButtons[q] = placeView(new QuestionButton(question), "QuestionButton", row.buttonX, row.buttonY,
                                       kButtonLoop, 0);
        if (q == 0) questionFrame = placeView(new ScreenView, "QuestionFrame", 117, 405, kFrameLoop, 0, kFramePriority);
    }
    exitButton = placeView(new InterrogationExit, "InterrogationExit", 16, 464, kExitLoop, 0);
    // The words start fresh with each panel, while the answer rotation, held outside the host,
    // carries on.
    words = YingWords{};
    if (interfaceBar) interfaceBar->disable();
    showPulse();
    timer = new PulseTimer(this);
    // On fresh words this takes the Idle case: the idle loop plays and the controls come on.
    cue();
    setControls(1);
    curUseSystemCursor(kArrowCursor);
}

void YingInterrogation::showPulse() {
    // Each redraw replaces the previous Print rather than drawing over it.
    if (pulseDisplay) pulseDisplay->dispose();
    pulseDisplay = new Print;
    pulseDisplay->colour = kPulseColour;
    pulseDisplay->x = kPulseX;
    pulseDisplay->y = kPulseY;
    pulseDisplay->height = kPulseHeight;
    pulseDisplay->draw(std::to_string(words.pulse).c_str());
}

void YingInterrogation::ask(int question) {
    if (closed() || !controlsOn()) return;
    // The increment is (intensity+1)*(r%8)+3; at intensity 1 with r of 13 that is 2*5+3, so the
    // pulse rises by 13.
    askQuestion(words, question, gameRandom());
    showPulse();
    // The controls stay off and the movie is paused and detached until the answer ends. The cue
    // below then picks the next clip itself.
    setControls(0);
    if (gameMovie) {
        gameMovie->client = nullptr;
        gameMovie->pause(0);
    }
    cue();
}

void YingInterrogation::stepIntensity(int cel) { words.intensity = intensityOfCel(cel); }

void YingInterrogation::pulseSecond() {
    // A breaking point set here has no effect until the next question: Breakdown is chosen only
    // while a question is asked.
    if (action::pulseSecond(words, controlsOn(), gameRandom)) showPulse();
}

void YingInterrogation::cue() {
    ObjectRun run(this);
    if (closed()) return;
    // Each clip's end re-enters here, and yingCueCase ranks the cases finished, talking,
    // breakdown, answer, answer ended, then idle.
    switch (yingCueCase(words)) {
    case YingCue::Finished:
        // The breakdown clip has set finished, so its end sets the broke-down flag and closes the
        // host.
        if (gameObject) gameObject->blockInput();
        inputMode = MODE_TOOL_SCREEN;
        if (storyFlags) storyFlags->set(FLAG_YING_BROKE_DOWN);
        curUseSpriteCursor();
        disposeMonitor();
        stopMovie();
        close();
        return;
    case YingCue::Talking: play(YING_IDLE, this); return;
    case YingCue::Breakdown:
        // She breaks down: where the room waits for the close, that is jail.
        if (!givesControlsBack_) beginEnding(this);
        play(breakdownClip(words), this);
        return;
    // answerClip marks the answer played, so this clip's end comes back as AnswerEnded.
    case YingCue::Answer: play(answerClip(words, yingRotation), this); return;
    case YingCue::AnswerEnded:
        if (words.lastQuestion > 0)
            if (InterrogationQuestion* q = questions[words.lastQuestion - 1].get(); q && q->label)
                q->label->highlight(0);
        // answerEnded adds the question's increment a second time, so the 13 of the example
        // becomes 26. It returns true only once the pulse has stayed above the highest value long
        // enough. Then the question parts go and the talk script starts.
        if (answerEnded(words)) {
            showPulse();
            for (auto& ref : questionButtons)
                if (View* v = ref.get()) v->dispose();
            if (View* f = questionFrame.get()) f->dispose();
            for (auto& ref : questions)
                if (InterrogationQuestion* q = ref.get()) q->dispose();
            attachScript(new StepScript(kQuestionScript));
            return;
        }
        showPulse();
        break;
    case YingCue::Idle: break;
    }
    // The idle loop and the controls return only after an answer or from idle, never after the
    // talk begins.
    play(YING_IDLE, this);
    setControls(1);
}

void YingInterrogation::beginTalk(Object* talkScript) {
    for (auto* ref : {&upButton, &downButton})
        if (View* b = ref->get()) b->setCel(BUTTON_DISABLED);
    if (View* d = dial.get()) d->setCel(0);
    // The calm drop acts only above the resting pulse, so raising it here changes where the pulse
    // stops falling.
    words.restingPulse = TALK_RESTING_PULSE;
    play(YING_IDLE, talkScript);
}

void YingInterrogation::startTalk(Object* talkScript) {
    if (gameMovie) gameMovie->pause(0);
    KitTalk* built = kitBuildConversation(kYingTalk);
    talk = built;
    // A first question outside the valid numbers falls back to QUESTION_PEG.
    const int first = words.firstQuestionOfTalk >= QUESTION_PEG && words.firstQuestionOfTalk <= QUESTION_EMPLOYER
                          ? words.firstQuestionOfTalk
                          : QUESTION_PEG;
    const TalkOpening& opening = kTalkOpenings[first - 1];
    if (opening.spent >= 0) built->markUsed(opening.spent);
    // The opening choices are put on Dialog 0.
    for (int c : opening.shown) built->add(c, 0);
    built->start(talkScript);
    inputMode = MODE_TOOL_SCREEN;
    words.conversationRunning = true;
}

void YingInterrogation::endTalk() {
    ObjectRun run(this);
    // endTalk is the only exit that sets the talked flag.
    if (gameObject) gameObject->blockInput();
    curUseSpriteCursor();
    disposeMonitor();
    stopMovie();
    if (storyFlags) storyFlags->set(FLAG_YING_TALKED);
    close();
}

void YingInterrogation::leave() {
    ObjectRun run(this);
    if (gameObject) gameObject->blockInput();
    curUseSpriteCursor();
    disposeMonitor();
    stopMovie();
    close();
    // When a room script waits for the close, input is blocked once more after it.
    if (gameObject && !givesControlsBack_) gameObject->blockInput();
}

void YingInterrogation::close() {
    // A second close does nothing, so the several exits can each call it.
    if (closed()) return;
    ObjectRun run(this);
    // The talk goes before the host (its Dialogs and every choice built,
    // placed or not): whichever Dialog is on screen is cleared.
    disposeTalk();
    // The pointer is cleared before destruction, and the PulseTimer's destructor disposes any
    // pending IntrPuzzTimer.
    if (timer) {
        PulseTimer* t = timer;
        timer = nullptr;
        objDestroy(t);
    }
    // Detaching ends any opening or talk script still running.
    attachScript(nullptr);
    IntrPuzz::close();
    // No room script waits for the close: the controls come back here, or
    // every ending would leave them off for good.
    if (givesControlsBack_ && gameObject) gameObject->unblockInput();
}

// ---------------------------------------------------------------- question labels

InterrogationQuestion::InterrogationQuestion(int question)
    : number(question), value(kYingQuestions[question - 1].value) {
    name = kYingQuestions[question - 1].text;
}

int InterrogationQuestion::onEvent(EventRecord*) { return 0; }

void InterrogationQuestion::setRect(int x, int y, int width, int height) {
    left = x;
    top = y;
    // Right and bottom are inclusive: a width of 100 at x 20 gives right 119.
    right = x + width - 1;
    bottom = y + height - 1;
    label = new Print;
    label->x = x;
    label->y = y;
    label->draw(name.c_str());
    if (currentPuzzle) currentPuzzle->addToFront(this);
}

// ---------------------------------------------------------------- heart monitor

HeartMonitor::HeartMonitor() {
    name = "HeartMonitor";
    initView(1, 399, VIEW_INTERROGATION, kMonitorLoop, 0);
    interval = kMonitorSpeed;
    attachCycler(new EndLoop(this, this));
}

void HeartMonitor::cue() {
    if (isDoomed() || !drawn()) return;
    // With no host on screen, the loop follows START_PULSE.
    const uint32_t pulse = currentInterrogation ? currentInterrogation->words.pulse : START_PULSE;
    const int wanted = monitorLoop(pulse);
    if (wanted != loop) setLoop(wanted);
    // The loop restarts from cel 0 on every pass, even when it is unchanged.
    setCel(0);
    attachCycler(new EndLoop(this, this));
}

// ---------------------------------------------------------------- boot

void yingBoot() {
    yingRotationReset();
    currentInterrogation = nullptr;
    // Hosts made through the factory give the controls back themselves when they close.
    gameServices.makeYingInterrogation = []() -> Object* { return new YingInterrogation(true); };
}

} // namespace action
