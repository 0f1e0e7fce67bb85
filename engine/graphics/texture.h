#pragma once
// A picture the renderer can draw: the decoded pixels and their size. The GPU copy is made by the
// renderer on the main thread the first time the texture is drawn, so a texture can be created
// anywhere (a loader's worker included) without touching the graphics context.
//
// The software target's copy lives in main memory beside the decoded one, so that target keeps the
// only copy: it takes the decoded pixels and gives them back when anything asks for them again (or
// when it closes), which halves the memory every picture costs there. A GPU target's copy cannot be
// read back (and goes with a lost context), so a picture that can be decoded again from its file lets
// its pixels go once the GPU has them and decodes them again only if they are asked for; pictures made
// in code keep theirs.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/graphics/image.h"
#include "engine/system/geometry.h"

namespace wl {

class Texture {
  public:
    // Decodes the picture again from where it came from; empty when it cannot.
    using Source = std::function<Image()>;

    // The image must be valid; create() answers null otherwise. With a source, the pixels can be let
    // go and brought back from it.
    static std::shared_ptr<Texture> create(Image image, std::string path = {}, Source source = {});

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

    // A target whose copy needs nothing more of the decoded pixels (a GPU's) lets them go; image()
    // decodes them again from the source. Nothing happens without a source. Main thread only.
    void letPixelsGo() const;
    // A picture that no target holds a copy of yet rests: its decoded pixels go until image() decodes
    // them again or restore() hands them back, so a picture loaded long before anything draws it costs
    // no memory meanwhile. Nothing happens without a source or once a target has it. Main thread only.
    void rest() const;
    bool resting() const { return resting_; }
    // Pixels decoded elsewhere (on a worker) for a resting picture; ignored unless it still rests and
    // they are the very same size. Main thread only.
    void restore(Image image) const;
    // The decoded pixels are in memory (not lent, not let go).
    bool holdsPixels() const { return image_.valid(); }

    Texture(Image image, std::string path, Source source);  // use create()
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

  private:
    mutable Image image_;  // empty while lent
    mutable std::function<Image()> giveBack_;
    mutable const void* lender_ = nullptr;
    mutable bool resting_ = false;
    int width_;   // pixels
    int height_;  // pixels
    bool opaque_;
    Source source_;  // empty for pictures made in code
    std::string path_;
    uint64_t id_;
    std::shared_ptr<const void> lifetime_;
};

}  // namespace wl
