#pragma once
// A picture on screen: one sprite frame (a whole texture or a frame of a sheet) drawn as one quad.
// Its content size is the frame's source size; its anchor is the centre. A frame animation changes the
// frame through FrameTarget. A missing file or frame gives an empty sprite (it draws nothing) and a
// `missing` trace line.

#include <memory>
#include <string>

#include "engine/graphics/sprite_frame.h"
#include "engine/scene/draw_list.h"
#include "engine/scene/frame_animation.h"
#include "engine/scene/node.h"
#include "engine/system/geometry.h"

namespace wl {

class Sprite : public Node, public FrameTarget {
  public:
    static Ref<Sprite> create();
    // Through the texture cache (loaded now when it is not cached yet).
    static Ref<Sprite> createFromFile(const std::string& path);
    // Through the sprite-frame cache.
    static Ref<Sprite> createFromFrame(const std::string& frameName);
    static Ref<Sprite> createWithFrame(std::shared_ptr<const SpriteFrame> frame);
    static Ref<Sprite> createWithTexture(std::shared_ptr<Texture> texture);

    Sprite();

    // Shows the frame; the content size becomes its source size. Null empties the sprite.
    void setFrame(std::shared_ptr<const SpriteFrame> frame) override;
    // From the sprite-frame cache; false (and the sprite unchanged) when there is no such frame.
    bool setFrameByName(const std::string& frameName);
    const std::shared_ptr<const SpriteFrame>& frame() const { return frame_; }
    bool empty() const { return frame_ == nullptr; }

    // Mirror the picture within its content box: left to right, top to bottom.
    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    void setFlipX(bool on) { flipX_ = on; }
    void setFlipY(bool on) { flipY_ = on; }

    // Tint multiplied into the picture, 0..255 per channel; white shows it as drawn.
    Color3B color() const { return color_; }
    void setColor(Color3B c) { color_ = c; }
    BlendMode blend() const { return blend_; }
    void setBlend(BlendMode mode) { blend_ = mode; }

    void draw(DrawList& out, const Affine& nodeToWorld, float opacity) override;

  private:
    std::shared_ptr<const SpriteFrame> frame_;
    bool flipX_ = false;
    bool flipY_ = false;
    Color3B color_;
    BlendMode blend_ = BlendMode::Alpha;
};

// One quad of a picture: its corners in node space (bottom-left, bottom-right, top-right, top-left),
// their texture coordinates, tint and opacity, transformed to world points. Shared by the nodes that
// draw pictures.
void appendPictureQuad(DrawList& out, const Texture* texture, BlendMode blend, const Affine& nodeToWorld,
                       const Rect& local, const float (&u)[4], const float (&v)[4], Color3B tint,
                       float opacity);

}  // namespace wl
