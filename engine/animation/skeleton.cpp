/*
 * Ties a skeleton's shared description to one node's own playback and pose. Creation loads the
 * data through the cache and the page image from the atlas's folder. After that, each update
 * advances the animation state and rebuilds the pose from it, and drawing only emits quads from
 * the last pose built.
 */
#include "engine/animation/skeleton.h"

#include "engine/animation/skeleton_cache.h"
#include "engine/graphics/effect_textures.h"
#include "engine/system/files.h"
#include "engine/system/services.h"
#include "engine/system/trace.h"

namespace wl {

namespace {

// Keeps the slash, so "a/b.atlas" gives "a/" and a file name can be appended directly; a bare name
// gives an empty folder.
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string{} : path.substr(0, slash + 1);
}

void reportMissing(const char* kind, const std::string& name) {
    if (Trace* t = trace()) t->missing(kind, name);
}

std::shared_ptr<const SkeletonData> loadData(const std::string& jsonPath, const std::string& atlasPath,
                                             float scale) {
    if (SkeletonCache* cache = services().skeletons) return cache->load(jsonPath, atlasPath, scale);
    // The temporary cache dies here, but the returned shared pointer keeps the data alive.
    return SkeletonCache().load(jsonPath, atlasPath, scale);  // nobody to share the read with
}

}  // namespace

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(data), state_(data), pose_(data) {
    startUpdates();
}

Ref<Skeleton> Skeleton::create(const std::string& jsonPath, const std::string& atlasPath, float scale) {
    auto data = loadData(jsonPath, atlasPath, scale);
    if (!data) {
        reportMissing("skeleton", jsonPath);
        return makeRef<Skeleton>(nullptr);
    }
    auto node = makeRef<Skeleton>(data);
    node->page_ = effectTexture(folderOf(atlasPath) + data->pageImage());  // reports a missing page
    // Kept apart from a null page_, because a node without a page still draws unless loading one
    // has failed.
    node->pageMissing_ = node->page_ == nullptr;
    return node;
}

void Skeleton::setPage(Ref<Texture> page) {
    page_ = std::move(page);
    pageMissing_ = false;
}

bool Skeleton::known(const std::string& name) const {
    if (!data_) return false;  // the empty node has said so already
    if (data_->findMotion(name) >= 0) return true;
    reportMissing("animation", name);
    return false;
}

bool Skeleton::setAnimation(int track, const std::string& name, bool loop) {
    // The name is checked first so an unknown one gets reported; a track number out of range fails
    // without a report.
    if (!known(name) || !state_.setAnimation(track, name, loop)) return false;
    // Posed at once, so a skeleton drawn before its first update shows the motion's first frame.
    state_.apply(pose_);
    return true;
}

bool Skeleton::queueAnimation(int track, const std::string& name, bool loop, float delay) {
    // No new pose is needed, as queueing leaves the current motion alone until an update reaches
    // its start.
    return known(name) && state_.queueAnimation(track, name, loop, delay);
}

void Skeleton::update(float dt) {
    if (!data_) return;
    state_.update(dt);
    state_.apply(pose_);
}

void Skeleton::draw(DrawList& out, const Affine& nodeToWorld, float opacity) {
    if (pageMissing_) return;
    pose_.appendQuads(out, page_.get(), blend_, nodeToWorld, opacity);
}

}  // namespace wl
