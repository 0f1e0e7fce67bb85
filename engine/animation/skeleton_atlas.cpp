#include "engine/animation/skeleton_atlas.h"

#include <charconv>

namespace wl {
namespace {

// Splits a line into words at spaces and tabs, up to the start of a comment.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        if (i >= line.size() || line[i] == '#') break;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#')
            ++i;
        out.push_back(line.substr(start, i - start));
    }
    return out;
}

bool toInt(std::string_view s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

SkeletonAtlas SkeletonAtlas::parse(std::string_view text) {
    SkeletonAtlas atlas;
    bool havePage = false;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        std::vector<std::string_view> w = words(text.substr(pos, nl - pos));
        pos = nl + 1;
        if (w.empty()) continue;

        if (w[0] == "page") {
            // One page per atlas: a second one is a malformed file, not a second image.
            if (havePage || w.size() != 4) return {};
            int pw = 0, ph = 0;
            if (!toInt(w[2], pw) || !toInt(w[3], ph) || pw <= 0 || ph <= 0) return {};
            atlas.page_ = std::string(w[1]);
            atlas.pageWidth_ = pw;
            atlas.pageHeight_ = ph;
            havePage = true;
        } else if (w[0] == "region") {
            if (!havePage || w.size() != 6) return {};
            AtlasRegion r;
            r.name = std::string(w[1]);
            if (!toInt(w[2], r.x) || !toInt(w[3], r.y) || !toInt(w[4], r.width) || !toInt(w[5], r.height))
                return {};
            // A rectangle that leaves the page would sample outside the image.
            if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.width > atlas.pageWidth_ - r.x ||
                r.height > atlas.pageHeight_ - r.y)
                return {};
            r.u0 = static_cast<float>(r.x) / static_cast<float>(atlas.pageWidth_);
            r.v0 = static_cast<float>(r.y) / static_cast<float>(atlas.pageHeight_);
            r.u1 = static_cast<float>(r.x + r.width) / static_cast<float>(atlas.pageWidth_);
            r.v1 = static_cast<float>(r.y + r.height) / static_cast<float>(atlas.pageHeight_);
            atlas.regions_.push_back(std::move(r));
        }
        // Other lines are left for later versions of the format.
    }
    if (!havePage) return {};
    return atlas;
}

const AtlasRegion* SkeletonAtlas::find(std::string_view name) const {
    for (const AtlasRegion& r : regions_)
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace wl
