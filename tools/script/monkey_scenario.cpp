// The random-input soak: `monkey TICKS SEED` plays TICKS ticks of seeded
// random input over the play area (pointer moves, clicks, right clicks,
// Space and Esc, with a few ticks between) and answers whatever box or
// system dialog comes up, never with the dialog's Quit.
//
// It counts as failed expectations, each naming the seed and the tick:
//   - the main loop ending (nothing the soak does may end the program);
//   - a stretch of more than 60 seconds of game time (3600 ticks) with the
//     controls off while no movie plays: a soft-lock. The soak then goes
//     back to its room and carries on.
// A fatal error ends the process (the test fails by itself): the soak's
// first line and every error line the engine logs while it runs name the
// seed and the tick, so the run can be repeated. A crash or a sanitizer
// finding fails the process the same way.
//
// A game over or the start menu would end the soak's reach (the menu's own
// buttons can quit), so when either comes up the soak goes back to the room
// it started in and says so. A sequence's cell cannot be built by name: a
// soak started in one goes back to the room that led into it.
#include <cstdint>
#include <iostream>
#include <string>

#include "dvelt/shell/engine.h"
#include "dvelt/shell/playarea.h"
#include "game/framework/game/game.h"
#include "game/framework/movie/movie.h"
#include "game/framework/rooms/room_registry.h"
#include "game/framework/input/user.h"
#include "platform/log.h"
#include "tools/harness/harness.h"
#include "tools/script/scenario_table.h"

namespace quorvane {

namespace {

constexpr long kSoftLockTicks = 3600;     // 60 seconds of game time
constexpr int kMostTicksBetween = 20;      // ticks after each input, 1 to this
constexpr int kSpaceKey = 32;
constexpr int kEscapeKey = 27;

// A small generator of our own, so a seed plays the same input with every
// compiler and standard library (splitmix64).
class SoakRandom {
public:
    explicit SoakRandom(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }

private:
    uint64_t state_;
};

// The engine's log while the soak runs: every line goes on to the game's own
// log; error lines (a fatal error's place among them) are also written out
// with the seed and the tick, since a fatal error ends the process before
// the runner can report anything.
class SoakLog final : public platform::Log {
public:
    SoakLog(platform::Log* inner, long seed) : inner_(inner), seed_(seed) {}
    void write(platform::LogLevel level, const std::string& text) override {
        if (level == platform::LogLevel::Error)
            std::cout << "monkey seed " << seed_ << " tick " << tick << ": " << text << std::endl;
        if (inner_) inner_->write(level, text);
    }
    long tick = 0;

private:
    platform::Log* inner_;
    long seed_;
};

// Puts the engine's log back however the soak ends.
class LogSwap {
public:
    explicit LogSwap(platform::Log* soak) : saved_(engPlatform().log) { engPlatform().log = soak; }
    ~LogSwap() { engPlatform().log = saved_; }
    LogSwap(const LogSwap&) = delete;
    LogSwap& operator=(const LogSwap&) = delete;

private:
    platform::Log* saved_;
};

bool controlsOff() { return currentUser && !currentUser->controls; }
bool moviePlays() { return gameMovie && gameMovie->playing; }

bool endsTheSoaksReach(const std::string& room) { return room == "Rm60000" || room == "Rm60500"; }

class Monkey {
public:
    Monkey(ScenarioRun& run, Harness& game, long seed, std::string home, SoakLog& log)
        : run_(run), game_(game), seed_(seed), home_(std::move(home)), log_(log), random_(static_cast<uint64_t>(seed)) {}

    // False when the main loop ended (counted as a failure already).
    bool play(long total) {
        long tick = 0;
        while (tick < total) {
            if (!goHomeIfNeeded(tick)) return false;
            act();
            if (!stillRunning(tick)) return false;
            const int gap = 1 + random_.below(kMostTicksBetween);
            for (int i = 0; i < gap && tick < total; ++i, ++tick) {
                log_.tick = tick;
                if (game_.ticks(1) != 1) return stillRunning(tick);
                watchControls(tick);
            }
        }
        std::cout << "monkey seed " << seed_ << ": " << total << " ticks, " << returns_ << " returns to "
                  << home_ << ", ended in " << game_.roomName() << std::endl;
        return true;
    }

private:
    std::string where(long tick) const {
        return "seed " + std::to_string(seed_) + " tick " + std::to_string(tick);
    }

    void act() {
        const int x = random_.below(APP_PLAY_WIDTH);
        const int y = random_.below(APP_PLAY_HEIGHT);
        const int pick = random_.below(100);
        if (pick < 35) {
            game_.move(x, y);
            return;
        }
        if (pick < 70) {
            answerWhateverComesUp();
            game_.click(x, y);
            return;
        }
        answerWhateverComesUp();
        if (pick < 82) game_.rightClick(x, y);
        else if (pick < 91) game_.key(kSpaceKey);
        else game_.key(kEscapeKey);
    }

    // One answer of each kind ready for the input about to be given. Boxes
    // take Ok/Yes and No at random (no box reachable without the system
    // dialog's Quit ends the program); the system dialog takes anything but
    // Quit, and a file dialog behind Save or Restore cancels (no name queued).
    void answerWhateverComesUp() {
        game_.headless().dialogs().dropQueuedAnswers();
        game_.answerBox(random_.below(2) ? platform::BoxAnswer::Yes : platform::BoxAnswer::No);
        static constexpr int kButtons[] = {platform::SYSDLG_CANCEL, platform::SYSDLG_SAVE,
                                           platform::SYSDLG_RESTORE, platform::SYSDLG_VOLUME,
                                           platform::SYSDLG_NONE};
        game_.answerSystemDialog(kButtons[random_.below(5)]);
    }

    bool stillRunning(long tick) {
        if (game_.running()) return true;
        run_.failed("the game running through the soak", "the main loop ended at " + where(tick));
        return false;
    }

    void watchControls(long tick) {
        if (!controlsOff() || moviePlays()) {
            offFor_ = 0;
            return;
        }
        if (++offFor_ <= kSoftLockTicks) return;
        run_.failed("the controls back within 3600 ticks",
                    "controls off with no movie since tick " + std::to_string(tick - offFor_ + 1) + " in " +
                        game_.roomName() + " (" + where(tick) + ")");
        goHome(tick, "soft-lock");
    }

    bool goHomeIfNeeded(long tick) {
        const std::string room = game_.roomName();
        if (endsTheSoaksReach(room)) goHome(tick, room);
        return stillRunning(tick);
    }

    void goHome(long tick, const std::string& why) {
        std::cout << "monkey " << where(tick) << ": " << why << ", back to " << home_ << std::endl;
        ++returns_;
        offFor_ = 0;
        game_.headless().dialogs().dropQueuedAnswers();
        scenarioSwitchRoom(home_);
        game_.drain();
    }

    ScenarioRun& run_;
    Harness& game_;
    long seed_;
    std::string home_;
    SoakLog& log_;
    SoakRandom random_;
    long offFor_ = 0;
    int returns_ = 0;
};

bool monkey(ScenarioRun& run, const std::string& args) {
    long total = 0, seed = 0;
    if (!scenarioTwoInts(args, total, seed) || total < 0 || seed < 0) return run.error("monkey needs TICKS SEED");
    Harness* game = run.game();
    if (!game) return false;
    std::string home = game->roomName();
    if (!isRoomRegistered(home) && gameObject) home = gameObject->previousRoomName;
    if (!isRoomRegistered(home) || endsTheSoaksReach(home))
        return run.error("monkey starts in a room it can go back to (not '" + game->roomName() + "')");
    std::cout << "monkey seed " << seed << ": " << total << " ticks from " << game->roomName() << std::endl;
    SoakLog log(engPlatform().log, seed);
    LogSwap swap(&log);
    Monkey(run, *game, seed, home, log).play(total);
    game->headless().dialogs().dropQueuedAnswers();
    return true;
}

} // namespace

void registerMonkeyScenario(ScenarioTable& table) { table.addCommand("monkey", monkey); }

} // namespace quorvane
