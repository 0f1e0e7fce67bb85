#pragma once
// The services the desktop host installs, without sound or a host bridge, and the game launched on
// them by its real start-up: launch finished, the splash, both loaders on their threads, frames paced
// at 60 per second, until the main menu stands alone. Drawn into the target it is given: the
// offscreen software target, or a real window.

#include <memory>
#include <string>

#include "bench/support/game_services.h"
#include "engine/backends/sdl_renderer.h"
#include "engine/scene/draw_list.h"

namespace wl::bench {

struct LaunchedGameDesc {
    GameServicesDesc services;
    // A window of the visible size instead of the offscreen target (SDL's video must be running).
    bool window = false;
};

struct LaunchedGame {
    explicit LaunchedGame(const LaunchedGameDesc& desc);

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
    Stage& stage() { return host.stage(); }
    const Stage& stage() const { return host.stage(); }

    // Declared before the host, which holds the screens and the application: they go first, as in
    // the desktop host.
    std::unique_ptr<SdlRenderer> target;
    DrawList list;
    GameServices host;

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
