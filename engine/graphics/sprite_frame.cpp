/*
 * Describes where a picture lies in its texture and where it sits in its untrimmed box. whole()
 * builds a description covering the full texture and hands it to create(). trimmedRect() and
 * cornerUVs() derive the placement and the texture coordinates from that description on each call.
 */
#include "engine/graphics/sprite_frame.h"

#include <algorithm>

namespace wl {

SpriteFrame::SpriteFrame(std::shared_ptr<Texture> texture, const SpriteFrameDesc& desc, std::string name)
    : texture_(std::move(texture)), desc_(desc), name_(std::move(name)) {}

std::shared_ptr<SpriteFrame> SpriteFrame::create(std::shared_ptr<Texture> texture,
                                                 const SpriteFrameDesc& desc, std::string name) {
    if (!texture) return nullptr;
    return std::make_shared<SpriteFrame>(std::move(texture), desc, std::move(name));
}

std::shared_ptr<SpriteFrame> SpriteFrame::whole(std::shared_ptr<Texture> texture, std::string name) {
    if (!texture) return nullptr;
    SpriteFrameDesc desc;
    desc.rect = {0, 0, texture->size().width, texture->size().height};
    desc.sourceSize = texture->size();
    // The sizes are read above, before this move empties the pointer.
    return create(std::move(texture), desc, std::move(name));
}

// A 60x40 picture in a 100x80 source with offset (5, -10) starts at x = 20 + 5 = 25, y = 20 - 10 =
// 10.
Rect SpriteFrame::trimmedRect() const {
    const Size& src = desc_.sourceSize;
    const Size& trim = desc_.rect.size;
    return {(src.width - trim.width) * 0.5f + desc_.offset.x,
            (src.height - trim.height) * 0.5f + desc_.offset.y, trim.width, trim.height};
}

void SpriteFrame::cornerUVs(float (&u)[4], float (&v)[4]) const {
    const float tw = texture_->size().width;
    const float th = texture_->size().height;
    const Rect& r = desc_.rect;
    // Pixels the frame occupies in the sheet.
    const float sheetW = desc_.rotated ? r.size.height : r.size.width;
    // A rotated frame shown as 30x50 covers 50 pixels across and 30 down.
    const float sheetH = desc_.rotated ? r.size.width : r.size.height;
    // A texture of zero width or height yields coordinate 0 instead of a division by zero.
    const float u0 = tw > 0 ? r.origin.x / tw : 0.0f;
    const float u1 = tw > 0 ? (r.origin.x + sheetW) / tw : 0.0f;
    const float v0 = th > 0 ? r.origin.y / th : 0.0f;
    const float v1 = th > 0 ? (r.origin.y + sheetH) / th : 0.0f;
    if (!desc_.rotated) {
        // The bottom corners take v1, the larger value, because v runs down while the sprite's y
        // runs up.
        const float us[4] = {u0, u1, u1, u0}, vs[4] = {v1, v1, v0, v0};
        std::copy(us, us + 4, u);
        std::copy(vs, vs + 4, v);
    } else {
        // Turned clockwise in the sheet: the sprite's bottom-left lies at the region's top-left, its
        // bottom-right at the bottom-left, and so on round.
        const float us[4] = {u0, u0, u1, u1}, vs[4] = {v0, v1, v1, v0};
        std::copy(us, us + 4, u);
        std::copy(vs, vs + 4, v);
    }
}

}  // namespace wl
