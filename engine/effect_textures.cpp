#include "engine/effect_textures.h"

#include <map>

#include "engine/files.h"
#include "engine/image.h"
#include "engine/services.h"
#include "engine/texture.h"
#include "engine/texture_cache.h"
#include "engine/trace.h"

namespace wl {

Ref<Texture> effectTexture(const std::string& path) {
    if (TextureCache* cache = services().textures) return cache->load(path);
    // Without the game's cache (tools, benches): kept only while some node shows it, so twenty
    // skeletons of one creature still share one page.
    static std::map<std::string, std::weak_ptr<Texture>> shared;
    auto it = shared.find(path);
    if (it != shared.end()) {
        if (Ref<Texture> alive = it->second.lock()) return alive;
    }
    FileSystem* files = services().files;
    if (!files) return nullptr;
    std::vector<uint8_t> bytes = files->readBytes(path);  // reports a missing file
    if (bytes.empty()) return nullptr;
    Image image = Image::decode(bytes);
    if (!image.valid()) {
        if (Trace* t = trace()) t->missing("file", path);
        return nullptr;
    }
    Ref<Texture> texture = Texture::create(std::move(image), files->fullPath(path));
    if (texture) shared[path] = texture;
    return texture;
}

}  // namespace wl
