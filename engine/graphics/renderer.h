#pragma once
// The renderer seam: turns one frame's DrawList into pixels on a target. Game points map onto the whole
// target with the origin at the bottom left; one draw call goes out per DrawCommand, so consecutive
// quads that share a texture and a blend mode cost one call.

#include <cstdint>

#include "engine/graphics/image.h"
#include "engine/scene/draw_list.h"
#include "engine/system/geometry.h"

namespace wl {

// What the last render() sent to the target.
struct RenderStats {
    uint32_t drawCalls = 0;        // one per DrawCommand with anything on the target
    uint32_t quads = 0;            // in the draw list
    uint32_t triangles = 0;        // sent to the target
    uint32_t culledTriangles = 0;  // left out, wholly outside the target
    uint32_t uploads = 0;          // textures copied to the GPU during the frame
    // Software target only: quads drawn as a straight blit of a copy already stretched, mirrored and
    // tinted to their size and colour; copies made during the frame; quads turned by a rotated blit.
    uint32_t preparedBlits = 0;
    uint32_t preparedMade = 0;
    uint32_t turnedBlits = 0;
};

class Renderer {
  public:
    virtual ~Renderer() = default;

    // Clears to the colour and draws the list; visiblePoints is the game's visible size, which fills the
    // target. Nothing is shown until present().
    virtual void render(const DrawList& list, Size visiblePoints, Color4B clear) = 0;
    virtual void present() = 0;
    // The pixels of the last rendered frame (before present). Empty when the target cannot be read.
    virtual Image capture() = 0;
    // Size of the target in pixels.
    virtual Size pixelSize() const = 0;

    const RenderStats& stats() const { return stats_; }

  protected:
    RenderStats stats_;
};

}  // namespace wl
