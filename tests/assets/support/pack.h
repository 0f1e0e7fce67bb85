#pragma once
// Reading the generated pack in tests: paths, decoding through SDL2_image and SDL2_mixer, and the
// frames of a sprite-sheet plist.

#include <map>
#include <string>

namespace wl::packtest {

// WAVELORN_ASSET_DIR + "/" + relative ("res/game/whale.png").
std::string packPath(const std::string& relative);
bool packFileExists(const std::string& relative);

struct ImageInfo {
    bool ok = false;
    int width = 0;
    int height = 0;
};
// Decodes the image with SDL2_image.
ImageInfo decodeImage(const std::string& relative);

// Decodes a WAV or MP3 with SDL2_mixer; the decoded length in seconds, or a negative value when it
// does not decode.
double decodeSoundSeconds(const std::string& relative);

struct FrameRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool rotated = false;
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
