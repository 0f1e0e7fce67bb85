#pragma once
// A picture the renderer can draw: the decoded pixels and their size. The GPU copy is made by the
// renderer on the main thread the first time the texture is drawn, so a texture can be created
// anywhere (a loader's worker included) without touching the graphics context.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/geometry.h"
#include "engine/image.h"

namespace wl {

class Texture {
  public:
    // The image must be valid; create() answers null otherwise.
    static std::shared_ptr<Texture> create(Image image, std::string path = {});

    int pixelsWide() const { return image_.width(); }
    int pixelsHigh() const { return image_.height(); }
    // One pixel is one point: the game sets no content scale.
    Size size() const { return {static_cast<float>(pixelsWide()), static_cast<float>(pixelsHigh())}; }
    const Image& image() const { return image_; }
    // No pixel of it lets anything through (every alpha 255): drawn at full opacity it needs no
    // blending.
    bool opaque() const { return opaque_; }
    // The full path it was loaded from; empty for textures made in code.
    const std::string& path() const { return path_; }

    // Unique for the life of the process, unlike the address: a renderer keys its GPU copies by it.
    uint64_t id() const { return id_; }
    // Expires with the texture, so a renderer can drop GPU copies of textures that are gone.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }

    Texture(Image image, std::string path);  // use create()
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

  private:
    Image image_;
    bool opaque_;
    std::string path_;
    uint64_t id_;
    std::shared_ptr<const void> lifetime_;
};

}  // namespace wl
