// The mixer's cost: one second of 44.1 kHz stereo output with all 32 voices
// busy (24 resampled samples, 8 streams). Goal: under 2 % of one core, i.e.
// under 20 ms per iteration.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/mixer.h"

using namespace platform;

namespace {

// Called when a stream has used up a buffer; it queues the same 32768-byte block again under the
// same tag, so every stream stays fed however many iterations run, and the block is static so its
// bytes outlive the call.
void usedUp(int stream, int tag, void* ctx) {
    auto* m = static_cast<Mixer*>(ctx);
    static std::vector<uint8_t> block(32768, 0x40);
    m->addBuffer(stream, block.data(), uint32_t(block.size()), tag);
}

void BM_MixerSecondOfOutput(benchmark::State& state) {
    Mixer mixer(44100);
    // 22050 two-byte samples: one second of the 16-bit mono format below.
    std::vector<uint8_t> pcm(22050 * 2, 0x20);
    std::vector<uint8_t> block(32768, 0x40);
    for (int v = 0; v < 24; ++v) {
        SampleStart s;
        s.data = pcm.data();
        s.bytes = uint32_t(pcm.size());
        s.format = {22050, 16, 1};
        // Rates run from 11025 to 11025 + 23 * 700 = 27125.
        s.rate = 11025 + v * 700;   // every voice resampled
        int voice = mixer.startSample(s);
        // Looping forever keeps all 24 voices busy through every iteration.
        mixer.setLoopCount(voice, kLoopForever);
    }
    for (int i = 0; i < kMixerStreams; ++i) {
        StreamSetup st;
        st.format = {22050, 16, 2};
        st.onBufferUsed = usedUp;
        st.context = &mixer;
        int stream = mixer.acquireStream(st);
        for (int b = 0; b < kMixerStreamBuffers; ++b) mixer.addBuffer(stream, block.data(), 32768, b);
        mixer.startStream(stream);
    }
    // 44100 interleaved stereo frames, one second of output per mix call.
    std::vector<int16_t> out(44100 * 2);
    for (auto _ : state) {
        mixer.mix(out.data(), 44100);
        benchmark::DoNotOptimize(out.data());
    }
    // Iterations as an inverted rate give time per iteration, the compute time each output second
    // costs.
    state.counters["cpu_seconds_per_output_second"] = benchmark::Counter(
        double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixerSecondOfOutput)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
