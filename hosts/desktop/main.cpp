// The desktop entry: parse the command line and run the host.

#include <cstdio>
#include <string>
#include <vector>

#include "hosts/desktop/desktop_host.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = wl::desktop::parseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "wavelorn: %s\n%s", error.c_str(), wl::desktop::usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(wl::desktop::usage().c_str(), stdout);
        return 0;
    }
    if (options->assets.empty()) options->assets = WAVELORN_DEFAULT_ASSETS;
    wl::desktop::DesktopHost host(std::move(*options));
    return host.run();
}
