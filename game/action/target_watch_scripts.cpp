#include "game/action/target_watch_scripts.h"

#include "dvelt/movie/sfx.h"
#include "game/action/target_watch.h"
#include "game/framework/views/cycle.h"
#include "game/framework/story/flags.h"
#include "game/framework/rooms/game_over.h"
#include "game/framework/toolhost/intrpuzz.h"
#include "game/framework/movie/movie.h"
#include "game/framework/objects/random.h"
#include "game/framework/rooms/room_kit.h"
#include "game/framework/rooms/step_script.h"
#include "game/framework/hypertext/mail.h"

namespace action {

namespace {

constexpr int kShortWait = 15;
constexpr int kBlinkWait = 30;
constexpr int kKeepOpen = MOVIE_DOUBLE_KEEP_OPEN;
constexpr int kClose = MOVIE_DOUBLE_CLOSE;

TargetWatch* watchOf(StepScript& s) { return dynamic_cast<TargetWatch*>(s.client.get()); }


// The closing clip chosen by the last stop, set right before it plays.
void playChosenClip(StepScript& s) {
    TargetWatch* w = watchOf(s);
    if (!w) return;
    s.playRange(WATCH_FEED_MOVIE, w->words.chosenClip.first, w->words.chosenClip.last, kKeepOpen);
}

void goLive(StepScript& s) {
    if (TargetWatch* w = watchOf(s)) w->startLive();
}

void dropAnswers(StepScript& s) {
    if (TargetWatch* w = watchOf(s)) w->disposeAnswerButtons();
}

void showPicture(StepScript&) { sfxSetMovieVisible(1); }
void blankAndShowPicture(StepScript&) {
    sfxBlankInterlace();
    sfxSetMovieVisible(1);
}
void blankAndPlayChosen(StepScript& s) {
    sfxBlankInterlace();
    playChosenClip(s);
}

void dead(StepScript&) { gameOver(WATCH_REASON_DEAD); }
void fired(StepScript&) { gameOver(WATCH_REASON_FIRED); }

// ---------------------------------------------------------------- opening and feed

constexpr Step kOpeningSteps[] = {
    step::wait(kShortWait),
    step::range(WATCH_FEED_MOVIE, WATCH_OPENING.first, WATCH_OPENING.last, kKeepOpen),
    step::call(goLive),
};

void hidePicture(StepScript&) { sfxSetMovieVisible(0); }   // the sound plays on

// The stop frame is the movie's current frame, counted from 1: the file
// frame after the one that was on show, where the feed goes on. Stopped on
// its last frame, the feed has nothing left and has run out.
void playFeed(StepScript& s) {
    TargetWatch* w = watchOf(s);
    if (!w) return;
    if (w->words.stopFrame > WATCH_FEED_LAST) {
        s.cue();
        return;
    }
    s.playRange(WATCH_FEED_MOVIE, w->words.stopFrame, WATCH_FEED_LAST, kKeepOpen);
}

// The feed has run out: the player is fired (the row begins that ending),
// whatever else is still under way.
void feedRunsOut(StepScript& s) {
    if (TargetWatch* w = watchOf(s)) {
        w->words.ended = 1;
        w->stopWatching();   // with the feed ended it only hides
    }
    blankAndShowPicture(s);
}

void closeFeed(StepScript&) {
    if (!gameMovie) return;
    gameMovie->client = nullptr;
    gameMovie->stop();
}

constexpr int kFeedPlays = 2;   // the row that plays the feed
constexpr Step kLiveFeedSteps[] = {
    step::wait(kShortWait),
    {.run = hidePicture, .end = StepEnd::Ticks, .count = kShortWait},
    step::call(playFeed),
    {.ending = true, .run = feedRunsOut, .end = StepEnd::Ticks, .count = kShortWait},
    {.run = closeFeed, .end = StepEnd::Ticks, .count = kShortWait},
    step::range(WATCH_AFTER_MOVIE, WATCH_FIRED_A.first, WATCH_FIRED_A.last, kKeepOpen),
    step::range(WATCH_AFTER_MOVIE, WATCH_FIRED_B.first, WATCH_FIRED_B.last, kClose),
    {.clearFlag = FLAG_WATCH_SCENE, .run = fired},
};

// ---------------------------------------------------------------- closing clips

constexpr Step kTargetClipSteps[] = {
    step::wait(kShortWait),
    {.run = blankAndShowPicture, .end = StepEnd::Ticks, .count = kShortWait},
    step::call(playChosenClip),
    step::wait(kShortWait),
    // Unanswered: the target walks away and the player dies.
    {.ending = true, .run = dropAnswers, .end = StepEnd::Movie, .file = WATCH_FEED_MOVIE, .first = WATCH_TARGET_LEFT.first,
     .last = WATCH_TARGET_LEFT.last, .mode = kClose},
    {.clearFlag = FLAG_WATCH_SCENE, .run = dead},
};

constexpr Step kCrowdClipSteps[] = {
    step::wait(kShortWait),
    {.run = showPicture, .end = StepEnd::Ticks, .count = kShortWait},
    step::call(blankAndPlayChosen),
    step::call(goLive),   // the feed resumes at the stop frame
};

// ---------------------------------------------------------------- Kill

// Closing the host takes the screen and this script with it, so the
// switch is made here rather than as the row's end.
void hitSucceeds(StepScript&) {
    if (currentPuzzle) currentPuzzle->close();
    if (watchSendsYaltaMail(flagOn(FLAG_YALTA_CLUE), flagOn(FLAG_PROCAT_RUDDER))) TextMail::send(YALTA_MAIL, YALTA_MAIL_PAGE);
    kitSwitchRoom("Rm1000");
}

constexpr Step kHitSteps[] = {
    step::wait(kShortWait),
    {.run = dropAnswers, .end = StepEnd::Movie, .file = WATCH_FEED_MOVIE, .first = WATCH_HIT.first,
     .last = WATCH_HIT.last, .mode = kClose},
    step::wait(kShortWait),
    step::range(WATCH_AFTER_MOVIE, WATCH_AFTER_HIT.first, WATCH_AFTER_HIT.last, kClose),
    {.clearFlag = FLAG_WATCH_SCENE, .run = hitSucceeds},
};

// Kill in the crowd: the mob takes the player.
constexpr Step kMobSteps[] = {
    step::ending(step::wait(kShortWait)),
    {.run = dropAnswers, .end = StepEnd::Movie, .file = WATCH_FEED_MOVIE, .first = WATCH_MOB.first,
     .last = WATCH_MOB.last, .mode = kClose},
    {.clearFlag = FLAG_WATCH_SCENE, .run = dead},
};

// ---------------------------------------------------------------- frequency scan

// Every marker of a group plays its loop once; the first one's end cues
// the scan. Shown only while live with the overlay on.
void scanGroup(StepScript& s, size_t g) {
    TargetWatch* w = currentWatch();
    if (!w) return;   // the watch has gone: the scan waits for nothing
    const SignalGroup& group = WATCH_SIGNAL_GROUPS[g];
    const bool show = !w->words.notLive && w->words.frequencyShown;
    for (int i = 0; i < group.count; ++i) {
        SignalMarker* m = w->signals[static_cast<size_t>(group.first + i)].get();
        if (!m) continue;
        m->attachCycler(new EndLoop(m, i == 0 ? &s : nullptr));
        if (show) m->show();
    }
}

void hideGroup(size_t g) {
    TargetWatch* w = currentWatch();
    if (!w) return;
    const SignalGroup& group = WATCH_SIGNAL_GROUPS[g];
    for (int i = 0; i < group.count; ++i)
        if (SignalMarker* m = w->signals[static_cast<size_t>(group.first + i)].get()) m->hide();
}

void scanAgain(StepScript& s) {
    if (Object* host = s.client.get()) host->attachScript(makeScanScript());
}

constexpr Step kScanSteps[] = {
    step::call([](StepScript& s) { scanGroup(s, 0); }),
    {.run = [](StepScript&) { hideGroup(0); }, .end = StepEnd::Seconds, .count = 1},
    step::call([](StepScript& s) { scanGroup(s, 1); }),
    {.run = [](StepScript&) { hideGroup(1); }, .end = StepEnd::Seconds, .count = 1},
    step::call([](StepScript& s) { scanGroup(s, 2); }),
    {.run = [](StepScript&) { hideGroup(2); }, .end = StepEnd::Seconds, .count = 1},
    step::call(scanAgain),
};

// ---------------------------------------------------------------- wander and blinkers

void beatPicks(StepScript& s) {
    auto* figure = dynamic_cast<CrowdFigure*>(s.client.get());
    if (!figure) return;
    figure->waypoint = watchPickWaypoint(figure->data, figure->waypoint, gameRandom);
    const WatchPoint to = figure->data.waypoints[static_cast<size_t>(figure->waypoint)];
    figure->attachMover(new MoveTo(to.x, to.y, figure, &s));
}

void beatAgain(StepScript& s) {
    if (Object* figure = s.client.get()) figure->attachScript(makeBeatScript());
}

constexpr Step kBeatSteps[] = {
    step::call(beatPicks),
    step::call(beatAgain),
};

void celOf(StepScript& s, int cel) {
    if (auto* v = dynamic_cast<View*>(s.client.get())) v->setCel(cel);
}

void markerBlinksAgain(StepScript& s) {
    celOf(s, 0);
    if (Object* o = s.client.get()) o->attachScript(makeMarkerBlinkScript());
}

void nahBlinksAgain(StepScript& s) {
    celOf(s, 0);
    if (Object* o = s.client.get()) o->attachScript(makeNahBlinkScript());
}

constexpr Step kMarkerBlinkSteps[] = {
    step::wait(kBlinkWait),
    {.run = [](StepScript& s) { celOf(s, 1); }, .end = StepEnd::Ticks, .count = kBlinkWait},
    step::call(markerBlinksAgain),
};

constexpr Step kNahBlinkSteps[] = {
    step::wait(kBlinkWait),
    {.run = [](StepScript& s) { celOf(s, 1); }, .end = StepEnd::Ticks, .count = kBlinkWait},
    step::call(nahBlinksAgain),
};

// While the feed is not live the light keeps whatever it shows.
void lightIfLive(StepScript& s, bool on) {
    TargetWatch* w = currentWatch();
    auto* light = dynamic_cast<View*>(s.client.get());
    if (!w || !light || w->words.notLive) return;
    on ? light->show() : light->hide();
}

void lightAgain(StepScript& s) {
    if (Object* o = s.client.get()) o->attachScript(makeLiveLightScript());
}

constexpr Step kLiveLightSteps[] = {
    {.run = [](StepScript& s) { lightIfLive(s, true); }, .end = StepEnd::Ticks, .count = kShortWait},
    {.run = [](StepScript& s) { lightIfLive(s, false); }, .end = StepEnd::Ticks, .count = kShortWait},
    step::call(lightAgain),
};

constexpr ScriptTable kOpening{"targethscript", kOpeningSteps};
constexpr ScriptTable kLiveFeed{"targetaudioscript", kLiveFeedSteps};
constexpr ScriptTable kTargetClip{"harmscript", kTargetClipSteps};
constexpr ScriptTable kCrowdClip{"targetxtrascript", kCrowdClipSteps};
constexpr ScriptTable kHit{"killhscript", kHitSteps};
constexpr ScriptTable kMob{"mobscript", kMobSteps};
constexpr ScriptTable kScan{"freqhscript", kScanSteps};
constexpr ScriptTable kBeat{"Beat", kBeatSteps};
constexpr ScriptTable kMarkerBlink{"mescript", kMarkerBlinkSteps};
constexpr ScriptTable kNahBlink{"nahblinkscript", kNahBlinkSteps};
constexpr ScriptTable kLiveLight{"livehscript", kLiveLightSteps};

}  // namespace

Script* makeOpeningScript() { return new StepScript(kOpening); }
Script* makeLiveFeedScript() { return new StepScript(kLiveFeed); }
Script* makeTargetClipScript() { return new StepScript(kTargetClip); }
Script* makeCrowdClipScript() { return new StepScript(kCrowdClip); }
Script* makeHitScript() { return new StepScript(kHit); }
Script* makeMobScript() { return new StepScript(kMob); }
Script* makeScanScript() { return new StepScript(kScan); }
Script* makeBeatScript() { return new StepScript(kBeat); }
Script* makeMarkerBlinkScript() { return new StepScript(kMarkerBlink); }
Script* makeNahBlinkScript() { return new StepScript(kNahBlink); }
Script* makeLiveLightScript() { return new StepScript(kLiveLight); }

bool isLiveFeedScript(const Script* script) {
    return script && script->name == kLiveFeed.name && script->state == kFeedPlays;
}

}  // namespace action
