// Where the program's start-up goes, as a share of starting a process that
// does nothing (`/bin/true` under the same environment), measured in the
// same rounds in alternation (bench/paired.h):
// - the whole headless run of the demo data to its first tick
//   (QUORVANE_QUIT_AFTER=1), a process of its own; goal: at most 6x `true`;
// - loading: the program started with a backend it refuses, so it ends
//   right after the dynamic loader and main's first lines;
// - in this process, the same run's parts: the boot (game objects), the
//   room registry (the rooms' boot steps), the data set-up (the engine's
//   start up to the game's start entry), the first room (the start entry
//   and the first tick) and the end (shutdown); and what a fresh process
//   pays beyond those warm parts and the loading.
// Pin it to one core: taskset -c 2 startup_bench
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/paired.h"
#include "dvelt/shell/dirvelt.h"
#include "dvelt/shell/gameentry.h"
#include "game/boot/game_boot.h"
#include "game/framework/game/boot.h"
#include "platform/headless/headless_platform.h"
#include "tools/mkdata/demo.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
double nsSince(Clock::time_point t) { return std::chrono::duration<double, std::nano>(Clock::now() - t).count(); }

struct DemoData {
    fs::path dir = fs::temp_directory_path() / ("quorvane-startup-bench-" + std::to_string(::getpid()));
    DemoData() { quorvane::mkdata::writeDemo(dir.string()); }
    ~DemoData() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

DemoData& demo() {
    static DemoData d;
    return d;
}

// Starts the program with the given settings added to this environment,
// its output thrown away, and waits for it. False when it could not start.
bool runProcess(const char* program, const std::vector<std::string>& settings) {
    std::vector<std::string> env(settings);
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid;
}

std::vector<std::string> headlessRun() {
    return {"QUORVANE_BACKEND=headless", "QUORVANE_QUIT_AFTER=1", "QUORVANE_DATA=" + demo().dir.string()};
}

bench::Batch processes(const char* program, std::vector<std::string> settings) {
    return [program, settings](int n) {
        const auto start = Clock::now();
        for (int i = 0; i < n; ++i) runProcess(program, settings);
        return nsSince(start);
    };
}

// The in-process run's parts, filled by one run.
struct Parts {
    double boot = 0, registry = 0, setup = 0, firstRoom = 0, end = 0;
};

GameEntries gOriginal;
Clock::time_point gMark;
Parts* gParts = nullptr;
bool gFirstTickDone = false;

void startTimed() {
    gParts->setup = nsSince(gMark);
    gMark = Clock::now();
    gOriginal.startGame();
}

void tickTimed(EventRecord* event) {
    gOriginal.gameTick(event);
    if (!gFirstTickDone) {
        gFirstTickDone = true;
        gParts->firstRoom = nsSince(gMark);
        gMark = Clock::now();
    }
}

// The program's headless run, its parts timed.
Parts runInProcess() {
    Parts parts;
    gameBootContent(false);
    auto start = Clock::now();
    gameBootObjects();
    parts.boot = nsSince(start);
    gameShutdownObjects();

    platform::HeadlessOptions options;
    platform::HeadlessPlatform headless(options);
    headless.settings().set("QUORVANE_DATA", demo().dir.string());
    headless.runAsProgram();   // the program's pace (120 passes a second unless set)

    gameBootContent(true);
    start = Clock::now();
    gameBootObjects();
    parts.registry = nsSince(start) - parts.boot;
    gOriginal = gameEntries();
    GameEntries timed = gOriginal;
    timed.startGame = startTimed;
    timed.gameTick = tickTimed;
    appSetGameEntries(timed);
    gameSetQuitAfterTicks(1);
    gParts = &parts;
    gFirstTickDone = false;
    gMark = Clock::now();
    appMain(headless.platform());
    gameShutdownObjects();
    appSetGameEntries(GameEntries{});
    gameEndQuitAfter();
    parts.end = nsSince(gMark);
    gameBootContent(false);
    return parts;
}

void BM_StartUp(benchmark::State& state) {
    const char* program = QUORVANE_PROGRAM;
    const std::vector<std::string> refused = {"QUORVANE_BACKEND=none"};
    if (bench::smokeRun()) {
        // Writing the demo data takes minutes in a sanitizer build: the
        // suite's smoke run only starts the program and `true`.
        bench::PairedResult paired;
        for (auto _ : state) paired = bench::runPaired({processes("/bin/true", {}), processes(program, refused)});
        std::printf("smoke run: loading %.2fx `true`\n", paired.ratioOf(0, 1));
        return;
    }
    demo();
    std::vector<Parts> parts;
    bench::Batch inProcess = [&parts](int n) {
        const auto start = Clock::now();
        for (int i = 0; i < n; ++i) parts.push_back(runInProcess());
        return nsSince(start);
    };
    bench::PairedResult paired;
    for (auto _ : state)
        paired = bench::runPaired({processes("/bin/true", headlessRun()), processes(program, headlessRun()),
                                   processes(program, refused), inProcess},
                                  21, 0.0);
    const double t = paired.perCallNs[0];
    auto medianOf = [&parts](double Parts::*field) {
        std::vector<double> v;
        for (const Parts& p : parts) v.push_back(p.*field);
        return bench::median(v);
    };
    state.counters["x_true"] = paired.ratioOf(0, 1);
    std::printf("\nheadless start-up to the first tick: %.2fx `true` (%.2f ms against %.2f ms; goal: at most 6x)\n",
                paired.ratioOf(0, 1), paired.perCallNs[1] / 1e6, t / 1e6);
    std::printf("its parts, each as a share of `true`:\n");
    std::printf("  loading (the program refusing its backend) %.2fx\n", paired.ratioOf(0, 2));
    const double boot = medianOf(&Parts::boot) / t, registry = medianOf(&Parts::registry) / t,
                 setup = medianOf(&Parts::setup) / t, firstRoom = medianOf(&Parts::firstRoom) / t,
                 end = medianOf(&Parts::end) / t;
    std::printf("  boot %.2fx, room registry %.2fx, data set-up %.2fx, first room %.2fx, end %.2fx\n", boot,
                registry, setup, firstRoom, end);
    // The in-process parts run warm: their memory was touched by the runs
    // before. A fresh process takes a page fault on each page it first
    // writes (the screen, the heap, the room picture, the tables the loader
    // relocates), which a profile shows as most of what is left; it is
    // printed so the parts add up to the whole.
    std::printf("  the rest (a fresh process's first touch of its memory) %.2fx\n",
                paired.ratioOf(0, 1) - paired.ratioOf(0, 2) - (boot + registry + setup + firstRoom + end));
}
BENCHMARK(BM_StartUp)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
