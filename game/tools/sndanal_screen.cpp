// The sound-analysis screen: building it, the wave window, play and stop,
// stepping and the slider, marks and the mark strip, saving and restoring
// its state, and giving everything back.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "dvelt/gfx/cursor.h"
#include "dvelt/gfx/winport.h"
#include "dvelt/movie/sfx.h"
#include "dvelt/res/advres.h"
#include "dvelt/shell/apperror.h"
#include "game/framework/views/cycle.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/toolhost/screen_factory.h"
#include "game/framework/game/services.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/email_send.h"
#include "game/framework/hypertext/reports.h"
#include "game/tools/sndanal.h"

// Runs the sound-analysis tool screen, which shows one frame of a recording's movie as a wave
// picture, plays a frame range, steps or drags through it and lets the player mark a stretch of
// it. Sndanal builds every control, loads the recording through a short delayed script and, in
// each doit, moves the slider knob and lays out the mark strip from the current frame. The
// buttons, slider and speaker reach the screen through the global currentSndanal, and each of them
// does nothing once it is cleared. The screen's state is copied into an sndinfo record before the
// map tool replaces it, and restored from that record on the next visit. Boot registers the
// factory and chains the busy and redraw hooks in front of whichever hooks were installed before.
ObjectRef<Sndanal> currentSndanal;

namespace {

constexpr int kArrowCursor = 0;
constexpr int kSpeakerLoop = 7;
constexpr int kSpeakerRestCel = 4;
constexpr int kSpeakerPause = 8;

// Loops of the button view (651) and the marks view (652).
constexpr int kLoopIdentify = 0, kLoopMap = 2, kLoopKnob = 4, kLoopPlay = 5, kLoopBack = 6, kLoopForward = 7,
              kLoopStop = 8, kLoopLamp = 9, kLoopCentreMark = 10;
constexpr int kLoopTicks = 0, kLoopFirstMark = 2, kLoopSecondMark = 3, kLoopClear = 4, kLoopIndicator = 6;

constexpr int kSliderX = 252, kSliderY = 195, kSliderWidth = 226, kSliderHeight = 28;

// Turns the player's controls on or off, and does nothing while there is no current user.
void controls(int on) {
    if (currentUser) currentUser->setControls(on);
}

ReportButton* ownButton(const Sndanal& screen) { return screen.ownReportButton.get(); }

void setButtonCel(View* view, int cel) {
    if (view) view->setCel(cel);
}

// Hint rectangles are inclusive: a view spanning left 10 to right 19 gets width 10.
void hintOver(const View& view, const char* text) {
    new HintFeature(view.left, view.top, view.right - view.left + 1, view.bottom - view.top + 1, text);
}

// Initialises a freshly made object at its place and returns it, so that building and placing fit
// into one expression.
template <class T>
T* placed(T* object, int x, int y, int view, int loop, int cel) {
    object->initView(x, y, view, loop, cel);
    return object;
}

// The movie the tool's frames come from, as the resource layer streams it.
std::string moviePath(const char* movieName) {
    int number = 0;
    for (const char* c = movieName; c && *c >= '0' && *c <= '9' && number <= 99999999; ++c)
        number = number * 10 + (*c - '0');
    return resStreamPath(number, RES_AVI);
}

} // namespace

// ---------------------------------------------------------------- the wave window

bool soundShowWaveFrame(const char* movieName, int frame) {
    // Frees the sound device for the movie layer unless it has been released already.
    if (!soundDriverReleased) movieSilenceGameSound();
    // A movie still open from a play is closed first; nobody is cued.
    if (sfxIsMovieOpen() && gameMovie) {
        gameMovie->client = nullptr;
        gameMovie->stop();
    }
    const std::string path = moviePath(movieName);
    // The movie is opened only long enough to draw one frame at the wave window's corner. A failed
    // open returns false with no frame drawn.
    if (!sfxOpenMovie(path.c_str(), WAVE_X, WAVE_Y, 1)) {
        errDebug("sound analysis: no movie %s", movieName ? movieName : "");
        return false;
    }
    const bool shown = sfxShowMovieFrame(frame) != 0;
    if (!shown) errDebug("sound analysis: %s has no frame %d", movieName ? movieName : "", frame);
    // The client is cleared before closing, so that closing cues no object.
    if (gameMovie) gameMovie->client = nullptr;
    sfxCloseMovie();
    // The drawn frame is grabbed from the screen after the movie closes, so it stays in the wave
    // window.
    scrGrabRect(WAVE_X, WAVE_Y, WAVE_WIDTH, WAVE_HEIGHT);
    return shown;
}

// ---------------------------------------------------------------- controls

SoundButton::SoundButton(const char* objectName, Action onPress) : act(onPress) { name = objectName; }

// Calls this button's action member function on the current screen. It does nothing when the
// screen has gone or no action was given. Both the button and the screen are held in ObjectRun
// scopes for the length of the call.
void SoundButton::action() {
    Sndanal* screen = currentSndanal.get();
    if (!screen || !act) return;
    ObjectRun run(this);
    ObjectRun runScreen(screen);
    (screen->*act)();
}

PlayButton::PlayButton() : SoundButton("playbutt", &Sndanal::play) {}

// play passes the play button to the movie as its client, so this cue is how the end of a play
// reaches the screen.
void PlayButton::cue() {
    if (Sndanal* screen = currentSndanal.get()) {
        ObjectRun run(screen);
        screen->playEnded();
    }
}

namespace {

// Repeats a held step button's action every 15 ticks while it stays pressed.
class DelayScript : public Script {
public:
    DelayScript() { name = "delayscript"; }
    void enterState(int) override {
        if (state == 0) {
            ticks = SOUND_REPEAT_TICKS;
            return;
        }
        auto* button = dynamic_cast<StepButton*>(client.get());
        if (!button || button->cel != BUTTON_PRESSED || !currentSndanal.get()) {
            dispose();
            return;
        }
        button->action();
        // The successor is this script again, waiting from state 0.
        state = 0;
        ticks = SOUND_REPEAT_TICKS;
    }
};

} // namespace

StepButton::StepButton(const char* objectName, Action onPress) : SoundButton(objectName, onPress) {}

// Disabled cels, those at BUTTON_DISABLED or above, take no events. An event outside the button,
// or one arriving while flag bit 0 is set, releases a pressed cel without acting.
int StepButton::onEvent(EventRecord* event) {
    if (cel >= BUTTON_DISABLED) return 0;
    if (!containsEvent(event) || (flags & 1u)) {
        if (cel == BUTTON_PRESSED) setCel(BUTTON_UP);
        return 0;
    }
    const ButtonAnswer answer = buttonPressOver(*this);
    // A taken press acts once at once, then attaches a DelayScript for the repeats, unless that
    // first action doomed the button.
    if (answer == BUTTON_TOOK) {
        ObjectRun run(this);
        action();
        if (!isDoomed()) attachScript(new DelayScript);
    }
    return answer != BUTTON_IGNORED ? 1 : 0;
}

SoundIdentifyButton::SoundIdentifyButton() : SoundButton("idbutt", &Sndanal::identify) {}

// Turns the button back on only when it is disabled, has no script running and is not doomed. The
// first row must also be selected, and both marks must be set to different frames.
void SoundIdentifyButton::doit() {
    ScreenButton::doit();
    Sndanal* screen = currentSndanal.get();
    if (!screen || cel != BUTTON_DISABLED || script || isDoomed()) return;
    if (screen->selectedRow == 0 && screen->markStart != SOUND_NO_MARK && screen->markEnd != SOUND_NO_MARK &&
        screen->markStart != screen->markEnd)
        setCel(BUTTON_UP);
}

// Adds the selected stretch as a new source when this button is cued.
void SoundIdentifyButton::cue() {
    if (Sndanal* screen = currentSndanal.get()) {
        ObjectRun run(screen);
        screen->addSource();
    }
}

SoundSlider::SoundSlider() { name = "Slider"; }

// Does nothing while the screen has gone or the controls are off. A drag ends on a left release or
// when the pointer leaves the bar, and the event is taken only if the pointer was still inside.
int SoundSlider::onEvent(EventRecord* event) {
    Sndanal* screen = currentSndanal.get();
    if (!event || !screen || !screenControlsOn()) return 0;
    const bool inside = containsPoint(event->x, event->y) != 0;   // edges included
    if (dragging && (eventType == EVENT_LEFT_UP || !inside)) {
        ObjectRun run(screen);
        screen->endDrag();
        return inside ? 1 : 0;
    }
    if (!inside) return 0;
    // A left press inside stops any play first, so that the knob and the movie no longer move the
    // frame while the player drags.
    if (eventType == EVENT_LEFT_DOWN) {
        ObjectRun run(screen);
        screen->stop();
        dragging = 1;
    }
    if (dragging) {
        ObjectRun run(screen);
        screen->dragTo(event->x);
    }
    return 1;
}

SoundSpeaker::SoundSpeaker() { name = "speaker"; }

// The pause timer is dropped on both destruction and dispose, so that it cannot cue a speaker that
// has gone.
SoundSpeaker::~SoundSpeaker() { dropTimer(); }

void SoundSpeaker::dispose() {
    dropTimer();
    ScreenProp::dispose();
}

void SoundSpeaker::start() {
    show();
    runLoop();
}

// Plays the speaker loop once from cel 1. The EndLoop cycler cues this speaker when the loop ends.
void SoundSpeaker::runLoop() {
    pausing_ = false;
    setCel(1);
    attachCycler(new EndLoop(this, this));
}

// Alternates between states while the screen plays. After a loop it rests on the rest cel for
// kSpeakerPause ticks, and after the timer it runs the loop again. Once play has stopped, a cue is
// ignored.
void SoundSpeaker::cue() {
    Sndanal* screen = currentSndanal.get();
    if (isDoomed() || !screen || !screen->playing) return;
    if (pausing_) {
        pause_ = nullptr;
        runLoop();
        return;
    }
    pausing_ = true;
    setCel(kSpeakerRestCel);
    auto* timer = new IntrPuzzTimer;
    pause_ = timer;
    timer->setTicks(kSpeakerPause, this);
}

void SoundSpeaker::stop() {
    attachCycler(nullptr);
    setCel(1);
    hide();
    dropTimer();
    pausing_ = false;
}

// The timer's client is cleared before it is disposed, so disposal cannot cue the speaker.
void SoundSpeaker::dropTimer() {
    if (IntrPuzzTimer* timer = pause_.get()) {
        pause_ = nullptr;
        timer->client = nullptr;
        timer->dispose();
    }
}

// ---------------------------------------------------------------- building

Sndanal::Sndanal(int recordingNumber) : recording(recordingNumber) {
    name = "Sndanal";
    inputMode = 10;
    curUseSystemCursor(kArrowCursor);
    flagSet(FLAG_VIDEO_TOOL_OPEN);
    currentSndanal = this;
    controls(0);
    // Locks each of the four views from SOUND_VIEW_BACKDROP up that is found, and records which
    // ones were locked, so that releaseHeld unlocks exactly those.
    for (int k = 0; k < 4; ++k)
        if (resGet(SOUND_VIEW_BACKDROP + k, RES_VIEW)) locked_[k] = resLock(SOUND_VIEW_BACKDROP + k, RES_VIEW) != 0;

    // The backdrop is stamped onto the screen and its object is disposed at once, so only its
    // image remains.
    auto* backdrop = placed(new ScreenView, 0, 15, SOUND_VIEW_BACKDROP, 0, 0);
    backdrop->name = "backgrnd";
    backdrop->makeOpaque();
    backdrop->stamp();
    backdrop->dispose();

    std::fill(std::begin(segments), std::end(segments), -1);

    markButton = placed(new SoundButton("inbutt", &Sndanal::mark), 168, 201, SOUND_VIEW_MARKS, kLoopFirstMark, 0);
    markIndicator = placed(new ScreenView, 23, 152, SOUND_VIEW_MARKS, kLoopIndicator, 0);
    markIndicator->name = "abs";
    markIndicator->hide();
    playButton = placed(new PlayButton, 58, 201, SOUND_VIEW_BUTTONS, kLoopPlay, BUTTON_UP);
    stopButton = placed(new SoundButton("stopbutt", &Sndanal::stop), 28, 201, SOUND_VIEW_BUTTONS, kLoopStop,
                        BUTTON_DISABLED);
    speaker = placed(new SoundSpeaker, 23, 90, SOUND_VIEW_MARKS, kSpeakerLoop, 1);
    speaker->hide();
    // Only recording 0 gets the map button. Other recordings get a cover view over the place where
    // that button would sit.
    if (recording == 0) {
        mapButton = placed(new SoundButton("mapbutt", &Sndanal::openMap), 443, 331, SOUND_VIEW_BUTTONS, kLoopMap,
                           BUTTON_DISABLED);
    } else {
        placed(new ScreenView, 434, 316, SOUND_VIEW_COVER, 0, 0)->name = "cover";
    }
    auto* clear = placed(new SoundButton("canbutt", &Sndanal::clearMarks), 192, 201, SOUND_VIEW_MARKS, kLoopClear, 0);
    auto* back = placed(new StepButton("ltbutt", &Sndanal::stepBack), 87, 201, SOUND_VIEW_BUTTONS, kLoopBack, 0);
    auto* forward =
        placed(new StepButton("rtbutt", &Sndanal::stepForward), 115, 201, SOUND_VIEW_BUTTONS, kLoopForward, 0);
    idButton = placed(new SoundIdentifyButton, 355, 331, SOUND_VIEW_BUTTONS, kLoopIdentify, BUTTON_DISABLED);
    lamp = placed(new ScreenView, 353, 263, SOUND_VIEW_BUTTONS, kLoopLamp, 0);
    lamp->name = "lamp";
    lamp->hide();
    auto* bar = new SoundSlider;
    // One pixel wider than the knob's travel, so that the last frame, at
    // x 252 + 226, lies on the slider too.
    bar->init(kSliderX, kSliderY, kSliderWidth + 1, kSliderHeight, SOUND_VIEW_BUTTONS, kLoopKnob);
    slider = bar;
    // Point 0 is the centre mark on the button view. Points 23 and 24 are the end caps at x 79 and
    // x 482. Every other point i is a tick at 87 + 18 * (i - 1): point 1 at 87, point 22 at 465.
    for (int i = 0; i < SOUND_MARK_POINTS; ++i) {
        int x = 87 + 18 * (i - 1), view = SOUND_VIEW_MARKS, loop = kLoopTicks, cel = 0;
        if (i == 0) x = 285, view = SOUND_VIEW_BUTTONS, loop = kLoopCentreMark;
        if (i == 23) x = 79, cel = 1;
        if (i == 24) x = 482, cel = 2;
        auto* point = placed(new ScreenView, x, 177, view, loop, cel);
        point->name = "MarkPoint";
        point->hide();
        marks[i] = point;
    }
    hintOver(*playButton, "Play selected wave.");
    hintOver(*stopButton, "Stop selected wave.");
    hintOver(*back, "Step wave backwards.");
    hintOver(*forward, "Step wave forwards.");
    hintOver(*markButton, "Mark selection.");
    hintOver(*clear, "Clear Marks.");
    hintOver(*idButton, "Identify selected wave.");
    if (SoundButton* map = mapButton.get()) hintOver(*map, "Import data into mapping tool.");

    // The screen belongs to the host from the start: one closed before the
    // recording loads goes with it like any other.
    init(recording + 1);

    // Waits SOUND_REPEAT_TICKS, then loads the recording once and disposes itself. It is attached
    // to the puzzle, not to the screen.
    struct MovieScript : Script {
        MovieScript() { name = "moviescript"; }
        void enterState(int) override {
            if (state == 0) {
                ticks = SOUND_REPEAT_TICKS;
                return;
            }
            if (Sndanal* screen = currentSndanal.get()) {
                ObjectRun run(screen);
                screen->loadRecording();
            }
            dispose();
        }
    };
    if (currentPuzzle) currentPuzzle->attachScript(new MovieScript);
}

Sndanal::~Sndanal() { releaseHeld(); }

// Runs at most once, and not at all on a doomed screen. With the puzzle object "sndinfo" plus the
// recording number (for example "sndinfo3") present and a kept record, the earlier state is
// restored. Otherwise a fresh first row is built from source 0's name and frame range, and frame 0
// is drawn.
void Sndanal::loadRecording() {
    if (loaded_ || isDoomed()) return;
    if (ReportButton* chrome = reportButton.get()) chrome->hide();
    const std::string recordName = "sndinfo" + std::to_string(recording);
    sndinfo* kept = sndinfoTable[recording];
    if (hasPuzzleObject(recordName.c_str()) && kept) {
        restore(*kept);
    } else {
        loadData();
        auto* row = new SoundSourceRow;
        std::snprintf(row->text, sizeof row->text, "%s", sourceNames[0] ? sourceNames[0] : "");
        row->rowIndex = 0;
        row->first = sourceFrames[0][0];
        row->last = sourceFrames[0][1];
        row->current = row->first;
        row->setPosition(0);
        row->selected = 1;
        row->setHighlight(1);
        sourceRows[0] = row;
        // Only recording 0 gives its first row a page and a folder.
        if (recording == 0) {
            row->page = sourcePages[0];
            row->addFolder();
        }
        if (!soundDriverReleased) movieSilenceGameSound();
        soundShowWaveFrame(movieName, 0);
    }
    loaded_ = true;
    pageState[1] = SOUND_HELP_PAGE;
    if (SoundSourceRow* row = selected()) rowLength = row->last - row->first;
    // Controls turned off in the constructor come back on here, and any input queued during the
    // load is flushed.
    controls(1);
    flushInputMessages();
    scrGrabRect(WAVE_X, WAVE_Y, WAVE_WIDTH, WAVE_HEIGHT);
}

// Returns null when selectedRow lies outside the slots as well as when its slot is empty.
SoundSourceRow* Sndanal::selected() const {
    if (selectedRow < 0 || selectedRow >= SOUND_SOURCE_SLOTS) return nullptr;
    return sourceRows[selectedRow].get();
}

void Sndanal::selectRow(int k) {
    if (k < 0 || k >= SOUND_SOURCE_SLOTS) return;
    if (SoundSourceRow* row = sourceRows[k].get()) row->select();
}

// Draws the selected row's current frame. The knob follows the frame unless the player is dragging
// it, and the slider value is the knob's offset from SOUND_KNOB_LEFT.
void Sndanal::redrawWave() {
    SoundSourceRow* row = selected();
    if (!row) return;
    soundShowWaveFrame(movieName, row->current);
    SoundSlider* bar = slider.get();
    if (bar && !bar->dragging) {
        const int knobX = soundKnobX(row->current, row->first, row->last);
        bar->value = knobX - SOUND_KNOB_LEFT;
        if (Marker* knob = bar->knob.get()) {
            knob->knobX = knobX;
            knob->setPosition(knobX, knob->knobY);
        }
    }
    flushInputMessages();
}

// ---------------------------------------------------------------- play and stop

int32_t Sndanal::playingFrame() const {
    const SoundSourceRow* row = selected();
    const int32_t frame = gameMovie ? gameMovie->currentFrame() : 0;
    return row ? soundClampFrame(frame, row->first, row->last) : frame;
}

// While playing, pauses the movie to read where it stopped and stores that frame as the row's
// current frame. It clears the client before stopping the movie, so the play button's cue and
// playEnded do not run.
void Sndanal::stopIfPlaying() {
    if (!playing) return;
    if (gameMovie) {
        gameMovie->pause(0);
        if (SoundSourceRow* row = selected()) row->current = playingFrame();
        gameMovie->resume();
        gameMovie->client = nullptr;
        gameMovie->stop();
    }
    scrGrabRect(WAVE_X, WAVE_Y, WAVE_WIDTH, WAVE_HEIGHT);
    afterStop();
}

void Sndanal::afterStop() {
    playing = 0;
    setButtonCel(playButton.get(), BUTTON_UP);
    setButtonCel(stopButton.get(), BUTTON_DISABLED);
    setButtonCel(ownButton(*this), BUTTON_UP);
    if (SoundSpeaker* s = speaker.get()) s->stop();
}

void Sndanal::stop() { stopIfPlaying(); }

// Ignored while already playing, with no selected row or with no movie. A row at or past its last
// frame restarts from its first frame.
void Sndanal::play() {
    SoundSourceRow* row = selected();
    if (playing || !row || !gameMovie) return;
    if (row->current >= row->last) row->current = row->first;
    playing = 1;
    setButtonCel(ownButton(*this), BUTTON_DISABLED);
    sfxSetBlankOnPlay(0);
    gameMovie->setRange(row->current, row->last);
    setButtonCel(playButton.get(), BUTTON_DISABLED);
    setButtonCel(stopButton.get(), BUTTON_UP);
    if (SoundSpeaker* s = speaker.get()) s->start();
    gameMovie->playAt(movieName, WAVE_X, WAVE_Y, playButton.get(), MOVIE_OWN_SIZE_KEEP_OPEN, 0);
}

// A natural end leaves the row on its last frame, so the next play restarts from the first.
void Sndanal::playEnded() {
    if (!playing) return;
    if (SoundSourceRow* row = selected()) row->current = row->last;
    afterStop();
    // The client goes first: the stop's own end notice cues nobody, so this
    // runs once.
    if (gameMovie) {
        gameMovie->client = nullptr;
        gameMovie->stop();
    }
    scrGrabRect(WAVE_X, WAVE_Y, WAVE_WIDTH, WAVE_HEIGHT);
}

// ---------------------------------------------------------------- stepping and the slider

void Sndanal::stepBack() {
    stopIfPlaying();
    SoundSourceRow* row = selected();
    if (!row || row->current <= row->first) return;
    --row->current;
    redrawWave();
}

void Sndanal::stepForward() {
    stopIfPlaying();
    SoundSourceRow* row = selected();
    if (!row || row->current >= row->last) return;
    ++row->current;
    redrawWave();
}

// Clamps the pointer to the knob's travel; a pointer far to the left gives value 0. It sets the
// row's current frame from the knob position but leaves the redraw to endDrag.
void Sndanal::dragTo(int x) {
    SoundSlider* bar = slider.get();
    SoundSourceRow* row = selected();
    if (!bar || !row) return;
    const int knobX = std::clamp(x, SOUND_KNOB_LEFT, SOUND_KNOB_LEFT + SOUND_KNOB_TRAVEL);
    bar->value = knobX - SOUND_KNOB_LEFT;
    if (Marker* knob = bar->knob.get()) {
        knob->knobX = knobX;
        knob->setPosition(knobX, knob->knobY);
    }
    row->current = soundFrameAtKnob(knobX, row->first, row->last);
}

// Shifts lastMarkFrame off its stored value before redrawing. doit lays out the strip again
// whenever the frame differs from lastMarkFrame.
void Sndanal::endDrag() {
    if (SoundSlider* bar = slider.get()) bar->dragging = 0;
    ++lastMarkFrame;
    redrawWave();
    flushInputMessages();
}

// Catches a left release outside the slider so that a drag still ends. It returns 0, so the event
// is not consumed.
int Sndanal::onEvent(EventRecord*) {
    SoundSlider* bar = slider.get();
    if (bar && bar->dragging && eventType == EVENT_LEFT_UP) {
        ObjectRun run(this);
        endDrag();
    }
    return 0;
}

// ---------------------------------------------------------------- marks

void Sndanal::hideMarks() {
    for (auto& point : marks)
        if (ScreenView* view = point.get()) view->hide();
}

void Sndanal::setMarkButton(int loop, int cel) {
    if (SoundButton* button = markButton.get()) {
        button->setLoop(loop);
        button->setCel(cel);
    }
}

void Sndanal::showIndicator(int cel) {
    if (ScreenView* indicator = markIndicator.get()) {
        indicator->setCel(cel);
        if (cel == 0) indicator->hide();
        else indicator->show();
    }
}

// The first press sets both the start and the anchor to the current frame, raised to the row's
// first frame, and shows the centre mark. A second press on the anchor frame is ignored. Any other
// second press disables the button and fixes the selection; the end itself is set by the strip
// layout.
void Sndanal::mark() {
    stopIfPlaying();
    SoundSourceRow* row = selected();
    if (!row) return;
    if (markStart == SOUND_NO_MARK) {
        markStart = markAnchor = std::max(row->current, row->first);
        if (ScreenView* centre = marks[0].get()) centre->show();
        setMarkButton(kLoopSecondMark, BUTTON_UP);
        showIndicator(1);
        return;
    }
    if (row->current == markAnchor) return;
    setMarkButton(kLoopFirstMark, BUTTON_DISABLED);
    showIndicator(2);
    selectionFixed = 1;
}

// Resets all three marks to SOUND_NO_MARK and turns off the lamp, the indicator and the identify
// button. The mark button comes back only while the first row is selected.
void Sndanal::clearMarks() {
    markStart = markAnchor = markEnd = SOUND_NO_MARK;
    selectionFixed = 0;
    hideMarks();
    if (selectedRow == 0) setMarkButton(kLoopFirstMark, BUTTON_UP);
    if (ScreenView* l = lamp.get()) {
        l->setCel(0);
        l->hide();
    }
    setButtonCel(idButton.get(), BUTTON_DISABLED);
    if (ScreenView* indicator = markIndicator.get()) {
        indicator->setCel(0);
        indicator->hide();
    }
}

// Hands the marks and the frame to soundLayOutStrip. The start and end it returns are written
// back, but the anchor is not. Only the points it flags as shown are redisplayed.
void Sndanal::layOutStrip(int32_t frame) {
    hideMarks();
    SoundMarks state{markStart, markAnchor, markEnd, selectionFixed != 0};
    const SoundStrip strip = soundLayOutStrip(state, frame);
    markStart = state.start;
    markEnd = state.end;
    if (ScreenView* l = lamp.get()) {
        l->setCel(0);
        if (strip.lampShown) l->show();
        else l->hide();
    }
    // While the lamp sequence runs the identify button stays off.
    if (SoundIdentifyButton* id = idButton.get(); id && !id->script)
        id->setCel(strip.identifyEnabled ? BUTTON_UP : BUTTON_DISABLED);
    for (int i = 0; i < SOUND_MARK_POINTS; ++i)
        if (ScreenView* point = marks[i].get(); point && strip.shown[i]) point->show();
}

// While loaded, the frame is the movie's frame during play and the row's current frame otherwise.
// During play the knob is moved to follow it.
void Sndanal::doit() {
    if (loaded_ && !isDoomed()) {
        SoundSourceRow* row = selected();
        const int32_t frame = playing ? playingFrame() : row ? row->current : 0;
        SoundSlider* bar = slider.get();
        if (playing && bar && row) {
            if (Marker* knob = bar->knob.get()) {
                knob->knobX = soundKnobX(frame, row->first, row->last);
                knob->setPosition(knob->knobX, knob->knobY);
            }
        }
        if (bar && bar->dragging) {
            hideMarks();
        } else {
            // A drag hides the strip. Otherwise the strip is laid out again only for the first
            // row, and only when the frame has changed.
            if (selectedRow == 0 && frame != lastMarkFrame) layOutStrip(frame);
            lastMarkFrame = frame;
        }
    }
    ToolScreen::doit();
}

// ---------------------------------------------------------------- the map

void Sndanal::openMap() {
    stopIfPlaying();
    saveState();
    if (!currentPuzzle) return;
    currentPuzzle->dispose();
    makeScreen(TOOL_MAP, std::string());
}

// ---------------------------------------------------------------- saving and restoring

void Sndanal::saveState() {
    // soundInfoFor gives the record to fill; without one nothing is kept.
    if (!loaded_) return;   // nothing worth keeping before the recording loads
    sndinfo* record = soundInfoFor(recording);
    if (!record) return;
    for (int k = 0; k < SOUND_SOURCE_SLOTS; ++k) {
        SoundRowImage& image = record->rows[k];
        // Each slot is zeroed first, so an empty slot keeps last at 0, which restore reads as no
        // row.
        image = SoundRowImage{};
        const SoundSourceRow* row = sourceRows[k].get();
        if (!row) continue;
        std::memcpy(image.label, row->text, sizeof image.label);
        image.rowIndex = row->rowIndex;
        image.current = row->current;
        image.first = row->first;
        image.last = row->last;
        image.selected = row->selected;
        image.highlighted = row->highlighted;
        image.page = row->page;
        image.sourceId = row->sourceId;
        image.hasFolder = row->folder.get() ? 1 : 0;
    }
    record->lastMarkFrame = lastMarkFrame;
    record->recording = recording;
    record->markAnchor = markAnchor;
    record->markStart = markStart;
    record->markEnd = markEnd;
    record->selectedRow = selectedRow;
    std::memcpy(record->movieName, movieName, sizeof record->movieName);
    if (SoundSlider* bar = slider.get()) {
        record->knobX = bar->knob.get() ? bar->knob->knobX : 0;
        record->sliderValue = bar->value;
    }
}

// Loads the recording's data before rebuilding any rows. A slot with last 0 is skipped, and a
// rebuilt row takes its slot number as its index.
void Sndanal::restore(sndinfo& record) {
    recording = record.recording;
    loadData();
    for (int k = 0; k < SOUND_SOURCE_SLOTS; ++k) {
        const SoundRowImage& image = record.rows[k];
        if (image.last == 0) continue;
        auto* row = new SoundSourceRow;
        std::memcpy(row->text, image.label, sizeof row->text);
        // Labels and the movie name are forced to end in a terminator, whatever the record held.
        row->text[sizeof row->text - 1] = '\0';
        row->rowIndex = k;
        row->current = image.current;
        row->first = image.first;
        row->last = image.last;
        row->selected = image.selected;
        row->page = image.page;
        row->sourceId = image.sourceId;
        row->setPosition(k);
        row->setHighlight(image.highlighted);
        sourceRows[k] = row;
        if (image.hasFolder) row->addFolder();
    }
    // Stored one below the saved value, so that the first doit sees a frame change and lays out
    // the strip.
    lastMarkFrame = record.lastMarkFrame - 1;
    markAnchor = record.markAnchor;
    markStart = record.markStart;
    markEnd = record.markEnd;
    selectionFixed = 0;
    if (markStart != SOUND_NO_MARK) {
        setMarkButton(kLoopSecondMark, BUTTON_UP);
        showIndicator(1);
    }
    updateMapButton();
    // A saved selection outside the slots is clamped into range. Any row but the first keeps the
    // mark button disabled.
    selectedRow = std::clamp(record.selectedRow, 0, SOUND_SOURCE_SLOTS - 1);
    if (selectedRow != 0) setMarkButton(kLoopFirstMark, BUTTON_DISABLED);
    std::memcpy(movieName, record.movieName, sizeof movieName);
    movieName[sizeof movieName - 1] = '\0';
    if (SoundSourceRow* row = selected()) rowLength = row->last - row->first;
    redrawWave();
}

// ---------------------------------------------------------------- giving back

void Sndanal::releaseHeld() {
    if (released_) return;
    released_ = true;
    for (auto& row : sourceRows)
        if (SoundSourceRow* r = row.get()) {
            row = nullptr;
            r->dispose();
        }
    if (gameMovie) {
        gameMovie->client = nullptr;
        gameMovie->stop();
    }
    curUseSpriteCursor();
    if (currentSndanal.get() == this) currentSndanal = nullptr;
    movieTakeBackSoundDriver();
    for (int k = 0; k < 4; ++k)
        if (locked_[k]) resUnlock(SOUND_VIEW_BACKDROP + k, RES_VIEW);
    std::fill(std::begin(locked_), std::end(locked_), false);
    playing = 0;
    if (storyFlags) flagClear(FLAG_VIDEO_TOOL_OPEN);
}

// A doomed screen is not disposed again. While puzzle objects exist, the host's report button is
// shown again and the screen's own report button is disposed.
void Sndanal::dispose() {
    if (isDoomed()) return;
    ObjectRun run(this);
    if (puzzleObjects) {
        if (ReportButton* chrome = reportButton.get()) chrome->show();
        if (ReportButton* own = ownReportButton.get()) {
            ownReportButton = nullptr;
            own->dispose();
        }
    }
    releaseHeld();
    ToolScreen::dispose();
}

// ---------------------------------------------------------------- the factory

namespace {

// Refuses recordings outside SOUND_RECORDING_COUNT, and refuses to build the screen when there is
// no puzzle.
ToolScreen* makeSoundScreen(int recording) {
    if (recording < 0 || recording >= SOUND_RECORDING_COUNT || !currentPuzzle) return nullptr;
    return new Sndanal(recording);
}

// The other video tools' answers, kept when the sound tool takes the hooks
// over: each tool answers for itself and hands the rest on.
bool (*busyBefore)() = nullptr;
Script* (*redrawBefore)(int) = nullptr;

// Busy while this screen plays; otherwise the hook installed before this one decides.
bool soundScreenBusy() {
    const Sndanal* screen = currentSndanal.get();
    if (screen && screen->playing) return true;
    return busyBefore && busyBefore();
}

// Report code 57 belongs to the footage viewer, which redraws itself.
Script* makeRedrawScript(int reportCode) {
    if (reportCode == 57) return redrawBefore ? redrawBefore(reportCode) : nullptr;
    return new RedrawScript;
}

} // namespace

RedrawScript::RedrawScript() { name = "redrawscript"; }

// Waits SOUND_REPEAT_TICKS before redrawing the wave, then disposes itself either way.
void RedrawScript::enterState(int) {
    if (state == 0) {
        ticks = SOUND_REPEAT_TICKS;
        return;
    }
    // The screen may have gone meanwhile (Back, another tool, the host).
    if (Sndanal* screen = currentSndanal.get(); screen && screen->loaded() && !screen->isDoomed()) {
        ObjectRun run(screen);
        screen->redrawWave();
    }
    dispose();
}

// Clears the current screen and every kept sndinfo record.
void soundAnalysisResetGlobals() {
    currentSndanal = nullptr;
    std::fill(std::begin(sndinfoTable), std::end(sndinfoTable), nullptr);
}

// A hook already pointing here is not saved as its own predecessor, so booting twice cannot make a
// hook call itself.
void soundAnalysisBoot() {
    soundAnalysisResetGlobals();
    registerScreen(ScreenClass::SoundAnalysis, makeSoundScreen);
    if (gameServices.toolScreenBusy != soundScreenBusy) {
        busyBefore = gameServices.toolScreenBusy;
        gameServices.toolScreenBusy = soundScreenBusy;
    }
    if (toolRedrawScript != makeRedrawScript) {
        redrawBefore = toolRedrawScript;
        toolRedrawScript = makeRedrawScript;
    }
}
