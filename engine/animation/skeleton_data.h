#pragma once
// The shared, read-only description of one skeleton: bones, layers with their images, and motions
// (docs/formats/skeleton.md). Many skeleton nodes of the same creature share one SkeletonData.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/skeleton_atlas.h"
#include "engine/system/geometry.h"

namespace wl {

struct BoneData {
    std::string id;
    int parent = -1;    // index of a bone listed earlier; -1 for the root
    Vec2 at;            // skeleton units (load scale applied), in the parent's space
    float turn = 0.0f;  // degrees, counter-clockwise
    Vec2 scale{1.0f, 1.0f};
};

struct ImageData {
    std::string name;
    Vec2 at;                                           // centre in the bone's space, skeleton units
    float turn = 0.0f;                                 // degrees, counter-clockwise
    Size size;                                         // the quad's size, skeleton units
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;  // the region on the page (v down)
};

struct LayerData {
    std::string id;
    int bone = 0;
    std::vector<ImageData> images;
    int show = -1;  // image shown at rest, -1 for none
    Color4F tint;
};

enum class TimelineKind : uint8_t { BoneTurn, BoneMove, BoneScale, LayerShow, LayerTint };

// Keys of one property of one bone or layer, sorted by time.
struct Timeline {
    TimelineKind kind = TimelineKind::BoneTurn;
    int target = 0;                // bone or layer index
    std::vector<float> times;      // seconds
    std::vector<float> values;     // valueCount() numbers per key; for LayerShow the image index, -1 none
    std::vector<uint8_t> stepped;  // per key: hold this key's values until the next key

    int valueCount() const;
};

struct MotionData {
    std::string name;
    float length = 0.0f;  // seconds
    std::vector<Timeline> timelines;
};

class SkeletonData {
  public:
    // Reads skeleton JSON against its atlas, every length multiplied by scale. Null for a file that
    // does not parse or does not hold together (unknown parent, bone, layer image or region), or that
    // declares more than any creature has: 1,000 bones, 1,000 layers, 256 images in a layer, 256
    // motions or 200,000 keys in all.
    static std::shared_ptr<const SkeletonData> parse(std::string_view json, const SkeletonAtlas& atlas,
                                                     float scale);

    const std::vector<BoneData>& bones() const { return bones_; }
    const std::vector<LayerData>& layers() const { return layers_; }
    const std::vector<MotionData>& motions() const { return motions_; }
    Size size() const { return size_; }  // the skeleton's own box, skeleton units (load scale applied)
    const std::string& pageImage() const { return page_; }

    // Indices by name, -1 for none; looked up by hash. Of two bones with one id the first is found.
    int findBone(std::string_view id) const;
    int findMotion(std::string_view name) const;

  private:
    std::vector<BoneData> bones_;
    std::vector<LayerData> layers_;
    std::vector<MotionData> motions_;
    Size size_;
    std::string page_;
    std::unordered_map<std::string, int> boneIndex_, motionIndex_;
};

}  // namespace wl
