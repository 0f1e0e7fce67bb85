// The last stage of the mix: a lone sound passes at the makeup gain; a pile of sounds at full scale
// is held under the ceiling from its very first frame, and the gain comes back once it is over.

#include "engine/audio/mix_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace wl {
namespace {

// A stereo sine of `frames` frames at `level` of full scale.
std::vector<int16_t> sine(size_t frames, float level) {
    std::vector<int16_t> out(frames * 2);
    for (size_t f = 0; f < frames; ++f) {
        const auto v = static_cast<int16_t>(std::lround(level * 32767.0f * std::sin(f * 0.05)));
        out[2 * f] = out[2 * f + 1] = v;
    }
    return out;
}

int peak(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
    int p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i)
        p = std::max(p, std::abs(static_cast<int>(s[i])));
    return p;
}

TEST(MixLimiter, ALoneSoundPassesAtTheMakeupGain) {
    LimiterDesc desc;
    desc.makeup = 1.2f;
    MixLimiter limiter(desc);
    auto s = sine(4410, 0.5f);  // 0.6 of full scale after the makeup, under the ceiling
    limiter.process(s.data(), s.size());
    EXPECT_NEAR(peak(s), 0.6 * 32767, 40);
    EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

TEST(MixLimiter, ASaturatedPileStaysUnderTheCeilingAndTheGainComesBack) {
    LimiterDesc desc;
    desc.makeup = 1.2f;
    desc.ceiling = 0.89f;
    desc.releaseSeconds = 0.05f;
    MixLimiter limiter(desc);
    // Quiet, then a mixer sum stuck at full scale (square, both signs), then quiet for a second.
    std::vector<int16_t> s = sine(441, 0.2f);
    for (int f = 0; f < 4410; ++f)
        s.insert(s.end(), 2, static_cast<int16_t>(f % 40 < 20 ? 32767 : -32768));
    const auto tail = sine(44100, 0.2f);
    s.insert(s.end(), tail.begin(), tail.end());
    // In blocks of the mixer's size, as the audio thread hands them over.
    for (size_t at = 0; at < s.size(); at += 2048)
        limiter.process(s.data() + at, std::min<size_t>(2048, s.size() - at));
    EXPECT_LE(peak(s), static_cast<int>(0.89f * 32767) + 1);
    // The last half second is back at the makeup gain.
    EXPECT_NEAR(peak(s, s.size() - 44100), 0.24 * 32767, 60);
}

}  // namespace
}  // namespace wl
