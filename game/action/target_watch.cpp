// The target watch's screen and objects. Its scripts are in
// target_watch_scripts.cpp.
#include "game/action/target_watch.h"

#include "dvelt/gfx/cursor.h"
#include "dvelt/res/advres.h"
#include "game/action/target_watch_scripts.h"
#include "game/framework/views/cycle.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/movie/movie.h"
#include "game/framework/toolhost/screen_factory.h"
#include "game/framework/input/user.h"
#include "game/framework/toolhost/widgets.h"
#include "game/framework/hypertext/browser.h"
#include "game/framework/hypertext/reports.h"

namespace action {

namespace {

constexpr int kArrowCursor = 10;   // curUseSystemCursor: any kind but the wait cursor
constexpr int kQuitAlertX = 4, kQuitAlertY = 19, kQuitAlertLoop = 3, kQuitAlertCel = 3;
constexpr int kKillView = 911, kKillLoop = 1;
constexpr int kNahView = 904, kNahLoop = 2;
constexpr int kLiveLoop = 0;

// Does nothing when no story flags exist yet.
void setFlag(int n, bool on) {
    if (!storyFlags) return;
    if (on) storyFlags->set(n);
    else storyFlags->clear(n);
}

// Locks only a view that loads. The result is kept so releaseViews unlocks only what was locked.
bool lockView(int view) {
    if (!resGet(view, RES_VIEW)) return false;
    return resLock(view, RES_VIEW) != 0;
}

}  // namespace

// Null when the current watch object is not a TargetWatch.
TargetWatch* currentWatch() { return dynamic_cast<TargetWatch*>(currentTargetWatch); }

// ---------------------------------------------------------------- figures and marker

CrowdFigure::CrowdFigure(const CrowdFigureData& row) : data(row), waypoint(row.firstIndex) {
    name = row.name;
    x = row.start.x;
    y = row.start.y;
    view = WATCH_SPRITE_VIEW;
    loop = WATCH_FIGURE_LOOP;
    cel = row.cel;
    // Only walking figures get a step size and the beat script; the others stay where they were
    // drawn.
    if (row.walks) setStep(1, 1);
    draw();
    join();
    if (row.walks) attachScript(makeBeatScript());
}

WatchMarker::WatchMarker() {
    name = "Me";
    interval = WATCH_MARKER_CYCLE;
    setStep(1, 1);
    initView(WATCH_MARKER_START.x, WATCH_MARKER_START.y, WATCH_SPRITE_VIEW, WATCH_MARKER_LOOP, 0);
    attachScript(makeMarkerBlinkScript());
}

// This object is both mover client and cue target, so arrival calls cue.
void WatchMarker::walk() { attachMover(new MoveTo(targetX, targetY, this, this)); }

void WatchMarker::doit() {
    if (mover) {
        MarkerWalk m{x, y, targetX, targetY, detourX, detourY, resume};
        // When watchPushMarker changes the walk, the marker jumps to the returned position and
        // heads for the detour point. The returned resume tells cue to go on to the real target
        // afterwards.
        if (watchPushMarker(m, xStep, yStep)) {
            detourX = m.detourX;
            detourY = m.detourY;
            resume = m.resume;
            setPosition(m.x, m.y);
            attachMover(new MoveTo(detourX, detourY, this, this));
        }
    }
    Actor::doit();
}

void WatchMarker::cue() {
    // A plain arrival has resume 0 and stops; after a detour, the walk to targetX and targetY
    // starts again.
    if (!resume) return;
    resume = 0;
    walk();
}

SignalMarker::SignalMarker(int signalLoop, WatchPoint at) {
    name = "SignalMarker";
    interval = WATCH_SIGNAL_CYCLE;
    // Hidden until showSignals turns it on.
    initView(at.x, at.y, WATCH_SPRITE_VIEW, signalLoop, 0);
    hide();
}

// ---------------------------------------------------------------- toggles

WatchToggle::WatchToggle(const char* objectName, const WatchToggleBox& box) {
    name = objectName;
    setRect(box.x, box.y, box.width, box.height);
}

int WatchToggle::onEvent(EventRecord* event) {
    TargetWatch* watch = currentWatch();
    // Ignored until the watch is live and the screen's controls are on. Only a left release inside
    // the box acts, and it consumes the event.
    if (!event || !watch || watch->words.notLive || !screenControlsOn()) return 0;
    if (eventType != EVENT_LEFT_UP || !containsPoint(event->x, event->y)) return 0;
    ObjectRun run(this);
    action();
    return 1;
}

void WatchToggle::action() {}

FrequencyToggle::FrequencyToggle() : WatchToggle("FrequencyToggle", WATCH_FREQUENCY_TOGGLE) {}

void FrequencyToggle::action() {
    TargetWatch* watch = currentWatch();
    if (!watch) return;
    if (watch->words.frequencyShown) {
        watch->words.frequencyShown = 0;
        watch->showSignals(false);
    } else {
        watch->words.frequencyShown = 1;   // the markers appear with the scan
    }
    // A new RedSquare restamps the plan picture for the new words and sets figure visibility.
    new RedSquare(*watch);
}

FiguresToggle::FiguresToggle() : WatchToggle("FiguresToggle", WATCH_FIGURES_TOGGLE) {}

void FiguresToggle::action() {
    TargetWatch* watch = currentWatch();
    if (!watch) return;
    watch->words.figuresShown = watch->words.figuresShown ? 0 : 1;
    new RedSquare(*watch);
}

// ---------------------------------------------------------------- answer buttons and pictures

KillButton::KillButton() {
    name = "kill";
    initView(WATCH_KILL_AT.x, WATCH_KILL_AT.y, kKillView, kKillLoop, 0);
    makeOpaque();
}

void KillButton::action() {
    TargetWatch* watch = currentWatch();
    if (!watch || !gameMovie) return;
    gameMovie->pause(0);
    // The paused frame goes into words.stopFrame, and watchKill's verdict for it picks the hit or
    // mob script.
    const int32_t frame = gameMovie->currentFrame();
    watch->words.stopFrame = frame;
    watch->attachScript(watchKill(frame) == KillAnswer::Hit ? makeHitScript() : makeMobScript());
}

void KillButton::dispose() {
    // Clears the watch's reference only when it still points at this button.
    if (TargetWatch* watch = currentWatch(); watch && watch->killButton.get() == this) watch->killButton = nullptr;
    ScreenButton::dispose();
}

NahButton::NahButton() {
    name = "Nah";
    initView(WATCH_NAH_AT.x, WATCH_NAH_AT.y, kNahView, kNahLoop, 0);
    makeOpaque();
    attachScript(makeNahBlinkScript());
}

void NahButton::action() {
    // Cuts the running clip short: its last frame again, to the same client,
    // so the closing script goes on at once.
    if (!gameMovie || !gameMovie->open) return;
    Object* client = gameMovie->client.get();
    gameMovie->pause(0);
    const int32_t frame = gameMovie->currentFrame();
    // The client is detached before resume and stop, then handed back to play with the new range.
    gameMovie->client = nullptr;
    gameMovie->resume();
    gameMovie->stop();
    const WatchRange range = watchNahRange(frame);
    gameMovie->setRange(range.first, range.last);
    gameMovie->play(WATCH_FEED_MOVIE, client, 0, MOVIE_DOUBLE_KEEP_OPEN, 0);
}

void NahButton::dispose() {
    // The blink script is detached before disposal.
    attachScript(nullptr);
    if (TargetWatch* watch = currentWatch(); watch && watch->nahButton.get() == this) watch->nahButton = nullptr;
    ScreenButton::dispose();
}

LiveLight::LiveLight() {
    name = "live";
    initView(WATCH_LIVE_AT.x, WATCH_LIVE_AT.y, WATCH_SPRITE_VIEW, kLiveLoop, 0);
    attachScript(makeLiveLightScript());
}

RedSquare::RedSquare(TargetWatch& watch) {
    name = "RedSquare";
    // The cel comes from watchPlanCel over the watch's words, so the stamped plan follows the
    // toggles.
    initView(WATCH_PLAN_AT.x, WATCH_PLAN_AT.y, WATCH_PLAN_VIEW, 0, watchPlanCel(watch.words));
    makeOpaque();
    stamp();
    watch.showFigures(watch.words.figuresShown != 0);
    dispose();   // the picture stays in the screen, the sprite goes
}

// ---------------------------------------------------------------- TargetWatch

TargetWatch::TargetWatch() {
    name = "TargetWatch";
    setFlag(FLAG_TARGET_WATCH_OPEN, true);
    init(WATCH_TOOL);
    pageState[1] = WATCH_HELP_PAGE;
    setFlag(FLAG_TARGET_FOUND, true);
    setFlag(FLAG_TARGET_CONFIRMED, true);
    // Set before the toggles and buttons exist, because their handlers find the screen through
    // currentWatch.
    currentTargetWatch = this;
    curUseSystemCursor(CUR_WAIT);
    words = WatchState{};
    if (ReportButton* report = reportButton.get()) report->dispose();
    reportButton = nullptr;
    if (IntrPuzzButton* comlink = comlinkButton.get()) comlink->dispose();
    comlinkButton = nullptr;
    if (IntrPuzzButton* home = webHomeButton.get()) home->setCel(BUTTON_DISABLED);
    spritesLocked_ = lockView(WATCH_SPRITE_VIEW);
    new FiguresToggle;
    new FrequencyToggle;
    size_t s = 0;
    // s runs across all groups, and each group takes count consecutive points starting at its
    // first.
    for (const SignalGroup& group : WATCH_SIGNAL_GROUPS)
        for (int i = 0; i < group.count; ++i, ++s)
            signals[s] = new SignalMarker(group.loop, WATCH_SIGNALS[static_cast<size_t>(group.first + i)]);
    planLocked_ = lockView(WATCH_PLAN_VIEW);
    words.figuresShown = 0;
    words.frequencyShown = 0;
    // Figures start hidden and appear only when startLive finds figuresShown set.
    for (size_t f = 0; f < WATCH_FIGURES.size(); ++f) {
        figures[f] = new CrowdFigure(WATCH_FIGURES[f]);
        figures[f]->hide();
    }
    marker = new WatchMarker;
    liveLight = new LiveLight;
    new RedSquare(*this);
    // notLive makes the toggles ignore clicks until the feed goes live.
    words.notLive = 1;
    marker->hide();
    hideChrome();
    attachScript(makeOpeningScript());
    if (currentPuzzle) currentPuzzle->attachScript(makeScanScript());
}

TargetWatch::~TargetWatch() {
    // releaseViews clears its flags, so running it here after dispose unlocks nothing twice.
    if (currentTargetWatch == this) currentTargetWatch = nullptr;
    releaseViews();
}

void TargetWatch::releaseViews() {
    if (planLocked_) resUnlock(WATCH_PLAN_VIEW, RES_VIEW);
    if (spritesLocked_) resUnlock(WATCH_SPRITE_VIEW, RES_VIEW);
    planLocked_ = spritesLocked_ = false;
}

void TargetWatch::dispose() {
    // The feed plays kept open: a screen closed under it (its host closed
    // from outside) stops it, or the sound driver it took would stay away.
    if (gameMovie && gameMovie->open) {
        gameMovie->client = nullptr;
        gameMovie->stop();
    }
    // Clears the open flag and restores the sprite cursor that the constructor replaced.
    setFlag(FLAG_TARGET_WATCH_OPEN, false);
    curUseSpriteCursor();
    releaseViews();
    if (currentTargetWatch == this) currentTargetWatch = nullptr;
    ToolScreen::dispose();
}

void TargetWatch::doit() {
    WatchMarker* me = marker.get();
    // Recomputed each frame from the marker's position; stopWatching reads it to choose the clip.
    words.atTarget = me && watchAtTarget(me->x, me->y) ? 1 : 0;
    ToolScreen::doit();
}

int TargetWatch::onEvent(EventRecord* event) {
    WatchMarker* me = marker.get();
    // watchClickMovesMarker decides from the words, the event type and y; an accepted click sends
    // the marker walking to it.
    if (!event || !me || !watchClickMovesMarker(words, eventType, event->y)) return 0;
    me->targetX = event->x;
    me->targetY = event->y;
    me->walk();
    return 1;
}

// True only while the attached script is the live feed script.
bool TargetWatch::feedPlaying() const { return isLiveFeedScript(script); }

void TargetWatch::showFigures(bool on) {
    for (const ObjectRef<CrowdFigure>& f : figures)
        if (CrowdFigure* figure = f.get()) on ? figure->show() : figure->hide();
}

void TargetWatch::showSignals(bool on) {
    for (const ObjectRef<SignalMarker>& s : signals)
        if (SignalMarker* signal = s.get()) on ? signal->show() : signal->hide();
}

// Both references are cleared, even for buttons already gone.
void TargetWatch::disposeAnswerButtons() {
    if (KillButton* kill = killButton.get()) kill->dispose();
    if (NahButton* nah = nahButton.get()) nah->dispose();
    killButton = nullptr;
    nahButton = nullptr;
}

// Answer buttons from a previous stop are removed. Figures and signals show only if their toggles
// are on, and the arrow cursor replaces the wait cursor.
void TargetWatch::startLive() {
    watchGoLive(words);
    disposeAnswerButtons();
    if (words.figuresShown) showFigures(true);
    if (words.frequencyShown) showSignals(true);
    if (WatchMarker* me = marker.get()) me->show();
    showChrome();
    attachScript(makeLiveFeedScript());
    curUseSystemCursor(kArrowCursor);
}

void TargetWatch::stopWatching() {
    ObjectRun run(this);
    const bool wasEnded = words.ended != 0;
    int32_t frame = 0;
    // A feed that already ended is not paused, and frame 0 goes to watchStop.
    if (!wasEnded && gameMovie) {
        gameMovie->pause(0);
        frame = gameMovie->currentFrame();
    }
    const bool closing = watchStop(words, frame, feedPlaying());
    if (words.figuresShown) showFigures(false);
    if (words.frequencyShown) showSignals(false);
    if (WatchMarker* me = marker.get()) me->hide();
    hideChrome();
    // The live objects are hidden either way. Only a closing stop brings the answer buttons and a
    // clip chosen by atTarget.
    if (!closing) return;
    killButton = new KillButton;
    nahButton = new NahButton;
    attachScript(words.atTarget ? makeTargetClipScript() : makeCrowdClipScript());
}

void TargetWatch::hideChrome() {
    // The alert is released from puzzleObjects before disposal so the list does not keep it.
    if (QuitAlert* alert = quitAlert.get()) {
        quitAlert = nullptr;
        if (puzzleObjects) puzzleObjects->release(alert);
        alert->dispose();
    }
    if (!puzzleObjects) return;
    for (Node* n = puzzleObjects->firstNode(); n; n = n->next)
        if (auto* v = dynamic_cast<View*>(n->element())) v->hide();
}

void TargetWatch::showChrome() {
    if (puzzleObjects)
        for (Node* n = puzzleObjects->firstNode(); n; n = n->next)
            if (auto* v = dynamic_cast<View*>(n->element())) {
                // The help button stays disabled while the watch is shown.
                if (v->name == "webhelp") v->setCel(BUTTON_DISABLED);
                v->show();
            }
    // A new quit alert each time; hideChrome disposes the previous one.
    quitAlert = new QuitAlert(kQuitAlertX, kQuitAlertY, VIEW_WEB_CHROME, kQuitAlertLoop, kQuitAlertCel);
    if (ReportButton* report = reportButton.get()) report->hide();
    if (IntrPuzzButton* comlink = comlinkButton.get()) comlink->hide();
}

// ---------------------------------------------------------------- boot

namespace {

// The factory ignores its argument and always makes a TargetWatch.
ToolScreen* makeFromFactory(int) { return new TargetWatch; }

}  // namespace

void targetWatchBoot() { registerScreen(ScreenClass::TargetWatch, makeFromFactory); }

}  // namespace action
