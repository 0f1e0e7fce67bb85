#pragma once
// The frame loop of a game in an SDL window, shared by the desktop's window and the Android app: SDL's
// events become the game's single touch, its keys and its trips to the background, and frames follow
// real time, paced at the stage's frame interval.

#include <SDL.h>

#include <cstdint>
#include <functional>

#include "engine/system/geometry.h"

namespace wl {

class GameHost;

// The window's size, or the fallback while there is no window or it reports none.
Size windowSizeOr(SDL_Window* window, Size fallback);

struct WindowLoopDesc {
    // The window the game is drawn in; null while none is open.
    std::function<SDL_Window*()> window;
    Size fallbackSize{1280.0f, 720.0f};  // pixels: the window's size while none is open
    // The host's own look at an event before the game's: true when the host took it.
    std::function<bool(const SDL_Event&)> hostEvent;
    std::function<void()> quit;  // the window or the app was closed
    // Asked before every frame: false ends the loop (a frame limit, a quit).
    std::function<bool()> keepGoing;
    // Steps and draws one frame of dt seconds.
    std::function<void(float dt)> frame;
    // After every frame, with the performance counter read at its start.
    std::function<void(uint64_t now)> afterFrame;
};

class WindowLoop {
  public:
    WindowLoop(GameHost& game, WindowLoopDesc desc);

    // Runs frames until keepGoing says no. The first frame is one frame interval long.
    void run();
    // One pass over SDL's queue.
    void pollEvents();

  private:
    void handle(const SDL_Event& e);
    Size windowSize() const;
    // Window points (origin top left) to game points through the letterbox the renderer draws.
    Vec2 windowToGame(float x, float y) const;

    GameHost& game_;
    WindowLoopDesc desc_;
    bool mouseDown_ = false;
    int64_t finger_ = -1;  // the touch-screen finger that drives the single touch
};

}  // namespace wl
