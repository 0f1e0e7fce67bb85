#include "engine/graphics/sprite_frame_cache.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/graphics/texture_cache.h"
#include "engine/system/files.h"
#include "engine/system/services.h"
#include "engine/system/trace.h"

namespace wl {

namespace {

// A strict little reader of the brace notation: "{1,2}" and "{{1,2},{3,4}}",
// spaces allowed.
class BraceReader {
  public:
    explicit BraceReader(const std::string& text) : p_(text.c_str()) {}
    bool expect(char c) {
        skipSpace();
        if (*p_ != c) return false;
        ++p_;
        return true;
    }
    bool number(float& out) {
        skipSpace();
        char* end = nullptr;
        double v = std::strtod(p_, &end);
        // strtod also reads "nan", "inf" and numbers beyond a float; a frame made of them would slip
        // past every bounds check (NaN compares false) and draw from nowhere.
        if (end == p_ || !std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
        out = static_cast<float>(v);
        p_ = end;
        return true;
    }
    bool pair(float& a, float& b) {
        return expect('{') && number(a) && expect(',') && number(b) && expect('}');
    }
    bool atEnd() {
        skipSpace();
        return *p_ == '\0';
    }

  private:
    void skipSpace() {
        while (*p_ == ' ' || *p_ == '\t')
            ++p_;
    }
    const char* p_;
};

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

bool parsePoint(const std::string& text, Vec2& out) {
    BraceReader r(text);
    Vec2 p;
    if (!r.pair(p.x, p.y) || !r.atEnd()) return false;
    out = p;
    return true;
}

bool parseRect(const std::string& text, Rect& out) {
    BraceReader r(text);
    Rect rect;
    if (!r.expect('{') || !r.pair(rect.origin.x, rect.origin.y) || !r.expect(',') ||
        !r.pair(rect.size.width, rect.size.height) || !r.expect('}') || !r.atEnd()) {
        return false;
    }
    out = rect;
    return true;
}

std::string SpriteFrameCache::texturePathFor(const std::string& plistPath, const PlistValue& sheet) {
    std::string name = sheet["metadata"]["textureFileName"].asString();
    if (name.empty()) {
        std::string base = plistPath;
        size_t dot = base.find_last_of('.');
        if (dot != std::string::npos && dot > base.find_last_of('/') + 1) base.erase(dot);
        return base + ".png";
    }
    return folderOf(plistPath) + name;
}

bool SpriteFrameCache::addSheet(const std::string& plistPath) {
    FileSystem* files = services().files;
    TextureCache* textures = services().textures;
    if (!files || !textures) return false;
    // Read without the file search's own reading call: that writes to the trace, which belongs to the
    // main thread, and this may run on a loader's worker.
    std::string text;
    FileSystem::readFoundText(files->fullPath(plistPath), text);
    PlistValue sheet = parsePlist(text);
    if (!sheet["frames"].isDict()) {
        textures->noteMissing("file", plistPath);
        return false;
    }
    auto texture = textures->load(texturePathFor(plistPath, sheet));
    // SDL keeps error text per thread and frees it only for threads of its own making: a loader's
    // worker that met a broken image would otherwise leave it behind.
    if (!textures->onMainThread()) SDL_TLSCleanup();
    if (!texture) return false;  // a missing image skips the sheet; the texture cache noted it
    addSheet(sheet, texture);
    return true;
}

size_t SpriteFrameCache::addSheet(const PlistValue& sheet, const std::shared_ptr<Texture>& texture) {
    if (!texture) return 0;
    const float texW = texture->size().width;
    const float texH = texture->size().height;
    std::vector<std::shared_ptr<SpriteFrame>> cut;
    for (const auto& [name, entry] : sheet["frames"].dict()) {
        SpriteFrameDesc desc;
        if (!parseRect(entry["frame"].asString(), desc.rect)) continue;
        desc.rotated = entry["rotated"].asBool(false);
        const Rect& r = desc.rect;
        const float sheetW = desc.rotated ? r.size.height : r.size.width;
        const float sheetH = desc.rotated ? r.size.width : r.size.height;
        // A frame that is empty or reaches outside the picture would draw someone
        // else's pixels.
        if (r.size.width <= 0 || r.size.height <= 0 || r.origin.x < 0 || r.origin.y < 0 ||
            r.origin.x + sheetW > texW || r.origin.y + sheetH > texH) {
            continue;
        }
        if (entry.has("offset") && !parsePoint(entry["offset"].asString(), desc.offset)) continue;
        Vec2 source{r.size.width, r.size.height};
        if (entry.has("sourceSize") && !parsePoint(entry["sourceSize"].asString(), source)) continue;
        desc.sourceSize = {source.x, source.y};
        if (auto frame = SpriteFrame::create(texture, desc, name)) cut.push_back(std::move(frame));
    }
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& frame : cut)
        frames_[frame->name()] = frame;
    return cut.size();
}

void SpriteFrameCache::add(const std::string& name, std::shared_ptr<SpriteFrame> frame) {
    if (!frame) return;
    std::lock_guard<std::mutex> lock(mutex_);
    frames_[name] = std::move(frame);
}

std::shared_ptr<SpriteFrame> SpriteFrameCache::find(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

std::shared_ptr<SpriteFrame> SpriteFrameCache::frame(const std::string& name) const {
    auto found = find(name);
    if (!found) {
        if (TextureCache* textures = services().textures) {
            textures->noteMissing("frame", name);
        } else if (Trace* t = trace()) {
            t->missing("frame", name);
        }
    }
    return found;
}

bool SpriteFrameCache::has(const std::string& name) const {
    return find(name) != nullptr;
}

void SpriteFrameCache::remove(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    frames_.erase(name);
}

void SpriteFrameCache::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    frames_.clear();
}

size_t SpriteFrameCache::size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return frames_.size();
}

}  // namespace wl
