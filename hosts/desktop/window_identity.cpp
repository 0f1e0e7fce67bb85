/*
 * Ties the window to the desktop entry: nameWindowClass exports kAppId through SDL's environment
 * variables before the display opens, and setWindowIcon later decodes the file windowIconPath
 * finds.
 */
#include "hosts/desktop/window_identity.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/graphics/image.h"

namespace wl::desktop {

namespace fs = std::filesystem;

void nameWindowClass() {
    // X11 reads the first, Wayland the second; neither is overwritten when already set.
    setenv("SDL_VIDEO_X11_WMCLASS", kAppId, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", kAppId, 0);
}

std::string windowIconPath(const std::string& assets, int size) {
    const std::string dim = std::to_string(size);
    const fs::path theme =
        fs::path("icons") / "hicolor" / (dim + "x" + dim) / "apps" / (std::string(kAppId) + ".png");
    // The assets folder wins over its parent; with share/wavelorn the second try normalizes to
    // share/icons/hicolor/128x128/apps/ plus the id and .png.
    for (const fs::path& candidate : {fs::path(assets) / theme, fs::path(assets) / ".." / theme}) {
        // With an error code, a path that cannot be examined counts as absent instead of throwing.
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate.lexically_normal().string();
    }
    return {};
}

bool setWindowIcon(SDL_Window* window, const std::string& assets) {
    const std::string path = windowIconPath(assets);
    if (!window || path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from parsing as a function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Image icon = Image::decode(bytes);
    if (!icon.valid()) return false;
    SDL_SetWindowIcon(window, icon.surface());  // SDL copies the pixels
    return true;
}

}  // namespace wl::desktop
