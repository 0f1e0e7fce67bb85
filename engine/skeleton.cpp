#include "engine/skeleton.h"

#include <sys/stat.h>

#include <cstdint>
#include <map>
#include <tuple>

#include "engine/effect_textures.h"
#include "engine/files.h"
#include "engine/services.h"
#include "engine/skeleton_atlas.h"
#include "engine/trace.h"

namespace wl {

namespace {

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string{} : path.substr(0, slash + 1);
}

void reportMissing(const char* kind, const std::string& name) {
    if (Trace* t = trace()) t->missing(kind, name);
}

// When a file last changed and how long it is: a file rewritten on disk is read again.
struct FileStamp {
    int64_t size = -1;
    int64_t modifiedNs = 0;
    bool operator==(const FileStamp& o) const { return size == o.size && modifiedNs == o.modifiedNs; }
};

FileStamp stampOf(const std::string& fullPath) {
    struct stat st {};
    if (fullPath.empty() || ::stat(fullPath.c_str(), &st) != 0) return {};
    return {static_cast<int64_t>(st.st_size),
            static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// Each skeleton file is read and parsed once a run: the screens make the same creatures visit after
// visit, and the bubble game many at a time. A file that does not parse is remembered as such too, so
// a broken creature costs one parse, not one per bubble. The game has a few dozen such files.
std::shared_ptr<const SkeletonData> loadData(const std::string& jsonPath, const std::string& atlasPath,
                                             float scale) {
    FileSystem* files = services().files;
    if (!files) return nullptr;
    struct Entry {
        FileStamp json, atlas;
        std::shared_ptr<const SkeletonData> data;  // null: the files do not make a skeleton
    };
    using Key = std::tuple<std::string, std::string, float>;
    static std::map<Key, Entry> parsed;
    const std::string jsonFull = files->fullPath(jsonPath), atlasFull = files->fullPath(atlasPath);
    Key key{jsonFull, atlasFull, scale};
    const FileStamp jsonStamp = stampOf(jsonFull), atlasStamp = stampOf(atlasFull);
    auto it = parsed.find(key);
    if (it != parsed.end() && it->second.json == jsonStamp && it->second.atlas == atlasStamp)
        return it->second.data;
    // A file missing or unreadable is not remembered: each try reads again and reports it again.
    std::string json = files->readText(jsonPath);
    std::string atlasText = files->readText(atlasPath);
    if (json.empty() || atlasText.empty()) return nullptr;
    auto data = SkeletonData::parse(json, SkeletonAtlas::parse(atlasText), scale);
    parsed[key] = Entry{jsonStamp, atlasStamp, data};
    return data;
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
    if (!known(name) || !state_.setAnimation(track, name, loop)) return false;
    // Posed at once, so a skeleton drawn before its first update shows the motion's first frame.
    state_.apply(pose_);
    return true;
}

bool Skeleton::queueAnimation(int track, const std::string& name, bool loop, float delay) {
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
