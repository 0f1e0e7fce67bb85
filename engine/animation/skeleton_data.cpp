/*
 * Turns skeleton JSON into one shared read-only set of bones, layers and motions, with names
 * resolved to indices and lengths scaled once at load. SkeletonData::parse drives a Reader through
 * bones, then layers, then motions, because layers name bones and motions name both. Each reading
 * step returns false at the first thing that does not fit, and parse then gives null, so no
 * half-filled skeleton gets out. At the end the lists move into the result, along with the name
 * tables that findBone and findMotion search.
 */
#include "engine/animation/skeleton_data.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace wl {

using nlohmann::json;

// The stride of values: key i starts at i * valueCount(). readTimeline writes with this stride and
// sample() in skeleton_pose.cpp reads with it. Both work in buffers of four floats, so a new kind
// that needs more must widen those too.
int Timeline::valueCount() const {
    switch (kind) {
        case TimelineKind::BoneTurn:
        case TimelineKind::LayerShow:
            return 1;
        case TimelineKind::BoneMove:
        case TimelineKind::BoneScale:
            return 2;
        case TimelineKind::LayerTint:
            return 4;
    }
    return 1;
}

namespace {

// Numbers beyond this would overflow a float; no art needs them, so the file is treated as broken.
constexpr double kLargest = 1e30;

// What a file may declare. The game's creatures have a few dozen bones and layers, a handful of motions
// and some hundred keys; a file far past these is no creature, and would cost the screens their time.
constexpr size_t kMaxBones = 1000;
constexpr size_t kMaxLayers = 1000;
constexpr size_t kMaxImagesPerLayer = 256;
constexpr size_t kMaxMotions = 256;
constexpr size_t kMaxKeys = 200000;  // over every timeline of every motion

// Integers and fractions both pass. The range is checked while the value is still a double,
// because 1e39, for instance, does not fit a float. On failure out keeps its old value.
bool number(const json& j, float& out) {
    if (!j.is_number()) return false;
    double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > kLargest) return false;
    out = static_cast<float>(v);
    return true;
}

// An optional number: absent keeps the default; present but not a number fails.
bool optNumber(const json& obj, const char* key, float& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    return number(*it, out);
}

// Anything but an array of exactly two numbers fails. A bad second number fails after out.x has
// been written, so callers must give up on false rather than go on with out.
bool optPair(const json& obj, const char* key, Vec2& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_array() || it->size() != 2) return false;
    return number((*it)[0], out.x) && number((*it)[1], out.y);
}

bool optColor(const json& obj, const char* key, Color4F& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_array() || it->size() != 4) return false;
    return number((*it)[0], out.r) && number((*it)[1], out.g) && number((*it)[2], out.b) &&
           number((*it)[3], out.a);
}

// A required string: unlike with the optional readers, an absent key fails too.
bool text(const json& obj, const char* key, std::string& out) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

using NameIndex = std::unordered_map<std::string, int>;

// The index of name, -1 when there is none.
int lookUp(const NameIndex& index, const std::string& name) {
    auto it = index.find(name);
    return it == index.end() ? -1 : it->second;
}

// Names looked up by hash as the file is read: a linear search per bone made a long chain quadratic.
// Of two parts with one name the first is found, as in the order of the file.
struct Reader {
    const SkeletonAtlas& atlas;
    float scale;
    std::vector<BoneData> bones;
    std::vector<LayerData> layers;
    std::vector<MotionData> motions;
    NameIndex boneIndex, layerIndex;
    std::vector<NameIndex> imageIndex;  // per layer
    size_t keyCount = 0;

    int bone(const std::string& id) const { return lookUp(boneIndex, id); }
    int layer(const std::string& id) const { return lookUp(layerIndex, id); }
    // layerIndexOf is not checked here; readTimeline refuses a target of -1 before it asks.
    int image(size_t layerIndexOf, const std::string& name) const {
        return lookUp(imageIndex[layerIndexOf], name);
    }

    bool readBones(const json& list) {
        if (!list.is_array() || list.size() > kMaxBones) return false;
        for (const json& b : list) {
            if (!b.is_object()) return false;
            BoneData d;
            if (!text(b, "id", d.id)) return false;
            auto p = b.find("parent");
            // An absent or null parent leaves -1, which places the bone directly in skeleton
            // space. Bones after the first may do this too.
            if (p != b.end() && !p->is_null()) {
                if (!p->is_string()) return false;
                // Parents come first, so a bone can never be its own ancestor.
                d.parent = bone(p->get<std::string>());
                if (d.parent < 0) return false;
            }
            if (!optPair(b, "at", d.at) || !optNumber(b, "turn", d.turn) || !optPair(b, "scale", d.scale))
                return false;
            // Only the offset is a length; turn and scale are free of units. With a load scale of
            // 0.5, an "at" of [10, 20] becomes (5, 10).
            d.at = d.at * scale;
            // The index is the place the bone is about to take, so this comes before the push, and
            // also before d.id is moved away. emplace leaves an existing entry alone, which is how
            // the first of two equal ids wins.
            boneIndex.emplace(d.id, static_cast<int>(bones.size()));
            bones.push_back(std::move(d));
        }
        return true;
    }

    bool readLayers(const json& list) {
        if (!list.is_array() || list.size() > kMaxLayers) return false;
        for (const json& l : list) {
            if (!l.is_object()) return false;
            LayerData d;
            std::string boneId;
            if (!text(l, "id", d.id) || !text(l, "bone", boneId)) return false;
            d.bone = bone(boneId);
            if (d.bone < 0) return false;
            NameIndex names;
            auto images = l.find("images");
            if (images != l.end()) {
                if (!images->is_object() || images->size() > kMaxImagesPerLayer) return false;
                // json keeps an object's members sorted by key, so image indices follow the order
                // of the names, not the order in the file.
                for (auto it = images->begin(); it != images->end(); ++it) {
                    if (!it.value().is_object()) return false;
                    ImageData img;
                    img.name = it.key();
                    std::string regionName;
                    if (!text(it.value(), "region", regionName)) return false;
                    const AtlasRegion* region = atlas.find(regionName);
                    if (!region) return false;
                    // The region's own size is the default that "size" may replace; the load scale
                    // applies to either. A 64 by 32 region at scale 0.5 gives a quad of 32 by 16.
                    Vec2 size{static_cast<float>(region->width), static_cast<float>(region->height)};
                    if (!optPair(it.value(), "at", img.at) || !optNumber(it.value(), "turn", img.turn) ||
                        !optPair(it.value(), "size", size))
                        return false;
                    img.at = img.at * scale;
                    img.size = {size.x * scale, size.y * scale};
                    img.u0 = region->u0;
                    img.v0 = region->v0;
                    img.u1 = region->u1;
                    img.v1 = region->v1;
                    names.emplace(img.name, static_cast<int>(d.images.size()));
                    d.images.push_back(std::move(img));
                }
            }
            auto show = l.find("show");
            if (show != l.end() && !show->is_null()) {
                if (!show->is_string()) return false;
                // Searched among this layer's own images, so they have to be read first. An absent
                // or null "show" leaves -1, a layer with no image at rest.
                d.show = lookUp(names, show->get<std::string>());
                if (d.show < 0) return false;
            }
            if (!optColor(l, "tint", d.tint)) return false;
            layerIndex.emplace(d.id, static_cast<int>(layers.size()));
            layers.push_back(std::move(d));
            // Pushed in step with layers, even for a layer without images, so that image() can use
            // a layer index in both lists.
            imageIndex.push_back(std::move(names));
        }
        return true;
    }

    bool readTimeline(const json& t, Timeline& out, bool& known) {
        if (!t.is_object()) return false;
        std::string what;
        if (!text(t, "what", what)) return false;
        std::string target;
        // A timeline that names both a bone and a layer counts as a bone's.
        bool onBone = text(t, "bone", target);
        bool onLayer = !onBone && text(t, "layer", target);
        if (!onBone && !onLayer) return false;
        // A property of a later version of the format is skipped, not an error.
        known = true;
        if (onBone && what == "turn") {
            out.kind = TimelineKind::BoneTurn;
        } else if (onBone && what == "move") {
            out.kind = TimelineKind::BoneMove;
        } else if (onBone && what == "scale") {
            out.kind = TimelineKind::BoneScale;
        } else if (onLayer && what == "show") {
            out.kind = TimelineKind::LayerShow;
        } else if (onLayer && what == "tint") {
            out.kind = TimelineKind::LayerTint;
        } else {
            // Returns before the target and keys are looked at, so a skipped timeline may name an
            // unknown bone and adds nothing to keyCount.
            known = false;
            return true;
        }
        out.target = onBone ? bone(target) : layer(target);
        if (out.target < 0) return false;

        auto keys = t.find("keys");
        if (keys == t.end() || !keys->is_array()) return false;
        // The total runs over the whole file and is tested before any key of this timeline is
        // parsed: 150000 keys followed by 60000 make 210000 and fail.
        keyCount += keys->size();
        if (keyCount > kMaxKeys) return false;
        const int count = out.valueCount();
        struct Key {
            float time;
            bool stepped;
            // Four is the largest valueCount(), that of a tint.
            float values[4];
        };
        std::vector<Key> parsed;
        for (const json& k : *keys) {
            if (!k.is_array() || k.empty()) return false;
            Key key{};
            if (!number(k[0], key.time)) return false;
            size_t n = k.size();
            // A key is its time, its values and an optional closing "step". The length decides,
            // not the string alone: with one value, [0.5, "blink"] has two entries, so "blink" is
            // the image to show, while [0.5, "blink", "step"] has three and its last entry is the
            // mark.
            if (n == static_cast<size_t>(count) + 2 && k[n - 1].is_string()) {
                if (k[n - 1].get<std::string>() != "step") return false;
                key.stepped = true;
                --n;
            }
            if (n != static_cast<size_t>(count) + 1) return false;
            if (out.kind == TimelineKind::LayerShow) {
                const json& v = k[1];
                if (v.is_null()) {
                    key.values[0] = -1.0f;
                } else {
                    if (!v.is_string()) return false;
                    int img = image(static_cast<size_t>(out.target), v.get<std::string>());
                    if (img < 0) return false;
                    // The index shares the float array with the other kinds. It stays below 256,
                    // which a float holds exactly.
                    key.values[0] = static_cast<float>(img);
                }
                key.stepped = true;  // an image is either shown or not: nothing to blend
            } else {
                for (int i = 0; i < count; ++i)
                    if (!number(k[static_cast<size_t>(i) + 1], key.values[i])) return false;
                if (out.kind == TimelineKind::BoneMove) {
                    key.values[0] *= scale;
                    key.values[1] *= scale;
                }
            }
            parsed.push_back(key);
        }
        // A timeline without keys is refused, because readMotions and sample() take the first or
        // last time without asking.
        if (parsed.empty()) return false;
        // Keys written out of order still play in time order.
        std::stable_sort(parsed.begin(), parsed.end(),
                         [](const Key& a, const Key& b) { return a.time < b.time; });
        // Flattens the keys into parallel arrays, count values for each time. In a BoneMove
        // timeline the fourth key has its x at values[6] and its y at values[7].
        for (const Key& key : parsed) {
            out.times.push_back(key.time);
            out.stepped.push_back(key.stepped ? 1 : 0);
            out.values.insert(out.values.end(), key.values, key.values + count);
        }
        return true;
    }

    bool readMotions(const json& map) {
        if (!map.is_object() || map.size() > kMaxMotions) return false;
        for (auto it = map.begin(); it != map.end(); ++it) {
            const json& m = it.value();
            if (!m.is_object()) return false;
            MotionData d;
            d.name = it.key();
            // Starting at zero keeps the length from going negative when all key times are.
            float lastKey = 0.0f;
            auto keys = m.find("keys");
            if (keys != m.end()) {
                if (!keys->is_array()) return false;
                for (const json& t : *keys) {
                    // A fresh Timeline for each entry, since readTimeline appends to its arrays.
                    Timeline tl;
                    bool known = false;
                    if (!readTimeline(t, tl, known)) return false;
                    // Skipped timelines do not lengthen the motion either.
                    if (!known) continue;
                    lastKey = std::max(lastKey, tl.times.back());
                    d.timelines.push_back(std::move(tl));
                }
            }
            // The last key is the default and "length" replaces it, longer or shorter. With keys
            // up to 1.5, no "length" gives 1.5, a "length" of 2 gives 2, and -1 ends as 0.
            d.length = lastKey;
            if (!optNumber(m, "length", d.length)) return false;
            d.length = std::max(0.0f, d.length);
            motions.push_back(std::move(d));
        }
        return true;
    }
};

}  // namespace

std::shared_ptr<const SkeletonData> SkeletonData::parse(std::string_view text, const SkeletonAtlas& atlas,
                                                        float scale) {
    if (!atlas.valid()) return nullptr;
    // number() checks only what the file holds, so a scale that is not finite would spoil the
    // lengths after their check.
    if (!std::isfinite(scale)) return nullptr;
    // No exceptions: a parse error gives a discarded value.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return nullptr;

    // The values follow the order of Reader's fields; a field added there needs its place here.
    Reader r{atlas, scale, {}, {}, {}, {}, {}, {}, 0};
    auto bones = doc.find("bones");
    // Bones are required, at least one of them, while layers and motions may be absent.
    if (bones == doc.end() || !r.readBones(*bones) || r.bones.empty()) return nullptr;
    if (r.bones[0].parent != -1) return nullptr;
    auto layers = doc.find("layers");
    if (layers != doc.end() && !r.readLayers(*layers)) return nullptr;
    auto motions = doc.find("motions");
    if (motions != doc.end() && !r.readMotions(*motions)) return nullptr;
    Vec2 size;
    if (!optPair(doc, "size", size)) return nullptr;

    auto data = std::make_shared<SkeletonData>();
    data->bones_ = std::move(r.bones);
    data->layers_ = std::move(r.layers);
    data->motions_ = std::move(r.motions);
    data->size_ = {size.x * scale, size.y * scale};
    data->page_ = atlas.page();
    // Moving the lists keeps their order, so these indices still hold. The layer and image tables
    // served only the reading and go with the Reader.
    data->boneIndex_ = std::move(r.boneIndex);
    for (size_t i = 0; i < data->motions_.size(); ++i)
        data->motionIndex_.emplace(data->motions_[i].name, static_cast<int>(i));
    return data;
}

int SkeletonData::findBone(std::string_view id) const {
    // The table is keyed by std::string, so each search builds one from the view; callers that ask
    // often can keep the index.
    return lookUp(boneIndex_, std::string(id));
}

int SkeletonData::findMotion(std::string_view name) const {
    return lookUp(motionIndex_, std::string(name));
}

}  // namespace wl
