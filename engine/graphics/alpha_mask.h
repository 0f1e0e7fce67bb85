#pragma once
// A coarse copy of where a picture lets nothing through, small enough to keep as long as the node
// that shows it: the decoded pixels may go once the renderer has its own copy, and a touch must still
// tell the picture from its clear margin. The picture is cut into square cells; a cell counts as
// opaque when any of its pixels is, so the mask errs by at most one cell towards the picture.

#include <cstdint>
#include <vector>

#include "engine/system/geometry.h"

namespace wl {

class Image;

struct AlphaMaskDesc {
    int longestCells = 64;    // cells along the picture's longer side
    uint8_t threshold = 128;  // 0..255: the alpha from which a pixel counts as opaque
};

class AlphaMask {
  public:
    // Empty: there was no picture to read.
    AlphaMask() = default;
    static AlphaMask fromImage(const Image& image, const AlphaMaskDesc& desc = {});

    bool empty() const { return cellsWide_ == 0 || cellsHigh_ == 0; }
    Size size() const { return size_; }                           // the picture's, pixels
    float cellSize() const { return static_cast<float>(cell_); }  // pixels
    int cellsWide() const { return cellsWide_; }
    int cellsHigh() const { return cellsHigh_; }

    // Cell (cx, cy), counted from the bottom-left: false outside the mask.
    bool cell(int cx, int cy) const;
    // p in the picture's own pixels, origin bottom-left, y up (a node's local coordinates).
    bool opaqueAt(Vec2 p) const;
    // Pixels from p to the nearest opaque cell, 0 inside one; more than `within` when there is none
    // that near (the search looks no further).
    float distanceTo(Vec2 p, float within) const;

  private:
    Size size_;
    int cell_ = 1;  // pixels per cell side
    int cellsWide_ = 0;
    int cellsHigh_ = 0;
    std::vector<uint8_t> cells_;  // row by row from the bottom, 1 opaque
};

}  // namespace wl
