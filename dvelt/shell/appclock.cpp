#include "dvelt/shell/appclock.h"

#include "dvelt/shell/engine.h"
#include "platform/clock.h"

namespace {

struct ClockState {
    uint32_t start = 0;
    uint32_t lastRaw = 0;
    bool wrapped = false;
    uint32_t wrapOffset = 0;
    uint32_t held = 0;        // milliseconds the clock stood still, taken off every reading
    uint32_t heldFrom = 0;    // the reading (before that) when the present hold began
    bool holding = false;
};
ClockState gClock;

constexpr int kDefaultWidth = 640, kDefaultHeight = 480, kDefaultSprites = 40;
constexpr int kMinSprites = 40;

struct PlayArea {
    int width = kDefaultWidth, height = kDefaultHeight, sprites = kDefaultSprites;
    bool fixed = false;
};
PlayArea gArea;

uint32_t readTimer() {
    platform::Clock* clock = engPlatform().clock;
    return clock ? clock->milliseconds() : 0;
}

} // namespace

void appStartClock() {
    gClock.start = readTimer();
    gClock.lastRaw = gClock.start;
    gClock.wrapped = false;
    gClock.wrapOffset = 0xFFFFFFFFu - gClock.start;
    gClock.held = 0;
    gClock.heldFrom = 0;
    gClock.holding = false;
}

namespace {

// The wrap shows as a raw reading below the previous raw reading. (Comparing
// the raw reading with the previous *relative* result instead misses a wrap
// that lands above the elapsed time, and can report a wrap that did not happen.)
uint32_t sinceStart() {
    uint32_t raw = readTimer();
    if (raw < gClock.lastRaw) gClock.wrapped = true;
    gClock.lastRaw = raw;
    return gClock.wrapped ? raw + gClock.wrapOffset : raw - gClock.start;
}

} // namespace

uint32_t appClock() {
    // Read even while held, so a wrap under a box is still seen.
    const uint32_t now = sinceStart();
    return (gClock.holding ? gClock.heldFrom : now) - gClock.held;
}

void appHoldClock(bool held) {
    if (held == gClock.holding) return;
    const uint32_t now = sinceStart();
    if (held) gClock.heldFrom = now;
    else gClock.held += now - gClock.heldFrom;
    gClock.holding = held;
}

void appSetPlayArea(int width, int height, int spriteCapacity) {
    if (gArea.fixed) return;
    gArea.width = width;
    gArea.height = height;
    gArea.sprites = spriteCapacity;
    gArea.fixed = true;
}

void appResetPlayArea() { gArea = PlayArea{}; }

void appSetSpriteCapacity(int n) {
    if (n >= kMinSprites) gArea.sprites = n;
}

int appPlayAreaWidth() { return gArea.width; }
int appPlayAreaHeight() { return gArea.height; }
int appSpriteCapacity() { return gArea.sprites; }
