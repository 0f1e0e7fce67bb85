#pragma once
// A small seeded generator for scattering rocks, sand grains and noise. Its own arithmetic, so the
// pack does not change with the standard library's distributions.

#include <cstdint>
#include <string>

namespace wl::gen {

class Rng {
  public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    // Seeded from a name, so each picture has its own stable sequence.
    explicit Rng(const std::string& name);

    uint32_t next();
    // Uniform in [lo, hi).
    double uniform(double lo = 0.0, double hi = 1.0);
    // Uniform integer in [lo, hi]; lo when hi < lo.
    int range(int lo, int hi);

  private:
    uint64_t state_;
};

}  // namespace wl::gen
