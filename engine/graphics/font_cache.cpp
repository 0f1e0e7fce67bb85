/*
 * Keeps opened fonts and recently rendered text pictures for labels to share. font() finds a Font
 * by resolved path and size or opens it from bytes; the Font then opens further faces from those
 * same bytes, one per outline width. Text pictures sit in a list ordered by use: textPicture()
 * moves a hit to the front, and keepTextPicture() drops from the back to stay within a byte
 * budget.
 */
#include "engine/graphics/font_cache.h"

#include <SDL_ttf.h>

#include "engine/graphics/texture.h"
#include "engine/system/files.h"
#include "engine/system/services.h"
#include "engine/system/trace.h"

namespace wl {

namespace {

bool ensureTtf() {
    return TTF_WasInit() > 0 || TTF_Init() == 0;
}

}  // namespace

Font::Font(std::vector<uint8_t> bytes, int size) : bytes_(std::move(bytes)), size_(size) {
    if (bytes_.empty() || size <= 0 || !ensureTtf()) return;
    font_.reset(open());
}

TTF_Font* Font::open() const {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    // The 1 makes SDL2_ttf close rw with the font, or at once when opening fails.
    return rw ? TTF_OpenFontRW(rw, 1, size_) : nullptr;
}

TTF_Font* Font::outlined(int width) {
    if (!font_ || width <= 0) return nullptr;
    auto it = outlined_.find(width);
    if (it != outlined_.end()) return it->second.get();
    SdlOwner<TTF_Font> face(open());
    if (!face) return nullptr;
    // Set once, before the face is stored, so its rendered glyphs stay cached.
    TTF_SetFontOutline(face.get(), width);
    return outlined_.emplace(width, std::move(face)).first->second.get();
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

std::shared_ptr<Texture> FontCache::textPicture(const TextKey& key) {
    for (auto it = pictures_.begin(); it != pictures_.end(); ++it) {
        if (it->key != key) continue;
        // Splicing relinks the node without copying it, so `it` stays valid for the return below.
        pictures_.splice(pictures_.begin(), pictures_, it);
        return it->picture;
    }
    return nullptr;
}

// Does not look for an equal key: call it after textPicture() has missed, or the same text takes
// budget twice.
void FontCache::keepTextPicture(const TextKey& key, std::shared_ptr<Texture> picture) {
    if (!picture) return;
    const size_t bytes = static_cast<size_t>(picture->pixelsWide()) * picture->pixelsHigh() * 4;
    // A quarter of 4 MB is 1 MB: a 512 x 512 picture just fits, and a larger one may not push out
    // many small ones.
    if (bytes > kPicturesBudget / 4) return;
    while (!pictures_.empty() && picturesBytes_ + bytes > kPicturesBudget) {
        picturesBytes_ -= pictures_.back().bytes;
        // Labels that still hold this picture keep it alive; the cache merely lets go of its
        // share.
        pictures_.pop_back();
    }
    pictures_.push_front({key, std::move(picture), bytes});
    picturesBytes_ += bytes;
}

}  // namespace wl
