#pragma once
// What one frame draws: textured triangles in drawing order, grouped into commands that share a
// texture and a blend mode. Nodes append to it; a renderer backend consumes it.

#include <cstdint>
#include <vector>

#include "engine/system/geometry.h"

namespace wl {

class Texture;

enum class BlendMode : uint8_t {
    Alpha,          // source alpha, one minus source alpha (straight alpha)
    Premultiplied,  // one, one minus source alpha
    Additive,       // source alpha, one
    Opaque,         // no blending
};

// One corner: position in world points (y up), texture coordinates 0..1 (v down), colour 0..255
// with opacity already multiplied into a.
struct Vertex {
    float x = 0.0f, y = 0.0f;
    float u = 0.0f, v = 0.0f;
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

struct DrawCommand {
    const Texture* texture = nullptr;  // null draws untextured colour
    BlendMode blend = BlendMode::Alpha;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class DrawList {
  public:
    // The target's rectangle in world points. A quad wholly outside it is left out as it is added:
    // screens hold many pictures far off the target (bubbles waiting below the edge, the ocean's
    // other screens, a chooser's distant cards). Unset, every quad is kept.
    void setTarget(const Rect& target) {
        target_ = target;
        hasTarget_ = true;
    }
    // Corners in order bottom-left, bottom-right, top-right, top-left.
    void addQuad(const Texture* texture, BlendMode blend, const Vertex (&corners)[4]);
    void addTriangles(const Texture* texture, BlendMode blend, const Vertex* vertices, uint32_t vertexCount,
                      const uint32_t* indices, uint32_t indexCount);
    void clear();

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    uint32_t quadCount() const { return quads_; }
    // Quads left out since the last clear, wholly outside the target.
    uint32_t offTargetQuads() const { return offTarget_; }

    // Pictures the next frames will draw (the incoming screen of a fade, while the outgoing one is
    // still shown), so that a renderer can copy them to the GPU ahead, a few each frame, instead of
    // all in the first frame that shows them. Alive until the list is cleared.
    void addUpcoming(const Texture* texture);
    const std::vector<const Texture*>& upcoming() const { return upcoming_; }

  private:
    DrawCommand& commandFor(const Texture* texture, BlendMode blend);

    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<DrawCommand> commands_;
    std::vector<const Texture*> upcoming_;
    uint32_t quads_ = 0;
    uint32_t offTarget_ = 0;
    Rect target_;
    bool hasTarget_ = false;
};

}  // namespace wl
