#pragma once
// The game's services as the desktop host sets them up, on a GameHost: a clock, a seeded random
// source, files over the generated pack, a store in a temporary folder, the trace (going nowhere), the
// caches and a stage, with freed pictures leaving memory at once; without sound or a host bridge.
// Installed for the life of the object. The benchmarks that run the real game build on it.

#include <cstdint>
#include <string>

// What the benchmarks reach through it.
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/stage.h"
#include "engine/system/files.h"
#include "engine/system/geometry.h"
#include "hosts/common/game_host.h"

namespace wl::bench {

struct GameServicesDesc {
    std::string storeFolder = "wavelorn-bench-store";  // below the system's temporary folder
    bool freshStore = false;                           // empty it first: the first day, as on a new install
    Size visibleSize{1280, 720};
    float frameInterval = 0.016666668f;  // seconds
    uint32_t seed = 7;                   // the same bubbles and choices in every run
};

struct GameServices : GameHost {
    explicit GameServices(const GameServicesDesc& desc = {});
};

}  // namespace wl::bench
