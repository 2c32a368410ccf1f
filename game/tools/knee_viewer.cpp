// The footage viewer: its screen, buttons, the script that shows the first
// frame, and the hooks through which the host and the report form reach it.
#include "game/tools/knee_viewer.h"

#include <string>

#include "dvelt/gfx/cursor.h"
#include "dvelt/gfx/winport.h"
#include "dvelt/movie/sfx.h"
#include "dvelt/res/advres.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/objects/list.h"
#include "game/framework/game/main_game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/toolhost/screen_factory.h"
#include "game/framework/game/services.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/input/user.h"
#include "game/framework/toolhost/widgets.h"
#include "game/framework/hypertext/email_send.h"
#include "game/framework/hypertext/reports.h"
#include "game/tools/image_puzzles.h"

// The constructor sets this, and dispose and the destructor clear it. Buttons and the host hooks
// reach the screen only through it.
ObjectRef<KneeViewer> currentKneeViewer;

namespace {

constexpr int kBackdropView = 675, kButtonView = 676;
constexpr int kHelpPage = 92700;
constexpr int kFirstFrameTicks = 2, kFirstFrameSeconds = 2;
constexpr int kArrowCursor = 0;

// This runs after every time the movie has drawn into the film window: the first frame, the end of
// play, and stop.
void grabWindow() { scrGrabRect(KNEE_WINDOW_X, KNEE_WINDOW_Y, KNEE_WINDOW_WIDTH, KNEE_WINDOW_HEIGHT); }

void setReportCel(KneeViewer& viewer, int cel) {
    if (ReportButton* own = viewer.report.get()) own->setCel(cel);
}

// Hooks the framework and the form call: the host's busy word and the
// form's redraw script for this screen's report code; both hand on what
// another tool installed before.
bool (*busyBefore)() = nullptr;
Script* (*redrawBefore)(int) = nullptr;

// The viewer counts as busy while its film plays. Otherwise the question goes on to whatever hook
// was installed before it, and with none it answers false.
bool viewerBusy() {
    if (KneeViewer* viewer = currentKneeViewer.get(); viewer && viewer->playing) return true;
    return busyBefore && busyBefore();
}

// The form asks for a redraw script by report code. Only KNEE_TOOL gets a KneeDrawScript; any
// other code goes to the previous hook, or gets null.
Script* redrawScript(int reportCode) {
    if (reportCode == KNEE_TOOL) return new KneeDrawScript;
    return redrawBefore ? redrawBefore(reportCode) : nullptr;
}

ToolScreen* makeFromFactory(int) { return new KneeViewer; }

} // namespace

// ---------------------------------------------------------------- the screen

KneeViewer::KneeViewer() {
    name = "knee";
    inputMode = MODE_TOOL_SCREEN;
    // The controls are switched off here, and KneeScript switches them back on once the first
    // frame is shown.
    curUseSystemCursor(kArrowCursor);
    if (currentUser) currentUser->setControls(0);
    if (ReportButton* chrome = reportButton.get()) chrome->hide();
    currentKneeViewer = this;
    // The backdrop is stamped into the screen and its object disposed at once, so the picture
    // stays without an object behind it.
    auto* backdrop = new ScreenView;
    backdrop->initView(0, 15, kBackdropView, 0, 0);
    backdrop->makeOpaque();
    backdrop->stamp();
    backdrop->dispose();
    // The host's report button is hidden above and replaced by the screen's own
    // ImageReportButton37. dispose reverses both.
    report = new ImageReportButton37;
    playButton = new KneeButton(KneeButton::Play, 387, 92, 1, "kneeplaybutt");
    new KneeButton(KneeButton::Stop, 387, 166, 2, "kneestopbutt");
    new KneeButton(KneeButton::HandOver, 397, 307, 0, "kneeiabutt");
    init(KNEE_TOOL);
    pageState[1] = kHelpPage;
    if (storyFlags) storyFlags->set(FLAG_VIDEO_TOOL_OPEN);
    // The script is attached to the host rather than this screen. If it is cut short, its
    // destructor still gives the controls back.
    if (currentPuzzle) currentPuzzle->attachScript(new KneeScript);
}

KneeViewer::~KneeViewer() {
    if (currentKneeViewer.get() == this) currentKneeViewer = nullptr;
}

void KneeViewer::dispose() {
    ObjectRun run(this);
    // The movie's end would cue a button that is going with this screen.
    if (gameMovie) {
        gameMovie->client = nullptr;
        gameMovie->stop();
    }
    playing = 0;
    if (currentKneeViewer.get() == this) currentKneeViewer = nullptr;
    if (soundDriverReleased) movieTakeBackSoundDriver();
    soundDriverReleased = 0;
    curUseSpriteCursor();
    // The host's report button comes back, and the screen's own is disposed, only while the host's
    // kept objects exist.
    if (puzzleObjects) {
        if (ReportButton* chrome = reportButton.get()) chrome->show();
        if (ImageReportButton37* own = report.get()) own->dispose();
    }
    if (storyFlags) storyFlags->clear(FLAG_VIDEO_TOOL_OPEN);
    ToolScreen::dispose();
}

// A second press while the film plays does nothing. A film at its end starts over: after playEnded
// sets currentFrame to 380, the next play runs from 0 to 380. The report button is disabled for
// the length of the play. playButton is the movie's client, so the film's end reaches playEnded
// through KneeButton::cue.
void KneeViewer::play() {
    if (playing || !gameMovie) return;
    if (currentFrame >= lastFrame) currentFrame = 0;
    playing = 1;
    setReportCel(*this, BUTTON_DISABLED);
    gameMovie->setRange(currentFrame, lastFrame);
    if (!gameMovie->playAt(KNEE_MOVIE, KNEE_WINDOW_X, KNEE_WINDOW_Y, playButton.get(), MOVIE_DOUBLE_CLOSE, 0)) {
        // A film that cannot be played leaves the screen as it was.
        gameMovie->client = nullptr;
        playing = 0;
        setReportCel(*this, BUTTON_UP);
    }
}

void KneeViewer::playEnded() {
    grabWindow();
    playing = 0;
    // After a full play currentFrame equals lastFrame, which makes the next play restart at 0.
    currentFrame = lastFrame;
    setReportCel(*this, BUTTON_UP);
}

void KneeViewer::stop() {
    if (!playing || !gameMovie) return;
    // The movie is paused only to read its frame, then resumed and stopped. The client is cleared
    // first so that stopping does not cue playEnded, which would move currentFrame to the end. The
    // next play then continues from the frame read here.
    gameMovie->pause(0);
    currentFrame = gameMovie->currentFrame();
    gameMovie->resume();
    gameMovie->client = nullptr;
    gameMovie->stop();
    playing = 0;
    setReportCel(*this, BUTTON_UP);
    grabWindow();
}

void KneeViewer::handOver() {
    if (!currentPuzzle) return;
    // The host goes first and image puzzle 37 is made after it.
    currentPuzzle->dispose();
    makeImagePuzzle(37);
}

// ---------------------------------------------------------------- buttons

KneeButton::KneeButton(Kind buttonKind, int atX, int atY, int buttonLoop, const char* objectName)
    : kind(buttonKind) {
    initView(atX, atY, kButtonView, buttonLoop, 0);
    name = objectName;
    // Hints are indexed by Kind, so this order must match Play, Stop, HandOver.
    static constexpr const char* kHints[] = {"Play footage.", "Stop footage.", "Import data into Image analysis."};
    new HintFeature(left, top, width, height, kHints[buttonKind]);
}

void KneeButton::action() {
    ObjectRun run(this);
    KneeViewer* viewer = currentKneeViewer.get();
    if (!viewer) return;
    if (kind == Play) viewer->play();
    if (kind == Stop) viewer->stop();
    if (kind == HandOver) viewer->handOver();
}

void KneeButton::cue() {
    // Only the play button is the movie's client, so a cue to the other buttons is ignored.
    if (kind != Play) return;
    if (KneeViewer* viewer = currentKneeViewer.get()) viewer->playEnded();
}

// ---------------------------------------------------------------- the first frame

KneeScript::KneeScript() { name = "Kneescript"; }

KneeScript::~KneeScript() {
    // Cut short with its host: the controls still come back.
    if (!finished && !quitting && currentUser) currentUser->setControls(1);
}

void KneeScript::enterState(int) {
    // State 0 waits 2 ticks. State 1 silences game sound when any plays, draws frame 0 of the film
    // and keeps it with grabWindow, then waits 2 seconds. If the film does not open, the window is
    // still grabbed. Any later state ends the script.
    switch (state) {
    case 0:
        ticks = kFirstFrameTicks;
        break;
    case 1: {
        if (sounds && !sounds->isEmpty()) movieSilenceGameSound();
        const std::string path = resStreamPath(677, RES_AVI);
        if (sfxOpenMovie(path.c_str(), KNEE_WINDOW_X, KNEE_WINDOW_Y, 0)) {
            sfxBlankInterlace();
            sfxShowMovieFrame(0);
            sfxCloseMovie();
        }
        grabWindow();
        seconds = kFirstFrameSeconds;
        break;
    }
    default:
        // finished is set before dispose so the destructor does not give the controls back a
        // second time.
        finished = true;
        flushInputMessages();
        if (currentUser) currentUser->setControls(1);
        dispose();
        break;
    }
}

// ---------------------------------------------------------------- boot

void kneeViewerResetGlobals() { currentKneeViewer = nullptr; }

void kneeViewerBoot() {
    kneeViewerResetGlobals();
    registerScreen(ScreenClass::KneeViewer, makeFromFactory);
    // Each hook is installed only when it is not already in place. Booting twice would otherwise
    // store the viewer's own hook as the previous one, and the hook would then call itself without
    // end.
    if (gameServices.toolScreenBusy != viewerBusy) {
        busyBefore = gameServices.toolScreenBusy;
        gameServices.toolScreenBusy = viewerBusy;
    }
    if (toolRedrawScript != redrawScript) {
        redrawBefore = toolRedrawScript;
        toolRedrawScript = redrawScript;
    }
}
