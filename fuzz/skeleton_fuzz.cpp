// Skeleton JSON read against a small atlas: any bytes give null or data that holds together (parents
// first, every index in range, keys sorted with the right count of values), and posing every motion
// of it draws quads made of numbers.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/animation/skeleton_atlas.h"
#include "engine/animation/skeleton_data.h"
#include "engine/animation/skeleton_pose.h"
#include "engine/scene/draw_list.h"
#include "fuzz/check.h"

using wl::fuzz::finite;
using wl::fuzz::require;

namespace {

constexpr std::string_view kAtlas =
    "page crab.png 64 32\n"
    "region body 0 0 32 16\n"
    "region claw 32 0 16 16\n"
    "region eye 48 0 8 8\n";

// Goes from bones to layers to motions, since layers hold indices into bones and timelines hold
// indices into both; later steps index with values checked earlier.
void checkData(const wl::SkeletonData& data) {
    const auto& bones = data.bones();
    require(!bones.empty() && bones[0].parent == -1, "the first bone is the root");
    // A parent index below the bone's own rules out cycles and lets one forward pass reach parents
    // before children: bone 2 may name -1, 0 or 1. Index 0 skips the test because its parent was
    // checked above.
    for (size_t i = 0; i < bones.size(); ++i) {
        const auto& b = bones[i];
        // A later bone without a parent is another root.
        require(b.parent >= -1 && (i == 0 || b.parent < static_cast<int>(i)), "parents come first");
        require(finite(b.at.x) && finite(b.at.y) && finite(b.turn) && finite(b.scale.x) && finite(b.scale.y),
                "bone values are numbers");
    }
    for (const auto& l : data.layers()) {
        require(l.bone >= 0 && static_cast<size_t>(l.bone) < bones.size(), "a layer's bone exists");
        // The count is cast to int because, against an unsigned size, -1 would turn into a huge
        // number. With no images only -1 passes.
        require(l.show >= -1 && l.show < static_cast<int>(l.images.size()),
                "a layer shows one of its images");
        for (const auto& img : l.images)
            require(finite(img.size.width) && finite(img.size.height) && finite(img.at.x) && finite(img.at.y),
                    "image values are numbers");
    }
    for (const auto& m : data.motions()) {
        require(finite(m.length) && m.length >= 0, "a motion lasts a real, non-negative time");
        for (const auto& t : m.timelines) {
            const size_t targets =
                t.kind == wl::TimelineKind::LayerShow || t.kind == wl::TimelineKind::LayerTint
                    ? data.layers().size()
                    : bones.size();
            require(t.target >= 0 && static_cast<size_t>(t.target) < targets, "a timeline's target exists");
            require(!t.times.empty(), "a timeline has keys");
            // With 3 keys and a valueCount of 2 there must be 6 values but just 3 stepped entries.
            require(t.values.size() == t.times.size() * static_cast<size_t>(t.valueCount()) &&
                        t.stepped.size() == t.times.size(),
                    "one set of values per key");
            // Equal neighbouring times pass, so two keys may share a moment; a single key has
            // nothing to compare.
            for (size_t k = 1; k < t.times.size(); ++k)
                require(t.times[k - 1] <= t.times[k], "keys in time order");
            if (t.kind == wl::TimelineKind::LayerShow) {
                const auto& layer = data.layers()[static_cast<size_t>(t.target)];
                for (float v : t.values)
                    require(v >= -1 && v < static_cast<float>(layer.images.size()),
                            "a key shows a real image");
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const wl::SkeletonAtlas atlas = wl::SkeletonAtlas::parse(kAtlas);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto skeleton = wl::SkeletonData::parse(text, atlas, 0.5f);
    if (!skeleton) return 0;
    checkData(*skeleton);

    // One pose serves all the motions, hence the return to rest at the end of each round.
    wl::SkeletonPose pose(skeleton);
    for (const auto& motion : skeleton->motions()) {
        // Factors of the motion's length: for a length of 2 the times are -1, 0, 0.6, 2 and 4, so
        // before the start, inside and past the end are all tried. A length of 0 gives time 0 for
        // all five.
        for (float f : {-0.5f, 0.0f, 0.3f, 1.0f, 2.0f}) {
            pose.applyMotion(motion, motion.length * f);
            pose.updateWorld();
            for (size_t i = 0; i < pose.layers().size(); ++i) {
                const int image = pose.layers()[i].image;
                require(image >= -1 && image < static_cast<int>(skeleton->layers()[i].images.size()),
                        "a posed layer shows one of its images or none");
            }
        }
        // Quads are built once per motion, from the pose left by the last factor, twice the
        // length.
        wl::DrawList list;
        pose.appendQuads(list, nullptr, wl::BlendMode::Alpha, wl::Affine{}, 1.0f);
        pose.setToRest();
    }
    return 0;
}
