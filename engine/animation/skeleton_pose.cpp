/*
 * Evaluates a skeleton's motions into bone and layer values and turns the result into textured
 * quads. The usual order is setToRest, applyMotion for one or more motions, updateWorld, then
 * appendQuads or bonePosition. The last two read the world transforms as updateWorld left them, so
 * changed bone values do not show until it has run. Without skeleton data the methods do nothing
 * or return zero.
 */
#include "engine/animation/skeleton_pose.h"

#include <algorithm>
#include <cmath>

namespace wl {
namespace {

constexpr float kPi = 3.14159265358979f;

// Translation, then rotation counter-clockwise (y up), then scale along the rotated axes.
Affine localTransform(Vec2 at, float turnDegrees, Vec2 scale) {
    // The first two numbers are where the x axis goes, the next two the y axis. A turn of 90 with
    // scale (2, 1) sends x to (0, 2) and y to (-1, 0).
    float rad = turnDegrees * kPi / 180.0f;
    float c = std::cos(rad), s = std::sin(rad);
    return {c * scale.x, s * scale.x, -s * scale.y, c * scale.y, at.x, at.y};
}

// The value of a timeline at time t: holds the first key before it and the last after it.
void sample(const Timeline& tl, float t, float* out) {
    // Needs at least one key, which the reader guarantees, and room for n floats in out.
    const int n = tl.valueCount();
    const size_t keys = tl.times.size();
    const float* v = tl.values.data();
    if (t <= tl.times.front()) {
        std::copy(v, v + n, out);
        return;
    }
    if (t >= tl.times.back()) {
        std::copy(v + (keys - 1) * n, v + keys * n, out);
        return;
    }
    // The first key later than t; the two returns above ensure there is one, with a key before it.
    // For times 0, 1, 1, 2 and t = 1, next is 3 and prev is 2, so the later of two simultaneous
    // keys wins.
    size_t next =
        static_cast<size_t>(std::upper_bound(tl.times.begin(), tl.times.end(), t) - tl.times.begin());
    size_t prev = next - 1;
    const float* a = v + prev * n;
    const float* b = v + next * n;
    float span = tl.times[next] - tl.times[prev];
    if (tl.stepped[prev] || span <= 0.0f) {
        std::copy(a, a + n, out);
        return;
    }
    // Between 10 at time 1 and 30 at time 2, t = 1.25 gives f = 0.25 and a value of 15.
    float f = (t - tl.times[prev]) / span;
    for (int i = 0; i < n; ++i)
        out[i] = a[i] + (b[i] - a[i]) * f;
}

// Clamps first, as a tint may lie outside 0..1; 0.5 becomes 128.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(std::min(1.0f, std::max(0.0f, v)) * 255.0f));
}

}  // namespace

SkeletonPose::SkeletonPose(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    if (!data_) return;
    bones_.resize(data_->bones().size());
    layers_.resize(data_->layers().size());
    setToRest();
    updateWorld();
}

void SkeletonPose::setToRest() {
    if (!data_) return;
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& b = data_->bones()[i];
        bones_[i].at = b.at;
        bones_[i].turn = b.turn;
        bones_[i].scale = b.scale;
    }
    for (size_t i = 0; i < layers_.size(); ++i) {
        layers_[i].image = data_->layers()[i].show;
        layers_[i].tint = data_->layers()[i].tint;
    }
}

// Bone keys are relative to the rest pose, not the current one, so repeated calls do not pile up:
// a rest turn of 30 and a key of 15 give 45 each time. Layer keys replace the value outright.
// Targets are not checked, so the motion must belong to this skeleton's data.
void SkeletonPose::applyMotion(const MotionData& motion, float time) {
    if (!data_) return;
    float v[4];
    for (const Timeline& tl : motion.timelines) {
        sample(tl, time, v);
        auto target = static_cast<size_t>(tl.target);
        switch (tl.kind) {
            case TimelineKind::BoneTurn:
                bones_[target].turn = data_->bones()[target].turn + v[0];
                break;
            case TimelineKind::BoneMove:
                bones_[target].at = data_->bones()[target].at + Vec2{v[0], v[1]};
                break;
            case TimelineKind::BoneScale: {
                Vec2 rest = data_->bones()[target].scale;
                bones_[target].scale = {rest.x * v[0], rest.y * v[1]};
                break;
            }
            case TimelineKind::LayerShow:
                layers_[target].image = static_cast<int>(v[0]);
                break;
            case TimelineKind::LayerTint:
                layers_[target].tint = {v[0], v[1], v[2], v[3]};
                break;
        }
    }
}

void SkeletonPose::updateWorld() {
    if (!data_) return;
    // One pass is enough because a parent has a lower index than its children.
    for (size_t i = 0; i < bones_.size(); ++i) {
        BonePose& b = bones_[i];
        Affine local = localTransform(b.at, b.turn, b.scale);
        int parent = data_->bones()[i].parent;
        b.world = parent < 0 ? local : bones_[static_cast<size_t>(parent)].world * local;
    }
}

Vec2 SkeletonPose::bonePosition(std::string_view id) const {
    if (!data_) return {};
    int i = data_->findBone(id);
    if (i < 0) return {};
    const Affine& w = bones_[static_cast<size_t>(i)].world;
    return {w.tx, w.ty};
}

void SkeletonPose::appendQuads(DrawList& out, const Texture* page, BlendMode blend, const Affine& toWorld,
                               float opacity) const {
    if (!data_) return;
    const float alpha = std::min(1.0f, std::max(0.0f, opacity));
    for (size_t i = 0; i < layers_.size(); ++i) {
        const LayerPose& lp = layers_[i];
        const LayerData& ld = data_->layers()[i];
        if (lp.image < 0 || lp.image >= static_cast<int>(ld.images.size())) continue;
        const ImageData& img = ld.images[static_cast<size_t>(lp.image)];
        // Applied right to left: image to bone, bone to skeleton, skeleton to world.
        Affine m =
            toWorld * bones_[static_cast<size_t>(ld.bone)].world * localTransform(img.at, img.turn, {1, 1});
        float hw = img.size.width * 0.5f, hh = img.size.height * 0.5f;
        const Vec2 corners[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
        const float u[4] = {img.u0, img.u1, img.u1, img.u0};
        // Page v runs down while y runs up, so the lower corners take v1.
        const float v[4] = {img.v1, img.v1, img.v0, img.v0};
        uint8_t a = toByte(lp.tint.a * alpha);
        // A premultiplied colour must shrink with its alpha. Tint alpha 0.8 at opacity 0.5 gives
        // 0.4, so full red is written as 102 here and as 255 in other modes.
        float fade = blend == BlendMode::Premultiplied ? lp.tint.a * alpha : 1.0f;  // as pictures fade
        uint8_t r = toByte(lp.tint.r * fade), g = toByte(lp.tint.g * fade), b = toByte(lp.tint.b * fade);
        Vertex quad[4];
        for (int k = 0; k < 4; ++k) {
            Vec2 p = m.apply(corners[k]);
            quad[k] = {p.x, p.y, u[k], v[k], r, g, b, a};
        }
        out.addQuad(page, blend, quad);
    }
}

}  // namespace wl
