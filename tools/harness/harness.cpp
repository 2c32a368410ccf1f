#include "tools/harness/harness.h"

#include "dvelt/shell/appshell.h"
#include "dvelt/shell/dirvelt.h"
#include "dvelt/shell/engine.h"
#include "game/boot/game_boot.h"
#include "game/framework/game/boot.h"
#include "game/framework/game/game.h"
#include "platform/env_settings.h"

namespace quorvane {

namespace {
// A message queue that never empties (a test feeding the loop from inside
// the game) must not hang the harness.
constexpr int kDrainLimit = 10000;

} // namespace

Harness::Harness(const platform::HeadlessOptions& options)
    : hp_(options), movieFiles_(platform::existingFiles(hp_.files())) {
    hp_.movies().readFilesWith(&movieFiles_);
}

Harness::~Harness() { shutdown(); }

int Harness::boot() {
    if (booted_) return 0;
    gameBootContent(bootAreas_);
    gameBootObjects();
    gameBootContent(false);
    appSetGameEntries(gameEntries());
    gameSetQuitAfterTicks(0);
    spread_ = platform::PassSpread(platform::passRateSetting(hp_.settings()));
    int rc = appBoot(hp_.platform());
    if (rc != 0) {
        appSetGameEntries(GameEntries{});
        gameShutdownObjects();
        engSetPlatform(nullptr);
        shutDown_ = true;
        return rc;
    }
    booted_ = true;
    activate(true);
    return 0;
}

bool Harness::pass() {
    if (!running()) return false;
    if (!appPass()) {
        finished_ = true;
        return false;
    }
    return true;
}

int Harness::ticks(int n) {
    int run = 0;
    for (int i = 0; i < n && running(); ++i) {
        // The passes this tick holds at the pass rate, spread as the
        // program's headless run spreads them; the last one ends the tick,
        // so the game's clock has moved on by the tick when ticks() returns.
        const long passes = spread_.nextTick();
        uint32_t moved = 0;
        for (long k = 1; k <= passes; ++k) {
            const uint32_t at = platform::PassSpread::passAt(k, passes);
            hp_.clock().advance(at - moved);
            moved = at;
            if (!pass()) return run;
        }
        hp_.clock().advance(kTickMs - moved);
        ++run;
    }
    return run;
}

void Harness::drain() {
    for (int i = 0; i < kDrainLimit && running() && hp_.events().pending() > 0; ++i) pass();
}

void Harness::mouse(platform::MsgKind kind, int x, int y) {
    platform::Message m;
    m.kind = kind;
    m.x = x + originX();
    m.y = y + originY();
    hp_.events().push(m);
    drain();
}

void Harness::move(int x, int y) { mouse(platform::MsgKind::MouseMove, x, y); }

void Harness::click(int x, int y) {
    mouse(platform::MsgKind::LButtonDown, x, y);
    mouse(platform::MsgKind::LButtonUp, x, y);
}

void Harness::rightClick(int x, int y) {
    mouse(platform::MsgKind::RButtonDown, x, y);
    mouse(platform::MsgKind::RButtonUp, x, y);
}

void Harness::middleClick(int x, int y) {
    mouse(platform::MsgKind::MButtonDown, x, y);
    mouse(platform::MsgKind::MButtonUp, x, y);
}

void Harness::key(uint32_t vkey, bool shift, bool control) {
    platform::Message m;
    m.kind = platform::MsgKind::KeyDown;
    m.vkey = vkey;
    m.shift = shift;
    m.control = control;
    hp_.events().push(m);
    drain();
}

void Harness::activate(bool active) {
    platform::Message m;
    m.kind = platform::MsgKind::Activate;
    m.active = active;
    hp_.events().push(m);
    drain();
}

void Harness::away(uint32_t ms) {
    activate(false);
    // One inactive pass stands for all of them: an inactive pass takes its
    // message and nothing else. The tick spread stays where it was, so the
    // ticks after the return make their passes as they would have.
    hp_.clock().advance(ms);
    pass();
    activate(true);
}

void Harness::closeWindow() {
    platform::Message m;
    m.kind = platform::MsgKind::WindowClose;
    hp_.events().push(m);
    drain();
}

std::vector<std::string> Harness::boxTexts() {
    std::vector<std::string> texts;
    for (const auto& b : hp_.dialogs().boxes()) texts.push_back(b.text);
    return texts;
}

std::string Harness::roomName() const { return currentRoom ? currentRoom->name : std::string(); }

int Harness::inputMode() const { return ::inputMode; }

uint32_t Harness::gameTime() const { return gameClock; }

int Harness::originX() const { return appPlayAreaOriginX(); }

int Harness::originY() const { return appPlayAreaOriginY(); }

uint16_t Harness::pixel(int x, int y) {
    if (x < 0 || y < 0 || x >= APP_PLAY_WIDTH || y >= APP_PLAY_HEIGHT) return 0;
    return hp_.display().pixel(x + originX(), y + originY());
}

std::vector<uint16_t> Harness::playArea() {
    std::vector<uint16_t> pixels;
    pixels.reserve(static_cast<size_t>(APP_PLAY_WIDTH) * APP_PLAY_HEIGHT);
    for (int y = 0; y < APP_PLAY_HEIGHT; ++y)
        for (int x = 0; x < APP_PLAY_WIDTH; ++x) pixels.push_back(pixel(x, y));
    return pixels;
}

int Harness::quit() {
    if (running()) {
        appRequestQuit();
        for (int i = 0; i < kDrainLimit && pass(); ++i) {
        }
    }
    shutdown();
    return exitValue_;
}

void Harness::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    if (booted_) exitValue_ = appFinish();
    gameShutdownObjects();
    appSetGameEntries(GameEntries{});
    engSetPlatform(nullptr);
}

} // namespace quorvane
