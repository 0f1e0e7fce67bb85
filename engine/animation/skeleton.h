#pragma once
// A node that shows an animated skeleton (docs/formats/skeleton.md). Its origin is the skeleton's
// origin (the creature's feet); its opacity, scale, rotation and mirroring apply to the whole pose,
// which is drawn in one batch from the atlas page.

#include <string>

#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_data.h"
#include "engine/animation/skeleton_pose.h"
#include "engine/scene/node.h"

namespace wl {

class Texture;

class Skeleton : public Node {
  public:
    // Reads the skeleton and its atlas at a load scale that multiplies every length. A missing or
    // broken file gives an empty node that draws nothing, and a `missing` line of kind "skeleton".
    static Ref<Skeleton> create(const std::string& jsonPath, const std::string& atlasPath,
                                float scale = 1.0f);

    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    bool empty() const { return !data_; }
    const SkeletonData* data() const { return data_.get(); }
    // The shared description itself, for a holder that keeps it past the node.
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

    // Plays the named motion on the track at once. An unknown name leaves the track as it was and
    // writes a `missing` line of kind "animation"; false then.
    bool setAnimation(int track, const std::string& name, bool loop);
    // Queues it after what the track plays (see skeleton_animation.h for when it starts).
    bool queueAnimation(int track, const std::string& name, bool loop, float delay);

    AnimationState& animation() { return state_; }
    const SkeletonPose& pose() const { return pose_; }
    // A bone's origin in the node's space, as posed now.
    Vec2 bonePosition(const std::string& id) const { return pose_.bonePosition(id); }

    void setBlend(BlendMode mode) { blend_ = mode; }
    // The atlas page image. When the file's page could not be loaded the node draws nothing, as a
    // sprite with a missing picture does.
    const Texture* page() const { return page_.get(); }
    void setPage(Ref<Texture> page);

    void update(float dt) override;
    void draw(DrawList& out, const Affine& nodeToWorld, float opacity) override;

  private:
    bool known(const std::string& name) const;

    std::shared_ptr<const SkeletonData> data_;
    AnimationState state_;
    SkeletonPose pose_;
    Ref<Texture> page_;
    bool pageMissing_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace wl
