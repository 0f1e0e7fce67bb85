#include "engine/scene/draw_list.h"

#include <algorithm>

namespace wl {

namespace {

// True unless the quad is an axis-aligned rectangle whose texture runs crosswise to it.
bool blitsCorrectly(const Vertex (&c)[4]) {
    const bool bottomLevel = c[0].y == c[1].y && c[3].y == c[2].y && c[0].x == c[3].x && c[1].x == c[2].x;
    const bool bottomUpright = c[0].x == c[1].x && c[3].x == c[2].x && c[0].y == c[3].y && c[1].y == c[2].y;
    if (bottomLevel) return c[0].u == c[3].u && c[1].u == c[2].u && c[0].v == c[1].v && c[3].v == c[2].v;
    if (bottomUpright) return c[0].u == c[1].u && c[3].u == c[2].u && c[0].v == c[3].v && c[1].v == c[2].v;
    return true;
}

// Whether corners 0 and 2 are the rectangle's top-left and bottom-right (in either order).
bool diagonal02IsTopLeftToBottomRight(const Vertex (&c)[4]) {
    return (c[0].x - c[2].x) * (c[0].y - c[2].y) < 0.0f;
}

}  // namespace

DrawCommand& DrawList::commandFor(const Texture* texture, BlendMode blend) {
    if (commands_.empty() || commands_.back().texture != texture || commands_.back().blend != blend) {
        commands_.push_back({texture, blend, static_cast<uint32_t>(indices_.size()), 0});
    }
    return commands_.back();
}

void DrawList::addQuad(const Texture* texture, BlendMode blend, const Vertex (&corners)[4]) {
    if (hasTarget_) {
        float left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
        for (int i = 1; i < 4; ++i) {
            left = std::min(left, corners[i].x);
            right = std::max(right, corners[i].x);
            bottom = std::min(bottom, corners[i].y);
            top = std::max(top, corners[i].y);
        }
        // Touching the edge counts as on it, as the renderer's own test has it.
        if (right < target_.minX() || left > target_.maxX() || top < target_.minY() ||
            bottom > target_.maxY()) {
            ++offTarget_;
            return;
        }
    }
    DrawCommand& cmd = commandFor(texture, blend);
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), corners, corners + 4);
    // SDL's software renderer recognises two triangles of a rectangle as a rectangle, and blits it,
    // when they share its top-left to bottom-right diagonal (as shown, y down); split along the other
    // diagonal they go through the much slower triangle filler. Its blit cannot turn a picture,
    // though, so a rectangle whose texture runs crosswise to it (a frame stored turned in its sheet, a
    // sprite at a quarter turn) is split for the filler, which maps it correctly.
    const uint32_t share02[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    const uint32_t share13[6] = {base, base + 1, base + 3, base + 1, base + 2, base + 3};
    const bool blit = blitsCorrectly(corners);
    const uint32_t* quad = blit == diagonal02IsTopLeftToBottomRight(corners) ? share02 : share13;
    indices_.insert(indices_.end(), quad, quad + 6);
    cmd.indexCount += 6;
    ++quads_;
}

void DrawList::addTriangles(const Texture* texture, BlendMode blend, const Vertex* vertices,
                            uint32_t vertexCount, const uint32_t* indices, uint32_t indexCount) {
    if (vertexCount == 0 || indexCount == 0) return;
    DrawCommand& cmd = commandFor(texture, blend);
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    for (uint32_t i = 0; i < indexCount; ++i)
        indices_.push_back(base + indices[i]);
    cmd.indexCount += indexCount;
}

void DrawList::addUpcoming(const Texture* texture) {
    if (texture && std::find(upcoming_.begin(), upcoming_.end(), texture) == upcoming_.end())
        upcoming_.push_back(texture);
}

void DrawList::clear() {
    upcoming_.clear();
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    quads_ = 0;
    offTarget_ = 0;
}

}  // namespace wl
