/*
 * Opens TrueType fonts through SDL2_ttf and shares them by resolved path and size, reading the
 * file when the map has no entry and keeping a Font once it has opened.
 */
#include "engine/font_cache.h"

#include <SDL_ttf.h>

#include "engine/files.h"
#include "engine/services.h"
#include "engine/trace.h"

namespace wl {

namespace {

bool ensureTtf() {
    return TTF_WasInit() > 0 || TTF_Init() == 0;
}

}  // namespace

Font::Font(std::vector<uint8_t> bytes, int size) : bytes_(std::move(bytes)), size_(size) {
    if (bytes_.empty() || size <= 0 || !ensureTtf()) return;
    // The stream reads bytes_ in place, so they must outlive the open font.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    // The 1 hands rw to SDL2_ttf, which closes it with the font, or at once when opening fails.
    if (rw) font_.reset(TTF_OpenFontRW(rw, 1, size));
}

std::shared_ptr<Font> FontCache::font(const std::string& path, int size) {
    FileSystem* files = services().files;
    if (!files || size <= 0) return nullptr;
    std::string key = files->fullPath(path);
    if (!key.empty()) {
        auto it = fonts_.find({key, size});
        if (it != fonts_.end()) return it->second;
    }
    auto bytes = files->readBytes(path);  // writes the missing line when there is no such file
    if (bytes.empty()) return nullptr;
    auto font = std::make_shared<Font>(std::vector<uint8_t>(bytes.begin(), bytes.end()), size);
    if (!font->valid()) {
        if (Trace* trace = services().trace) trace->missing("file", path);
        return nullptr;
    }
    fonts_[{key, size}] = font;
    return font;
}

}  // namespace wl
