#pragma once
// What the desktop host runs: the application object and the platform services the game brings with
// it. Everything the host picks from the game is chosen here, in one place.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/application.h"

namespace wl {
class AudioEngine;
class HostBridge;
}  // namespace wl

namespace wl::desktop {

// demo: the engine's own demo scene rather than the game.
std::unique_ptr<Application> createApplication(bool demo);

// Switches to the screen of that class name through its route; false when no such screen is built.
[[nodiscard]] bool goToScreen(const std::string& name);

// The audio engine; null plays nothing. headless: SDL's dummy audio driver is in force.
std::shared_ptr<AudioEngine> createAudioEngine(bool headless);

// The bridge to the store and the ads; null answers every query false. installed: the package
// identifiers reported as installed; quit: called when the game asks to close.
std::shared_ptr<HostBridge> createHostBridge(const std::vector<std::string>& installed,
                                             std::function<void()> quit);

}  // namespace wl::desktop
