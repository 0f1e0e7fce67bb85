#include "engine/audio/mix_limiter.h"

#include <algorithm>
#include <cmath>

namespace wl {

MixLimiter::MixLimiter(const LimiterDesc& desc) : desc_(desc) {
    desc_.channels = std::max(1, desc_.channels);
    desc_.ceiling = std::clamp(desc_.ceiling, 0.01f, 1.0f);
    const float frames =
        std::max(1.0f, desc_.releaseSeconds * static_cast<float>(std::max(1, desc_.sampleRate)));
    release_ = 1.0f - std::exp(-1.0f / frames);
}

void MixLimiter::process(int16_t* samples, size_t count) {
    constexpr float kFull = 32767.0f;
    const size_t channels = static_cast<size_t>(desc_.channels);
    const float ceiling = desc_.ceiling * kFull;
    for (size_t frame = 0; frame + channels <= count; frame += channels) {
        // One gain for every channel of a frame, so a loud left does not pull the picture right.
        float peak = 0.0f;
        for (size_t c = 0; c < channels; ++c)
            peak = std::max(peak, std::fabs(static_cast<float>(samples[frame + c])));
        peak *= desc_.makeup;
        // Instant attack: the frame that would pass the ceiling is already turned down.
        const float needed = peak > ceiling ? ceiling / peak : 1.0f;
        if (needed < gain_) {
            gain_ = needed;
        } else {
            gain_ = std::min(needed, gain_ + (1.0f - gain_) * release_);
        }
        const float g = desc_.makeup * gain_;
        for (size_t c = 0; c < channels; ++c) {
            const float v = static_cast<float>(samples[frame + c]) * g;
            samples[frame + c] = static_cast<int16_t>(std::lround(std::clamp(v, -ceiling, ceiling)));
        }
    }
}

}  // namespace wl
