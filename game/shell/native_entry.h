#pragma once
// The process's way into the game. At start the platform makes the one GameApp, and a debug line in
// the system log says so. Every host keeps the application in its GameHost, which takes it at launch:
// should the entry run again (the phone's activity was re-created), the new object is the running
// application from its construction on and replaces the old one, which the host then destroys.

#include <memory>

namespace wl {

class GameApp;

std::unique_ptr<GameApp> createGameApp();

}  // namespace wl
