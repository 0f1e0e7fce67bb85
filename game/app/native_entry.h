#pragma once
// The process's way into the game: the platform calls gameMain() once at start. It writes one debug
// line to the system log and creates the single GameApp, which lives until the process ends. Should the
// entry run again (the activity was re-created), the new object replaces and destroys the old one.

namespace wl {

class GameApp;

GameApp& gameMain();

}  // namespace wl
