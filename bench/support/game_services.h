#pragma once
// The services the desktop host installs (clock, random, files over the generated pack, a store in a
// temporary folder, the caches and a stage), without sound or a host bridge, installed for the life of
// the object. The benchmarks that run the real game build on it.

#include <memory>
#include <string>

#include "engine/clock.h"
#include "engine/files.h"
#include "engine/font_cache.h"
#include "engine/geometry.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "engine/sprite_frame_cache.h"
#include "engine/stage.h"
#include "engine/texture_cache.h"

namespace wl::bench {

struct GameServicesDesc {
    std::string storeFolder = "wavelorn-bench-store";  // below the system's temporary folder
    bool freshStore = false;  // empty it first: the first day, as on a new install
    Size visibleSize{1280, 720};
    float frameInterval = 0.016666668f;  // seconds
};

struct GameServices {
    explicit GameServices(const GameServicesDesc& desc = {});
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    SystemClock clock;
    SeededRandom random{7};
    FileSystem files;
    std::unique_ptr<Settings> settings;
    TextureCache textures;
    SpriteFrameCache frames;
    FontCache fonts;
    std::unique_ptr<Stage> stage;
};

}  // namespace wl::bench
