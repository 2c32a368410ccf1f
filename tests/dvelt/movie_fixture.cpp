/*
 * Builds the headless engine the movie tests run on and drives the movie layer on its virtual
 * clock. start makes a platform of the given screen size, then brings up memory, the clock, a 512
 * by 480 play area centred on the screen (origin 64, 0 on 640 by 480), the screen, one shown plane
 * and the movie layer, in that order. stop shuts the last three down and frees the platform.
 */
#include "tests/dvelt/movie_fixture.h"

#include <algorithm>

#include "dvelt/gfx/advback.h"
#include "dvelt/shell/appclock.h"
#include "dvelt/shell/appshell.h"
#include "dvelt/gfx/dirscrn.h"
#include "dvelt/shell/engine.h"
#include "dvelt/shell/memory.h"
#include "dvelt/movie/movieplay.h"
#include "dvelt/movie/sfx.h"

// Static, so the plain-function callback onMovie can record into it; start clears it for each
// test.
std::vector<int> MovieTest::callbacks;

void MovieTest::start(int width, int height) {
    platform::HeadlessOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    hp_ = new platform::HeadlessPlatform(options);
    engSetPlatform(&hp_->platform());
    hp_->display().open("Quorvane");
    memInit();
    appStartClock();
    appSetPlayArea(512, 480, 356);
    appSetPlayAreaOrigin(width / 2 - 256, height / 2 - 240);
    scrInit();
    backInit();
    ShortRect view{0, 0, 479, 511};
    backShowPlane(0, backOpenPlane(-1, view));
    sfxInit();
    callbacks.clear();
}

void MovieTest::stop() {
    sfxShutdown();
    backShutdown();
    scrShutdown();
    engSetPlatform(nullptr);
    delete hp_;
    hp_ = nullptr;
}

void MovieTest::service(int times) {
    for (int i = 0; i < times; ++i) sfxService();
}

void MovieTest::runTo(uint32_t ms) {
    hp_->clock().set(ms);
    // Stops once a service call changes neither the current frame nor the decoded-plus-skipped
    // count; the guard bounds a player that keeps moving.
    for (int guard = 0; guard < 1000 && sfxIsMoviePlaying(); ++guard) {
        const int frame = MLI_CurrentFrame();
        const int64_t handled = mliState().decoded + mliState().skipped;
        sfxService();
        if (MLI_CurrentFrame() == frame && mliState().decoded + mliState().skipped == handled) break;
    }
}

int MovieTest::originX() const { return appPlayAreaOriginX(); }
int MovieTest::originY() const { return appPlayAreaOriginY(); }

uint16_t MovieTest::at(int x, int y) const { return hp_->display().pixel(originX() + x, originY() + y); }

void MovieTest::paint(uint16_t colour) {
    platform::HeadlessDisplay& d = hp_->display();
    std::fill(d.pixels(), d.pixels() + size_t(d.pitchPixels()) * size_t(d.height()), colour);
}

bool MovieTest::logged(const std::string& text) const {
    for (const auto& line : hp_->log().lines())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}
