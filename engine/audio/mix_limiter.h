#pragma once
// The last stage of the game's mix: a makeup gain and a peak limiter over the finished 16-bit
// buffer. The mixer sums every voice with headroom (each at a fraction of its level), so the sum
// rarely saturates; this brings a lone sound back up to a comfortable level and, when many sounds
// meet, turns the whole mix down at once rather than letting a sample reach full scale. The gain then
// comes back over the release time.

#include <cstddef>
#include <cstdint>

namespace wl {

struct LimiterDesc {
    float makeup = 1.0f;           // gain on the mixed signal, linear
    float ceiling = 0.89f;         // the loudest sample let through, of full scale (0.89: -1 dBFS)
    float releaseSeconds = 0.25f;  // time for the gain to recover most of the way (about 63%)
    int sampleRate = 44100;        // frames per second
    int channels = 2;              // interleaved samples per frame
};

class MixLimiter {
  public:
    explicit MixLimiter(const LimiterDesc& desc = {});

    // Processes interleaved signed 16-bit samples in place; `count` counts samples, not frames.
    void process(int16_t* samples, size_t count);

    // The gain the limiter applies now, on top of the makeup (1: not limiting).
    float gain() const { return gain_; }

  private:
    LimiterDesc desc_;
    float release_ = 0.0f;  // per frame: the share of the way back to 1 the gain recovers
    float gain_ = 1.0f;
};

}  // namespace wl
