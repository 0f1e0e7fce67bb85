/*
 * Draws a single-colour layer as one quad without a texture, stretched over the content box, with
 * the alpha given at creation kept as node opacity.
 */
#include "engine/graphics/color_layer.h"

#include "engine/graphics/sprite.h"

namespace wl {

Ref<ColorLayer> ColorLayer::create(Color4B color) {
    auto layer = makeRef<ColorLayer>();
    layer->color_ = {color.r, color.g, color.b};
    layer->setOpacity(color.a);
    return layer;
}

void ColorLayer::draw(DrawList& out, const Affine& nodeToWorld, float opacity) {
    if (opacity <= 0.0f) return;
    const Size s = contentSize();
    // No texture is passed, so the corners can share one coordinate.
    const float u[4] = {0, 0, 0, 0}, v[4] = {0, 0, 0, 0};
    appendPictureQuad(out, nullptr, blend_, nodeToWorld, {0, 0, s.width, s.height}, u, v, color_, opacity);
}

}  // namespace wl
