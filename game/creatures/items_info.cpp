#include "game/creatures/items_info.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/system/files.h"
#include "engine/system/services.h"
#include "engine/system/utf8.h"

namespace wl {
namespace {

constexpr float kFrameFill = 0.8f;  // share of the frame the creature's box may take, each direction

struct NamedEntity {
    std::string_view name;  // between '&' and ';'
    char text;
};
constexpr NamedEntity kNamedEntities[] = {
    {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};

// The character reference at raw ("&#65;", "&#x41;") as a code point, its length in used. Zero when
// raw holds no complete reference; a reference to no character (zero, past U+10FFFF) gives U+FFFD.
char32_t characterReference(std::string_view raw, std::size_t& used) {
    const bool hex = raw.size() > 2 && raw[2] == 'x';
    std::size_t at = hex ? 3 : 2;
    const std::size_t digitsFrom = at;
    uint32_t code = 0;
    bool tooLarge = false;
    for (; at < raw.size(); ++at) {
        const char c = raw[at];
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (hex && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (hex && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0) break;
        // Past U+10FFFF the digits need not be summed: the reference names no character whatever follows.
        code = tooLarge ? code : code * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
        tooLarge = tooLarge || code > 0x10FFFF;
    }
    if (at == digitsFrom || at >= raw.size() || raw[at] != ';') return 0;
    used = at + 1;
    return tooLarge || code == 0 ? kReplacementCharacter : code;
}

// An attribute's value as the file means it. The XML library is asked to leave references alone and
// they are decoded here: its own decoding lets a reference past U+10FFFF wrap round to another
// character, lets surrogates through as invalid UTF-8 and loses the text after an empty "&#x;". A
// reference to no character reads as U+FFFD; anything else that is not a whole reference stays as it
// is written, as the library leaves it. The result is always valid UTF-8, whatever bytes the file held.
std::string decodeValue(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t at = 0; at < raw.size();) {
        if (raw[at] != '&') {
            out += raw[at++];
            continue;
        }
        const std::string_view rest = raw.substr(at);
        std::size_t used = 0;
        if (rest.size() > 1 && rest[1] == '#') {
            if (const char32_t code = characterReference(rest, used)) {
                appendUtf8(out, code);
                at += used;
                continue;
            }
        } else {
            for (const NamedEntity& e : kNamedEntities) {
                if (rest.substr(1, e.name.size()) == e.name && rest.size() > e.name.size() + 1 &&
                    rest[e.name.size() + 1] == ';') {
                    out += e.text;
                    used = e.name.size() + 2;
                    break;
                }
            }
            if (used) {
                at += used;
                continue;
            }
        }
        out += raw[at++];
    }
    return mendUtf8(out);
}

// tinyxml2 answers a missing attribute with a null pointer; the record keeps empty text instead.
std::string textAttribute(const tinyxml2::XMLElement& e, const char* attr) {
    const char* v = e.Attribute(attr);
    return v ? decodeValue(v) : std::string();
}

float floatAttribute(const tinyxml2::XMLElement& e, const char* attr) {
    const char* v = e.Attribute(attr);
    float f = 0.0f;
    // tinyxml2 reads "nan", "inf" and numbers too large for a float as such; none is a box a creature
    // can be framed by, so they count as malformed.
    if (!v || !tinyxml2::XMLUtil::ToFloat(decodeValue(v).c_str(), &f) || !std::isfinite(f)) return 0.0f;
    return f;
}

int intAttribute(const tinyxml2::XMLElement& e, const char* attr) {
    const char* v = e.Attribute(attr);
    int i = 0;
    if (!v || !tinyxml2::XMLUtil::ToInt(decodeValue(v).c_str(), &i)) return 0;
    return i;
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
    // References are left for decodeValue: see there.
    tinyxml2::XMLDocument doc(/*processEntities=*/false, tinyxml2::PRESERVE_WHITESPACE);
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
