/*
 * Makes textures from valid images only and numbers them from one atomic counter, so that textures
 * created on different threads get different ids.
 */
#include "engine/texture.h"

namespace wl {

namespace {
std::atomic<uint64_t> nextTextureId{1};
}

Texture::Texture(Image image, std::string path)
    : image_(std::move(image)),
      path_(std::move(path)),
      id_(nextTextureId.fetch_add(1)),
      lifetime_(std::make_shared<char>(0)) {}

std::shared_ptr<Texture> Texture::create(Image image, std::string path) {
    if (!image.valid()) return nullptr;
    return std::make_shared<Texture>(std::move(image), std::move(path));
}

}  // namespace wl
