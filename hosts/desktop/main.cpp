// The desktop entry: parse the command line, find the asset pack and run the host.

#include <cstdio>
#include <string>
#include <vector>

#include "hosts/desktop/asset_folder.h"
#include "hosts/desktop/desktop_host.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = wl::parseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "wavelorn: %s\n%s", error.c_str(), wl::usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(wl::usage().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::puts("wavelorn " WAVELORN_VERSION);
        return 0;
    }
    if (options->assets.empty()) {
        wl::desktop::AssetSearch search;
        search.exeDir = wl::desktop::runningExeDir();
        search.buildAssetsFromExe = WAVELORN_BUILD_ASSETS_FROM_EXE;
        options->assets = wl::desktop::defaultAssetFolder(search);
    }
    // Without a pack the game would open a black window and wait: say where it looked instead.
    if (!options->demo && !wl::desktop::holdsPack(options->assets)) {
        std::fprintf(stderr, "wavelorn: no asset pack in %s (no res/ folder there)\n",
                     options->assets.c_str());
        return 1;
    }
    wl::desktop::DesktopHost host(std::move(*options));
    return host.run();
}
