#pragma once
// Paired timing for the benchmarks that compare the engine with a baseline:
// the engine's case and each baseline run in turn, round after round (the
// order reversed every other round), each round timing a batch of calls.
// The ratio is taken round by round and its median reported, so a machine
// that speeds up or slows down during the run moves both sides of every
// ratio alike. Google Benchmark's own loop would time each case minutes
// apart.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

namespace bench {

// One side of a pair: runs n calls and returns the nanoseconds they took
// (a side with set-up to leave out times itself).
using Batch = std::function<double(int n)>;

// Times n calls of f.
template <typename F>
Batch timedBatch(F f) {
    return [f](int n) mutable {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < n; ++i) f();
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    };
}

struct PairedResult {
    std::vector<double> perCallNs;                // median over the rounds, per side
    std::vector<std::vector<double>> ratio;       // [a][b]: median of side b's time / side a's
    int rounds = 0;
    int batch = 0;
    double ratioOf(size_t a, size_t b) const { return ratio[a][b]; }
};

inline double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// Whether the suite's smoke run asked for the smallest problem.
inline bool smokeRun() { return std::getenv("QUORVANE_BENCH_SMOKE") != nullptr; }

// Runs every side `rounds` times in alternation, each round a batch of calls
// long enough (about batchNs for the slowest side) that the clock's
// resolution does not count. The smoke run does one call of each.
inline PairedResult runPaired(std::vector<Batch> sides, int rounds = 21, double batchNs = 2e5) {
    PairedResult r;
    const size_t k = sides.size();
    int n = 1;
    if (smokeRun()) {
        rounds = 1;
    } else {
        // Warm up and find the batch: the slowest side sets it.
        for (;;) {
            double slowest = 0.0;
            for (Batch& side : sides) slowest = std::max(slowest, side(n));
            if (slowest >= batchNs || n >= (1 << 24)) break;
            n *= 2;
        }
    }
    std::vector<std::vector<double>> times(k);
    for (int round = 0; round < rounds; ++round) {
        for (size_t j = 0; j < k; ++j) {
            const size_t s = round % 2 ? k - 1 - j : j;
            times[s].push_back(sides[s](n) / n);
        }
    }
    r.rounds = rounds;
    r.batch = n;
    r.ratio.assign(k, std::vector<double>(k, 0.0));
    for (size_t a = 0; a < k; ++a) {
        r.perCallNs.push_back(median(times[a]));
        for (size_t b = 0; b < k; ++b) {
            std::vector<double> ratios;
            for (int i = 0; i < rounds; ++i)
                if (times[a][size_t(i)] > 0.0) ratios.push_back(times[b][size_t(i)] / times[a][size_t(i)]);
            r.ratio[a][b] = median(ratios);
        }
    }
    return r;
}

} // namespace bench
