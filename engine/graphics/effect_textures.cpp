#include "engine/graphics/effect_textures.h"

#include "engine/graphics/image.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_cache.h"
#include "engine/system/files.h"
#include "engine/system/services.h"
#include "engine/system/trace.h"

namespace wl {

Ref<Texture> effectTexture(const std::string& path) {
    if (TextureCache* cache = services().textures) return cache->load(path);
    // Without a texture cache (a tool, a bench that installs none) nothing shares pictures: each
    // node decodes its own.
    FileSystem* files = services().files;
    if (!files) return nullptr;
    std::vector<uint8_t> bytes = files->readBytes(path);  // reports a missing file
    if (bytes.empty()) return nullptr;
    Image image = Image::decode(bytes);
    if (!image.valid()) {
        if (Trace* t = trace()) t->missing("file", path);
        return nullptr;
    }
    return Texture::create(std::move(image), files->fullPath(path));
}

}  // namespace wl
