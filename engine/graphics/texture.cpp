/*
 * Moves a picture's decoded pixels between held, lent, let go and resting, while size and opacity
 * stay as read at construction. image() undoes any of these states, asking the lender first and
 * the source second. Nothing here locks, so callers keep to one thread.
 */
#include "engine/graphics/texture.h"

#include <SDL.h>

#include "engine/system/services.h"

namespace wl {

namespace {

bool everyPixelOpaque(const Image& image) {
    SDL_Surface* s = image.surface();
    // No surface answers false; a surface without an alpha channel answers true.
    if (!s || !s->format->Amask) return s != nullptr;
    if (s->format->BytesPerPixel != 4) return false;
    const uint32_t mask = s->format->Amask;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        // With mask 0xFF000000, one pixel of alpha 254 is enough to answer false.
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & mask) != mask) return false;
    }
    return true;
}
}  // namespace

// Members initialise in declaration order, so image_ is filled before the size and opacity are
// read from it.
Texture::Texture(Image image, std::string path, Source source)
    : image_(std::move(image)),
      width_(image_.width()),
      height_(image_.height()),
      opaque_(everyPixelOpaque(image_)),
      source_(std::move(source)),
      path_(std::move(path)),
      id_(newTextureId()),
      lifetime_(std::make_shared<char>(0)) {}

const Image& Texture::image() const {
    // Passing lender_ itself always matches, whoever holds the pixels.
    reclaimFrom(lender_);
    if (!image_.valid() && source_) {
        // Only the very same picture may come back: the size and the opacity were read from it.
        Image again = source_();
        if (again.valid() && again.width() == width_ && again.height() == height_) {
            image_ = std::move(again);
            resting_ = false;
        }
    }
    return image_;
}

void Texture::letPixelsGo() const {
    if (!source_ || giveBack_) return;
    image_ = Image();
    resting_ = false;
}

void Texture::rest() const {
    // Lent or already let go pixels leave image_ empty, so such a picture is never marked resting.
    if (!source_ || !image_.valid()) return;
    image_ = Image();
    resting_ = true;
}

void Texture::restore(Image image) const {
    // A late decode is dropped if image() has already ended the rest.
    if (!resting_ || !image.valid() || image.width() != width_ || image.height() != height_) return;
    image_ = std::move(image);
    resting_ = false;
}

void Texture::lendPixels(const void* lender, std::function<Image()> giveBack) const {
    // The first lender stays until reclaimed; a second is ignored.
    if (!giveBack || giveBack_) return;
    giveBack_ = std::move(giveBack);
    lender_ = lender;
    image_ = Image();
    resting_ = false;
}

void Texture::reclaimFrom(const void* lender) const {
    if (!giveBack_ || lender != lender_) return;
    Image pixels = giveBack_();
    giveBack_ = nullptr;
    lender_ = nullptr;
    image_ = std::move(pixels);
}

std::shared_ptr<Texture> Texture::create(Image image, std::string path, Source source) {
    if (!image.valid()) return nullptr;
    return std::make_shared<Texture>(std::move(image), std::move(path), std::move(source));
}

}  // namespace wl
