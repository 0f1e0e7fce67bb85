#pragma once
// A picture the renderer can draw: the decoded pixels and their size. The GPU copy is made by the
// renderer on the main thread the first time the texture is drawn, so a texture can be created
// anywhere (a loader's worker included) without touching the graphics context.
//
// The software target's copy lives in main memory beside the decoded one, so that target keeps the
// only copy: it takes the decoded pixels and gives them back when anything asks for them again (or
// when it closes), which halves the memory every picture costs there.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/geometry.h"
#include "engine/image.h"

namespace wl {

class Texture {
  public:
    // The image must be valid; create() answers null otherwise.
    static std::shared_ptr<Texture> create(Image image, std::string path = {});

    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    // One pixel is one point: the game sets no content scale.
    Size size() const { return {static_cast<float>(pixelsWide()), static_cast<float>(pixelsHigh())}; }
    // The decoded pixels, given back first by a target that holds them. Main thread only.
    const Image& image() const;
    // No pixel of it lets anything through (every alpha 255): drawn at full opacity it needs no
    // blending.
    bool opaque() const { return opaque_; }
    // The full path it was loaded from; empty for textures made in code.
    const std::string& path() const { return path_; }

    // Unique for the life of the process, unlike the address: a renderer keys its GPU copies by it.
    uint64_t id() const { return id_; }
    // Expires with the texture, so a renderer can drop GPU copies of textures that are gone.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }

    // A target that keeps the pixels in its own copy takes them: giveBack answers them again, in the
    // same format, and must stay callable until the target has called reclaimFrom() with the same
    // lender (it does before it closes). Main thread only.
    void lendPixels(const void* lender, std::function<Image()> giveBack) const;
    // The pixels are the texture's again if that lender holds them.
    void reclaimFrom(const void* lender) const;
    bool pixelsLent() const { return static_cast<bool>(giveBack_); }

    Texture(Image image, std::string path);  // use create()
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

  private:
    mutable Image image_;  // empty while lent
    mutable std::function<Image()> giveBack_;
    mutable const void* lender_ = nullptr;
    int width_;   // pixels
    int height_;  // pixels
    bool opaque_;
    std::string path_;
    uint64_t id_;
    std::shared_ptr<const void> lifetime_;
};

}  // namespace wl
