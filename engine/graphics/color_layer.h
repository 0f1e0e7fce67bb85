#pragma once
// A layer filled with one colour: the size of the visible screen, colour and opacity of its own.

#include "engine/scene/scene.h"
#include "engine/system/geometry.h"

namespace wl {

class ColorLayer : public Layer {
  public:
    // The colour's alpha becomes the layer's opacity.
    static Ref<ColorLayer> create(Color4B color);

    Color3B color() const { return color_; }
    void setColor(Color3B c) { color_ = c; }
    BlendMode blend() const { return blend_; }
    void setBlend(BlendMode mode) { blend_ = mode; }

    void draw(DrawList& out, const Affine& nodeToWorld, float opacity) override;

  private:
    Color3B color_;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace wl
