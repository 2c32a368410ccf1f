/*
 * Runs two sequences the office computers share, each as a Script whose states advance after the
 * ticks each one sets. The first is the catalogue: a drive sound and three pictures, then the
 * browser. The second lends both sound devices to an external program and takes them back 20 ticks
 * later. The launch keeps the interrupted track in launchResumeTrack between its two states so the
 * second can replay it. Each script's destructor undoes what a run cut short left behind.
 */
#include "game/rooms/shared/desk_computer.h"

#include <string>

#include "dvelt/shell/dirvelt.h"
#include "dvelt/shell/engine.h"
#include "dvelt/sound/winmush.h"
#include "dvelt/sound/winsndh.h"
#include "game/framework/sound/ambient.h"
#include "game/framework/story/flags.h"
#include "game/framework/game/game.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/room_music.h"
#include "game/framework/sound/sound_objects.h"
#include "game/framework/input/user.h"
#include "game/framework/hypertext/browser.h"
#include "game/framework/hypertext/html_page.h"
#include "platform/log.h"
#include "platform/settings.h"

// -1 means nothing to replay. State 0 of launchMarivell sets it, and it is cleared once the
// devices are back, by state 1 or by the destructor.
int launchResumeTrack = -1;

void deskComputerResetGlobals() { launchResumeTrack = -1; }

namespace {

constexpr int kDriveSound = 175;
constexpr int kCataloguePage = 99485;
constexpr int kLaterCataloguePage = 99730;
constexpr int kHandOverTicks = 20;

// Picture i is added in state i + 1; all three stay up until state 4 disposes them together.
constexpr ViewRow kDriveViews[] = {
    {.name = "EBMCatView24100", .view = 97627, .x = 0, .y = 16, .priority = 410, .opaque = true},
    {.name = "EBMCatView24100", .view = 97611, .x = 131, .y = 154, .priority = 410, .opaque = true},
    {.name = "EBMCatView24100", .view = 97612, .x = 156, .y = 189, .priority = 410, .opaque = true},
};
// Paired by index with kDriveViews: 20, 20, then 60 ticks before the browser opens.
constexpr int kDriveWaits[] = {20, 20, 60};

// Writes only when the platform has a log; otherwise the line is dropped.
void logLine(platform::LogLevel level, const std::string& text) {
    platform::Platform& p = engPlatform();
    if (p.log) p.log->write(level, text);
}

} // namespace

// ---------------------------------------------------------------- the catalogue

EBMCatScript24100::EBMCatScript24100() { name = "EBMCatScript24100"; }

// Disposes whatever a run cut short before state 4 or 5 still holds; disposeViews nulls each slot,
// so a second pass finds nothing.
EBMCatScript24100::~EBMCatScript24100() {
    disposeViews();
    if (Sound* s = sound_.get()) s->dispose();
}

void EBMCatScript24100::disposeViews() {
    for (auto& view : views_) {
        if (View* v = view.get()) v->dispose();
        view = nullptr;
    }
}

void EBMCatScript24100::enterState(int) {
    switch (state) {
    case 0:
        sound_ = new Sound;
        sound_->playNumberFor(kDriveSound, nullptr);
        // Input stays blocked through all three drive pictures and is unblocked only in state 4.
        if (gameObject) gameObject->blockInput();
        ticks = 60;
        break;
    case 1:
    case 2:
    case 3:
        views_[state - 1] = kitAddView(kDriveViews[state - 1]);
        ticks = kDriveWaits[state - 1];
        break;
    case 4: {
        if (gameObject) gameObject->unblockInput();
        disposeViews();
        // This state sets no ticks; the Web, with this script as its client, is what leads to
        // state 5.
        auto* web = new Web;
        web->client = this;
        new HTMLPage(flagTest(FLAG_CATALOGUE_LATER) ? kLaterCataloguePage : kCataloguePage);
        break;
    }
    case 5:
        if (Sound* s = sound_.get()) s->dispose();
        sound_ = nullptr;
        dispose();
        break;
    default: break;
    }
}

// ---------------------------------------------------------------- the other game

int startMarivell() {
    platform::Platform& p = engPlatform();
    // A missing settings object counts as unset.
    const std::string program = p.settings ? p.settings->getOr("QUORVANE_MARIVELL", "") : std::string();
    // Only an absolute path is tried; an empty or relative value is logged and returns 0 without
    // starting anything.
    if (program.empty() || program[0] != '/') {
        logLine(platform::LogLevel::Info, "Marivell: could not start (QUORVANE_MARIVELL is not an absolute path)");
        return 0;
    }
    // Keeps everything up to and including the last '/', so "/a/b/prog" gives "/a/b/". The path
    // starts with '/', so a slash is always found and the folder is at least "/".
    const std::string folder = program.substr(0, program.find_last_of('/') + 1);
    if (appRunProgram(program, {}, folder)) return 1;
    logLine(platform::LogLevel::Warning, "Marivell: could not start " + program);
    return 0;
}

launchMarivell::launchMarivell() { name = "launchMarivell"; }

// devicesOut_ is true only between state 0 and state 1, so a script ended in that window takes
// both devices back here; the remembered track is dropped, not replayed.
launchMarivell::~launchMarivell() {
    if (!devicesOut_) return;
    sndAcquireDriver();
    musAcquire();
    launchResumeTrack = -1;
}

void launchMarivell::enterState(int) {
    if (state == 0) {
        // When both play, the ambience is the one remembered and stopped; the song is stopped only
        // when no ambience is playing.
        if (ambientSound && ambientSound->isPlaying()) {
            launchResumeTrack = ambientSound->number;
            ambientSound->stop();
        } else if (gameMusic && gameMusic->isPlaying()) {
            launchResumeTrack = gameMusic->number;
            gameMusic->stop();
        }
        // Released whether or not the program then starts.
        sndReleaseDriver();
        musRelease();
        devicesOut_ = true;
        if (currentUser) currentUser->setControls(0);
        startMarivell();   // a failed start changes nothing here
        ticks = kHandOverTicks;
        return;
    }
    if (state != 1) return;
    // Cleared before taking the devices back so the destructor does not take them a second time.
    devicesOut_ = false;
    sndAcquireDriver();
    musAcquire();
    // Replays whichever track was stopped, ambience or song, through playRoomMusic with
    // AMBIENCE_BY_OPTION.
    if (launchResumeTrack != -1) playRoomMusic(launchResumeTrack, AMBIENCE_BY_OPTION);
    if (currentUser) currentUser->setControls(1);
    launchResumeTrack = -1;
    dispose();
}
