#pragma once
// The services the desktop host installs, without sound or a host bridge, and the game launched in
// them by its real start-up: launch finished, the splash, both loaders on their threads, frames paced
// at 60 per second, until the main menu stands alone. Drawn into the target it is given: the
// offscreen software target, or a real window.

#include <memory>
#include <string>

#include "bench/support/game_services.h"
#include "engine/backends/sdl_renderer.h"
#include "engine/draw_list.h"
#include "game/app/game_app.h"

namespace wl::bench {

struct LaunchedGameDesc {
    GameServicesDesc services;
    // A window of the visible size instead of the offscreen target (SDL's video must be running).
    bool window = false;
};

struct LaunchedGame : GameServices {
    explicit LaunchedGame(const LaunchedGameDesc& desc);
    ~LaunchedGame();  // the screens go before the renderer and the application

    // One frame as the desktop host runs it: finished loads answer, the step, the draw, the render
    // (and in a window, the picture shown).
    void frame() {
        step();
        draw();
    }
    // The game moving on without being drawn, to bring a screen to its steady state sooner.
    void step();
    void draw();

    std::string shown() const;
    bool standing(const std::string& screen) const;

    std::unique_ptr<SdlRenderer> target;
    DrawList list;
    GameApp app;

    // Start-up figures, milliseconds from launch finished.
    double loadedMs = 0, menuMs = 0;
    // The splash's own frames (work only, the waits for the next frame left out).
    double splashFrameMeanMs = 0, splashFrameWorstMs = 0;
    int startupFrames = 0;
    bool launched = false;

  private:
    bool launch();
};

}  // namespace wl::bench
