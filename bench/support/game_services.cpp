#include "bench/support/game_services.h"

#include <filesystem>

#include "engine/services.h"
#include "engine/view.h"
#include "hosts/common/freed_pictures.h"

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
    // As the desktop host does: the pictures let go leave memory at once.
    textures.setAfterRelease(returnFreedPages());
    mapPicturesApart();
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
