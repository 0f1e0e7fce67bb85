#pragma once
// The process's way into the game. At start the platform makes the one GameApp, and a debug line in
// the system log says so. On the phone the entry keeps the object itself (gameMain); should the entry
// run again (the activity was re-created), the new object replaces and destroys the old one. A host
// that keeps the application itself (the desktop) takes it from createGameApp.

#include <memory>

namespace wl {

class GameApp;

std::unique_ptr<GameApp> createGameApp();
GameApp& gameMain();

}  // namespace wl
