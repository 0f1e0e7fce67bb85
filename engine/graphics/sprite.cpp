/*
 * Turns a sprite's frame into one textured quad in the draw list. A frame, looked up in the caches
 * or handed in, goes through setFrame(), which sets the content size with it. draw() asks the
 * frame for its trimmed rectangle and corner coordinates, applies the flips to both, and leaves
 * transform, tint and fade to appendPictureQuad().
 */
#include "engine/graphics/sprite.h"

#include <algorithm>
#include <utility>

#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"
#include "engine/system/services.h"

namespace wl {

namespace {

// Rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128. The clamp keeps the cast within a byte's
// range.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

void appendPictureQuad(DrawList& out, const Texture* texture, BlendMode blend, const Affine& m,
                       const Rect& local, const float (&u)[4], const float (&v)[4], Color3B tint,
                       float opacity) {
    const uint8_t a = toByte(opacity);
    uint8_t r = tint.r, g = tint.g, b = tint.b;
    if (blend == BlendMode::Premultiplied) {
        // Premultiplied pictures fade by scaling all four channels.
        r = static_cast<uint8_t>(r * a / 255);
        // The product is computed as int, so it cannot overflow a byte: 200 at alpha 128 gives
        // 25600 / 255 = 100.
        g = static_cast<uint8_t>(g * a / 255);
        b = static_cast<uint8_t>(b * a / 255);
    }
    const Vec2 corners[4] = {{local.minX(), local.minY()},
                             {local.maxX(), local.minY()},
                             {local.maxX(), local.maxY()},
                             {local.minX(), local.maxY()}};
    Vertex q[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = m.apply(corners[i]);
        q[i] = {p.x, p.y, u[i], v[i], r, g, b, a};
    }
    out.addQuad(texture, blend, q);
}

Sprite::Sprite() {
    setAnchor({0.5f, 0.5f});
}

Ref<Sprite> Sprite::create() {
    return makeRef<Sprite>();
}

Ref<Sprite> Sprite::createFromFile(const std::string& path) {
    auto sprite = create();
    // A failed load gives whole() a null texture and so a null frame, which leaves the sprite
    // empty.
    if (TextureCache* textures = services().textures)
        sprite->setFrame(SpriteFrame::whole(textures->load(path), path));
    return sprite;
}

Ref<Sprite> Sprite::createFromFrame(const std::string& frameName) {
    auto sprite = create();
    if (SpriteFrameCache* frames = services().frames) sprite->setFrame(frames->frame(frameName));
    return sprite;
}

Ref<Sprite> Sprite::createWithFrame(std::shared_ptr<const SpriteFrame> frame) {
    auto sprite = create();
    sprite->setFrame(std::move(frame));
    return sprite;
}

Ref<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> texture) {
    return createWithFrame(SpriteFrame::whole(std::move(texture)));
}

void Sprite::setFrame(std::shared_ptr<const SpriteFrame> frame) {
    frame_ = std::move(frame);
    setContentSize(frame_ ? frame_->sourceSize() : Size{});
}

bool Sprite::setFrameByName(const std::string& frameName) {
    SpriteFrameCache* frames = services().frames;
    auto frame = frames ? frames->frame(frameName) : nullptr;
    // Returning before setFrame() keeps the old picture and content size.
    if (!frame) return false;
    setFrame(std::move(frame));
    return true;
}

void Sprite::draw(DrawList& out, const Affine& nodeToWorld, float opacity) {
    if (!frame_ || opacity <= 0.0f) return;
    Rect local = frame_->trimmedRect();
    float u[4], v[4];
    frame_->cornerUVs(u, v);
    const Size box = contentSize();
    // Mirroring moves the trimmed picture to the other side of the box and swaps its corners' pictures.
    if (flipX_) {
        // In a box 100 wide, a picture spanning 10 to 40 moves to 60 to 90.
        local.origin.x = box.width - local.maxX();
        std::swap(u[0], u[1]);
        std::swap(v[0], v[1]);
        std::swap(u[2], u[3]);
        std::swap(v[2], v[3]);
    }
    // Works on the result of the horizontal flip; with both set, each corner shows the diagonally
    // opposite one.
    if (flipY_) {
        local.origin.y = box.height - local.maxY();
        std::swap(u[0], u[3]);
        std::swap(v[0], v[3]);
        std::swap(u[1], u[2]);
        std::swap(v[1], v[2]);
    }
    appendPictureQuad(out, frame_->texture().get(), blend_, nodeToWorld, local, u, v, color_, opacity);
}

}  // namespace wl
