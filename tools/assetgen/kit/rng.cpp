/*
 * Turns a seed or a hashed name into a repeatable stream of numbers. Each draw advances the one
 * shared state, so adding a draw shifts the results after it.
 */
#include "kit/rng.h"

namespace wl::gen {

Rng::Rng(const std::string& name) : state_(1469598103934665603ull) {
    for (unsigned char c : name)
        state_ = (state_ ^ c) * 1099511628211ull;  // FNV-1a
}

uint32_t Rng::next() {
    // SplitMix64, upper half.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

double Rng::uniform(double lo, double hi) {
    // Dividing by 2 to the 32 keeps the fraction below 1.
    return lo + (hi - lo) * (next() / 4294967296.0);
}

int Rng::range(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>(next() % static_cast<uint32_t>(hi - lo + 1));
}

}  // namespace wl::gen
