#pragma once
// How the desktop knows the game's window: the class it is grouped by (the desktop entry's
// StartupWMClass and the Wayland app id say the same name) and the icon it shows, the generator's
// own, found beside the pack where the build or the install put it.

#include <SDL.h>

#include <string>

namespace wl::desktop {

// The one id of the desktop entry, the metadata, the icons and the window's class.
inline constexpr const char* kAppId = "org.wavelorn.Wavelorn";

// Names the window's class before SDL opens its display; a class the player set in SDL's own
// environment variables wins.
void nameWindowClass();

// The icon of that pixel size: in the build tree beside res/ (icons/hicolor/...); installed, in the
// icon theme beside the pack's folder (share/icons/hicolor/... beside share/wavelorn). Empty when
// neither holds it.
std::string windowIconPath(const std::string& assets, int size = 128);

// Sets the window's icon from windowIconPath; false (the desktop's generic icon) without one.
bool setWindowIcon(SDL_Window* window, const std::string& assets);

}  // namespace wl::desktop
