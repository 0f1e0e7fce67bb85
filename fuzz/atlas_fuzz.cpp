// Skeleton atlases: any text gives an atlas, valid or empty, whose regions all lie on the page with
// texture coordinates inside 0..1.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/animation/skeleton_atlas.h"
#include "fuzz/check.h"

using wl::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const wl::SkeletonAtlas atlas = wl::SkeletonAtlas::parse(text);
    if (!atlas.valid()) {
        require(atlas.regions().empty(), "an invalid atlas holds no regions");
        return 0;
    }
    require(atlas.pageWidth() > 0 && atlas.pageHeight() > 0, "the page has a size");
    for (const auto& r : atlas.regions()) {
        require(r.width > 0 && r.height > 0 && r.x >= 0 && r.y >= 0, "a region has a place and a size");
        // The check above has shown r.x and r.y are not negative, so these subtractions stay in
        // range where an integer r.x + r.width could overflow.
        require(r.width <= atlas.pageWidth() - r.x && r.height <= atlas.pageHeight() - r.y,
                "a region lies on the page");
        // A NaN fails every comparison, so this refuses it too; equal edges pass.
        require(r.u0 >= 0 && r.u0 <= r.u1 && r.u1 <= 1 && r.v0 >= 0 && r.v0 <= r.v1 && r.v1 <= 1,
                "texture coordinates within 0..1");
        // Asks only that some region answers to the name, not this very one, so an atlas that
        // repeats a name still passes.
        require(atlas.find(r.name) != nullptr, "a region is found by its name");
    }
    return 0;
}
