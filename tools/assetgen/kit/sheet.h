#pragma once
// Packs named frames onto one page and writes the page PNG and its property list in the game's
// sprite-sheet format (docs/formats/sprite-sheet.md). Frames are never rotated. A frame may be
// trimmed: only its visible pixels are stored, and `offset` / `sourceSize` keep its content size and
// placement, so parts that share their body's canvas cost only the pixels they draw.

#include <string>
#include <vector>

#include "kit/canvas.h"

namespace wl::gen {

struct PackedFrame {
    std::string name;
    int x = 0, y = 0;  // pixels on the page, y down
    int width = 0, height = 0;
    // The untrimmed canvas and where the stored pixels lie in it (y down).
    int sourceWidth = 0, sourceHeight = 0;
    int trimX = 0, trimY = 0;
};

enum class Trim { None, Transparent };

class SheetBuilder {
  public:
    // Frame names must be unique within the sheet (and, by the game's rule, across all sheets).
    // With Trim::Transparent the fully transparent border is left out of the page (its width and height
    // keep the canvas's parity, so the offset is a whole number of pixels).
    void add(std::string name, Canvas canvas, Trim trim = Trim::None);

    // Places the frames (tallest first, names breaking ties) on the narrowest power-of-two page width
    // that keeps the page roughly square; 2 pixels of clear space around each frame.
    std::vector<PackedFrame> pack(int* pageWidth, int* pageHeight) const;

    // Writes pngPath and plistPath; the plist names the PNG by its file name. False on a write error
    // or a repeated frame name.
    bool write(const std::string& pngPath, const std::string& plistPath) const;

    // The plist text for a packing.
    static std::string plistText(const std::vector<PackedFrame>& frames, int pageWidth, int pageHeight,
                                 const std::string& textureFileName);

  private:
    struct Entry {
        std::string name;
        Canvas canvas;
        int trimX = 0, trimY = 0, trimW = 0, trimH = 0;
    };
    std::vector<Entry> entries_;
};

}  // namespace wl::gen
