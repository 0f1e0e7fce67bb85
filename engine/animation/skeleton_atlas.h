#pragma once
// The atlas of a skeleton: one page image and named rectangles in it (docs/formats/skeleton.md).

#include <string>
#include <string_view>
#include <vector>

namespace wl {

struct AtlasRegion {
    std::string name;
    int x = 0, y = 0;  // pixels, y down from the page's top
    int width = 0, height = 0;
    // Texture coordinates 0..1 of the rectangle's corners on the page (v down).
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
};

class SkeletonAtlas {
  public:
    // Reads atlas text. Anything that does not follow the format gives an empty atlas (valid() false).
    static SkeletonAtlas parse(std::string_view text);

    bool valid() const { return !page_.empty(); }
    const std::string& page() const { return page_; }  // image file name, next to the atlas
    int pageWidth() const { return pageWidth_; }       // pixels
    int pageHeight() const { return pageHeight_; }
    const std::vector<AtlasRegion>& regions() const { return regions_; }
    // The region of that name, or null.
    const AtlasRegion* find(std::string_view name) const;

  private:
    std::string page_;
    int pageWidth_ = 0, pageHeight_ = 0;
    std::vector<AtlasRegion> regions_;
};

}  // namespace wl
