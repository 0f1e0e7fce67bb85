/*
 * Keeps one process-wide set of service pointers, and gives draws and stored settings a fallback
 * while their service is null.
 */
#include "engine/services.h"

#include "engine/random.h"
#include "engine/settings.h"

namespace wl {

Services& services() {
    static Services installed;
    return installed;
}

uint32_t draw32() {
    if (Random* r = services().random) return r->uniform32();
    // Static, so successive draws move along the sequence instead of each repeating its first
    // number.
    static SeededRandom fallback(1);
    return fallback.uniform32();
}

uint32_t drawBelow(long n) {
    return n > 0 ? draw32() % static_cast<uint32_t>(n) : 0u;
}

bool storedBool(const char* key, bool fallback) {
    Settings* store = services().settings;
    return store != nullptr ? store->getBool(key, fallback) : fallback;
}

int storedInt(const char* key, int fallback) {
    Settings* store = services().settings;
    return store != nullptr ? store->getInt(key, fallback) : fallback;
}

}  // namespace wl
