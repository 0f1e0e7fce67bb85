/*
 * Holds a decoded picture as one SDL surface, brought to four bytes per pixel in the order red,
 * green, blue, alpha whatever the source format. Decoding and filling both end in the constructor,
 * so pixel can rely on that layout. Failures give an image without a surface, which reads as 0 by
 * 0.
 */
#include "engine/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <limits>
#include <mutex>

namespace wl {

namespace {

// SDL2_image loads its codecs on first use; doing that once up front keeps a worker's first decode from
// racing the main thread's.
void initCodecs() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

}  // namespace

// Takes over the surface: it is either kept or freed here once converted, so the caller must not
// free it.
Image::Image(SDL_Surface* surface) {
    if (!surface) return;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        surface = converted;
        if (!surface) return;
    }
    surface_.reset(surface);
}

Image Image::decode(const uint8_t* bytes, size_t size) {
    // SDL reads memory through an int-sized window.
    if (!bytes || size == 0 || size > static_cast<size_t>(std::numeric_limits<int>::max())) return {};
    initCodecs();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!rw) return {};
    // The 1 closes the stream in every case. A failed decode passes null on, giving an empty
    // image.
    return Image(IMG_Load_RW(rw, 1));
}

Image Image::filled(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (width <= 0 || height <= 0) return {};
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return {};
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, a));
    return Image(s);
}

int Image::width() const {
    return surface_ ? surface_->w : 0;
}
int Image::height() const {
    return surface_ ? surface_->h : 0;
}

uint32_t Image::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    // Rows are stepped by pitch, not width * 4, because SDL may pad them.
    const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    // Packed with red highest: opaque red gives 0xFF0000FF. Outside the picture the result is 0,
    // the same as transparent black.
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

bool Image::savePng(const std::string& path) const {
    if (!surface_) return false;
    initCodecs();
    return IMG_SavePNG(surface_.get(), path.c_str()) == 0;
}

}  // namespace wl
