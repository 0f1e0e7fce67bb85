#pragma once
// A decoded picture in memory: the one owner of an SDL surface in 32-bit RGBA. Decoding touches no GPU
// state, so it may run on a worker thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/system/sdl_owner.h"

namespace wl {

class Image {
  public:
    Image() = default;
    // Takes ownership of the surface and converts it to RGBA (byte order r, g, b, a) when it is not.
    explicit Image(SDL_Surface* surface);

    // Decodes a PNG or a JPEG. Empty on failure, and empty before any pixel is allocated when the
    // header claims more than the game could ever draw (see pictureSizeAllowed).
    // rendererMaxSide: the largest texture side of the renderer the picture is for (0: none known).
    static Image decode(const uint8_t* bytes, size_t size, int rendererMaxSide = 0);
    static Image decode(const std::vector<uint8_t>& bytes, int rendererMaxSide = 0) {
        return decode(bytes.data(), bytes.size(), rendererMaxSide);
    }
    // A blank picture of the given pixel size, every pixel the colour (0..255 channels).
    static Image filled(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

    bool valid() const { return surface_ != nullptr; }
    int width() const;   // pixels
    int height() const;  // pixels
    SDL_Surface* surface() const { return surface_.get(); }

    // Pixel at (x, y), y down from the top row, as 0xRRGGBBAA; 0 outside the picture.
    uint32_t pixel(int x, int y) const;

    // The largest picture decode() takes: a side past kMaxSide or the renderer's own texture limit,
    // or more pixels than kMaxPixels, is no picture of this game (a header claiming 30000 x 30000 with a
    // kilobyte of data behind it would otherwise cost gigabytes before the decoder found out).
    static constexpr int kMaxSide = 8192;                     // pixels
    static constexpr int64_t kMaxPixels = int64_t{64} << 20;  // 64 megapixels, 256 MB decoded
    static bool pictureSizeAllowed(int width, int height, int rendererMaxSide = 0);
    // The size a PNG or JPEG header claims, without decoding; false when the bytes are neither.
    static bool headerSize(const uint8_t* bytes, size_t size, int& width, int& height);

    // Writes a PNG; false when the file cannot be written.
    bool savePng(const std::string& path) const;

  private:
    SdlOwner<SDL_Surface> surface_;
};

}  // namespace wl
