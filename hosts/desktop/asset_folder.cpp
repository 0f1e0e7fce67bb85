/*
 * Finds the asset pack from the running binary's folder, trying the installed place before the
 * build tree's; a res folder is what tells a pack.
 */
#include "hosts/desktop/asset_folder.h"

#include <SDL.h>

#include <filesystem>
#include <memory>

namespace wl::desktop {

namespace fs = std::filesystem;

std::string defaultAssetFolder(const AssetSearch& search) {
    const fs::path exe = search.exeDir.empty() ? fs::path(".") : fs::path(search.exeDir);
    // A binary in /usr/games gives /usr/share/wavelorn; the normalising is textual and does not
    // touch the disk.
    const std::string installed = (exe / ".." / "share" / "wavelorn").lexically_normal().string();
    if (holdsPack(installed) || search.buildAssetsFromExe.empty()) return installed;
    const std::string built = (exe / search.buildAssetsFromExe).lexically_normal().string();
    return holdsPack(built) ? built : installed;
}

std::string runningExeDir() {
    // SDL answers from /proc/self/exe on Linux, with a trailing separator; it needs no SDL_Init.
    std::unique_ptr<char, void (*)(void*)> base(SDL_GetBasePath(), SDL_free);
    if (!base) return {};
    return fs::path(base.get()).lexically_normal().string();
}

bool holdsPack(const std::string& folder) {
    std::error_code ec;
    // With the error code passed, a path that cannot be examined gives false instead of throwing.
    return fs::is_directory(fs::path(folder) / "res", ec);
}

}  // namespace wl::desktop
