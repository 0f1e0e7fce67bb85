/*
 * Turns the benchmarks' few choices into a host description, preparing the store's folder on disk
 * as it goes, and builds the host from it. The frame interval is set last, on the stage that the
 * finished host owns.
 */
#include "bench/support/game_services.h"

#include <filesystem>

#include "engine/scene/stage.h"
#include "hosts/common/freed_pictures.h"

namespace wl::bench {

namespace {

GameHostDesc hostDesc(const GameServicesDesc& desc) {
    const std::string folder = (std::filesystem::temp_directory_path() / desc.storeFolder).string();
    // Must run before the folder is created, or the store would have nowhere to go.
    if (desc.freshStore) std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    GameHostDesc host;
    host.assets = WAVELORN_DEFAULT_ASSETS;
    host.store = folder + "/settings.json";
    host.visibleSize = desc.visibleSize;
    host.seed = desc.seed;
    // As the desktop host does: the pictures let go leave memory at once.
    host.afterRelease = returnFreedPages();
    return host;
}

}  // namespace

GameServices::GameServices(const GameServicesDesc& desc) : GameHost(hostDesc(desc)) {
    stage().setFrameInterval(desc.frameInterval);
}

}  // namespace wl::bench
