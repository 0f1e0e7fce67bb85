#include "engine/graphics/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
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

// The renderer's largest texture side; 0 until a renderer says, or when it has no limit.

uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

uint16_t bigEndian16(const uint8_t* p) {
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

// The first chunk of a PNG is its header: width and height, 31-bit big-endian.
bool pngSize(const uint8_t* b, size_t size, int& width, int& height) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 24 || std::memcmp(b, kSignature, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
    const uint32_t w = bigEndian32(b + 16), h = bigEndian32(b + 20);
    if (w > 0x7fffffffu || h > 0x7fffffffu) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// A JPEG's size is in its start-of-frame segment, after any number of other segments.
bool jpegSize(const uint8_t* b, size_t size, int& width, int& height) {
    if (size < 4 || b[0] != 0xff || b[1] != 0xd8) return false;
    size_t at = 2;
    while (at + 4 <= size) {
        if (b[at] != 0xff) return false;
        const uint8_t marker = b[at + 1];
        if (marker == 0xff) {  // fill byte before a marker
            ++at;
            continue;
        }
        // Markers without a length: restarts, start and end of image.
        if ((marker >= 0xd0 && marker <= 0xd9) || marker == 0x01) {
            at += 2;
            continue;
        }
        const size_t length = bigEndian16(b + at + 2);
        if (length < 2) return false;
        const bool frame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (at + 9 > size) return false;
            height = bigEndian16(b + at + 5);
            width = bigEndian16(b + at + 7);
            return true;
        }
        at += 2 + length;
    }
    return false;
}

}  // namespace

bool Image::headerSize(const uint8_t* bytes, size_t size, int& width, int& height) {
    if (!bytes) return false;
    return pngSize(bytes, size, width, height) || jpegSize(bytes, size, width, height);
}

bool Image::pictureSizeAllowed(int width, int height, int rendererMaxSide) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    if (rendererMaxSide > 0 && (width > rendererMaxSide || height > rendererMaxSide)) return false;
    return int64_t{width} * height <= kMaxPixels;
}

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

Image Image::decode(const uint8_t* bytes, size_t size, int rendererMaxSide) {
    // SDL reads memory through an int-sized window.
    if (!bytes || size == 0 || size > static_cast<size_t>(std::numeric_limits<int>::max())) return {};
    // Only formats whose header says their size are decoded, so that the size is checked first.
    int width = 0, height = 0;
    if (!headerSize(bytes, size, width, height) || !pictureSizeAllowed(width, height, rendererMaxSide))
        return {};
    initCodecs();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!rw) return {};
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
    const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

bool Image::savePng(const std::string& path) const {
    if (!surface_) return false;
    initCodecs();
    SDL_RWops* out = SDL_RWFromFile(path.c_str(), "wb");
    if (!out) return false;
    // The file is buffered: a full disk shows only when it is closed, so the close is checked too.
    const bool written = IMG_SavePNG_RW(surface_.get(), out, 0) == 0;
    return SDL_RWclose(out) == 0 && written;
}

}  // namespace wl
