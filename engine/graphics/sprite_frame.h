#pragma once
// A named rectangle of a texture: one picture of a sprite sheet, or a whole texture. Frames are
// immutable once made, so sprites and frame animations share them freely.

#include <memory>
#include <string>

#include "engine/graphics/texture.h"
#include "engine/system/geometry.h"

namespace wl {

struct SpriteFrameDesc {
    // In texture pixels, origin at the top-left, y down. Width and height as the sprite shows them; a
    // rotated frame occupies height x width pixels of the sheet.
    Rect rect;
    bool rotated = false;  // stored turned 90 degrees clockwise in the sheet
    Vec2 offset;           // centre of the trimmed picture minus centre of the source, points, y up
    Size sourceSize;       // untrimmed size in points: the sprite's content size
};

class SpriteFrame {
  public:
    // Null when the texture is null.
    static std::shared_ptr<SpriteFrame> create(std::shared_ptr<Texture> texture, const SpriteFrameDesc& desc,
                                               std::string name = {});
    // The whole texture, untrimmed.
    static std::shared_ptr<SpriteFrame> whole(std::shared_ptr<Texture> texture, std::string name = {});

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const Rect& rect() const { return desc_.rect; }
    bool rotated() const { return desc_.rotated; }
    Vec2 offset() const { return desc_.offset; }
    Size sourceSize() const { return desc_.sourceSize; }
    const std::string& name() const { return name_; }

    // Where the trimmed picture sits in the source box, points, origin bottom-left, y up.
    Rect trimmedRect() const;
    // Texture coordinates (0..1, v down) of the trimmed picture's corners as the sprite shows them, in
    // the draw list's order: bottom-left, bottom-right, top-right, top-left.
    void cornerUVs(float (&u)[4], float (&v)[4]) const;

    SpriteFrame(std::shared_ptr<Texture> texture, const SpriteFrameDesc& desc, std::string name);  // create()

  private:
    std::shared_ptr<Texture> texture_;
    SpriteFrameDesc desc_;
    std::string name_;
};

}  // namespace wl
