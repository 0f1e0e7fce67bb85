#include "engine/system/random.h"

#include <random>

namespace wl {

namespace {
// The constants of the POSIX 48-bit generator behind lrand48.
constexpr uint64_t kLcgMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kLcgIncrement = 0xB;
constexpr uint64_t kLcgMask = (1ULL << 48) - 1;
}  // namespace

void SeededRandom::reseed(uint64_t seed) {
    state_ = seed;
    // Seeded as srand48 does: the low 32 bits of the seed above the fixed 0x330E.
    lcg_ = ((seed & 0xFFFFFFFFULL) << 16 | 0x330EULL) & kLcgMask;
}

uint32_t SeededRandom::uniform32() {
    // splitmix64: every seed, zero included, gives a well-mixed sequence.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return static_cast<uint32_t>(z >> 32);
}

long SeededRandom::nonNegative() {
    lcg_ = (kLcgMultiplier * lcg_ + kLcgIncrement) & kLcgMask;
    return static_cast<long>(lcg_ >> 17);
}

SystemRandom::SystemRandom() {
    std::random_device device;
    uint64_t seed = (static_cast<uint64_t>(device()) << 32) ^ device();
    inner_.reseed(seed);
}

}  // namespace wl
