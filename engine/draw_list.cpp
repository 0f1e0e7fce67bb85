/*
 * Gathers triangles into shared vertex and index lists, with commands that each cover one run of
 * consecutive indices. Both add methods go through commandFor, which extends the last command
 * while texture and blend stay the same; an earlier match is not reused, as that would change the
 * drawing order.
 */
#include "engine/draw_list.h"

namespace wl {

DrawCommand& DrawList::commandFor(const Texture* texture, BlendMode blend) {
    if (commands_.empty() || commands_.back().texture != texture || commands_.back().blend != blend) {
        commands_.push_back({texture, blend, static_cast<uint32_t>(indices_.size()), 0});
    }
    return commands_.back();
}

void DrawList::addQuad(const Texture* texture, BlendMode blend, const Vertex (&corners)[4]) {
    DrawCommand& cmd = commandFor(texture, blend);
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), corners, corners + 4);
    // Two triangles share the diagonal between corners 0 and 2: with 4 vertices already held, the
    // indices are 4 5 6 and 4 6 7.
    const uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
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
    for (uint32_t i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
    cmd.indexCount += indexCount;
}

void DrawList::clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    quads_ = 0;
}

}  // namespace wl
