#pragma once
// The plain frame every screen is measured against: the render benchmark's picture of 64-point soft
// discs from one 512-pixel sheet over an opaque full-screen gradient, each disc at whole points so it
// is an unscaled blit. Built for any number of quads, so a screen that draws N quads is set beside
// a plain frame of N quads (the background and N - 1 discs) at the same size.

#include <memory>

#include "engine/backends/sdl_renderer.h"
#include "engine/graphics/texture.h"
#include "engine/scene/draw_list.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "engine/system/ref.h"

namespace wl::bench {

// The 8 x 8 disc sheet of bench/render.
std::shared_ptr<Texture> makeDiscSheet();
// The opaque gradient of bench/render, width x height pixels.
std::shared_ptr<Texture> makeGradient(int width, int height);

// A stage of its own running the plain scene, and the offscreen target it is drawn into.
class PlainFrame {
  public:
    // quads: everything the frame draws, background included (at least 1). backgroundScale above 1
    // makes the gradient that many times smaller and stretches it back over the target, as the
    // game's pictures are stretched to the screen, to show what stretching costs.
    PlainFrame(int width, int height, int quads, float backgroundScale = 1.0f);
    ~PlainFrame();
    // One frame as bench/render draws it: draw list, render, flush. Nothing in it moves, so it is not
    // stepped (and stepping would run the actions of the screen that is still on the game's stage).
    void frame();
    const RenderStats& stats() const { return target_->stats(); }
    const DrawList& list() const { return list_; }

  private:
    std::unique_ptr<Stage> stage_;
    Stage* previousStage_ = nullptr;
    std::unique_ptr<SdlRenderer> target_;
    Ref<Scene> scene_;
    DrawList list_;
};

}  // namespace wl::bench
