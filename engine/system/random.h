#pragma once
// The random seam. The game draws from two sources, as the original platform offered them: a uniform
// unsigned 32-bit source and an lrand48-style non-negative one. Real ones by default; seeded in tests.

#include <cstdint>

namespace wl {

class Random {
  public:
    virtual ~Random() = default;
    // Uniform over 0 .. 2^32 - 1.
    virtual uint32_t uniform32() = 0;
    // Uniform over 0 .. 2^31 - 1, like lrand48().
    virtual long nonNegative() = 0;
};

// Seeded, deterministic: the same seed gives the same sequence on every machine.
class SeededRandom final : public Random {
  public:
    explicit SeededRandom(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);
    uint32_t uniform32() override;
    long nonNegative() override;

  private:
    uint64_t state_ = 0;
    uint64_t lcg_ = 0;  // 48-bit state of the lrand48-style source
};

// Seeded once from the operating system's entropy.
class SystemRandom final : public Random {
  public:
    SystemRandom();
    uint32_t uniform32() override { return inner_.uniform32(); }
    long nonNegative() override { return inner_.nonNegative(); }

  private:
    SeededRandom inner_;
};

}  // namespace wl
