#pragma once
// Reading the generated pack in tests: paths, decoding through SDL2_image and SDL2_mixer, and the
// frames of a sprite-sheet plist.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace wl::packtest {

// WAVELORN_ASSET_DIR + "/" + relative ("res/game/whale.png"); a path starting with '/' is taken as it is.
std::string packPath(const std::string& relative);
bool packFileExists(const std::string& relative);

struct ImageInfo {
    bool ok = false;
    int width = 0;
    int height = 0;
};
// Decodes the image with SDL2_image.
ImageInfo decodeImage(const std::string& relative);

// Pixels of a decoded image as 0xAABBGGRR words (SDL's ABGR8888: R in the low byte), row by row.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint32_t> data;
    uint32_t at(int x, int y) const { return data[static_cast<size_t>(y) * width + x]; }
};
Pixels loadPixels(const std::string& relative);

// The samples of a 16-bit PCM WAV's first channel; empty when it is not one.
std::vector<int16_t> readPcm16(const std::string& relative, int* rate = nullptr);

// Decodes a WAV or MP3 with SDL2_mixer; the decoded length in seconds, or a negative value when it
// does not decode.
double decodeSoundSeconds(const std::string& relative);

// The loudest decoded sample of a WAV or MP3, 0..1 of full scale; negative when it does not decode.
double decodeSoundPeak(const std::string& relative);

struct FrameRect {
    int x = 0, y = 0, width = 0, height = 0;  // stored pixels on the page
    bool rotated = false;
    int sourceWidth = 0, sourceHeight = 0;  // the sprite's content size
    int offsetX = 0, offsetY = 0;           // trimmed centre minus source centre, y up
    int trimX = 0, trimY = 0;               // sourceColorRect's origin, y down
};
struct SheetInfo {
    bool ok = false;
    std::string texture;  // textureFileName, relative to the plist's folder
    int pageWidth = 0, pageHeight = 0;
    std::map<std::string, FrameRect> frames;
};
// Reads a sprite-sheet plist.
SheetInfo readSheet(const std::string& relative);

}  // namespace wl::packtest
