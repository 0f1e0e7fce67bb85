#pragma once
// One skeleton's current pose: each bone's local values and world transform, each layer's image and
// tint, evaluated from motions and turned into quads in drawing order.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/skeleton_data.h"
#include "engine/scene/draw_list.h"

namespace wl {

struct BonePose {
    Vec2 at;
    float turn = 0.0f;  // degrees, counter-clockwise
    Vec2 scale{1.0f, 1.0f};
    Affine world;  // bone space to skeleton space
};

struct LayerPose {
    int image = -1;  // index into the layer's images, -1 for none
    Color4F tint;
};

class SkeletonPose {
  public:
    explicit SkeletonPose(std::shared_ptr<const SkeletonData> data);

    // Back to the rest pose of the file.
    void setToRest();
    // Sets what the motion's timelines key, at time seconds into it (clamped to its keys by each
    // timeline). Properties the motion does not key keep their values.
    void applyMotion(const MotionData& motion, float time);
    // Recomputes the world transforms, parents first.
    void updateWorld();

    const std::vector<BonePose>& bones() const { return bones_; }
    const std::vector<LayerPose>& layers() const { return layers_; }
    // Bone origin in skeleton space, or (0, 0) for an unknown bone.
    Vec2 bonePosition(std::string_view id) const;

    // One quad per shown image, back to front, with the layer's tint and opacity (0..1) applied.
    void appendQuads(DrawList& out, const Texture* page, BlendMode blend, const Affine& toWorld,
                     float opacity) const;

  private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<BonePose> bones_;
    std::vector<LayerPose> layers_;
};

}  // namespace wl
