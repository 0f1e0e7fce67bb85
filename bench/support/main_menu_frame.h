#pragma once
// The main menu in its steady state, over the generated pack: 16 s after it was entered, when its
// rising bubbles (6 to 15 s each) no longer grow in number. One frame is what the game does every
// frame there: the stage's step, the draw list and the offscreen software render at 1280 x 720.

#include <memory>

#include "bench/support/game_services.h"
#include "engine/backends/sdl_renderer.h"
#include "engine/scene/draw_list.h"

namespace wl::bench {

// Whether the generated pack is built, for the benchmarks that need it.
bool packPresent();

class MainMenuFrame {
  public:
    MainMenuFrame();
    // One drawn frame; stepSeconds, when given, receives the time of the stage's step alone.
    void frame(double* stepSeconds = nullptr);
    // The menu's sprites that are rising bubbles.
    int bubbles() const;
    size_t quads() const { return list_.quadCount(); }
    Size size() const { return world_.stage().visibleSize(); }
    GameServices& world() { return world_; }

  private:
    GameServices world_;
    std::unique_ptr<SdlRenderer> target_;
    DrawList list_;
};

}  // namespace wl::bench
