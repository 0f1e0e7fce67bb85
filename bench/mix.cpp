// The mix's last stage on the audio thread: the limiter over one mixer step (1024 stereo frames, the
// chunk SDL_mixer hands over every 23 ms at 44.1 kHz), side by side with the copy every step costs
// anyway. The signal is a busy moment: a sum that keeps hitting the ceiling, so the gain moves.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/audio/mix_limiter.h"

namespace {

constexpr size_t kFrames = 1024;

std::vector<int16_t> busyMix() {
    std::vector<int16_t> s(kFrames * 2);
    for (size_t f = 0; f < kFrames; ++f) {
        const double v = 26000.0 * std::sin(f * 0.031) + 9000.0 * std::sin(f * 0.17);
        s[2 * f] = s[2 * f + 1] =
            static_cast<int16_t>(std::lround(std::fmax(-32768.0, std::fmin(32767.0, v))));
    }
    return s;
}

void Mix_CopyOnly(benchmark::State& state) {
    const std::vector<int16_t> source = busyMix();
    std::vector<int16_t> chunk(source.size());
    for (auto _ : state) {
        std::memcpy(chunk.data(), source.data(), source.size() * sizeof(int16_t));
        benchmark::DoNotOptimize(chunk.data());
    }
}

void Mix_CopyAndLimit(benchmark::State& state) {
    const std::vector<int16_t> source = busyMix();
    std::vector<int16_t> chunk(source.size());
    wl::LimiterDesc desc;
    desc.makeup = 1.2f;
    wl::MixLimiter limiter(desc);
    for (auto _ : state) {
        std::memcpy(chunk.data(), source.data(), source.size() * sizeof(int16_t));
        limiter.process(chunk.data(), chunk.size());
        benchmark::DoNotOptimize(chunk.data());
    }
}

// Interleaved, so a change in the machine's load falls on both alike.
BENCHMARK(Mix_CopyOnly);
BENCHMARK(Mix_CopyAndLimit);
BENCHMARK(Mix_CopyOnly);
BENCHMARK(Mix_CopyAndLimit);

}  // namespace

BENCHMARK_MAIN();
