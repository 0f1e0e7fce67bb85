#include "game/ocean/seam_echo.h"

#include <utility>

namespace wl {

Ref<SeamEcho> SeamEcho::create(SeamEchoDesc desc) {
    return makeRef<SeamEcho>(std::move(desc));
}

void SeamEcho::draw(DrawList& out, const Affine& nodeToWorld, float opacity) {
    const Node* world = parent();
    if (world == nullptr) return;
    const float first = desc_.columnWidth,
                last = desc_.repeat;  // the first column's right edge, the last's left
    const float end = desc_.repeat + desc_.columnWidth;
    for (const Ref<Node>& sibling : world->children()) {
        if (sibling.get() == this || sibling->zOrder() != zOrder() || !sibling->visible()) continue;
        if (desc_.echoes && !desc_.echoes(*sibling)) continue;
        const Rect box = sibling->boundingBox();
        // The echo sits at the world's origin, so its transform is the world's: shift it in world points.
        auto along = [&](float dx) {
            Affine shifted = nodeToWorld;
            shifted.tx += nodeToWorld.a * dx;
            shifted.ty += nodeToWorld.b * dx;
            sibling->visit(out, shifted, opacity);
        };
        if (box.minX() < first && box.maxX() > 0.0f) along(desc_.repeat);
        if (box.maxX() > last && box.minX() < end) along(-desc_.repeat);
    }
}

}  // namespace wl
