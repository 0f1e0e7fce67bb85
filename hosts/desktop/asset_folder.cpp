/*
 * Picks the folder the game looks in for its pack: an installed pack that is really there wins,
 * then the build tree's pack if the running binary sits in the build tree, else the installed path
 * although no pack was found in it.
 */
#include "hosts/desktop/asset_folder.h"

#include <SDL.h>

#include <filesystem>
#include <memory>

namespace wl::desktop {

namespace fs = std::filesystem;

namespace {

bool sameFolder(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    // Compares the folders on disk, not their spelling, so links match; with ec a missing folder
    // gives false instead of throwing.
    return fs::equivalent(a, b, ec);
}

}  // namespace

std::string defaultAssetFolder(const AssetSearch& search) {
    const fs::path exe = search.exeDir.empty() ? fs::path(".") : fs::path(search.exeDir);
    const std::string installed = (exe / ".." / "share" / "wavelorn").lexically_normal().string();
    if (holdsPack(installed)) return installed;
    if (sameFolder(search.exeDir, search.buildExeDir) && !search.buildAssets.empty())
        return search.buildAssets;
    return installed;
}

std::string runningExeDir() {
    // SDL answers from /proc/self/exe on Linux, with a trailing separator; it needs no SDL_Init.
    std::unique_ptr<char, void (*)(void*)> base(SDL_GetBasePath(), SDL_free);
    if (!base) return {};
    return fs::path(base.get()).lexically_normal().string();
}

bool holdsPack(const std::string& folder) {
    std::error_code ec;
    return fs::is_directory(fs::path(folder) / "res", ec);
}

}  // namespace wl::desktop
