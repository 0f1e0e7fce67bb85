#include "bench/support/game_services.h"

#include <filesystem>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/services.h"
#include "engine/view.h"

namespace wl::bench {

GameServices::GameServices(const GameServicesDesc& desc) : files(WAVELORN_DEFAULT_ASSETS) {
    const std::string folder = (std::filesystem::temp_directory_path() / desc.storeFolder).string();
    if (desc.freshStore) std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    settings = std::make_unique<Settings>(folder + "/settings.json");
    StageDesc stageDesc;
    stageDesc.visibleSize = desc.visibleSize;
    stageDesc.frameInterval = desc.frameInterval;
    stage = std::make_unique<Stage>(stageDesc);
#if defined(__GLIBC__)
    // As the desktop host does: the pictures a return to the main menu lets go leave the heap, and
    // every picture's pixels are mapped apart, so that they leave it as soon as they are freed.
    textures.setAfterRelease([] { malloc_trim(0); });
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);  // bytes
#endif
    Services s;
    s.clock = &clock;
    s.random = &random;
    s.files = &files;
    s.settings = settings.get();
    s.textures = &textures;
    s.frames = &frames;
    s.fonts = &fonts;
    s.stage = stage.get();
    services() = s;
}

GameServices::~GameServices() {
    stage.reset();
    services() = Services{};
    View::setCurrent(nullptr);
}

}  // namespace wl::bench
