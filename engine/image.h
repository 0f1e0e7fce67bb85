#pragma once
// A decoded picture in memory: the one owner of an SDL surface in 32-bit RGBA. Decoding touches no GPU
// state, so it may run on a worker thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl_owner.h"

namespace wl {

class Image {
  public:
    Image() = default;
    // Takes ownership of the surface and converts it to RGBA (byte order r, g, b, a) when it is not.
    explicit Image(SDL_Surface* surface);

    // Decodes PNG, JPEG or any other format SDL2_image reads. Empty on failure.
    static Image decode(const uint8_t* bytes, size_t size);
    static Image decode(const std::vector<uint8_t>& bytes) { return decode(bytes.data(), bytes.size()); }
    // A blank picture of the given pixel size, every pixel the colour (0..255 channels).
    static Image filled(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

    bool valid() const { return surface_ != nullptr; }
    int width() const;   // pixels
    int height() const;  // pixels
    SDL_Surface* surface() const { return surface_.get(); }

    // Pixel at (x, y), y down from the top row, as 0xRRGGBBAA; 0 outside the picture.
    uint32_t pixel(int x, int y) const;

    // Writes a PNG; false when the file cannot be written.
    bool savePng(const std::string& path) const;

  private:
    SdlOwner<SDL_Surface> surface_;
};

}  // namespace wl
