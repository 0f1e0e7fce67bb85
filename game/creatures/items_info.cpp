#include "game/creatures/items_info.h"

#include <tinyxml2.h>

#include <cmath>

#include "engine/files.h"
#include "engine/services.h"

namespace wl {
namespace {

constexpr float kFrameFill = 0.8f;  // share of the frame the creature's box may take, each direction

// tinyxml2 answers a missing attribute with a null pointer; the record keeps empty text instead.
std::string textAttribute(const tinyxml2::XMLElement& e, const char* attr) {
    const char* v = e.Attribute(attr);
    return v ? std::string(v) : std::string();
}

float floatAttribute(const tinyxml2::XMLElement& e, const char* attr) {
    float v = 0.0f;
    // tinyxml2 reads "nan", "inf" and numbers too large for a float as such; none is a box a creature
    // can be framed by, so they count as malformed.
    if (e.QueryFloatAttribute(attr, &v) != tinyxml2::XML_SUCCESS || !std::isfinite(v)) return 0.0f;
    return v;
}

int intAttribute(const tinyxml2::XMLElement& e, const char* attr) {
    int v = 0;
    if (e.QueryIntAttribute(attr, &v) != tinyxml2::XML_SUCCESS) return 0;
    return v;
}

// Only an element with nothing at all between its tags is a record, so that a "pos" used as a group
// or holding stray text is never mistaken for a creature.
bool isRecord(const tinyxml2::XMLElement& e) {
    return std::string(e.Name()) == "pos" && e.NoChildren();
}

}  // namespace

std::vector<std::string> splitAnimNames(const std::string& text) {
    std::vector<std::string> names;
    std::string::size_type start = 0;
    for (std::string::size_type space = text.find(' ', start); space != std::string::npos;
         space = text.find(' ', start)) {
        names.push_back(text.substr(start, space - start));
        start = space + 1;
    }
    names.push_back(text.substr(start));
    return names;
}

void parseItemsInfo(const std::string& text, ItemsInfoList& list) {
    if (text.empty()) return;
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    doc.Parse(text.data(), text.size());
    const tinyxml2::XMLElement* root = doc.FirstChildElement();
    if (!root) return;
    for (const tinyxml2::XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (!isRecord(*e)) continue;
        ItemsInfo info;
        info.name = textAttribute(*e, "name");
        info.name_vi = textAttribute(*e, "name_vi");
        info.snd = textAttribute(*e, "snd");
        info.rect.x = floatAttribute(*e, "x");
        info.rect.y = floatAttribute(*e, "y");
        info.rect.w = floatAttribute(*e, "w");
        info.rect.h = floatAttribute(*e, "h");
        info.anim = splitAnimNames(textAttribute(*e, "anim"));
        info.idle = intAttribute(*e, "idle");
        info.tap = intAttribute(*e, "tap");
        info.snd_type = intAttribute(*e, "snd_type");
        list.push_back(std::move(info));
    }
}

void loadItemsInfo(ItemsInfoList& list) {
    const FileSystem* files = services().files;
    if (!files) return;
    parseItemsInfo(files->readText(kItemsInfoPath), list);
}

int findItemsInfo(const ItemsInfoList& list, const std::string& name) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].name == name) return static_cast<int>(i);
    }
    return 0;
}

const ItemsInfo* findItemsRecord(const ItemsInfoList& list, const std::string& name) {
    if (list.empty()) return nullptr;
    return &list[static_cast<std::size_t>(findItemsInfo(list, name))];
}

std::string itemsSkeletonData(const ItemsInfo& info) {
    return "res/anim/" + info.name + ".json";
}
std::string itemsSkeletonAtlas(const ItemsInfo& info) {
    return "res/anim/" + info.name + ".atlas";
}

ItemsFraming frameItems(const ItemsInfo& info, Size frame, bool mirrored) {
    const ItemsBox& box = info.rect;
    // A zero or negative side would make an infinite or negative scale; leave that side out of the fit.
    const bool useWidth = box.w > 0.0f;
    const bool useHeight = box.h > 0.0f;
    float s = 1.0f;
    if (useWidth && useHeight) {
        const float byWidth = kFrameFill * frame.width / box.w;
        const float byHeight = kFrameFill * frame.height / box.h;
        s = byWidth > byHeight ? byHeight : byWidth;
    } else if (useWidth) {
        s = kFrameFill * frame.width / box.w;
    } else if (useHeight) {
        s = kFrameFill * frame.height / box.h;
    }
    ItemsFraming f;
    f.scale = s;
    // Turned about the vertical axis the skeleton's x runs the other way, so its box centre moves to
    // the other side of the origin.
    const float x = mirrored ? frame.width / 2 + s * box.x : frame.width / 2 - s * box.x;
    f.position = Vec2(x, frame.height / 2 - s * box.h / 2 - s * box.y);
    f.rotationY = mirrored ? 180.0f : 0.0f;
    // A box so small or so far out that the fit or the place overflows a float: show the creature at
    // its own size in the middle of the frame rather than nowhere.
    if (!std::isfinite(f.scale) || !std::isfinite(f.position.x) || !std::isfinite(f.position.y)) {
        f.scale = 1.0f;
        f.position = Vec2(frame.width / 2, frame.height / 2);
    }
    return f;
}

}  // namespace wl
