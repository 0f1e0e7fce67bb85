#include "engine/system/services.h"

#include <atomic>

#include "engine/system/random.h"
#include "engine/system/settings.h"

namespace wl {

namespace {

// The engine's one process-wide object: the services in force, and the fixed-seed source that answers
// draws while none is installed (a screen built outside a host). Everything else belongs to an object
// a host or a test owns.
struct Seam {
    Services installed;
    SeededRandom fallback{1};
    std::atomic<uint64_t> nextTextureId{1};
};

Seam& seam() {
    static Seam one;
    return one;
}

}  // namespace

Services& services() {
    return seam().installed;
}

uint32_t draw32() {
    if (Random* r = services().random) return r->uniform32();
    return seam().fallback.uniform32();
}

uint64_t newTextureId() {
    return seam().nextTextureId.fetch_add(1);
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
